// A check amount in English words, as printed on paychecks: "One Thousand Two Hundred Thirty Four and
// 56/100 Dollars".
#include "core/library/AmountToWords.h"

#include <array>

namespace tespr {

namespace {

constexpr std::array<const char*, 10> kTeens = {" Ten", " Eleven", " Twelve", " Thirteen", " Fourteen",
                                                " Fifteen", " Sixteen", " Seventeen", " Eighteen", " Nineteen"};
constexpr std::array<const char*, 10> kTens = {"", "", " Twenty", " Thirty", " Forty",
                                               " Fifty", " Sixty", " Seventy", " Eighty", " Ninety"};
constexpr std::array<const char*, 8> kScales = {"", "", " Thousand", " Million", " Billion",
                                                " Trillion", " Quadrillion", " Quintillion"};
constexpr std::size_t kDigits = 21;

int digitAt(std::string_view digits, std::size_t i)
{
    return i < digits.size() && digits[i] >= '0' && digits[i] <= '9' ? digits[i] - '0' : 0;
}

} // namespace

std::string UnitWord(int digit)
{
    static constexpr std::array<const char*, 10> units = {"", " One", " Two", " Three", " Four",
                                                          " Five", " Six", " Seven", " Eight", " Nine"};
    return digit >= 1 && digit <= 9 ? units[digit] : "";
}

std::string HundredsGroupWords(int group, std::string_view threeDigits)
{
    int h = digitAt(threeDigits, 0), t = digitAt(threeDigits, 1), u = digitAt(threeDigits, 2);
    int tu = t * 10 + u;
    std::string words;
    if (tu < 10)
        words = UnitWord(tu);
    else if (tu < 20)
        words = kTeens[tu - 10];
    else
        words = std::string(kTens[t]) + UnitWord(u);
    if (h != 0)
        words = UnitWord(h) + " Hundred" + words;
    if (!words.empty() && group >= 1 && group <= 7)
        words += kScales[group];
    // Left-justified: the leading blank of the first word moves to the end.
    if (!words.empty() && words.front() == ' ')
        words = words.substr(1) + " ";
    return words;
}

std::string AmountToWords(const Decimal& amountGiven, bool withDollars)
{
    // The amount is a two-place figure, as the check prints it: 1.999 is spelled as the 2.00 it shows.
    const Decimal amount = amountGiven.round(2);
    Decimal whole = amount.truncate(0);
    std::string digits = whole.abs().toString();
    if (digits == "0")
        digits.clear();
    if (digits.size() > kDigits)
        return "Too Many Digits (" + std::to_string(digits.size()) + ") The limit is Decimal(23,2).";
    std::size_t significant = digits.size();
    std::string padded = std::string(kDigits - significant, '0') + digits;

    std::string text;
    std::size_t lowest = std::max<std::size_t>(kDigits - significant, 3);
    int group = 1;
    for (std::size_t end = kDigits; end >= lowest; end -= 3, ++group)
        text = HundredsGroupWords(group, std::string_view(padded).substr(end - 3, 3)) + text;
    if (!text.empty())
        text += "and ";

    long long cents = ((amount - whole) * Decimal(100)).toInt();
    if (cents < 0)
        cents = -cents;
    if (cents == 0)
        text += "No";
    else
        text += (cents < 10 ? " " : "") + std::to_string(cents);
    text += "/100";
    if (withDollars)
        text += " Dollars";
    return text;
}

} // namespace tespr
