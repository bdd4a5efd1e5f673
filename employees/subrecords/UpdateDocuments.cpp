// One document on file for the employee, with its effective and expiry dates and a memo. No checks: an
// expiry before the effective date, or no name at all, is kept as entered.
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Form.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

void UpdateDocuments(Session& s)
{
    auto& EXP = s.buffer<EXPIRE>();
    auto& PRE = s.buffer<PREMP>();
    const int request = s.GLOBALREQUEST;
    if (request != ViewRecord && !mayChangeEmployee(s, request)) {
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }

    FormWindow w(s, "UpdateDocuments", "Update the Expire File");
    Window& win = w.window();
    w.record(EXP).okClosesView();
    w.captions("Adding a Document  (New)", "Changing a Document  (" + clip(PRE.FullName.view()) + ")");
    w.help("html/PR_Employees.htm#Insert_Document").keepsPlace();
    w.history(Key::CtrlH);
    w.remembers({"?EXP:Document", "?EXP:Carrier", "?EXP:PolicyNumber"});
    w.confirmCancel();
    w.onPrime([&, employee = EXP.EMPLOYEEID] { EXP.EMPLOYEEID = employee ? employee : PRE.EmployeeID; });

    w.prompt("Document Name");
    w.entry("?EXP:Document", EXP.Document);
    w.prompt("Effective Date");
    w.entry("?EXP:EFFECTIVEDATE", EXP.EFFECTIVEDATE, "@d2").withTip("Effective Date of the Document");
    auto& effective = calendarButton(w, "?EXP:EFFECTIVEDATE");
    w.prompt("Administrative Agency");
    w.entry("?EXP:Carrier", EXP.Carrier).withTip("Insurance Carrier");
    w.prompt("Expire Date");
    w.entry("?EXP:EXPIREDATE", EXP.EXPIREDATE, "@d2");
    auto& expiry = calendarButton(w, "?EXP:EXPIREDATE");
    w.prompt("Document Number");
    w.entry("?EXP:PolicyNumber", EXP.PolicyNumber).withTip("Insurance Policy Number");
    w.check("?EXP:CERTIFICATE", "Copy of Document on File", EXP.CERTIFICATE).withTip("Certificate of insurance on file");
    w.prompt("Additional Information");
    w.text("?EXP:Memo", EXP.Memo_);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help");

    if (request == ViewRecord) {
        effective.disable();
        expiry.disable();
        w.before(EventKind::OpenWindow, {}, [&win](const UiEvent&) {
            win.caption = "Viewing a Document";
            return Proceed;
        });
    }
    w.run();
}

} // namespace tespr
