// The monthly employment-utilization report of one EEO definition: per code the hours of men and women in
// all, in the four minority groups and of veterans, the minority and female shares and the employee counts,
// a total line and the note of employees lacking a sex or an ethnic group. Type 'U' prints the same figures
// split by craft class on the USDL Form CC-257.
#include <array>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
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

namespace utilization {

using eeo::Figures;
using eeo::UtilizationColumns;
using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

constexpr const char* kTitle = "Monthly Employment Utilization Report";
constexpr int L = UtilizationColumns::kLine;

// The four figure sets of the CC-257 (journey worker, apprentice, trainee, all); the combined report uses
// the last alone.
enum { Journey, Apprentice, Trainee, All };

std::string percentText(const Decimal& v) { return v == Decimal() ? std::string() : trim(format(v, "@n6.2")) + "%"; }

class Report {
public:
    explicit Report(Session& s)
        : s_(s), r_(report::Paper::letter(), Rect{500, 400, 10010, 7700}, true)
    {
        r_.defaultFont = report::Font{"Arial Narrow", 7};
    }
    void run();

private:
    bool cc257() const { return clip(d_.REPORTTYPE.view()) == "U"; }
    void buildCombined();
    void buildForm();
    void figuresOfCode(const std::string& code);
    void printCodes(ReportFrame& f);
    void cc257Figures(report::Band& band, const Figures& fig, int y);

    Session& s_;
    report::Report r_;
    PRLIMITS d_{};
    eeo::Gathered g_;
    std::array<std::string, 5> headings_;
    std::string company_, code_, description_, exceptions_, location_, coveredArea_, agency_, ein_;
    std::array<Figures, 4> line_{}, total_{};
    std::vector<std::uint16_t> missing_;
    Date runDate_;
    Time runTime_;
};

void Report::run()
{
    const std::uint32_t wanted = std::uint32_t(wholeNumber(clip(s_.REPORTFILTER)).value_or(0));
    runDate_ = s_.clock().today();
    runTime_ = s_.clock().clock();
    company_ = eeo::companyName(s_);

    // The definition's lines are gathered before the frame opens: a run that selects nothing says so and
    // prints nothing.
    Alias<PRLIMITS> stored(s_);
    stored.LimitID = wanted;
    const bool found = get(stored, PRLIM::KEYLIMITID) == err::None;
    if (found) {
        d_ = stored;
        headings_ = eeoHeadings(d_);
        g_ = eeo::gatherHours(s_, d_);
        if (g_.empty()) {
            message(s_, "There is no detail within the specified limits.", "NOTE...", Icon::Exclamation);
            s_.GLOBALRESPONSE = RequestCancelled;
            return;
        }
        if (cc257()) {
            Alias<SYSTEMS> sys(s_);
            setStored(On<SYSTEMS>(sys));
            if (next(sys) != err::None)
                clear(sys);
            location_ = clip(sys.COMPANYNAME.view()) + "\r\n" + clip(sys.ADDRESS1.view()) + "\r\n" +
                        clip(sys.CITY.view()) + ", " + sys.STATE.str() + " " + clip(sys.ZIP.view());
            ein_ = clip(sys.FedTaxID.view());
            coveredArea_ = clip(padTo(d_.AccountFrom.view(), 12) + d_.AccountTo.str());
            agency_ = clip(padTo(d_.CostCodeFrom.view(), 10) + d_.CostCodeTo.str());
            buildForm();
        } else {
            buildCombined();
        }
    } else {
        buildCombined();
    }
    report::runReport(
        s_, r_,
        {.title = kTitle, .askPreview = false, .preview = definitionPrinting(s_).PRINTPREVIEW != 0,
         .emptyCheck = [this] { return static_cast<long long>(records<PRDETAIL>(s_)); }},
        report::primaryFile<PRLIMITS>(s_, PRLIM::KEYLIMITID,
                                      [this, wanted] { return s_.buffer<PRLIMITS>().LimitID == wanted ? 0 : 2; }),
        [this](ReportFrame& f) {
            if (g_.empty())
                return;
            printCodes(f);
        });
}

// The figures of one code: every employee of the code classed and added, to the code and to the run.
void Report::figuresOfCode(const std::string& code)
{
    line_ = {};
    for (auto& [key, hours] : g_.entries) {
        if (key.first != code)
            continue;
        const eeo::Classed c = eeo::classEmployee(eeo::employeeRecord(s_, key.second), d_.QUARTER);
        if (c.exception)
            missing_.push_back(key.second);
        const Decimal h = hours.all();
        for (int set : {int(All), int(c.craft) - 1}) {
            if (set < 0 || (set != All && !cc257()))
                continue;
            line_[std::size_t(set)].addHours(c, h, !cc257());
            line_[std::size_t(set)].countEmployee(c);
            total_[std::size_t(set)].addHours(c, h, !cc257());
        }
    }
    for (Figures& fig : line_)
        fig.computeShares();
}

void Report::printCodes(ReportFrame& f)
{
    for (const auto& cells : eeo::exportHeadings(company_, kTitle, headings_))
        f.exportLine(cells);
    missing_.clear();
    total_ = {};
    f.expect(static_cast<long long>(g_.codes.size()));
    for (const std::string& code : g_.codes) {
        if (f.cancelled())
            return;
        f.record();
        code_ = code;
        description_ = eeo::codeDescription(s_, d_, code);
        figuresOfCode(code);
        if (cc257()) {
            f.print("CC257DETAIL");
        } else {
            f.print("DETAIL");
            std::vector<std::string> cells{clip(code_), clip(description_)};
            for (auto& c : eeo::exportFigures(line_[All]))
                cells.push_back(c);
            f.exportLine(cells);
        }
    }
    // The run's distinct employees, each once whatever the codes he worked under.
    for (auto& [id, overtime] : g_.employees) {
        const eeo::Classed c = eeo::classEmployee(eeo::employeeRecord(s_, id), d_.QUARTER);
        total_[All].countEmployee(c);
        if (cc257() && c.craft != CraftClass::None)
            total_[std::size_t(int(c.craft) - 1)].countEmployee(c);
    }
    for (Figures& fig : total_)
        fig.computeShares();
    if (cc257()) {
        f.print("CC257TOTAL");
    } else {
        f.print("TOTAL");
        std::vector<std::string> cells{"", "Total:"};
        for (auto& c : eeo::exportFigures(total_[All]))
            cells.push_back(c);
        f.exportLine(cells);
        f.exportLine({});
    }
    if (!missing_.empty()) {
        exceptions_ = exceptionText(s_, missing_);
        f.print(cc257() ? "CC257EXCEPTIONS" : "EXCEPTIONS");
        if (!cc257()) {
            f.exportLine({std::string(kExceptionNote)});
            f.exportLine({clip(exceptions_)});
        }
    }
}

void Report::buildCombined()
{
    eeo::utilizationHeader(r_, company_, kTitle, headings_, runDate_, runTime_);
    auto& detail = r_.addBand("DETAIL", BandKind::Detail, L);
    detail.text("?WCQ:CERTID", Rect{UtilizationColumns::kCode, 0, 600, L}, [this] { return code_; });
    detail.text("?DESCRIPTION", Rect{UtilizationColumns::kDescription, 0, 1160, L}, [this] { return description_; }).fit = true;
    eeo::figureControls(detail, line_[All], 0, false);
    auto& total = r_.addBand("TOTAL", BandKind::Detail, L + 60);
    total.line(UtilizationColumns::figureX(0), 20, 10000, 20);
    total.text("?TOTALPROMPT", Rect{UtilizationColumns::kDescription, 40, 1160, L}, std::string("Total:"));
    eeo::figureControls(total, total_[All], 40, true);
    auto& exceptions = r_.addBand("EXCEPTIONS", BandKind::Detail, 3 * L + 60);
    exceptions.text("?EXCEPTIONNOTE", Rect{0, 60, 10000, L}, std::string(kExceptionNote));
    exceptions.text("?EXCEPTIONS", Rect{0, 60 + L, 10000, 2 * L}, [this] { return cutTo(exceptions_, 200); }).fit = true;
    eeo::utilizationFooter(s_, r_);
}

// The CC-257's figure columns: hours of all and of the four groups, the shares with their sign, the counts.
void Report::cc257Figures(report::Band& band, const Figures& fig, int y)
{
    eeo::figureControls(band, fig, y, false);
    for (auto& c : band.controls())
        if (c.rect.y == y && (c.name == "?FIG10" || c.name == "?FIG11"))
            c.hidden = true;
    for (auto& c : band.controls()) {
        if (c.rect.y != y)
            continue;
        if (c.name == "?MINORITYSHARE")
            c.source = [&fig] { return percentText(fig.minorityShare); };
        else if (c.name == "?FEMALESHARE")
            c.source = [&fig] { return percentText(fig.femaleShare); };
    }
}

void Report::buildForm()
{
    using C = UtilizationColumns;
    // The page form: the government form's texts, boxes and rules.
    auto& form = r_.addBand("CC257FORM", BandKind::PageForm, 7700);
    auto text = [&form](int x, int y, int w, const char* t, double size = 7, bool bold = false, Align a = Align::Left) {
        auto& c = form.text("", Rect{x, y, w, L}, std::string(t), a);
        c.font.size = size;
        c.font.bold = bold;
        return &c;
    };
    text(0, 0, 3000, "U.S. Department of Labor", 8, true);
    text(0, L, 3000, "Employment Standards Administration");
    text(0, 2 * L, 3000, "Office of Federal Contract Compliance Programs");
    text(3200, 0, 3600, "Monthly Employment Utilization Report", 11, true, Align::Center);
    text(8200, 0, 1800, "OMB No. 1215-0163", 7, false, Align::Right);
    text(3200, 250, 6800, "This report is required by Executive Order 11246, Sec. 203. Failure to report can result in contracts");
    text(3200, 250 + L, 6800, "being cancelled, terminated or suspended in whole or in part and the contractor may be declared");
    text(3200, 250 + 2 * L, 6800, "ineligible for further Government contracts of federally assisted construction contracts.");
    const int boxes = 760, boxH = 700;
    const int bx[] = {0, 3000, 4800, 6300, 7900};
    const int bw[] = {3000, 1800, 1500, 1600, 2100};
    const char* heads[] = {"Name and Location of Contractor", "1. Covered Area (SMSA or EA)", "2. Employers I.D. No.",
                           "3. Current Goals", "4. Reporting Period"};
    for (int i = 0; i < 5; ++i) {
        form.box(Rect{bx[i], boxes, bw[i], boxH});
        text(bx[i] + 30, boxes + 10, bw[i] - 60, heads[i], 6.5, true);
    }
    text(6330, boxes + 10 + L, 600, "Minority");
    text(6330, boxes + 10 + 2 * L, 600, "Female");
    text(7930, boxes + 10 + L, 400, "From");
    text(7930, boxes + 10 + 2 * L, 400, "To");
    text(3030, boxes + 10 + 3 * L, 1700, "Federal Funding Agency", 6.5, true);
    const int grid = boxes + boxH + 40;
    text(0, grid, 600, "5.");
    text(0, grid + L, 900, "CONSTRUCTION");
    text(0, grid + 2 * L, 900, "TRADE");
    text(C::kDescription + 300, grid + 2 * L, 800, "Classification");
    text(C::figureX(0), grid, C::figureX(10) - C::figureX(0), "6. TOTAL FEDERAL & NON-FEDERAL CONSTRUCTION WORK HOURS",
         7, true, Align::Center);
    text(C::figureX(0), grid + L, 1020, "6a.  Total All", 7, false, Align::Center);
    text(C::figureX(0), grid + 2 * L, 1020, "Employees By Trade", 7, false, Align::Center);
    const char* sub[] = {"6b.", "6c.", "6d.", "6e."};
    for (int i = 0; i < 4; ++i) {
        text(C::figureX(2 + 2 * i), grid + L, 1020, sub[i], 7, false, Align::Center);
        form.text("", Rect{C::figureX(2 + 2 * i), grid + 2 * L, 1020, L}, headings_[std::size_t(i + 1)], Align::Center)
            .fit = true;
    }
    text(C::figureX(12), grid, 370, "7.", 7, false, Align::Center);
    text(C::figureX(12), grid + L, 370, "Minority", 6, false, Align::Center);
    text(C::figureX(12), grid + 2 * L, 370, "Percentage", 6, false, Align::Center);
    text(C::figureX(13), grid, 370, "8.", 7, false, Align::Center);
    text(C::figureX(13), grid + L, 370, "Female", 6, false, Align::Center);
    text(C::figureX(13), grid + 2 * L, 370, "Percentage", 6, false, Align::Center);
    text(C::figureX(14), grid, 580, "9. Total Number of", 6, false, Align::Center);
    text(C::figureX(14), grid + L, 580, "Employees", 6, false, Align::Center);
    text(C::figureX(16), grid, 580, "10. Number of", 6, false, Align::Center);
    text(C::figureX(16), grid + L, 580, "Minority Employees", 6, false, Align::Center);
    for (int i = 0; i < 18; ++i)
        if (i != 10 && i != 11 && i != 12 && i != 13)
            text(C::figureX(i), grid + 3 * L, C::figureWidth(i), i % 2 == 0 ? "M" : "F", 7, false, Align::Right);
    form.line(0, grid + 4 * L + 10, 10000, grid + 4 * L + 10);
    text(0, 7700 - 2 * L, 3500, "11. Company Official's Signature and Title", 7, true);
    text(4000, 7700 - 2 * L, 2500, "12. Telephone Number", 7, true);
    text(7000, 7700 - 2 * L, 2500, "13. Date Signed", 7, true);
    form.line(0, 7700 - 2 * L - 20, 10000, 7700 - 2 * L - 20);

    // The heading values, in the boxes of the page form.
    auto& head = r_.addBand("CC257HEADING", BandKind::PageHeader, grid + 4 * L + 40);
    head.multiLine("?LOCATION", Rect{30, boxes + 10 + L, 2940, 3 * L}, [this] { return location_; });
    head.text("?COVEREDAREA", Rect{3030, boxes + 10 + L, 1740, L}, [this] { return coveredArea_; }).fit = true;
    head.text("?FEDTAXID", Rect{4830, boxes + 10 + L, 1440, L}, [this] { return ein_; });
    head.text("?MINORITYGOAL", Rect{6950, boxes + 10 + L, 900, L}, [this] { return percentText(d_.REFFROM.value()); },
              Align::Right);
    head.text("?FEMALEGOAL", Rect{6950, boxes + 10 + 2 * L, 900, L}, [this] { return percentText(d_.REFTO.value()); },
              Align::Right);
    head.text("?DATEFROM", Rect{8350, boxes + 10 + L, 1600, L}, d_.DATEFROM, "@d1b");
    head.text("?DATETO", Rect{8350, boxes + 10 + 2 * L, 1600, L}, d_.DATETO, "@d1b");
    head.text("?FUNDINGAGENCY", Rect{3030, boxes + 10 + 4 * L, 1740, L}, [this] { return agency_; }).fit = true;

    const char* rows[] = {"Journey Worker", "Apprentice", "Trainee", "Sub-Total"};
    auto& detail = r_.addBand("CC257DETAIL", BandKind::Detail, 4 * L + 40);
    detail.text("?WCQ:CERTID", Rect{0, 0, 600, L}, [this] { return code_; });
    detail.multiLine("?DESCRIPTION", Rect{0, L, 900, 2 * L}, [this] { return description_; });
    for (int i = 0; i < 4; ++i) {
        detail.text("Row:" + std::to_string(i), Rect{C::kDescription + 300, i * L, 850, L}, std::string(rows[i]));
        cc257Figures(detail, line_[std::size_t(i)], i * L);
    }
    detail.line(0, 4 * L + 20, 10000, 4 * L + 20);

    const char* totals[] = {"Total Journey Worker", "Total Apprentice", "Total Trainees", "Grand Total"};
    auto& total = r_.addBand("CC257TOTAL", BandKind::Detail, 4 * L + 40);
    for (int i = 0; i < 4; ++i) {
        total.text("Row:" + std::to_string(i), Rect{C::kDescription, i * L, 1150, L}, std::string(totals[i]));
        cc257Figures(total, total_[std::size_t(i)], i * L);
    }
    auto& exceptions = r_.addBand("CC257EXCEPTIONS", BandKind::Detail, 5 * L);
    exceptions.text("?EXCEPTIONNOTE", Rect{0, 40, 9000, L}, std::string(kExceptionNote));
    exceptions.multiLine("?EXCEPTIONS", Rect{0, 40 + L, 9000, 4 * L - 40}, [this] { return exceptions_; });
}

} // namespace utilization

void PrintEEO(Session& s) { utilization::Report(s).run(); }

} // namespace tespr
