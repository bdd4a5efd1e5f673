// "Payroll Timesheet Import Errors": the error list as it stands, in the order the run recorded it. It
// always previews; its progress counts the error lines.
#include "core/library/Library.h"
#include "interfaces/imports/Imports.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

void PrintErrQ(Session& s)
{
    const auto errors = importErrors(s);
    report::Report r(report::Paper::letter(), {500, 500, 7500, 10000});
    auto& header = r.addBand("Header", report::BandKind::PageHeader, 900);
    std::string company;
    {
        Alias<SYSTEMS> sys(s);
        clear(sys);
        setStored(On<SYSTEMS>(sys));
        if (next(sys) == err::None)
            company = clip(sys.COMPANYNAME.view());
    }
    header.text("?CompanyName", {0, 0, 7500, 250}, company, report::Align::Center);
    header.text("?Title", {0, 250, 7500, 250}, "Payroll Timesheet Import Errors", report::Align::Center);
    header.text("?RunDate", {0, 500, 3000, 200}, format(s.clock().today(), "@d2") + "  " + format(s.clock().clock(), "@t4"));
    header.text("?Heading1", {0, 700, 1000, 200}, "Record #");
    header.text("?Heading2", {1200, 700, 5000, 200}, "Error Description");
    header.line(0, 890, 7500, 890);
    std::int64_t record = 0;
    std::string description;
    auto& detail = r.addBand("Detail", report::BandKind::Detail, 200);
    detail.text("?EQRECORD", {0, 0, 800, 200}, [&] { return std::to_string(record); }, report::Align::Right);
    detail.text("?EQDESCRIPTION", {1200, 0, 6300, 200}, [&] { return description; });
    auto& footer = r.addBand("Footer", report::BandKind::PageFooter, 250);
    footer.pageText("?Page", {0, 0, 2000, 200}, [](int page, int) { return "Page: " + std::to_string(page); });

    std::size_t at = 0;
    report::PrimaryFile list{.name = "ErrQue",
                             .count = [&] { return static_cast<long long>(errors.size()); },
                             .next = [&]() -> int {
                                 if (at >= errors.size())
                                     return err::RecordNotAvailable;
                                 record = errors[at].record;
                                 description = errors[at++].description;
                                 return err::None;
                             }};
    report::runReport(s, r,
                      {.title = "Payroll Timesheet Import Errors", .askPreview = false, .preview = true,
                       .offerExport = false, .offerPdf = false},
                      list, [&](report::ReportFrame& frame) { frame.print(detail); });
}

} // namespace tespr
