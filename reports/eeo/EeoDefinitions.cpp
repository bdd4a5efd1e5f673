// The "EEO" definition as the folder reads it: the family on the definitions frame, the headings and form
// fields packed into the reused PRLIMITS fields, what a run hands to its report, and the stored codes of
// the employee record the reports class by.
#include <algorithm>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/eeo/Eeo.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

namespace eeodefinitions {

const char* const kDefaultHeadings[5] = {"Caucasian", "African American", "Hispanic", "Asian", "Native American"};

std::string slice(std::string_view padded, long start, long width) { return clip(sub(padded, start, width)); }

} // namespace eeodefinitions

const DefinitionFamily& eeoFamily()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = std::string(kEeoFamily);
        d.favouritesName = "P/R Utilization Report";
        d.browseProcedure = "BrowseEEOLimits";
        d.browseCaption = "Employment Utilization Reports";
        d.help = "html/PR_Employment_Utilization.htm";
        d.formProcedure = "UpdateEEOLimits";
        d.formCaption = "Utilization Report";
        d.adding = "Adding a Utilization Report";
        d.changing = "Changing a Utilization Report";
        d.formHelp = "html/PR_Employment_Utilization.htm#pr_inserting_or_changing_a_utilization_report_screen";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        d.print = "RUNEEOREPORT";
        d.form = UpdateEEOLimits;
        d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& r) {
            r.REPORTTYPE = "C";
            r.REPORTBASEDON = "C";
        });
        return d;
    }();
    return f;
}

std::array<std::string, 5> storedHeadings(const PRLIMITS& r)
{
    std::array<std::string, 5> h;
    for (std::size_t i = 0; i < h.size(); ++i)
        h[i] = eeodefinitions::slice(r.FieldList.view(), long(i) * 20 + 1, 20);
    return h;
}

std::array<std::string, 5> eeoHeadings(const PRLIMITS& r)
{
    std::array<std::string, 5> h = storedHeadings(r);
    for (std::size_t i = 0; i < h.size(); ++i)
        if (h[i].empty())
            h[i] = eeodefinitions::kDefaultHeadings[i];
    return h;
}

void packHeadings(PRLIMITS& r, const std::array<std::string, 5>& headings)
{
    std::string packed;
    for (const std::string& h : headings)
        packed += padTo(cutTo(h, 20), 20);
    r.FieldList = packed;
}

EeoPackedFields unpackEeoFields(const PRLIMITS& r)
{
    using eeodefinitions::slice;
    EeoPackedFields f;
    f.officialName = slice(r.NameFrom.view(), 1, 25);
    f.officialTitle = slice(r.NameFrom.view(), 26, 25);
    f.contactName = slice(r.NameTo.view(), 1, 25);
    f.contactTitle = slice(r.NameTo.view(), 26, 25);
    f.county = clip(padTo(r.EquipmentFrom.view(), 10) + cutTo(r.EquipmentTo.view(), 8));
    f.coveredArea = clip(padTo(r.AccountFrom.view(), 12) + r.AccountTo.str());
    f.fundingAgency = clip(padTo(r.CostCodeFrom.view(), 10) + r.CostCodeTo.str());
    return f;
}

void packEeoFields(PRLIMITS& r, const EeoPackedFields& f, bool eeo1)
{
    using eeodefinitions::slice;
    r.NameFrom = padTo(cutTo(f.officialName, 25), 25) + cutTo(f.officialTitle, 25);
    r.NameTo = padTo(cutTo(f.contactName, 25), 25) + cutTo(f.contactTitle, 25);
    const std::string county = padTo(cutTo(f.county, 18), 18);
    r.EquipmentFrom = sub(county, 1, 10);
    r.EquipmentTo = sub(county, 11, 8);
    const std::string area = padTo(cutTo(f.coveredArea, 24), 24);
    r.AccountFrom = sub(area, 1, 12);
    r.AccountTo = sub(area, 13, 12);
    const std::string agency = padTo(cutTo(f.fundingAgency, 20), 20);
    r.CostCodeFrom = sub(agency, 1, 10);
    if (!eeo1)
        r.CostCodeTo = sub(agency, 11, 10);
}

EeoRun& eeoRun(Session& s) { return s.slot<EeoRun>(); }

Sex eeoSex(std::string_view stored)
{
    const std::string v = clip(stored);
    return v == "Male" ? Sex::Male : v == "Female" ? Sex::Female : Sex::None;
}

Ethnic eeoEthnic(std::string_view stored)
{
    const std::string v = clip(stored);
    if (v == "African American")
        return Ethnic::AfricanAmerican;
    if (v == "Hispanic")
        return Ethnic::Hispanic;
    if (v == "Asian")
        return Ethnic::Asian;
    if (v == "American Indian")
        return Ethnic::NativeAmerican;
    return Ethnic::None;
}

CraftClass craftClass(std::string_view classText)
{
    const std::string v = cutTo(upper(classText), 7);
    if (v == "JOURNEY")
        return CraftClass::Journey;
    if (v == "APPRENT")
        return CraftClass::Apprentice;
    if (v == "TRAINEE")
        return CraftClass::Trainee;
    return CraftClass::None;
}

std::string classText(const PREMP& e, int field)
{
    const Str<40>* fields[] = {&e.UD1, &e.UD2,  &e.UD3,  &e.UD4,  &e.UD5,  &e.UD6,  &e.UD7, &e.UD8,
                               &e.UD9, &e.UD10, &e.UD11, &e.UD12, &e.UD13, &e.UD14, &e.UD15};
    std::string text = "NONE";
    if (field >= 1 && field <= 15)
        text = fields[field - 1]->str();
    else if (field == 16)
        text = e.Classification.str();
    return cutTo(upper(clip(text)), 7);
}

std::string exceptionText(Session& s, const std::vector<std::uint16_t>& employees)
{
    std::vector<std::uint16_t> sorted = employees;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::string text;
    for (std::uint16_t id : sorted) {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        if (get(e, PRE::KEYEMPLOYEEID) != err::None)
            clear(e);
        if (!text.empty())
            text += ";";
        text += " (" + std::to_string(id) + ") " + clip(e.FullName.view());
    }
    return cutTo(text, 1000);
}

int eeo1Element(const Decimal& category)
{
    const char* values[] = {"1.1", "1.2", "2", "3", "4", "5", "6", "7", "8", "9"};
    const int elements[] = {1, 12, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 10; ++i)
        if (Decimal(values[i]) == category)
            return elements[i];
    return 0;
}

int eeo1Race(std::string_view stored)
{
    const std::string v = clip(stored);
    const char* codes[] = {"Hispanic", "Caucasian", "African American", "Pacific", "Asian", "American Indian", "Mixed"};
    for (int i = 0; i < 7; ++i)
        if (v == codes[i])
            return i;
    return -1;
}

} // namespace tespr
