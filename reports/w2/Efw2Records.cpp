// The field rules of the electronic W-2 file: placing, money in cents, the text rules and the tables of
// state codes and box-12 code fields.
#include "reports/w2/Efw2Records.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/runtime/FipsStates.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"

namespace tespr::efw2 {

Record::Record(std::string_view identifier)
{
    text_.fill(' ');
    identifier = identifier.substr(0, kRecordLength);
    std::copy(identifier.begin(), identifier.end(), text_.begin());
}

Record& Record::text(int from, int to, std::string_view value)
{
    // The writer folds and lists each value before it comes here; folding again keeps any character from
    // stretching the record beyond its 512 bytes.
    putAscii(text_.data() + (from - 1), static_cast<std::size_t>(to - from + 1), value, false);
    return *this;
}

Record& Record::block(int from, std::string_view folded)
{
    const std::size_t at = static_cast<std::size_t>(from - 1);
    folded = folded.substr(0, kRecordLength - std::min(at, kRecordLength));
    std::copy(folded.begin(), folded.end(), text_.begin() + static_cast<std::ptrdiff_t>(at));
    return *this;
}

Record& Record::count(int from, int to, long long n)
{
    putZeroFilled(text_.data() + (from - 1), static_cast<std::size_t>(to - from + 1),
                  static_cast<unsigned long long>(n < 0 ? 0 : n));
    return *this;
}

Record& Record::money(int from, int to, long long cents, std::string_view name)
{
    put(from, to, cents, name);
    return *this;
}

long long Record::putAmount(int from, int to, long long cents, std::string_view name)
{
    const std::size_t width = static_cast<std::size_t>(to - from + 1);
    // Written first: an amount too long for its field is then told by its digits, and zeroed.
    if (cents < 0 || putZeroFilled(text_.data() + (from - 1), width, static_cast<unsigned long long>(cents)) > width) {
        const std::string where =
            std::string(name) + " [Position " + std::to_string(from) + " through " + std::to_string(to) + "]";
        faults_.push_back({where, std::to_string(cents),
                           cents < 0 ? "A negative amount cannot be reported in this field."
                                     : "The amount is too large for this field."});
        zeros(from, to);
        return 0;
    }
    return cents;
}

long long centsOf(const Decimal& amount)
{
    constexpr auto most = std::numeric_limits<long long>::max();
    // Most amounts are at two places or fewer: their cents are a product, with nothing to round.
    Decimal::Mantissa m = amount.mantissa();
    if (amount.places() > 2)
        m = amount.round(2).rescale(2).mantissa();
    else if (__builtin_mul_overflow(m, Decimal::Mantissa(amount.places() == 0 ? 100 : amount.places() == 1 ? 10 : 1), &m))
        return amount.sign() < 0 ? -most : most;
    return m > most ? most : (m < -most ? -most : static_cast<long long>(m));
}

std::string upperText(std::string text)
{
    text.resize(clipView(text).size());
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string nameText(std::string text, bool everyComma)
{
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    std::string out = upperText(std::move(text));
    if (everyComma) {
        std::erase(out, ',');
    } else if (auto at = out.find(','); at != std::string::npos) {
        out.erase(at, 1);
    }
    return out;
}

std::string deformatted(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::pair<std::string, std::string> addressFields(std::string delivery, std::string location)
{
    constexpr std::size_t width = 22;
    if (delivery.size() > width && location.empty())
        for (auto at = delivery.rfind(", "); at != std::string::npos && at > 0; at = delivery.rfind(", ", at - 1)) {
            std::string first = trim(delivery.substr(0, at)), rest = trim(delivery.substr(at + 2));
            if (first.size() <= width && rest.size() <= width && !first.empty() && !rest.empty())
                return {first, rest};
            if (first.size() <= width)
                break;
        }
    return {delivery, location};
}

std::pair<std::string, std::string> splitZip(std::string_view zip)
{
    const std::string d = deformatted(zip);
    return {d.substr(0, 5), d.size() > 5 ? d.substr(5, 4) : std::string()};
}

bool zipPasses(std::string_view zip)
{
    const std::string z = clip(zip);
    if (z.empty())
        return true;
    if (z.size() < 5)
        return false;
    for (int i = 0; i < 5; ++i)
        if (!std::isdigit(static_cast<unsigned char>(z[static_cast<std::size_t>(i)])))
            return false;
    return true;
}

std::string EmployeeBlock::text() const
{
    std::string out(185, ' ');
    auto put = [&](int from, int to, const std::string& value) {
        putAscii(out.data() + (from - 1), static_cast<std::size_t>(to - from + 1), value, false);
    };
    put(1, 9, ssn);
    put(10, 24, first);
    put(25, 39, middle);
    put(40, 59, last);
    put(60, 63, suffix);
    put(64, 85, location);
    put(86, 107, delivery);
    put(108, 129, city);
    put(130, 131, state);
    put(132, 136, zip);
    put(137, 140, zipExtension);
    return out;
}

std::string_view stateCode(std::string_view postalCode)
{
    // The W-2 file's codes stop at the states and the District: no territory's.
    return fipsCode(upperText(postalCode), false);
}

const std::vector<CodeField>& codeFields()
{
    static const std::vector<CodeField> fields = {
        {"D", 'W', 287, 297, 145, 159, "Deferred Compensation Contributions to Section 401(k)"},
        {"E", 'W', 298, 308, 160, 174, "Deferred Compensation Contributions to Section 403(b)"},
        {"F", 'W', 309, 319, 175, 189, "Deferred Compensation Contributions to Section 408(k)(6)"},
        {"G", 'W', 320, 330, 190, 204, "Deferred Compensation Contributions to Section 457(b)"},
        {"H", 'W', 331, 341, 205, 219, "Deferred Compensation Contributions to Section 501(c)(18)(D)"},
        {"W", 'W', 364, 374, 250, 264, "Employer Contributions to a Health Savings Account"},
        {"Q", 'W', 386, 396, 280, 294, "Nontaxable Combat Pay"},
        {"C", 'W', 408, 418, 310, 324, "Employer Cost of Premiums for Group Term Life Insurance over $50,000"},
        {"V", 'W', 419, 429, 340, 354, "Income from the Exercise of Nonstatutory Stock Options"},
        {"Y", 'W', 430, 440, 355, 369, "Deferrals under a Section 409A Nonqualified Deferred Compensation Plan"},
        {"AA", 'W', 441, 451, 370, 384, "Designated Roth Contributions under a Section 401(k) Plan"},
        {"BB", 'W', 452, 462, 385, 399, "Designated Roth Contributions under a Section 403(b) Plan"},
        {"DD", 'W', 463, 473, 295, 309, "Cost of Employer-Sponsored Health Coverage"},
        {"FF", 'W', 474, 484, 400, 414, "Permitted Benefits under a Qualified Small Employer HRA"},
        {"A", 'O', 23, 33, 25, 39, "Uncollected Employee Tax on Tips"},
        {"B", 'O', 23, 33, 25, 39, "Uncollected Employee Tax on Tips"},
        {"R", 'O', 34, 44, 40, 54, "Medical Savings Account"},
        {"S", 'O', 45, 55, 55, 69, "Simple Retirement Account"},
        {"T", 'O', 56, 66, 70, 84, "Qualified Adoption Expenses"},
        {"M", 'O', 67, 77, 85, 99, "Uncollected Social Security or RRTA Tax on Group Term Life Insurance"},
        {"Z", 'O', 89, 99, 115, 129, "Income under a Section 409A Nonqualified Deferred Compensation Plan"},
        {"EE", 'O', 111, 121, 145, 159, "Designated Roth Contributions under a Governmental Section 457(b) Plan"},
        {"GG", 'O', 122, 132, 160, 174, "Income from Qualified Equity Grants under Section 83(i)"},
        {"HH", 'O', 133, 143, 175, 189, "Aggregate Deferrals under Section 83(i) Elections"},
    };
    return fields;
}

const CodeField* codeField(std::string_view code)
{
    // The code as upperText(trim(code)) makes it, without making it: blanks off both ends, letters in any case.
    while (!code.empty() && code.front() == ' ')
        code.remove_prefix(1);
    code = clipView(code);
    if (code.empty() || code.size() > 2)
        return nullptr;
    auto same = [&](std::string_view c) {
        if (c.size() != code.size())
            return false;
        for (std::size_t i = 0; i < c.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(code[i])) != c[i])
                return false;
        return true;
    };
    for (const CodeField& f : codeFields())
        if (same(f.code))
            return &f;
    return nullptr;
}

} // namespace tespr::efw2
