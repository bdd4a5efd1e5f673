// The demo's listing of the company's states, as a report through the report frame: asked whether to
// preview, previewed, and printed on the session's printer.
#include "app/serve/Menu.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr::serve {

void StateListing(Session& s)
{
    report::Report r(report::Paper::letter(), {500, 500, 7500, 10000});
    auto& title = r.addBand("Title", report::BandKind::PageHeader, 600);
    title.text("?Title", {0, 0, 6000, 300}, "Tessaro Payroll - State Tax Setup");
    auto& row = r.addBand("Row", report::BandKind::Detail, 300);
    std::string line;
    row.text("?Row", {0, 0, 7000, 250}, [&] { return line; });

    report::ReportFrame frame(s, r, {.title = "State Tax Setup", .records = records<PRSTATE>(s),
                                     .emptyCheck = [&s] { return records<PRSTATE>(s); }});
    auto& PRS = s.buffer<PRSTATE>();
    set(s, PRS::KEYSTATEID);
    while (next<PRSTATE>(s) == 0) {
        frame.record();
        if (frame.cancelled())
            break;
        line = PRS.StateID.str() + "   " + PRS.StateName.str() + "   Tax ID " + PRS.TaxID.str();
        frame.print(row);
    }
    frame.finish();
}

} // namespace tespr::serve
