// The figures of one employee in one locality for one year. A new row starts from the employee locality
// row's prior-year figures as its calculated year figures, so they show green until restored.
#include "employees/subrecords/FigurePairs.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORL.h"

namespace tespr {

void UpdatePRPriorL(Session& s)
{
    auto& PRPL = s.buffer<PRPRIORL>();
    auto& PRE = s.buffer<PREMP>();
    auto& PREL = s.buffer<PREMPL>();
    const int request = s.GLOBALREQUEST;

    FormWindow w(s, "UpdatePRPriorL", "Update the PRPriorL File");
    if (!openFigureEditor(w, request))
        return;
    w.record(PRPL).captions("Adding Prior Years Information", "Changing Local Values");
    w.history(Key::CtrlQuote);
    w.onPrime([&] {
        // A new year belongs to the employee locality row being edited, whatever locality another window
        // last left in the PRLO buffer.
        PRPL.EmployeeID = PREL.EmployeeID != 0 ? PREL.EmployeeID : PRE.EmployeeID;
        PRPL.LocalityID = PREL.LocalityID;
        PRPL.YTDLocalGross = PREL.PYLocalGross;
        PRPL.YTDLocalTax = PREL.PYLocalTax;
        PRPL.YTDLocalOtherPay = PREL.PYLocalOtherPay;
        PRPL.YTDLocalNonTaxableDed = PREL.PYLocalNonTaxableDed;
    });

    w.prompt("Employee:");
    w.text("?PRE:FullName", PRE.FullName);
    // The name of the row's own locality.
    std::string localName;
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        Alias<PRLOCAL> l(s);
        l.LocalID = PRPL.LocalityID;
        localName = get(l, PRLO::KEYLOCALID) == err::None ? l.LocalName.str() : std::string();
        return Proceed;
    });
    w.prompt("Locality:");
    w.text("?PRLO:LocalName", localName);
    w.prompt("Year:");
    yearField(w, request, PRPL.EarningsYear);
    editedFiguresNoteText(w);

    FigureGrid grid(w, PRPL);
    for (const char* column : {"First Quarter", "Second Quarter", "Third Quarter", "Fourth Quarter", "Year To Date"})
        w.prompt(column);
    grid.row("Gross Pay", "LocalGross");
    grid.row("Local Tax", "LocalTax");
    grid.row("Other Pay", "LocalOtherPay");
    grid.row("Tax Exempt", "LocalNonTaxableDed");

    grid.restoreAllButton().disable(request == ViewRecord);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");

    w.beforeSave([&] {
        if (request != InsertRecord)
            return Proceed;
        return refuseSecondYear(w, exists(s, PRPL::KEYEMPLOYEELOCALITYYEAR, PRPL.EmployeeID, PRPL.LocalityID, PRPL.EarningsYear),
                                PRPL.EarningsYear);
    });
    w.run();
}

} // namespace tespr
