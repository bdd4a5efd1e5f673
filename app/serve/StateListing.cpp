// The demo's listing of the company's states, as a report through the report frame: asked whether to
// preview, previewed, and printed on the session's printer.
#include "app/serve/Menu.h"
#include "platform/report/Walk.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr::serve {

void StateListing(Session& s)
{
    report::Report r(report::Paper::letter(), {500, 500, 7500, 10000});
    auto& title = r.addBand("Title", report::BandKind::PageHeader, 600);
    title.text("?Title", {0, 0, 6000, 300}, "Tessaro Payroll - State Tax Setup");
    auto& row = r.addBand("Row", report::BandKind::Detail, 300);
    auto& PRS = s.buffer<PRSTATE>();
    row.text("?Row", {0, 0, 7000, 250}, [&] {
        return PRS.StateID.str() + "   " + PRS.StateName.str() + "   Tax ID " + PRS.TaxID.str();
    });
    report::runReport(s, r, {.title = "State Tax Setup", .emptyCheck = [&s] { return records<PRSTATE>(s); }},
                      report::primaryFile<PRSTATE>(s, PRS::KEYSTATEID),
                      [&](report::ReportFrame& frame) { frame.print(row); });
}

} // namespace tespr::serve
