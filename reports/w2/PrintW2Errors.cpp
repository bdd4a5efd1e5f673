// "Magnetic Media Reporting Errors": the list the error window shows, each record in error under a boxed
// heading of its number, code and SSN or EIN, with the file it came from and the counts in the footer.
#include <cstdint>
#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Control.h"
#include "reports/w2/W2.h"
#include "reports/w2/W2ErrorList.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace w2errors {

std::string companyName(Session& s)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    return next(sys) == err::None ? clip(sys.COMPANYNAME.view()) : std::string();
}

// The number text of a record in error: the employee's SSN for a wage record, the EIN for the submitter
// and employer records, nothing for the others.
std::string numberText(const EFileError& e)
{
    const std::string code = clip(e.RECORDINDICATORCODE.view());
    if (code == "RW")
        return "SSN:  " + groupedNumber(e.ERRORSSN.view());
    if (code == "RA" || code == "RE")
        return "EIN:  " + groupedNumber(e.ERRORSSN.view());
    return {};
}

} // namespace w2errors

void PrintW2Errors(Session& s)
{
    using namespace w2errors;
    const EFileErrorListing& listing = s.slot<EFileErrorListing>();

    // The definition is found by its id as a number; a filter that names none prints nothing.
    Alias<PRLIMITS> d(s);
    const auto id = wholeNumber(clip(s.REPORTFILTER));
    d.LimitID = static_cast<ULong>(id && *id > 0 ? *id : 0);
    const bool found = id && *id > 0 && get(d, PRLIM::KEYLIMITID) == err::None;

    std::uint32_t withErrors = 0, previous = 0;
    for (std::size_t i = 0; i < listing.errors.size(); ++i) {
        if (i == 0 || listing.errors[i].ERRRECORDNUMBER != previous)
            ++withErrors;
        previous = listing.errors[i].ERRRECORDNUMBER;
    }
    const std::string from = listing.generatedFrom.empty() ? trim(d.W2Filename.view()) : trim(listing.generatedFrom);
    std::vector<std::string> limits = {"Generated From: " + from};
    if (listing.recordsTested)
        limits.push_back(std::to_string(*listing.recordsTested) + " Record(s) tested");
    limits.push_back(std::to_string(withErrors) + " Record(s) with Error(s)");
    limits.push_back(std::to_string(listing.errors.size()) + " Record(s) found");

    report::Report r(report::Paper::letter(), {500, 500, 7500, 10000});
    const std::string company = companyName(s);
    const std::string runAt = format(s.clock().today(), "@d1") + "  " + format(s.clock().clock(), "@t3");
    auto& header = r.addBand("Header", report::BandKind::PageHeader, 1000);
    header.text("?CompanyName", {0, 0, 7500, 250}, company, report::Align::Center);
    header.text("?RunDate", {0, 500, 3000, 200}, runAt);
    header.text("?Title", {0, 250, 7500, 250}, "Magnetic Media Reporting Errors", report::Align::Center);
    header.text("?Heading1", {0, 750, 900, 200}, "Error Number");
    header.text("?Heading2", {1000, 750, 2000, 200}, "Reference");
    header.text("?Heading3", {3100, 750, 1800, 200}, "User Entry");
    header.text("?Heading4", {5000, 750, 2500, 200}, "Error Description");
    header.line(0, 990, 7500, 990);

    const EFileError* e = nullptr;
    auto& group = r.addBand("RecordHeader", report::BandKind::GroupHeader, 350);
    group.box({0, 50, 7500, 250});
    group.text("?RecordNumber", {100, 75, 2400, 200}, [&] { return "Record Number:  " + std::to_string(e->ERRRECORDNUMBER); });
    group.text("?CodeLabel", {2600, 75, 500, 200}, "Code");
    group.text("?Code", {3100, 75, 400, 200}, [&] { return clip(e->RECORDINDICATORCODE.view()); });
    group.text("?NumberText", {3700, 75, 3700, 200}, [&] { return numberText(*e); });
    auto& detail = r.addBand("Detail", report::BandKind::Detail, 400);
    detail.text("?ERRNUM", {0, 0, 800, 200}, [&] { return std::to_string(e->ERRNUM); }, report::Align::Right);
    detail.multiLine("?REFERENCE", {1000, 0, 2000, 400}, [&] { return e->REFERENCE.str(); });
    detail.multiLine("?USERENTRY", {3100, 0, 1800, 400}, [&] { return e->USERENTRY.str(); });
    detail.multiLine("?ERRORDESCRIPTION", {5000, 0, 2500, 400}, [&] { return e->ERRORDESCRIPTION.str(); });
    auto& footer = r.addBand("Footer", report::BandKind::PageFooter, 250 + 200 * int(limits.size()));
    footer.pageNumberText("?Page", {0, 0, 2000, 200}, [](int page) { return "Page: " + std::to_string(page); });
    for (std::size_t i = 0; i < limits.size(); ++i)
        footer.text("?Limit" + std::to_string(i + 1), {0, 250 + 200 * int(i), 7500, 200}, limits[i]);

    std::size_t at = 0;
    report::PrimaryFile list{.name = "EFileErrorQueue",
                             .count = [&] { return found ? static_cast<long long>(listing.errors.size()) : 0LL; },
                             .next = [&]() -> int {
                                 if (!found || at >= listing.errors.size())
                                     return err::RecordNotAvailable;
                                 e = &listing.errors[at++];
                                 return err::None;
                             }};
    const EFileError* last = nullptr;
    report::runReport(s, r, {.title = "Magnetic Media Reporting Errors", .offerExport = false}, list,
                      [&](report::ReportFrame& frame) {
                          if (!last || last->ERRRECORDNUMBER != e->ERRRECORDNUMBER)
                              frame.print(group);
                          frame.print(detail);
                          last = e;
                      });
}

} // namespace tespr
