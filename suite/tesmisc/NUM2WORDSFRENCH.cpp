// A check amount in French words: the amount comes in DECIMALVARIABLE, the words go back in REPORTFILTER
// ("Mille deux cent trente-quatre et 56/100 dollars"), spelled by the traditional rules: "et" before un
// and onze in the tens, quatre-vingts and the hundreds taking an s only at the end of a number, mille
// never taking one, million and milliard taking one in the plural.
#include "suite/tesmisc/Tesmisc.h"

#include <array>
#include <string>

#include "platform/runtime/Decimal.h"
#include "platform/session/Session.h"

namespace tespr {

namespace {

constexpr std::array<const char*, 17> kFrenchUnits = {"zéro", "un", "deux", "trois", "quatre", "cinq",
                                                "six", "sept", "huit", "neuf", "dix", "onze",
                                                "douze", "treize", "quatorze", "quinze", "seize"};
constexpr std::array<const char*, 7> kFrenchTens = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};

// 0 to 99; `final` when nothing follows (quatre-vingts keeps its s only then).
std::string belowHundred(int n, bool final)
{
    if (n <= 16)
        return kFrenchUnits[n];
    if (n < 20)
        return std::string("dix-") + kFrenchUnits[n - 10];
    if (n < 70) {
        const int t = n / 10, u = n % 10;
        if (u == 0)
            return kFrenchTens[t];
        return std::string(kFrenchTens[t]) + (u == 1 ? " et un" : std::string("-") + kFrenchUnits[u]);
    }
    if (n < 80)
        return n == 71 ? "soixante et onze" : "soixante-" + belowHundred(n - 60, final);
    if (n == 80)
        return final ? "quatre-vingts" : "quatre-vingt";
    return "quatre-vingt-" + belowHundred(n - 80, final);
}

// 1 to 999.
std::string belowThousand(int n, bool final)
{
    const int h = n / 100, rest = n % 100;
    std::string words;
    if (h > 0) {
        words = h == 1 ? "cent" : std::string(kFrenchUnits[h]) + " cent";
        if (h > 1 && rest == 0 && final)
            words += "s";
    }
    if (rest > 0)
        words += (words.empty() ? "" : " ") + belowHundred(rest, final);
    return words;
}

std::string wholeWords(unsigned long long n)
{
    if (n == 0)
        return "zéro";
    struct Scale {
        unsigned long long size;
        const char* one;
        const char* many;
    };
    static const Scale scales[] = {{1000000000000ULL, "billion", "billions"},
                                   {1000000000ULL, "milliard", "milliards"},
                                   {1000000ULL, "million", "millions"}};
    std::string words;
    auto append = [&](const std::string& w) { words += (words.empty() ? "" : " ") + w; };
    for (const auto& sc : scales) {
        const auto count = n / sc.size;
        n %= sc.size;
        if (count)
            append(wholeWords(count) + " " + (count > 1 ? sc.many : sc.one));
    }
    const int thousands = static_cast<int>(n / 1000), rest = static_cast<int>(n % 1000);
    if (thousands)
        append(thousands == 1 ? "mille" : belowThousand(thousands, false) + " mille");
    if (rest)
        append(belowThousand(rest, true));
    return words;
}

} // namespace

std::string frenchAmountWords(const Decimal& amountGiven)
{
    const Decimal amount = amountGiven.round(2).abs();
    const Decimal whole = amount.truncate(0);
    if (whole.integerDigits() > 15)
        return "Trop de chiffres (" + std::to_string(whole.integerDigits()) + ")";
    std::string words = wholeWords(static_cast<unsigned long long>(whole.toInt()));
    // Every first word starts with a plain ASCII letter.
    words[0] = static_cast<char>(words[0] - 'a' + 'A');
    const long long cents = ((amount - whole) * Decimal(100)).toInt();
    return words + " et " + (cents < 10 ? "0" : "") + std::to_string(cents) + "/100 dollars";
}

void NUM2WORDSFRENCH(Session& s) { s.REPORTFILTER = frenchAmountWords(s.DECIMALVARIABLE); }

} // namespace tespr
