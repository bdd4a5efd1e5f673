// The utilization report with overtime apart: the combined report's lines printed for the regular hours of
// every code with their total, again for the overtime and premium hours, and a grand total of both, then the
// note of employees lacking a sex or an ethnic group. Every figure is a wide decimal, so a large run's
// veteran and grand hours never overflow.
#include <array>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/eeo/EeoSelection.h"
#include "reports/eeo/UtilizationColumns.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace overtimeapart {

using eeo::Figures;
using eeo::UtilizationColumns;
using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

constexpr const char* kTitle = "Monthly Employment Utilization Report";
constexpr int L = UtilizationColumns::kLine;

// The hours are gathered once into g_ and walked twice by section. Each code fills line_, each
// section fills total_, and both sections feed grand_. Since line_ and total_ are reused, each
// must be printed before it is reset.
class Report {
public:
    explicit Report(Session& s) : s_(s), r_(report::Paper::letter(), Rect{500, 400, 10010, 7700}, true)
    {
        r_.defaultFont = report::Font{"Arial Narrow", 7};
    }
    void run();

private:
    void build();
    void section(ReportFrame& f, bool overtime);
    void addToGrand();

    Session& s_;
    report::Report r_;
    PRLIMITS d_{};
    eeo::Gathered g_;
    std::array<std::string, 5> headings_;
    std::string company_, code_, description_, exceptions_;
    Figures line_, total_, grand_;
    // Filled during the regular section only. An employee with entries under two codes is put in
    // twice.
    std::vector<std::uint16_t> missing_;
    Date runDate_;
    Time runTime_;
};

void Report::run()
{
    runDate_ = s_.clock().today();
    runTime_ = s_.clock().clock();
    company_ = eeo::companyName(s_);
    Alias<PRLIMITS> stored(s_);
    stored.LimitID = std::uint32_t(wholeNumber(clip(s_.REPORTFILTER)).value_or(0));
    // When the definition is not found the run goes on with a cleared one, so d_ never takes over
    // whatever the failed read left in the buffer.
    if (get(stored, PRLIM::KEYLIMITID) != err::None)
        clear(stored);
    d_ = stored;
    headings_ = eeoHeadings(d_);
    // Both sections, their totals and the exception note draw on this one result, so they describe
    // the same selection.
    g_ = eeo::gatherHours(s_, d_);
    if (g_.empty()) {
        message(s_, "There is no detail within the specified limits.  Click on the CHANGE button and open up the limits.",
                "NOTE...", Icon::Exclamation);
        s_.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    build();
    report::runReport(s_, r_,
                      {.title = kTitle, .askPreview = false, .preview = definitionPrinting(s_).PRINTPREVIEW != 0,
                       .emptyCheck = [this] { return static_cast<long long>(records<PRDETAIL>(s_)); }},
                      report::primaryFile<SYSTEMS>(s_, SYS::KEYCOMPANYNAME), [this](ReportFrame& f) {
                          for (const auto& cells : eeo::exportHeadings(company_, kTitle, headings_))
                              f.exportLine(cells);
                          // The list and the grand figures are reset inside the callback, so a
                          // repeated call would start afresh instead of adding to the last one.
                          missing_.clear();
                          grand_ = {};
                          // Each section records once per code and there are two sections: 7 codes
                          // give 14.
                          f.expect(static_cast<long long>(2 * g_.codes.size()));
                          section(f, false);
                          // A cancelled section returns before adding its total to grand_, so the
                          // run must stop here rather than print a partial grand total.
                          if (f.cancelled())
                              return;
                          section(f, true);
                          if (f.cancelled())
                              return;
                          // Shares are worked out only now, from the hours of both sections
                          // together, because the percentages of two sections cannot simply be
                          // added.
                          grand_.computeShares();
                          f.print("GRANDTOTAL");
                          std::vector<std::string> cells{"", "Total:"};
                          for (auto& c : eeo::exportFigures(grand_))
                              cells.push_back(c);
                          f.exportLine(cells);
                          f.exportLine({});
                          if (!missing_.empty()) {
                              // The text must be set before the band is printed, since the band's
                              // lambda reads exceptions_. The page shows at most 200 characters of
                              // it; the export gets it all.
                              exceptions_ = exceptionText(s_, missing_);
                              f.print("EXCEPTIONS");
                              f.exportLine({std::string(kExceptionNote)});
                              f.exportLine({clip(exceptions_)});
                          }
                      });
}

// One section: each code's line of regular (or overtime and premium) hours, and the section's total.
void Report::section(ReportFrame& f, bool overtime)
{
    f.print(overtime ? "OVERTIMEHEADING" : "REGULARHEADING");
    f.exportLine({overtime ? "---- Overtime Hours ---------------------------------"
                           : "---- Regular Hours ---------------------------------"});
    // Only the section total starts again here; grand_ carries over from the regular section to
    // the overtime section.
    total_ = {};
    // Every code gets a line in both sections, so a code without overtime shows an overtime line
    // with no hours.
    for (const std::string& code : g_.codes) {
        if (f.cancelled())
            return;
        f.record();
        code_ = code;
        description_ = eeo::codeDescription(s_, d_, code);
        line_ = {};
        // The key is the code and the employee. All entries are scanned for each code, and those
        // of other codes are passed over.
        for (auto& [key, hours] : g_.entries) {
            if (key.first != code)
                continue;
            const eeo::Classed c = eeo::classEmployee(eeo::employeeRecord(s_, key.second), d_.QUARTER);
            const Decimal h = overtime ? hours.overtime : hours.regular;
            // The overtime section walks the same entries, so noting exceptions there too would
            // list each of them again.
            if (!overtime && c.exception)
                missing_.push_back(key.second);
            // The regular line counts every employee with an entry under the code, even at zero
            // regular hours; the overtime line counts only those with overtime. Someone with 0
            // regular and 8 overtime hours counts on both lines, someone with 40 and 0 only on the
            // regular one.
            if (!overtime || h != Decimal())
                line_.countEmployee(c);
            line_.addHours(c, h, !overtime);
            total_.addHours(c, h, !overtime);
        }
        line_.computeShares();
        f.print("DETAIL");
        std::vector<std::string> cells{clip(code_), clip(description_)};
        for (auto& c : eeo::exportFigures(line_))
            cells.push_back(c);
        f.exportLine(cells);
    }
    // People are counted from g_.employees, not by adding up the lines: an employee with two codes
    // is counted on two lines, so the total need not equal their sum. Overtime again leaves out
    // those with none.
    for (auto& [id, ovt] : g_.employees)
        if (!overtime || ovt != Decimal())
            total_.countEmployee(eeo::classEmployee(eeo::employeeRecord(s_, id), d_.QUARTER));
    total_.computeShares();
    f.print("TOTAL");
    std::vector<std::string> cells{"", "Total:"};
    for (auto& c : eeo::exportFigures(total_))
        cells.push_back(c);
    f.exportLine(cells);
    f.exportLine({});
    // This has to happen before the next section clears total_.
    addToGrand();
    f.print("SPACER");
    f.exportLine({});
    // Head counts are copied from the regular section, not summed, because the overtime section
    // counts some of the same people again. With 10 employees, 3 of them on overtime, the grand
    // total stays 10 and not 13.
    if (!overtime) {
        grand_.veteran = total_.veteran;
        grand_.employees = total_.employees;
        grand_.minorities = total_.minorities;
    }
}

// Adds only the hours. Shares are left to computeShares, and the veteran and head counts are set
// by section.
void Report::addToGrand()
{
    for (std::size_t x = 0; x < 2; ++x) {
        grand_.all[x] += total_.all[x];
        for (std::size_t g = 0; g < 4; ++g)
            grand_.group[g][x] += total_.group[g][x];
    }
}

void Report::build()
{
    eeo::utilizationHeader(r_, company_, kTitle, headings_, runDate_, runTime_);
    // The two heading bands differ only in their text, which is chosen by the first letter of the
    // band name. A renamed band must keep that letter, and section prints it by the same name.
    for (const char* name : {"REGULARHEADING", "OVERTIMEHEADING"}) {
        auto& h = r_.addBand(name, BandKind::Detail, L + 60);
        h.line(0, 20, 10000, 20);
        h.text("?SECTION", Rect{0, 40, 3000, L}, std::string(name[0] == 'R' ? "Regular Hours" : "Overtime Hours"))
            .font.bold = true;
    }
    auto& detail = r_.addBand("DETAIL", BandKind::Detail, L);
    detail.text("?WCQ:CERTID", Rect{UtilizationColumns::kCode, 0, 600, L}, [this] { return code_; });
    detail.text("?DESCRIPTION", Rect{UtilizationColumns::kDescription, 0, 1160, L}, [this] { return description_; })
        .fit = true;
    // The three figure bands are each given their own object, line_, total_ or grand_, before any
    // hours are in it. The printing code therefore refills these same members instead of using
    // local figures.
    eeo::figureControls(detail, line_, 0, false);
    auto& total = r_.addBand("TOTAL", BandKind::Detail, L + 60);
    total.line(UtilizationColumns::figureX(0), 20, 10000, 20);
    total.text("?TOTALPROMPT", Rect{UtilizationColumns::kDescription, 40, 1160, L}, std::string("Total:"));
    eeo::figureControls(total, total_, 40, true, true);
    // An empty band one row high, printed after each section's total to set it off from what
    // follows.
    r_.addBand("SPACER", BandKind::Detail, L);
    auto& grand = r_.addBand("GRANDTOTAL", BandKind::Detail, L + 60);
    grand.line(UtilizationColumns::figureX(0), 20, 10000, 20);
    grand.text("?GRANDPROMPT", Rect{UtilizationColumns::kDescription, 40, 1160, L}, std::string("Grand Totals:"));
    eeo::figureControls(grand, grand_, 40, true, true);
    // The height holds the note in one row and the employee text in two: 60 + L + 2 * L.
    auto& exceptions = r_.addBand("EXCEPTIONS", BandKind::Detail, 3 * L + 60);
    exceptions.text("?EXCEPTIONNOTE", Rect{0, 60, 10000, L}, std::string(kExceptionNote));
    exceptions.text("?EXCEPTIONS", Rect{0, 60 + L, 10000, 2 * L}, [this] { return cutTo(exceptions_, 200); }).fit = true;
    eeo::utilizationFooter(s_, r_);
}

} // namespace overtimeapart

void PrintEEOS(Session& s) { overtimeapart::Report(s).run(); }

} // namespace tespr
