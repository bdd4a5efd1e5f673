#include "reports/health_coverage/CoverageData.h"

#include "core/library/Library.h"
#include "platform/runtime/Picture.h"
#include "platform/window/Window.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRINSURE.h"
#include "platform/window/Messages.h"
#include "platform/session/Session.h"

namespace tespr {

std::uint16_t defaultReportYear(Date today)
{
    return static_cast<std::uint16_t>(today.month() <= 9 ? today.year() - 1 : today.year());
}

SeriesChoice LoadCoverageCodes(std::string_view stored)
{
    const std::string field = padTo(trim(stored).empty() ? std::string_view{} : stored, 30);
    const std::string head = padTo(trim(field), 2).substr(0, 2);
    SeriesChoice c;
    if (head == "No")
        c.all = "None all year";
    else if (head == "Di")
        c.all = "Different by month";
    else if (head == "--" || clip(head).empty())
        c.all = "";
    else
        c.all = head + " all year";
    for (std::size_t m = 0; m < 12; ++m)
        c.months[m] = field.substr(2 + 2 * m, 2);
    return c;
}

std::string SaveCoverageCodes(const SeriesChoice& c)
{
    const std::string all = c.all.str();
    if (!all.empty() && (all[0] == '1' || all[0] == '2'))
        return all.substr(0, 2);
    std::string stored = all == "None all year" ? "No" : all == "Different by month" ? "Di" : "--";
    if (stored == "No")
        return stored;
    for (const auto& m : c.months)
        stored += padTo(m.view(), 2);
    return stored;
}

std::vector<std::string> allYearChoices(int series)
{
    std::vector<std::string> list{"", "None all year", "Different by month"};
    for (const auto& code : monthCodes(series))
        if (!code.empty())
            list.push_back(code + " all year");
    return list;
}

std::vector<std::string> monthCodes(int series)
{
    const char last = series == 1 ? 'K' : 'I';
    std::vector<std::string> list{""};
    for (char letter = 'A'; letter <= last; ++letter)
        list.push_back(std::string(1, series == 1 ? '1' : '2') + letter);
    return list;
}

const std::vector<std::pair<std::string, std::string>>& policyOrigins()
{
    static const std::vector<std::pair<std::string, std::string>> origins{
        {"", ""},
        {"A", "Small Business Health Options Program (SHOP)."},
        {"B", "Employer-sponsored coverage."},
        {"C", "Government-sponsored program."},
        {"D", "Individual market insurance."},
        {"E", "Multiemployer plan."},
        {"F", "Miscellaneous minimum essential coverage."}};
    return origins;
}

std::string coverageDescription(std::string_view months)
{
    const std::string m = clip(months);
    if (m == "X")
        return coveredAllYear;
    return m.empty() ? noCoverage : coveredPartYear;
}

std::string streetLine(std::string_view address1, std::string_view address2)
{
    std::string line = clip(address1);
    if (!clip(address2).empty())
        line += ", " + clip(address2);
    return line;
}

std::string countryZip(std::string_view country, std::string_view zip)
{
    const std::string c = clip(country);
    return (c.empty() ? std::string("USA") : c) + "  " + clip(zip);
}

std::string ssnText(long long ssn, bool mask)
{
    const std::string text = format(ssn, "@p###-##-####p");
    return mask ? "XXX-XX-" + text.substr(text.size() - 4) : text;
}

std::string formEmployeeName(const PREMP& e)
{
    std::string name = clip(e.FirstName.view());
    const std::string middle = clip(e.Middle.view());
    if (!middle.empty())
        name += " " + middle + (utf8Length(middle) == 1 ? "." : "");
    if (!clip(e.LastName.view()).empty())
        name += " " + clip(e.LastName.view());
    if (!clip(e.Suffix.view()).empty())
        name += ", " + clip(e.Suffix.view());
    return name;
}

} // namespace tespr

namespace tespr {

bool savePrinsure(Session& s)
{
    auto& PRIN = s.buffer<PRINSURE>();
    if (PRIN.RecordID == 0)
        return true;
    if (PRIN.RecordID == baseRecordId && !exists(s, PRIN::KEYRECORDID, baseRecordId)) {
        if (clip(PRIN.ProviderName.view()).empty())
            PRIN.ProviderName = "Base Company Record";
        if (add(On<PRINSURE>(s)) == err::None)
            return true;
        message(s, clip(errorText(s)) + " Adding PRInsure", "");
        return false;
    }
    if (putOver(On<PRINSURE>(s)) == err::None)
        return true;
    message(s, clip(errorText(s)) + " Saving PRInsure", "");
    return false;
}

void coverageEntryMenu(WindowManager& w)
{
    w.before(EventKind::AlertKey, {}, [&w](const UiEvent& e) {
        if (e.key != Key::MouseRight)
            return Proceed;
        return EntryEditPopup(w, e.x, e.y, "") >= 0 ? Refuse : Proceed;
    });
}

} // namespace tespr
