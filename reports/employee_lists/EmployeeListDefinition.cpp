// The employee-list family and the meanings of its definition's fields (EmployeeListDefinition.h).
#include "reports/employee_lists/EmployeeListDefinition.h"

#include <array>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "reports/employee_lists/EmployeeLists.h"

namespace tespr::employeelists {

int quarterOfMonth(int month) { return month < 1 ? 1 : month > 12 ? 4 : (month - 1) / 3 + 1; }

void setDefaults(PRLIMITS& d, int year, int month)
{
    d.Report = std::string(kReport);
    d.PRINTORDER = "A";
    d.INCLUDEADDRESSINFO = 1;
    d.INCLUDEPERSONALDATA = 1;
    d.INCLUDEEARNINGSSUMMARY = 1;
    d.OTHERINCOME = 1;
    d.REPORTBASEDON = "N";
    d.LABOR = d.MATERIAL = d.SUBCONTRACT = 1;
    d.W2YEAR = static_cast<UShort>(year);
    d.QUARTER = static_cast<Byte>(month == 0 ? 0 : quarterOfMonth(month));
    d.ORIENTATION = "P";
}

const DefinitionFamily& employeeListFamily()
{
    static const DefinitionFamily family = [] {
        DefinitionFamily f;
        f.report = std::string(kReport);
        f.favouritesName = "P/R Employee Listing";
        f.browseProcedure = "BrowseEmployeeListLimits";
        f.browseCaption = "Employee Listings";
        f.help = "html/PR_Employee_Listing.htm";
        f.formProcedure = "UpdateEmployeeListLimits";
        f.formCaption = "Employee Listing";
        f.adding = "Adding an Employee Listing";
        f.changing = "Changing an Employee Listing";
        f.formHelp = "html/PR_Employee_Listing.htm#pr_insert_or_change_an_employee_listing_report";
        f.handOver = DefinitionFamily::HandOver::ReportFilter;
        f.print = "PRINTEMPLOYEELISTSERVER@F";
        f.form = UpdateEmployeeListLimits;
        f.fullHeight = true;
        // The year and quarter are left to the form, which knows the session's date.
        f.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& d) { setDefaults(d, 0, 0); });
        return f;
    }();
    return family;
}

std::string EmployeeListDefinition::title() const { return clip(d_.ReportTitle.view()); }

int EmployeeListDefinition::selection() const
{
    return d_.SELECTEDEMPLOYEES == 1 || d_.SELECTEDEMPLOYEES == 2 ? d_.SELECTEDEMPLOYEES : 0;
}

bool EmployeeListDefinition::byName() const { return clip(d_.PRINTORDER.view()) != "N"; }

bool EmployeeListDefinition::section(ListSection s) const
{
    switch (s) {
    case ListSection::Phone: return d_.SELECTEDCERTID != 0;
    case ListSection::Address: return d_.INCLUDEADDRESSINFO != 0;
    case ListSection::PersonalData: return d_.INCLUDEPERSONALDATA != 0;
    case ListSection::EarningsAndTax: return d_.INCLUDEEARNINGSSUMMARY != 0;
    case ListSection::Deductions: return d_.INCLUDEDEDUCTIONSUMMARY != 0;
    case ListSection::EarningsHistory: return d_.COLORCODING != 0;
    case ListSection::States: return d_.INCLUDESTATESSUMMARY != 0;
    case ListSection::Localities: return d_.INCLUDELOCALITYSUMMARY != 0;
    case ListSection::EmploymentHistory: return d_.INCLUDEEQUIPMENT != 0;
    case ListSection::Notes: return d_.WCREPORTTYPE != 0;
    case ListSection::Photograph: return d_.NONTAXDEDUCTIONS != 0;
    case ListSection::UserFields: return d_.BURDEN != 0;
    case ListSection::TimeOff: return d_.INCLUDEOTHER != 0;
    case ListSection::Tenure: return d_.DEFERREDCOMPENSATION != 0;
    case ListSection::Documents: return d_.STATEFEDERAL.view() == "1";
    case ListSection::Dependents: return d_.REPORTBASEDON.view() == "1";
    case ListSection::DirectDeposit: return d_.INCLUDEUNIONFRINGES != 0;
    }
    return false;
}

void setSection(PRLIMITS& d, ListSection s, bool on)
{
    const Byte b = on ? 1 : 0;
    switch (s) {
    case ListSection::Phone: d.SELECTEDCERTID = b; break;
    case ListSection::Address: d.INCLUDEADDRESSINFO = b; break;
    case ListSection::PersonalData: d.INCLUDEPERSONALDATA = b; break;
    case ListSection::EarningsAndTax: d.INCLUDEEARNINGSSUMMARY = b; break;
    case ListSection::Deductions: d.INCLUDEDEDUCTIONSUMMARY = b; break;
    case ListSection::EarningsHistory: d.COLORCODING = b; break;
    case ListSection::States: d.INCLUDESTATESSUMMARY = b; break;
    case ListSection::Localities: d.INCLUDELOCALITYSUMMARY = b; break;
    case ListSection::EmploymentHistory: d.INCLUDEEQUIPMENT = b; break;
    case ListSection::Notes: d.WCREPORTTYPE = b; break;
    case ListSection::Photograph: d.NONTAXDEDUCTIONS = b; break;
    case ListSection::UserFields: d.BURDEN = b; break;
    case ListSection::TimeOff: d.INCLUDEOTHER = b; break;
    case ListSection::Tenure: d.DEFERREDCOMPENSATION = b; break;
    case ListSection::Documents: d.STATEFEDERAL = on ? "1" : ""; break;
    // Cleared, the shared byte goes back to the cards' "No Logo on Card" rather than a blank no card reads.
    case ListSection::Dependents:
        if (on)
            d.REPORTBASEDON = "1";
        else if (d.REPORTBASEDON.view() == "1")
            d.REPORTBASEDON = "N";
        break;
    case ListSection::DirectDeposit: d.INCLUDEUNIONFRINGES = b; break;
    }
}

SsnPrinting EmployeeListDefinition::ssn() const
{
    return d_.INCLUDEGL == 1 ? SsnPrinting::None : d_.INCLUDEGL == 2 ? SsnPrinting::LastFour : SsnPrinting::Full;
}

bool EmployeeListDefinition::landscape() const { return d_.ORIENTATION.view() == "L"; }

std::string EmployeeListDefinition::stock() const { return clip(d_.LABELFORMAT.view()); }

char EmployeeListDefinition::logoMode() const
{
    const auto v = d_.REPORTBASEDON.view();
    return v == "C" ? 'C' : v == "L" ? 'L' : 'N';
}

Dispatch EmployeeListDefinition::dispatch() const
{
    if (printLabels()) {
        const std::string code = stock();
        if (code == "5160") return {"PRAVERY5160@F", "Employee Labels.pdf"};
        if (code == "5161") return {"PRAVERY5161@F", "Employee Labels.pdf"};
        if (code == "5366") return {"PRAVERY5366@F", "Employee Labels.pdf"};
        if (code == "4143") return {"PRAVERY4143@F", "Employee Labels.pdf"};
        if (code == "5385") return {"PRAVERY5385@F", "Employee Labels.pdf", true};
        if (code == "8371") return {"PRINTIDCARDS@F", "Employee ID Cards.pdf", true};
        return {"", "Employee Labels.pdf"};
    }
    bool others = false;
    for (int k = 0; k < kSections; ++k) {
        const auto s = static_cast<ListSection>(k);
        if (s != ListSection::Phone && s != ListSection::Address && section(s))
            others = true;
    }
    const bool address = section(ListSection::Address), phone = section(ListSection::Phone);
    std::string procedure = "PRINTEMPLOYEELIST@F";
    if (!others && address && !phone)
        procedure = "PRINTEMPLOYEELISTADDRESSONLY@F";
    else if (!others && !address && !phone)
        procedure = "PRINTEMPLOYEELISTNAMEANDNUMBER@F";
    else if (!others && !address && phone)
        procedure = "PRINTEMPLOYEELISTPHONE@F";
    return {procedure, "Employee Listing.pdf"};
}

std::string ssnText(long ssn, SsnPrinting how)
{
    if (how == SsnPrinting::None || ssn <= 0)
        return {};
    std::string digits = std::to_string(ssn);
    if (digits.size() < 9)
        digits.insert(0, 9 - digits.size(), '0');
    if (how == SsnPrinting::LastFour)
        return "***-**-" + digits.substr(5);
    return digits.substr(0, 3) + "-" + digits.substr(3, 2) + "-" + digits.substr(5);
}

} // namespace tespr::employeelists
