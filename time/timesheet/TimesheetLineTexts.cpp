// What the timesheet form's lines list shows of a line's distribution, and the help topic of each tab.
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

// Turns the line in the session's PRTIMDET buffer into one text of codes and names, and gives the
// help topic of a tab. DETAILTYPE picks the layout; the lookups fill a local LineDescriptions,
// whose distribution and detail follow their codes in parentheses. Job and cost code names are cut
// at 15 when wholly in capitals and at 20 otherwise, and "..." is added only when something was
// really cut off.
std::string nameInParentheses(std::string_view name)
{
    std::string clipped = clip(name);
    clipped.erase(0, clipped.find_first_not_of(' '));
    const bool capitals = upper(clipped) == clipped;
    const std::string_view kept = utf8Left(clipped, capitals ? 15 : 20);
    return " (" + std::string(kept) + (kept.size() < clipped.size() ? "...)" : ")");
}

std::string lineDistributionText(Session& s)
{
    const auto& l = s.buffer<PRTIMDET>();
    LineDescriptions d;
    if (l.DETAILTYPE == "G/L Account") {
        LookupLineAccount(s, d, listingLookup);
        return "GL Account " + l.GLAccount.str() + " (" + clip(d.distribution) + ")";
    }
    if (l.DETAILTYPE == "Job") {
        LookupLineJob(s, d, listingLookup);
        LookupLineCostCode(s, d);
        std::string text = "Job " + l.JobID.str() + nameInParentheses(d.distribution) + ",  Code " + l.CostCode.str() +
                           nameInParentheses(d.detail);
        // The change order is optional: with an empty field the text ends after the cost code.
        if (!l.ChangeOrder.view().empty())
            text += ", ChgOrd " + l.ChangeOrder.str();
        return text;
    }
    // There is no test for equipment: a DETAILTYPE other than the two above, an empty one
    // included, ends up here.
    LookupLineEquipment(s, d);
    LookupEquipmentCategory(s, d);
    return "Equip. " + l.EquipmentID.str() + " (" + clip(d.distribution) + "),  Cat. " + l.CostCategory.str() + " (" +
           clip(cutTo(d.detail, 30)) + ")";
}

// BiWeeklyTab and NotesTab have no case of their own and so give nullptr.
const char* timesheetHelpTopic(int tab)
{
    switch (tab) {
    case SingleDayTab: return "html/PR_Timesheets_By_Employees.htm#pr_insert_or_change_a_timesheet_";
    case WeeklyTab: return "html/PR_Timesheets_By_Employees.htm#pr_insert_or_change_a_weekly_timesheet";
    case SalaryTab: return "html/PR_Timesheets_By_Employees.htm#pr_insert_or_change_a_salary_timesheet";
    case OtherPayTab: return "html/PR_Timesheets_By_Employees.htm#pr_cat_other_pay_tab";
    case DeductionsTab: return "html/PR_Timesheets_By_Employees.htm#pr_cat_deductions_tab";
    default: return nullptr;   // the topic shown last stays
    }
}

} // namespace tespr
