// The run every check layout shares: the report over the company's report definitions that prints when it
// reaches the one REPORTFILTER names, the print records built and printed one page each, the preview or
// the printer, the job's PDF in the clerk's private folder and the log row of its making. A layout's own
// file holds its bands and the bands of one page.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/data/Records.h"
#include "platform/report/Report.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/session/Session.h"
#include "platform/window/Ui.h"

namespace tespr {

namespace report {
class ReportFrame;
}

// Fields of the print record by their dictionary names ("NetPayWTD" is PRCP:NetPayWTD), read from the
// session's buffer each time a band prints. An unknown name throws when the band is built.
class PrintRecordFields {
public:
    explicit PrintRecordFields(Session& s) : s_(s) {}
    // The text, trailing blanks removed.
    std::function<std::string()> text(std::string_view name) const;
    // A number or date through a display picture ("@n-15.2b", "@d02").
    std::function<std::string()> shown(std::string_view name, std::string picture) const;
    Decimal decimal(std::string_view name) const;
    std::string value(std::string_view name) const;

private:
    FieldDescriptor field(std::string_view name) const;
    Session& s_;
};

struct CheckLayout {
    std::string name;                                   // the print job's name: "PrintPRLaser"
    report::Report& report;
    std::function<void()> beforeBuild;                  // the layout's set-up before the records are built
    std::function<void(report::ReportFrame&)> page;     // the bands of the print record in the buffer
    bool logPdf = true;                                 // a USERLOG row tells how the job's PDF went
    bool noteWhenEmpty = false;                         // a job with no page tells the clerk so
    // A layout that builds, stamps and prints its own checks (no print records) prints them all here; it
    // makes no PDF and no log row of one, and tells the clerk when nothing printed.
    std::function<void(report::ReportFrame&)> buildAndPrint;
    // At a zoom setting (GLO:PREVIEWZOOM) of 2 or more the previewer offers export, PDF and e-mail. They
    // only set EXPORTME, the PDF request and EMAILME: the job's PDF is made whatever is pressed.
    bool zoomToolbar = false;
};
// Prints the layout's pages, makes the job's PDF (a PDF that cannot be made is told to the clerk: the
// checks would be neither filed nor e-mailed) and answers GLOBALRESPONSE 1.
void runCheckLayout(Session& s, const CheckLayout& layout);


// One print record's page: up to `spaces` SPACE bands (no more than leave room for the page's bands), the
// bands in order, the closing band when it still fits, and the end of the page, so that page N of the job
// is always print record N.
void printCheckPage(report::ReportFrame& f, report::Report& r, int spaces, std::initializer_list<std::string_view> bands,
                    std::string_view closing = {});

// The face a print record gets: "CHECK" for an alignment or handwritten check; in a check run "DDEPCHECK"
// for an employee paid in full by direct deposit (unless paper checks are forced), else "CHECK" for a net
// pay above zero and "VOIDCHECK" for none. The print record's own type is not consulted.
std::string checkFaceOf(Session& s, std::uint16_t employee, const Decimal& netPay);

// The picture of an amount in the company's own currency (SYS:CurrencyFormat): no dollar sign.
std::string currencyPicture(std::string_view picture);

// The period heading of a stub: "PAY PERIOD:" and the range of pay dates when the run asks for it, else
// "PERIOD ENDING:" and the period's end date through `datePicture`.
struct PeriodHeading {
    std::string title, display;
};
PeriodHeading periodHeading(Session& s, std::uint16_t employee, Date periodEnd, std::string_view datePicture);

// The SPACE bands a page begins with at the print height: "Normal" one, "Lower" two, "Lowest" three,
// "Higher" (and anything else) none.
int spacesFor(std::string_view printHeight);

} // namespace tespr
