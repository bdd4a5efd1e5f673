// The WC audit by employee in thirteen weekly columns: lines older than the first column gather in it and
// lines after the twelfth week in the last, so every selected line is in a column.
#include "reports/wcaudit/EmployeeAudit.h"

#include "platform/session/Session.h"

namespace tespr {

void PrintWCAuditEmployee(Session& s)
{
    using namespace wcemployee;
    static const Layout layout = [] {
        Layout l;
        l.procedure = "PrintWCAuditEmployee";
        l.columns = 13;
        l.walkLead = 6;
        l.paymentStart = true;
        l.periodCaption = "Pay Period End Date";
        l.subtotalPrefix = "Subtotals for ";
        l.headingWidth = 100;
        l.stateInSubtotal = true;
        l.subtotalLabels = {"Total Reg Hours:", "Total Ovt Hours:", "Total Hours:", "Total Gross:", "W.Comp Gross:"};
        l.expandedGrandRows = true;
        l.columnDates = weeklyColumns;
        l.column = weeklyColumn;
        return l;
    }();
    runEmployeeAudit(s, layout);
}

} // namespace tespr
