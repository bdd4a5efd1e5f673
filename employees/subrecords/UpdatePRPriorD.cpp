// The figures of one deduction of one employee for one year: the amounts withheld and the employer's match
// as figure pairs by quarter and year, and the amounts withheld by month as plain figures.
#include "employees/subrecords/FigurePairs.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIORD.h"

namespace tespr {

void UpdatePRPriorD(Session& s)
{
    auto& PRPD = s.buffer<PRPRIORD>();
    auto& PRED = s.buffer<PREMPD>();
    auto& PRE = s.buffer<PREMP>();
    const int request = s.GLOBALREQUEST;

    FormWindow w(s, "UpdatePRPriorD", "Update the PRPriorD File");
    if (!openFigureEditor(w, request))
        return;
    w.record(PRPD).captions("Prior Year Information", "Changing Deduction Values");
    w.history(Key::CtrlQuote);
    w.onPrime([&] {
        PRPD.EmployeeID = PRED.EmployeeID;
        PRPD.DedNumber = int(PRED.DedNumber);
    });

    w.prompt("Employee:");
    w.text("?PRE:FullName", PRE.FullName);
    w.prompt("Deduction:");
    w.text("?PRED:DedNumber", PRED.DedNumber).picture = "@n02";
    w.text("?PRED:DEDDESCRIPTION", PRED.DEDDESCRIPTION);
    w.prompt("Earnings Year:");
    yearField(w, request, PRPD.EARNINGSYEAR);

    // Each column is one run of quarters and its year: the employee's, then the employer's match.
    FigureGrid grid(w, PRPD);
    grid.yearsRestore = true;
    for (const char* period : {"Quarter 1", "Quarter 2", "Quarter 3", "Quarter 4", "Year to Date"})
        w.prompt(period);
    grid.row("Employee", {"QUARTER1", "QUARTER2", "QUARTER3", "QUARTER4", "YEAR"});
    grid.row("Employer Match", {"MATCHQUARTER1", "MATCHQUARTER2", "MATCHQUARTER3", "MATCHQUARTER4", "MATCHYEAR"});

    const std::pair<const char*, Dec<15, 2>*> months[] = {
        {"January", &PRPD.JAN}, {"February", &PRPD.FEB}, {"March", &PRPD.MAR},     {"April", &PRPD.APR},
        {"May", &PRPD.MAY},     {"June", &PRPD.JUN},     {"July", &PRPD.JUL},      {"August", &PRPD.AUG},
        {"September", &PRPD.SEP}, {"October", &PRPD.OCT}, {"November", &PRPD.NOV}, {"December", &PRPD.DEC}};
    const char* monthUses[] = {"?PRPD:JAN", "?PRPD:FEB", "?PRPD:MAR", "?PRPD:APR", "?PRPD:MAY", "?PRPD:JUN",
                               "?PRPD:JUL", "?PRPD:AUG", "?PRPD:SEP", "?PRPD:OCT", "?PRPD:NOV", "?PRPD:DEC"};
    for (std::size_t m = 0; m < 12; ++m) {
        w.prompt(months[m].first);
        w.entry(monthUses[m], *months[m].second, grid.picture);
    }
    editedFiguresNoteText(w);

    grid.restoreAllButton("Restore All Calcuated Figures").disable(request == ViewRecord);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");

    w.beforeSave([&] {
        if (request != InsertRecord)
            return Proceed;
        return refuseSecondYear(w, exists(s, PRPD::KEYEMPLOYEEDEDYEAR, PRPD.EmployeeID, PRPD.DedNumber, PRPD.EARNINGSYEAR),
                                PRPD.EARNINGSYEAR);
    });
    // The deduction form shows the calculated year of the row edited last.
    w.afterSave([&] { PRED.YEAR = PRPD.YEAR; });
    w.run();
}

} // namespace tespr
