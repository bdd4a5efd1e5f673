// "Payment Date for Statement of Compliance": the clerk confirms the payment date the DD Form 879 statement
// prints, which the run set to the check date of its last statement row.
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/FieldKeys.h"
#include "platform/window/Form.h"
#include "reports/certified/Certified.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

void GetPaymentDate(Session& s)
{
    Date& date = certifiedRunJobs(s).PAYMENTDATE;
    // A form over the run's date, not over a row: OK keeps what the field shows.
    const int request = s.GLOBALREQUEST;
    s.GLOBALREQUEST = ChangeRecord;
    FormWindow w(s, "GetPaymentDate", "Payment Date for Statement of Compliance");
    w.prompt("Please confirm the Payment Date for wages reported on this form.");
    w.entry("?MOD:PAYMENTDATE", date, "@d1b");
    calendarButton(w, "?MOD:PAYMENTDATE");
    lineDateKeys(w, "?MOD:PAYMENTDATE", date);
    w.button("?OK", "&OK");
    w.button("?Cancel", "Cancel").hide();
    enterPresses(w, "?OK");
    w.run();
    s.GLOBALREQUEST = request;
}

} // namespace tespr
