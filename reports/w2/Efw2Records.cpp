// The field rules of the electronic W-2 file: placing, money in cents, the text rules and the tables of
// state codes and box-12 code fields.
#include "reports/w2/Efw2Records.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/runtime/FipsStates.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"

namespace tespr::efw2 {

Record::Record(std::string_view identifier) : text_(kRecordLength, ' ')
{
    text_.replace(0, identifier.size(), identifier);
}

Record& Record::text(int from, int to, std::string_view value)
{
    const std::size_t width = static_cast<std::size_t>(to - from + 1);
    // The writer folds and lists each value before it comes here; folding again keeps any character from
    // stretching the record beyond its 512 bytes.
    std::string field = asciiLetters(value).text;
    field.resize(width, ' ');
    text_.replace(static_cast<std::size_t>(from - 1), width, field);
    return *this;
}

Record& Record::zeros(int from, int to)
{
    text_.replace(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1),
                  static_cast<std::size_t>(to - from + 1), '0');
    return *this;
}

Record& Record::count(int from, int to, long long n)
{
    char buf[24];
    const char* end = std::to_chars(buf, buf + sizeof buf, n < 0 ? 0 : n).ptr;
    const std::size_t width = static_cast<std::size_t>(to - from + 1);
    const char* digits = std::size_t(end - buf) > width ? end - width : buf;
    char* at = text_.data() + (from - 1);
    std::fill(at, at + (width - std::size_t(end - digits)), '0');
    std::copy(digits, end, at + (width - std::size_t(end - digits)));
    return *this;
}

Record& Record::money(int from, int to, long long cents, std::string_view name)
{
    const std::size_t width = static_cast<std::size_t>(to - from + 1);
    char digits[24];
    const int n = int(std::to_chars(digits, digits + sizeof digits, cents < 0 ? 0 : cents).ptr - digits);
    if (cents < 0 || std::size_t(n) > width) {
        const std::string where =
            std::string(name) + " [Position " + std::to_string(from) + " through " + std::to_string(to) + "]";
        faults_.push_back({where, cents < 0 ? std::to_string(cents) : std::string(digits, std::size_t(n)),
                           cents < 0 ? "A negative amount cannot be reported in this field."
                                     : "The amount is too large for this field."});
        return zeros(from, to);
    }
    char* at = text_.data() + (from - 1);
    std::fill(at, at + (width - std::size_t(n)), '0');
    std::copy(digits, digits + n, at + (width - std::size_t(n)));
    return *this;
}

long long Record::cents(int from, int to) const
{
    long long n = 0;
    for (int i = from - 1; i < to; ++i) {
        const char c = text_[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

long long toCents(const Decimal& amount)
{
    const auto m = amount.round(2).rescale(2).mantissa();
    constexpr auto most = std::numeric_limits<long long>::max();
    return m > most ? most : (m < -most ? -most : static_cast<long long>(m));
}

std::string upperText(std::string_view text) { return upper(clip(text)); }

std::string nameText(std::string_view text, bool everyComma)
{
    std::string out = upperText(trim(text));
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
    Record r("");
    r.text(1, 9, ssn).text(10, 24, first).text(25, 39, middle).text(40, 59, last).text(60, 63, suffix);
    r.text(64, 85, location).text(86, 107, delivery).text(108, 129, city).text(130, 131, state);
    r.text(132, 136, zip).text(137, 140, zipExtension);
    return r.str().substr(0, 185);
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
    const std::string c = upperText(trim(code));
    for (const CodeField& f : codeFields())
        if (c == f.code)
            return &f;
    return nullptr;
}

} // namespace tespr::efw2
