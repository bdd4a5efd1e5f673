// The WC audit by employee in twelve calendar-month columns from the month of the start date. Lines whose
// period ends after the twelfth month are in no column; their count and figures print under the grand
// totals so that nothing selected goes unseen.
#include "reports/wcaudit/EmployeeAudit.h"

#include "platform/session/Session.h"

namespace tespr {

void PrintWCAuditEmployee6(Session& s)
{
    using namespace wcemployee;
    static const Layout layout = [] {
        Layout l;
        l.procedure = "PrintWCAuditEmployee6";
        l.columns = 12;
        l.walkLead = 0;
        l.paymentStart = false;
        l.periodCaption = "Month Ending";
        l.subtotalPrefix = "Subtotal for ";
        l.headingWidth = 50;
        l.stateInSubtotal = false;
        l.subtotalLabels = {"Regular Hours:", "Overtime Hours:", "Total Hours:", "Total Gross:", "W.Comp Gross:"};
        l.expandedGrandRows = false;
        l.columnDates = [](Session&, const WcLimits&, const DateWindow& w) { return monthEnds(w.start); };
        l.column = monthColumn;
        return l;
    }();
    runEmployeeAudit(s, layout);
}

} // namespace tespr
