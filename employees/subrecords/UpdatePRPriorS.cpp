// The figures of one employee in one state for one year: the user figures by quarter and year, the edited
// ones green; the compensation, unemployment and liability rows are reals and compare as such.
#include "employees/subrecords/FigurePairs.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIORS.h"

namespace tespr {

// Wires the window to the shared PRPRIORS buffer, so the fields show and change that record
// directly. openFigureEditor can turn the request down, and then the function returns before a
// field exists. The order is fixed by use: captions, priming and labels first, then the grid rows,
// and last the check before saving, all in place when run starts.
void UpdatePRPriorS(Session& s)
{
    auto& PRPS = s.buffer<PRPRIORS>();
    auto& PRE = s.buffer<PREMP>();
    auto& PRES = s.buffer<PREMPS>();
    const int request = s.GLOBALREQUEST;

    FormWindow w(s, "UpdatePRPriorS", "Update the PRPriorS File");
    if (!openFigureEditor(w, request))
        return;
    w.record(PRPS).captions("Record Will Be Added", "Changing State Values");
    w.history(Key::CtrlH);
    w.confirmCancel();
    // Employee and state come from the PREMPS buffer, which must hold the state's row before an
    // insert starts. Both are only shown here, so a wrong value could not be corrected in this
    // window.
    w.onPrime([&] {
        PRPS.EmployeeID = PRES.EmployeeID;
        PRPS.StateID = PRES.StateID;
    });

    w.prompt("Employee:");
    w.text("?PRE:FullName", PRE.FullName);
    w.prompt("State:");
    w.text("?PRPS:StateID", PRPS.StateID);
    w.prompt("Earnings Year:");
    yearField(w, request, PRPS.EarningsYear);
    editedFiguresNoteText(w);

    FigureGrid grid(w, PRPS);
    for (const char* column : {"First Quarter", "Second Quarter", "Third Quarter", "Fourth Quarter", "Year to Date"})
        w.prompt(column);
    grid.row("Gross Pay", "StateGross");
    grid.row("State Tax", "StateTax");
    grid.row("Other Pay", "StateOtherPay");
    grid.row("Tax Exempt", "StateNonTaxableDed");
    grid.row("Unemployment Wages", "UnemploymentWages");
    grid.row("State Unemployment", "UnempEmployee");
    grid.row("State Disability", "Disability");
    grid.singleFigure("SDI Wages", "YTDSDIWage");
    grid.row("Workers Comp", "WCEmployee");
    grid.row("Addl. Workers Comp", "AddWCEmployee");
    grid.row("General Liability", "LiabEmployee");

    grid.restoreAllButton().disable(request == ViewRecord);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");

    // Only an insert is tested for a second record of the same employee, state and year. A changed
    // record is itself on file under that key, so the same test would find it.
    w.beforeSave([&] {
        if (request != InsertRecord)
            return Proceed;
        return refuseSecondYear(w, exists(s, PRPS::KEYEMPLOYEESTATEYEAR, PRPS.EmployeeID, PRPS.StateID, PRPS.EarningsYear),
                                PRPS.EarningsYear);
    });
    w.run();
}

} // namespace tespr
