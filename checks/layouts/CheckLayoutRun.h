// The run every check layout shares: the report over the company's report definitions that prints when it
// reaches the one REPORTFILTER names, the print records built and printed one page each, the preview or
// the printer, the job's PDF in the clerk's private folder and the log row of its making. A layout's own
// file holds its bands and the bands of one page.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/data/Records.h"
#include "platform/report/Report.h"
#include "platform/runtime/Decimal.h"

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
};
void runCheckLayout(Session& s, const CheckLayout& layout);

// The SPACE bands a page begins with at the print height: "Normal" one, "Lower" two, "Lowest" three,
// "Higher" (and anything else) none.
int spacesFor(std::string_view printHeight);

} // namespace tespr
