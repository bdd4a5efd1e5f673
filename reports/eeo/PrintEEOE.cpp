// The utilization report by employee: one line per employee and code with his hours under the code in the
// column of his sex and ethnic group, and a total line. The SSN choice "Last 4 Digits" prints the last four
// digits; a clerk without the wage-rate right sees no more of an SSN than its last four digits.
#include <algorithm>
#include <array>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/eeo/EeoSelection.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace byemployee {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

// One string serves as the page title, the export's second line and the name given to runReport,
// so a change here reaches all three.
constexpr const char* kTitle = "Monthly Employment Utilization Report by Employee";
// The height of one text row in the report's layout units. Row positions and band heights below
// are multiples of it, so a new row means raising its band's height by L as well.
constexpr int L = 167;

// One line of the report: the hours of one employee under one code. An employee with three codes
// has three entries, all with the same sortName.
struct Entry {
    std::string code;
    std::uint16_t employee = 0;
    Decimal hours;
    std::string sortName;
};

// The cell of an employee's hours: white, African American, Hispanic, Asian, Native American, each M then F;
// -1 when the sex or the code is none of these.
int cellOf(const PREMP& e)
{
    // Both texts must match exactly, including case. Example: "Hispanic" is i = 2, so a man gets
    // cell 4 and a woman cell 5.
    const std::string sex = clip(e.Sex.view());
    const char* codes[] = {"Caucasian", "African American", "Hispanic", "Asian", "American Indian"};
    const std::string ethnic = clip(e.EthnicCode.view());
    for (int i = 0; i < 5; ++i)
        if (ethnic == codes[i]) {
            if (sex == "Male")
                return 2 * i;
            if (sex == "Female")
                return 2 * i + 1;
        }
    // The caller must test for -1 before indexing, since the result is cast to an unsigned index
    // there.
    return -1;
}

// The SSN as the definition's choice and the clerk's rights show it.
std::string ssnShown(const PREMP& e, int choice, bool seesWages)
{
    // The number is padded to nine digits first, because a numeric SSN loses its leading zeros and
    // the slices below count on fixed positions. Example: 12345678 becomes "012345678", whose last
    // four are "5678".
    const std::string nine = format(static_cast<long long>(e.SSN), "@n09");
    const std::string four = nine.substr(5);
    if (choice == 0 && seesWages)
        return nine.substr(0, 3) + "-" + nine.substr(3, 2) + "-" + four;
    // By now the full number is ruled out. Choice 0 without the wage right falls through to the
    // masked form, as does any choice other than 0 and 2.
    if (choice == 2)
        return four;
    return "###-##-" + four;
}

// The band texts set up in build are lambdas that capture this and read the members when called.
// So print must fill name_, ssn_, code_ and the cells before it prints a band, and the object must
// not be copied or moved once build has run.
class Report {
public:
    explicit Report(Session& s) : s_(s), r_(report::Paper::letter(), Rect{500, 400, 7500, 10200})
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void build();
    void print(ReportFrame& f);

    Session& s_;
    report::Report r_;
    PRLIMITS d_{};
    // Filled and sorted in run, then only read in print. It stays empty when the definition is not
    // found.
    std::vector<Entry> entries_;
    std::array<std::string, 5> headings_;
    std::string company_, name_, ssn_, code_;
    Date lastWorked_;
    std::array<Decimal, 10> cells_{}, totals_{};
    Date runDate_;
    Time runTime_;
};

void Report::run()
{
    runDate_ = s_.clock().today();
    runTime_ = s_.clock().clock();
    company_ = eeo::companyName(s_);
    Alias<PRLIMITS> stored(s_);
    // A filter that is not a whole number becomes ID 0, and the lookup below then decides whether
    // such a definition exists.
    stored.LimitID = std::uint32_t(wholeNumber(clip(s_.REPORTFILTER)).value_or(0));
    const bool found = get(stored, PRLIM::KEYLIMITID) == err::None;
    if (found) {
        d_ = stored;
        headings_ = eeoHeadings(d_);
        eeo::SelectionRules rules;
        rules.mode = eeo::selectionMode(d_);
        // Maps each code and employee pair to its position in entries_, so that hours from many
        // lines gather in one entry. The positions hold only while entries_ grows at its end,
        // which is why the sort waits until the walk is over.
        std::map<std::pair<std::string, std::uint16_t>, std::size_t> at;
        eeo::walkSelectedLines(s_, d_, eeoRun(s_), rules, [&](const PRDETAIL& line, const std::string& code) {
            const Decimal h = hoursWorked(line).total();
            // The size before the push is the new entry's position: the third distinct pair gets 2
            // and lands at index 2. For a pair already seen, emplace changes nothing and returns
            // the old position.
            auto [it, added] = at.emplace(std::pair{code, line.EmployeeID}, entries_.size());
            if (added) {
                // The employee record is read only for a new pair, to build the sort name; later
                // lines of the pair just add their hours.
                const PREMP e = eeo::employeeRecord(s_, line.EmployeeID);
                entries_.push_back({code, line.EmployeeID, h,
                                    cutTo(clip(e.LastName.view()) + clip(e.FirstName.view()) + clip(e.Middle.view()) +
                                              clip(e.Suffix.view()), 40)});
            } else {
                entries_[it->second].hours += h;
            }
            return true;
        });
        // This covers a definition that was found but selected nothing: the clerk is told and the
        // run ends before any layout is built. A definition that was not found skips this block
        // and gives no message here.
        if (entries_.empty()) {
            message(s_, "There is no detail within the specified limits.  Click on the CHANGE button and open up the limits.",
                    "NOTE...", Icon::Exclamation);
            s_.GLOBALRESPONSE = RequestCancelled;
            return;
        }
        // The sort is stable, so entries with equal names, such as one employee's several codes,
        // keep the order in which the walk met them.
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.sortName < b.sortName; });
    }
    // The layout reads d_ for its orientation, so it is built only after the definition has been
    // copied.
    build();
    // The callback prints the whole of entries_ each time it is called, so the filter gives 0 only
    // for the chosen definition. Its ID is copied into the capture and does not follow later
    // changes to the buffer.
    report::runReport(
        s_, r_,
        {.title = kTitle, .askPreview = false, .preview = definitionPrinting(s_).PRINTPREVIEW != 0,
         .emptyCheck = [this] { return static_cast<long long>(records<PRDETAIL>(s_)); }},
        report::primaryFile<PRLIMITS>(s_, PRLIM::KEYLIMITID,
                                      [this, id = stored.LimitID] { return s_.buffer<PRLIMITS>().LimitID == id ? 0 : 2; }),
        [this](ReportFrame& f) {
            if (!entries_.empty())
                print(f);
        });
}

void Report::print(ReportFrame& f)
{
    const bool seesWages = mayViewWageRates(s_);
    const int choice = d_.INCLUDEPERSONALDATA;
    f.exportLine({company_});
    f.exportLine({kTitle});
    f.exportLine({});
    // Each group heading stands over its M column and a blank over its F column, after three
    // blanks for the name, SSN and code.
    f.exportLine({"", "", "", clip(headings_[0]), "", clip(headings_[1]), "", clip(headings_[2]), "", clip(headings_[3]), "",
                  clip(headings_[4])});
    f.exportLine({"Employee Name", "Emp SSN", "Classification", "M", "F", "M", "F", "M", "F", "M", "F", "M", "F", ""});
    totals_ = {};
    // Every entry counts toward this figure, so f.record() comes before the test that skips some
    // of them.
    f.expect(static_cast<long long>(entries_.size()));
    for (const Entry& entry : entries_) {
        // A cancelled run ends here without a total line.
        if (f.cancelled())
            return;
        f.record();
        const PREMP e = eeo::employeeRecord(s_, entry.employee);
        const std::string ethnic = clip(e.EthnicCode.view());
        // Employees without a sex or ethnic group, or with "Other", get no line, and their hours
        // are not in the totals either.
        if (clip(e.Sex.view()).empty() || ethnic.empty() || ethnic == "Other")
            continue;
        // Without this reset the previous employee's hours would stay in their cell and print
        // again on this line.
        cells_ = {};
        // The printed name is cut to 30 characters; the export line below takes the full name.
        name_ = cutTo(clip(e.FullName.view()), 30);
        ssn_ = ssnShown(e, choice, seesWages);
        code_ = entry.code;
        lastWorked_ = e.LASTDATEWORKED;
        // An employee who passed the test above but fits no cell still gets a line, with ten zero
        // cells, and adds nothing to the totals.
        if (const int cell = cellOf(e); cell >= 0) {
            cells_[std::size_t(cell)] = entry.hours;
            totals_[std::size_t(cell)] += entry.hours;
        }
        f.print("DETAIL");
        std::vector<std::string> line{clip(e.FullName.view()), ssn_, clip(code_)};
        for (const Decimal& v : cells_)
            line.push_back(eeo::exportNumber(v));
        f.exportLine(line);
    }
    f.print("TOTAL");
    std::vector<std::string> line{"", "", "Totals:"};
    for (const Decimal& v : totals_)
        line.push_back(eeo::exportNumber(v));
    f.exportLine(line);
}

void Report::build()
{
    auto& h = r_.addBand("HEADER", BandKind::PageHeader, 560 + 3 * L);
    h.box(Rect{0, 0, 7500, 520}, std::nullopt, false).name = "?HEADERSHADING";
    h.text("?COMPANYNAME", Rect{0, 20, 5000, 250}, [this] { return company_; }).font.size = 12;
    h.text("?REPORTTITLE", Rect{0, 270, 5000, 250}, std::string(kTitle)).font.size = 12;
    h.text("?REPORTRUNDATE", Rect{6000, 20, 1500, L}, runDate_, "@d1", Align::Right);
    h.text("?REPORTRUNTIME", Rect{6000, 20 + L, 1500, L}, runTime_, "@t3", Align::Right);
    // The column headings start below the shaded box, which ends at 520: group names in the first
    // row, captions in the second, then the rule.
    const int y0 = 560;
    h.text("Caption:Name", Rect{0, y0 + L, 1700, L}, std::string("Employee Name"));
    h.text("Caption:SSN", Rect{1720, y0 + L, 700, L}, std::string("SSN"));
    h.text("Caption:Classification", Rect{2440, y0 + L, 600, L}, std::string("Classification")).fit = true;
    h.text("Caption:LastWorked", Rect{3060, y0 + L, 500, L}, std::string("Last Worked")).fit = true;
    // A group is 780 wide, twice the 390 step of the cells in DETAIL and TOTAL, so headings and
    // figures must move together. Group 2 starts at 3580 + 1560 = 5140, exactly where cell 4
    // starts.
    for (int g = 0; g < 5; ++g) {
        h.text("Caption:Group" + std::to_string(g), Rect{3580 + g * 780, y0, 760, L},
               [this, g] { return headings_[std::size_t(g)]; }, Align::Center)
            .fit = true;
        h.text("Caption:M" + std::to_string(g), Rect{3580 + g * 780, y0 + L, 380, L}, std::string("M"), Align::Right);
        h.text("Caption:F" + std::to_string(g), Rect{3960 + g * 780, y0 + L, 380, L}, std::string("F"), Align::Right);
    }
    h.line(0, y0 + 2 * L + 20, 7500, y0 + 2 * L + 20);

    auto& detail = r_.addBand("DETAIL", BandKind::Detail, L);
    detail.text("?PRE:FULLNAME", Rect{0, 0, 1700, L}, [this] { return name_; }).fit = true;
    detail.text("?LOC:SSN", Rect{1720, 0, 700, L}, [this] { return ssn_; });
    detail.text("?EMQ:CERTID", Rect{2440, 0, 600, L}, [this] { return code_; });
    detail.text("?PRE:LASTDATEWORKED", Rect{3060, 0, 500, L}, lastWorked_, "@d1b");
    for (int i = 0; i < 10; ++i)
        detail.text("?CELL" + std::to_string(i), Rect{3580 + i * 390, 0, 380, L}, cells_[std::size_t(i)], "@n-15.2",
                    Align::Right)
            .fit = true;
    // TOTAL is a detail band printed by name after the loop. Its cells repeat the x positions of
    // DETAIL, so each total stands under its column.
    auto& total = r_.addBand("TOTAL", BandKind::Detail, L + 60);
    total.line(3580, 20, 7500, 20);
    total.text("?TOTALPROMPT", Rect{2440, 40, 1000, L}, std::string("Total:"));
    for (int i = 0; i < 10; ++i)
        total.text("?TOTAL" + std::to_string(i), Rect{3580 + i * 390, 40, 380, L}, totals_[std::size_t(i)], "@n-15.2",
                   Align::Right)
            .fit = true;

    auto& footer = r_.addBand("FOOTER", BandKind::PageFooter, 5 * L + 60);
    footer.line(0, 20, 7500, 20);
    footer.text("?PAGEPROMPT", Rect{6400, 40, 450, L}, std::string("Page:"), Align::Right);
    footer.pageNumberText("?REPORTPAGENO", Rect{6900, 40, 600, L}, [](int page) { return format(page, "@n4"); });
    // Twelve limit texts fill three columns of four rows, going down first. Example: i = 5 is
    // column 1, row 1, at x = 2500 and y = 40 + 2 * L.
    for (int i = 0; i < 12; ++i)
        footer.text("?LIMIT" + std::to_string(i + 1), Rect{(i / 4) * 2500, 40 + L + (i % 4) * L, 2450, L},
                    [this, i] { return report::reportState(s_).LIMIT[std::size_t(i)]; })
            .fit = true;
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 40 + 5 * L, 7500, L}, std::string(), Align::Center);
    if (clip(d_.ORIENTATION.view()) == "L")
        report::turnToLandscape(r_);
}

} // namespace byemployee

void PrintEEOE(Session& s)
{
    // It shows rates beside pay amounts to a clerk who may see them.
    FileRightScope rates(s, payAndRatesRights);
    // The rights scope is a named local, so it lasts until run has returned and covers both the
    // gathering and the printing.
    byemployee::Report(s).run();
}

} // namespace tespr
