// The WC audit by employee, weekly and monthly: one walk over the posted lines of the window by period end
// date, one entry per code, state and employee (an employee working one code in two states shows under
// each state with that state's lines), then the code groups in code order with their employees by name.
#include "reports/wcaudit/EmployeeAudit.h"
#include "reports/wcaudit/AuditLines.h"

#include <algorithm>
#include <chrono>

#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRWC.h"

namespace tespr::wcemployee {

// Sums the whole-cent cells of one row over the first `columns` columns and only then makes a
// Decimal of two places, so no rounding enters: cells of 4000 and 650 give 46.50. The caller
// passes the layout's column count, because the array is sized for the widest layout.
Decimal Figures::total(int row, int columns) const
{
    long long t = 0;
    for (int k = 0; k < columns; ++k)
        t += cents[std::size_t(row)][std::size_t(k)];
    return Decimal::fromParts(t, 2);
}

// Adds another table cell by cell; columns at or past `columns` are left untouched. printGroups
// builds both the group's subtotals and the grand figures this way, from the employees' entries.
bool Figures::add(const Figures& other, int columns)
{
    for (int r = 0; r < kRows; ++r)
        for (int k = 0; k < columns; ++k)
            cents[std::size_t(r)][std::size_t(k)] += other.cents[std::size_t(r)][std::size_t(k)];
    return true;
}

namespace {

using report::Align;
using report::Rect;

// The first posted check at or after fiscal period `from` in posting-period order, skipping period 0.
std::optional<PRTRANS> firstCheckFrom(Session& s, UShort from, bool skipUnposted, bool needCheckDate)
{
    // The search starts at `from` but has no upper end: when that period holds no check, one from
    // a later period answers. A caller that needs the exact period must look at FPPosted itself.
    Alias<PRTRANS> t(s);
    t.FPPosted = from;
    setAt(t, PRTR::KEYFPPOSTED);
    while (next(t) == err::None) {
        if (skipUnposted && t.FPPosted == 0)
            continue;
        if (needCheckDate && !t.CheckDate)
            continue;
        // Returned as a copy of the record, since the alias and its buffer end with this function.
        return static_cast<PRTRANS&>(t);
    }
    return std::nullopt;
}

// The last posted check at or before fiscal period `upTo`, skipping period 0 when asked.
std::optional<PRTRANS> lastCheckUpTo(Session& s, long upTo, bool skipUnposted)
{
    Alias<PRTRANS> t(s);
    // `upTo` is a long because auditWindow passes FPTO + 1, which can reach 65536. Narrowing that
    // to UShort would wrap to 0 and start the backward walk at the wrong end, so it is held at
    // 65535.
    t.FPPosted = UShort(std::min<long>(upTo, 65535));
    setAt(t, PRTR::KEYFPPOSTED);
    while (previous(t) == err::None) {
        // Compares against the unclamped bound, so a record the positioning lands on beyond `upTo`
        // is passed over and the walk goes on backwards.
        if (t.FPPosted > upTo)
            continue;
        if (skipUnposted && t.FPPosted == 0)
            continue;
        return static_cast<PRTRANS&>(t);
    }
    return std::nullopt;
}

// Looks one fiscal period up by its number and answers a copy, or nullopt when there is no such
// row. auditWindow falls back on its start and end dates when no check supplies a bound.
std::optional<GLFISCAL> fiscalPeriod(Session& s, UShort period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = period;
    if (get(f, GLF::KEYFISCALPERIODDOWN) != err::None)
        return std::nullopt;
    return static_cast<GLFISCAL&>(f);
}

// This table and the ones below are indexed by row, in the order Regular, Overtime, Hours, Gross,
// WcGross. Reordering the rows means reordering every table, or figures would print under the
// wrong label.
const std::array<std::string, kRows> kRowLabels{"Regular Hours:", "Overtime Hours:", "Total Hours:", "Total Gross:",
                                                "W.Comp Gross:"};
const std::array<std::string, kRows> kExportLabels{"Regular Hours:", "Overtime Hours:", "Total Hours:", "Total Gross:",
                                                   "W Comp Gross:"};
const std::array<std::string, kRows> kEmployeeBands{"TRANSREG", "TRANSOVT", "TRANSHOURS", "TRANSGROSS", "TRANSWCGROSS"};
const std::array<std::string, kRows> kPeriodPrefix{"REGHRS", "OVTHRS", "HOURS", "TGROSS", "WGROSS"};
const std::array<std::string, kRows> kTotalNames{"TOTREG", "TOTOVT", "TOTHOURS", "TOTTGROSS", "TOTWGROSS"};
const std::array<std::string, kRows> kSubPrefix{"SUBREG", "SUBOVT", "SUBHOURS", "SUBTGROSS", "SUBWGROSS"};
const std::array<std::string, kRows> kSubTotals{"SUBTOTREG", "SUBTOTOVT", "SUBTOTHOURS", "SUBTOTTGROSS", "SUBTOTWGROSS"};
// Used twice for the grand totals: as the name of the row's band and as the prefix of its cell
// names. printGroups finds the band again by this name.
const std::array<std::string, kRows> kGrandPrefix{"GRANDREG", "GRANDOVT", "GRANDHOURS", "GRANDTGROSS", "GRANDWGROSS"};
const std::array<std::string, kRows> kGrandTotals{"GRANDTOTALREG", "GRANDTOTALOVT", "GRANDTOTHOURS", "GRANDTOTTGROSS",
                                                  "GRANDTOTWGROSS"};

// The width right of the label is shared by the columns and one total. With 13 columns that is
// 7000 / 14 = 500 a column, 480 of it used for text; with 12 it is 7000 / 13 = 538, and the total
// runs from 7456 to 7974, still inside the page.
constexpr int kLabelWidth = 1000;
constexpr int kPageWidth = 8000;

// What is kept of an employee after the one read: whether the selection takes them, and the names
// for sorting and printing. `known` is false when the employee number has no row.
struct Employee {
    bool passes = false, known = false;
    std::string sortName, fullName;
    // The entries of the employee's codes and states met so far (a few): the lines of a period interleave
    // employees, and a switch back to one finds its entry here without a search by texts.
    struct Filed {
        Str<8> code;
        Str<2> state;
        // Points into `entries_`. An unordered_map keeps its elements in place when it grows, so
        // the pointer stays good as long as no entry is erased; a container that moves its
        // elements would break this.
        Entry* entry;
    };
    std::vector<Filed> filed;
};

// One run of the report: the tables and the values the bands show.
class EmployeeAuditRun {
public:
    // Keeps references to the session and the layout, so both must outlive the run.
    EmployeeAuditRun(Session& s, const Layout& layout) : s_(s), l_(layout) {}

    void build(report::Report& r);
    void work(AuditRun& run);

private:
    void gather(AuditRun& run, const WcLimits& d, const DateWindow& w);
    void file(LineSelection& sel, const PRDETAIL& line);
    Employee& employee(LineSelection& sel, const PRDETAIL& line);
    void printGroups(AuditRun& run, const WcLimits& d);
    void printRow(AuditRun& run, report::Band& band, const std::string& label, const Figures& f, int row,
                  const std::array<Decimal, kRows>* totals);
    report::Band& rowBand(report::Report& r, const std::string& name, const std::string& label,
                          const std::string& prefix, const std::string& total, const std::string& cellPicture,
                          const std::string& totalPicture, double size = 8);
    int columnX(int k) const { return kLabelWidth + k * ((kPageWidth - kLabelWidth) / (l_.columns + 1)); }
    int columnWidth() const { return (kPageWidth - kLabelWidth) / (l_.columns + 1) - 20; }

    Session& s_;
    const Layout& l_;
    report::Report* r_ = nullptr;
    AuditTitles titles_;
    std::vector<Date> wk_;
    std::string periodString_, heading_, subtotalDesc_, nameNumber_, laterNote_;
    // The band texts made by rowBand read this array when the band is printed, so printRow has to
    // fill it before each print. The total sits at index `l_.columns`, not at the end of the
    // array.
    std::array<Decimal, kMaxColumns + 1> cells_{};   // the row being printed: its columns, then its total
    // The code groups met, each with a number, and the entries by group number and employee: an
    // employee's switch of entry looks among the few groups, never among every entry by texts.
    std::map<std::pair<std::string, std::string>, std::uint32_t> groups_;
    // The key holds the group number in the upper 32 bits and the employee number in the lower:
    // group 2, employee 15 is 2 * 4294967296 + 15 = 8589934607.
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::unordered_map<int, Employee> employees_;
    Figures later_;                                  // lines dated after the last column (monthly)
    // The code, state and employee of the line filed last, its entry and its check.
    struct {
        int employee = -1;
        Str<8> code;
        Str<2> state;
        bool passes = false;
        Entry* entry = nullptr;
        Long transId = 0;
        bool checked = false, found = false;   // the check of `transId` was looked for, and found
        Date periodEnd;
    } last_;
    // Stands as the entry of a line whose employee the selection refused. It keeps `last_.entry`
    // non-null, so further lines of that employee take the short way in `file`; no figures are
    // added to it.
    Entry rejected_;
    long laterLines_ = 0;
    bool wholeEmployees_ = true;                      // the employee selection runs user-defined tests
};

Employee& EmployeeAuditRun::employee(LineSelection& sel, const PRDETAIL& line)
{
    // The first line of an employee reads and tests them; later ones find the result here. A
    // missing employee is remembered as well, so the failed read is not repeated.
    auto [it, added] = employees_.try_emplace(int(line.EmployeeID));
    if (added) {
        // Never the employee a previous read left: a missing row is tested as a blank, non-executive one.
        Alias<PREMP> e(s_);
        // The fields the selection and the report use of the wide record, unless the definition's
        // user-defined tests look at any of them.
        static const std::vector<int> columns =
            columnsOf(&PREMP::EmployeeID, &PREMP::Executive, &PREMP::PreferredName, &PREMP::LastName,
                      &PREMP::FirstName, &PREMP::Middle, &PREMP::Suffix, &PREMP::FullName);
        // User-defined tests may look at fields outside this list, so the row is narrowed only
        // when none are active. `gather` sets the flag before the first line is filed. A field
        // newly used below must also join the list.
        if (!wholeEmployees_)
            e.fileBuffer().columns = columns;
        e.EmployeeID = line.EmployeeID;
        Employee& out = it->second;
        out.known = get(e, PRE::KEYEMPLOYEEID) == err::None;
        if (!out.known) {
            clear(e);
            e.EmployeeID = line.EmployeeID;
        }
        // The selection judges the employee even when the row is missing, so such a person's lines
        // can still be reported, under the name "Unknown Employee".
        out.passes = sel.employee(e);
        if (out.known) {
            // Each part is padded to a fixed width so that one comparison of the joined text
            // orders by last name first and then by the next part. A preferred name takes the
            // place of first name, middle name and suffix. A missing employee keeps an empty sort
            // name and so comes before the named ones of the group.
            out.sortName = clip(e.PreferredName.view()).empty()
                               ? padTo(e.LastName.view(), 20) + padTo(e.FirstName.view(), 20) +
                                     padTo(e.Middle.view(), 20) + padTo(e.Suffix.view(), 8)
                               : padTo(e.LastName.view(), 20) + padTo(e.PreferredName.view(), 20);
            out.fullName = clip(e.FullName.view());
        } else {
            out.fullName = "Unknown Employee";
        }
    }
    return it->second;
}

void EmployeeAuditRun::gather(AuditRun& run, const WcLimits& d, const DateWindow& w)
{
    // Must be set before the walk, since `employee` reads it when the first line of an employee is
    // filed.
    wholeEmployees_ = run.module.EmployeeUDActive;
    LineSelection sel(s_, d, {&PRDETAIL::WCID, &PRDETAIL::WCState},
                      d.paymentDates() ? AuditDates::CheckDate : AuditDates::PeriodEnd,
                      d.paymentDates() ? AuditPeriods::Paid : AuditPeriods::Posted, run.module.EmployeeUDActive);
    // The checks of the window in one narrow walk, kept by the selection alone, so that neither the
    // selection nor the filing of a line costs a read of its own; a line whose check lies outside it is read
    // by its key.
    {
        Alias<PRTRANS> t(s_);
        FileBuffer& b = t.fileBuffer();
        b.columns = sortedColumns(columnsOf(&PRTRANS::TransID, &PRTRANS::BatchID, &PRTRANS::PeriodEndDate,
                                            &PRTRANS::FPPosted, &PRTRANS::FPPaid, &PRTRANS::CheckDate));
        // The checks are taken 31 days wider than the lines on both sides, for checks whose period
        // end differs from that of their lines. With a start of 1 March 2024 and a lead of 7 days,
        // the lines are walked from 23 February and the checks known from 23 January.
        b.where.push_back({columnOf(&PRTRANS::PeriodEndDate), Condition::Ge,
                           Value(std::int64_t(w.start.dayNumber() - l_.walkLead - 31))});
        b.where.push_back({columnOf(&PRTRANS::PeriodEndDate), Condition::Le, Value(std::int64_t(w.end.dayNumber() + 31))});
        set(b, PRTR::KEYTRANSID.index);
        expectRows(b, 512);
        while (next(t) == err::None)
            sel.knowCheck(t);
    }
    long n = 0;
    // The walk goes by the line's own period end date even when the selection is by payment date.
    // The lead moves its start back, and `lineFields` then decides which of the lines read count.
    wcaudit::walkAuditLines(s_, PRDET::KEYPERIODENDDATEJOB, &PRDETAIL::PeriodEndDate, w.start + (-l_.walkLead), w.end,
                            [&](const PRDETAIL& line) {
                                run.record();
                                // Cancelling is asked for once in 256 lines to keep the walk fast.
                                // Answering false ends the walk; a line the selection refuses
                                // still answers true, so that the walk goes on.
                                if ((++n & 255) == 0 && run.cancelled())
                                    return false;
                                if (sel.lineFields(line))
                                    file(sel, line);
                                return true;
                            });
}

void EmployeeAuditRun::file(LineSelection& sel, const PRDETAIL& line)
{
    // Lines of one check follow each other: the entry of the line before is taken again without a search.
    if (!last_.entry || line.EmployeeID != last_.employee || line.WCID.view() != last_.code.view() ||
        line.WCState.view() != last_.state.view()) {
        // Reached when the employee, code or state differs from the line before. The raw field
        // values are remembered, blanks included, as the comparison above is made on the same raw
        // values.
        Employee& e = employee(sel, line);
        last_.employee = line.EmployeeID;
        last_.code = line.WCID;
        last_.state = line.WCState;
        last_.passes = e.passes;
        // Set first and replaced below when the employee passes, so the entry of the previous
        // employee is never left standing for a refused one.
        last_.entry = &rejected_;
        if (e.passes) {
            const auto known = std::find_if(e.filed.begin(), e.filed.end(), [&](const Employee::Filed& f) {
                return f.code.view() == line.WCID.view() && f.state.view() == line.WCState.view();
            });
            if (known != e.filed.end()) {
                last_.entry = known->entry;
            } else {
                std::string code = clip(line.WCID.view());
                // A blank code gets this visible mark as its group key. codeHeading compares
                // against the same text to recognise it, so the two must be changed together.
                if (code.empty())
                    code = "'  '";
                // A new group takes the count of groups before it as its number; a known one keeps
                // its own. The numbers therefore run from 0 without gaps, which the `rank` table
                // of printGroups relies on.
                const std::uint32_t group =
                    groups_.try_emplace({std::move(code), clip(line.WCState.view())}, std::uint32_t(groups_.size()))
                        .first->second;
                // The employee number is cast to 32 bits unsigned before it is joined to the
                // group, as a negative number would otherwise spread its sign over the group's
                // bits.
                auto [it, added] = entries_.try_emplace(std::uint64_t(group) << 32 | std::uint32_t(line.EmployeeID));
                Entry& entry = it->second;
                if (added) {
                    entry.group = group;
                    entry.employee = line.EmployeeID;
                }
                // Remembered with the raw code and state, so that the next switch back to this
                // pair is found in the employee's short list and needs neither clipping nor a map
                // search.
                e.filed.push_back({line.WCID, line.WCState, &entry});
                last_.entry = &entry;
            }
        }
    }
    // Tested on each line, since a refused employee's later lines skip the block above.
    if (!last_.passes)
        return;
    Entry& entry = *last_.entry;
    // The line goes into the column of its check's pay-period end, whatever the date basis.
    if (!last_.checked || last_.transId != line.TransID) {
        const PRTRANS* c = sel.checkOf(line);
        // The result is kept by transaction, apart from the entry: a check with lines under
        // several codes is looked up once. Only its date is copied, so nothing depends on how long
        // the record behind the pointer lasts. `found` is kept apart because an empty date alone
        // would not show whether the check exists.
        last_.checked = true;
        last_.transId = line.TransID;
        last_.found = c != nullptr;
        last_.periodEnd = c ? c->PeriodEndDate : Date();
    }
    Date at = last_.periodEnd;
    if (!last_.found) {
        // Only the twelve-column layout tells the user of a missing check; the other goes on
        // silently. In both the line is still counted, by its own period end date.
        if (l_.columns == 12)
            message(s_, errorText(s_) + " getting PRTrans record", "Record Not Available", Icon::Exclamation);
        at = line.PeriodEndDate;
    }
    const int k = l_.column(wk_, at);
    // In whole cents: the line's fields have two places, so their cents add as the amounts would.
    const LineHours worked = hoursWorked(line);
    // Premium hours count as overtime, and Hours is the sum of both: 40.00 regular, 5.50 overtime
    // and 1.00 premium give 4000, 650 and 4650 cents.
    const long long reg = Figures::centsOf(worked.reg),
                    ovt = Figures::centsOf(worked.ovt) + Figures::centsOf(worked.prem);
    const long long pay = Figures::centsOf(linePay(line)), wcGross = Figures::centsOf(line.WCGross.value());
    // A negative column means the date lies past the last one, as monthColumn answers it. These
    // lines are summed in column 0 of `later_`, which has no columns of its own to spread them
    // over.
    if (k < 0) {
        // Past the last month: kept apart and told beneath the grand totals, never dropped unseen.
        later_.add(Regular, 0, reg);
        later_.add(Overtime, 0, ovt);
        later_.add(Hours, 0, reg + ovt);
        later_.add(Gross, 0, pay);
        later_.add(WcGross, 0, wcGross);
        ++laterLines_;
        return;
    }
    Figures& f = entry.figures;
    f.add(Regular, k, reg);
    f.add(Overtime, k, ovt);
    f.add(Hours, k, reg + ovt);
    f.add(Gross, k, pay);
    f.add(WcGross, k, wcGross);
}

report::Band& EmployeeAuditRun::rowBand(report::Report& r, const std::string& name, const std::string& label,
                                        const std::string& prefix, const std::string& total,
                                        const std::string& cellPicture, const std::string& totalPicture, double size)
{
    // Builds the band of one figure row: the label, the columns, then the total. The cells are
    // numbered from 1, so the prefix REGHRS gives ?REGHRS1 for column 0, while the total carries
    // its own name.
    auto& b = r.addBand(name, report::BandKind::Detail, kAuditLine + 10);
    b.text("?" + name + "LABEL", Rect{0, 0, kLabelWidth - 20, kAuditLine}, label).font.family = "Arial Narrow";
    // Runs one past the last column on purpose: the extra turn places the total, which takes its
    // value from `cells_[l_.columns]`.
    for (int k = 0; k <= l_.columns; ++k) {
        const bool isTotal = k == l_.columns;
        const std::string picture = isTotal ? totalPicture : cellPicture;
        auto& c = b.text(isTotal ? "?" + total : "?" + prefix + std::to_string(k + 1),
                         Rect{columnX(k), 0, columnWidth(), kAuditLine},
                         // Placed and then written: the text is formatted once for both.
                         std::function<std::string()>(
                             [this, k, f = FigureText(picture)] { return f(cells_[std::size_t(k)]); }),
                         Align::Right);
        c.font.family = "Arial Narrow";
        c.font.size = size;
        c.fit = true;
    }
    return b;
}

void EmployeeAuditRun::build(report::Report& r)
{
    // The bands are laid out once, before any data is read. Their texts are functions that read
    // this object's members at print time, so the object must stay where it is while the report
    // runs, and each value has to be set before its band is printed.
    r_ = &r;
    titles_ = auditTitles(s_, "Workers Compensation Audit by Employee");
    auto& header = addAuditHeader(r, titles_, 2 * kAuditLine + 20);
    header.text("?EMPLOYEECAPTION", Rect{0, kAuditCaptionTop + kAuditLine, kLabelWidth, kAuditLine},
                std::string("Employee Name"));
    header.text("?PERIODSTRING", Rect{columnX(0), kAuditCaptionTop, columnX(l_.columns) - columnX(0), kAuditLine},
                std::function<std::string()>([this] { return periodString_; }), Align::Center);
    for (int k = 0; k < l_.columns; ++k)
        header.text("?WK" + std::to_string(k + 1), Rect{columnX(k), kAuditCaptionTop + kAuditLine, columnWidth(), kAuditLine},
                    std::function<std::string()>([this, k] {
                        // The dates are still missing when the header is built; `work` fills them.
                        // The size check leaves a caption empty if a column has no date.
                        return std::size_t(k) < wk_.size() ? format(wk_[std::size_t(k)], l_.columns == 12 ? "@d01b" : "@d1b") : std::string();
                    }),
                    Align::Right)
            .fit = true;
    header.text("?TOTALCAPTION", Rect{columnX(l_.columns), kAuditCaptionTop + kAuditLine, columnWidth(), kAuditLine},
                std::string("Total"), Align::Right);

    auto& craft = r.addBand("CRAFT", report::BandKind::Detail, kAuditLine + 60);
    craft.text("?WCIDDESC", Rect{0, 10, kPageWidth, kAuditLine}, std::function<std::string()>([this] { return heading_; }))
        .font.bold = true;
    craft.line(0, kAuditLine + 30, kPageWidth, kAuditLine + 30);
    auto& emp = r.addBand("EMPLOYEE", report::BandKind::Detail, kAuditLine + 10);
    emp.text("?NAMENUMBER", Rect{0, 0, 4000, kAuditLine}, std::function<std::string()>([this] { return nameNumber_; }))
        .font.bold = true;
    for (int row = 0; row < kRows; ++row)
        rowBand(r, kEmployeeBands[std::size_t(row)], kRowLabels[std::size_t(row)], kPeriodPrefix[std::size_t(row)],
                kTotalNames[std::size_t(row)], "@n-13.2B", "@n-13.2B");
    r.addBand("SPACE", report::BandKind::Detail, kAuditLine);
    auto& sub = r.addBand("SUBHEAD", report::BandKind::Detail, kAuditLine + 10);
    sub.text("?SUBTOTALDESC", Rect{0, 0, kPageWidth, kAuditLine}, std::function<std::string()>([this] { return subtotalDesc_; }))
        .font.bold = true;
    // The subtotal bands have different names in the two layouts. printGroups holds the same list
    // and looks the bands up by it, so a name changed here must be changed there.
    const std::array<std::string, kRows> subBands =
        l_.columns == 12 ? std::array<std::string, kRows>{"SUBREG", "SUBOVT", "SUBHOURS", "SUBGROSS", "SUBWCGROSS"}
                         : std::array<std::string, kRows>{"SUBTOTALREG", "SUBTOTALOVT", "SUBTOTALHOURS", "SUBTOTALGROSS",
                                                          "SUBTOTALWCGROSS"};
    for (int row = 0; row < kRows; ++row)
        rowBand(r, subBands[std::size_t(row)], l_.subtotalLabels[std::size_t(row)], kSubPrefix[std::size_t(row)],
                kSubTotals[std::size_t(row)], "@n-13.2B", "@n-13.2");
    auto& rule = r.addBand("LINE", report::BandKind::Detail, 60);
    rule.line(0, 30, kPageWidth, 30, 10);
    r.addBand("GRANDHEAD", report::BandKind::Detail, kAuditLine + 10)
        .text("?GRANDHEADTEXT", Rect{0, 0, 3000, kAuditLine}, std::string("Grand Totals"))
        .font.bold = true;
    for (int row = 0; row < kRows; ++row)
        rowBand(r, kGrandPrefix[std::size_t(row)], l_.subtotalLabels[std::size_t(row)], kGrandPrefix[std::size_t(row)],
                kGrandTotals[std::size_t(row)], "@n-13.2", "@n-13.2");
    // These two bands repeat the gross rows of the grand totals with wider pictures. printGroups
    // chooses between them and the normal bands for each row when it prints.
    if (l_.expandedGrandRows) {
        // The same figures in a smaller type, so that seven-digit amounts keep their column.
        rowBand(r, "GRANDGROSSEXPANDED", l_.subtotalLabels[Gross], "GRANDTGROSSX", "GRANDTOTTGROSSX", "@n-15.2", "@n-15.2", 6.5);
        rowBand(r, "GRANDWCGROSSEXPANDED", l_.subtotalLabels[WcGross], "GRANDWGROSSX", "GRANDTOTWGROSSX", "@n-15.2", "@n-15.2", 6.5);
    }
    r.addBand("LATER", report::BandKind::Detail, kAuditLine + 10)
        .text("?LATERNOTE", Rect{0, 0, kPageWidth, kAuditLine}, std::function<std::string()>([this] { return laterNote_; }));
    addAuditFooter(s_, r);
}

void EmployeeAuditRun::printRow(AuditRun& run, report::Band& band, const std::string& label, const Figures& f, int row,
                                const std::array<Decimal, kRows>* totals)
{
    // Two forms of the row are filled side by side: `cells_` for the printed band and `cells` as
    // text handed to the print call. The label here goes into the text only, since the band has
    // its own from rowBand.
    std::vector<std::string> cells{label};
    for (int k = 0; k < l_.columns; ++k) {
        cells_[std::size_t(k)] = f.at(row, k);
        cells.push_back(auditAmount(cells_[std::size_t(k)]));
    }
    // The caller can hand in totals it has already summed; without them the total is added up from
    // the row's columns.
    cells_[std::size_t(l_.columns)] = totals ? (*totals)[std::size_t(row)] : f.total(row, l_.columns);
    cells.push_back(auditAmount(cells_[std::size_t(l_.columns)]));
    run.print(band, cells);
}

std::string codeHeading(Session& s, const std::string& code, bool* known)
{
    if (code == "'  '")
        return "'" + code + "' ( ---No Name--- )";
    Alias<PRWC> wc(s);
    wc.WCID = code;
    *known = get(wc, PRWC_::KEYWCID) == err::None;
    // A code without its row is shown untitled, never with the description a previous read left.
    return "'" + code + "' (" + (*known ? clip(wc.Description.view()) : std::string(" ---No Name--- ")) + ")";
}

// Prints the groups, then the grand totals, then the note on later lines. Needs `gather` to have
// finished: the sorted list holds pointers into the entry and employee tables, which must not
// change while it is in use.
void EmployeeAuditRun::printGroups(AuditRun& run, const WcLimits& d)
{
    report::Report& r = *r_;
    const bool separate = d.separateRegularAndOvertime();
    const std::array<std::string, kRows> subBands =
        l_.columns == 12 ? std::array<std::string, kRows>{"SUBREG", "SUBOVT", "SUBHOURS", "SUBGROSS", "SUBWCGROSS"}
                         : std::array<std::string, kRows>{"SUBTOTALREG", "SUBTOTALOVT", "SUBTOTALHOURS", "SUBTOTALGROSS",
                                                          "SUBTOTALWCGROSS"};
    // The groups in code and state order, their entries by the employee's name and number.
    std::vector<std::uint32_t> rank(groups_.size());
    // Groups are numbered in the order they were met, while the map runs by code and state; `rank`
    // turns one into the other. If 8810 was met first (0) and 5403 second (1), rank[1] is 0 and
    // rank[0] is 1, so 5403 prints first.
    std::uint32_t place = 0;
    for (const auto& [group, number] : groups_)
        rank[number] = place++;
    struct Placed {
        std::uint32_t rank;
        const std::string* sortName;
        const Entry* entry;
    };
    // Static so that its address stays good for the pointers stored in `order`.
    static const std::string unnamed;
    std::vector<Placed> order;
    order.reserve(entries_.size());
    for (auto& [key, e] : entries_) {
        const auto who = employees_.find(e.employee);
        order.push_back({rank[e.group], who != employees_.end() ? &who->second.sortName : &unnamed, &e});
    }
    std::sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (const int c = a.sortName->compare(*b.sortName))
            return c < 0;
        // The employee number settles equal names, so two people of the same name keep a fixed
        // order from run to run although the entries come from an unordered map.
        return a.entry->employee < b.entry->employee;
    });
    Figures grand;
    std::array<Decimal, kRows> grandTotals{};
    run.generating(static_cast<long long>(groups_.size()));
    // One position moves through the sorted list across all groups. This works because the list
    // and the loop below follow the same group order; if the two orders parted, the inner loop
    // would stop at once and employees would go unprinted.
    auto entry = order.begin();
    for (const auto& [group, number] : groups_) {
        const auto& [code, state] = group;
        run.step();
        bool known = true;
        std::string text = codeHeading(s_, code, &known);
        Alias<PRSTWC> sw(s_);
        sw.STATEID = state;
        sw.WCID = code;
        // The state's own code for this class is added to the heading only when the row exists and
        // the field is not blank.
        const std::string stateCode = get(sw, PRSW::KEYSTATEWCID) == err::None ? clip(sw.StateWCCode.view()) : std::string();
        const std::string withState = stateCode.empty() ? text : clip(text) + " State Code: " + stateCode;
        heading_ = cutTo(withState, l_.headingWidth);
        subtotalDesc_ = l_.stateInSubtotal ? cutTo(l_.subtotalPrefix + heading_, 100)
                                           : cutTo(l_.subtotalPrefix + padTo(cutTo(text, 50), 50), 60);
        Figures sub;
        std::array<Decimal, kRows> subTotals{};
        bool started = false;
        for (; entry != order.end() && entry->entry->group == number; ++entry) {
            const Entry& e = *entry->entry;
            std::array<Decimal, kRows> totals{};
            for (int row = 0; row < kRows; ++row)
                totals[std::size_t(row)] = e.figures.total(row, l_.columns);
            // Added before the test for zero below, so an employee who is not printed still counts
            // in the subtotals and grand totals, column by column.
            sub.add(e.figures, l_.columns);
            grand.add(e.figures, l_.columns);
            for (int row = 0; row < kRows; ++row) {
                subTotals[std::size_t(row)] += totals[std::size_t(row)];
                grandTotals[std::size_t(row)] += totals[std::size_t(row)];
            }
            // Only the totals are tested. An employee with 8 hours in one column and -8 in
            // another, and no gross, is left out, though both columns still reach the subtotals.
            if (totals[Hours].isZero() && totals[Gross].isZero() && totals[WcGross].isZero())
                continue;
            // The group heading waits for the first employee who is printed, so a group whose
            // employees all come to zero leaves no heading and, by the test after the loop, no
            // subtotals.
            if (!started) {
                run.print(r["CRAFT"], {"", "", "", "", "", "", clip(heading_)});
                started = true;
            }
            const auto it = employees_.find(e.employee);
            const std::string name = it != employees_.end() ? it->second.fullName : std::string("Unknown Employee");
            nameNumber_ = cutTo(name + " (" + std::to_string(e.employee) + ")", 40);
            run.print(r["EMPLOYEE"], {clip(nameNumber_)});
            // Without separate regular and overtime figures the rows start at Hours, which already
            // holds their sum. The subtotals and grand totals below start the same way.
            for (int row = separate ? 0 : int(Hours); row < kRows; ++row)
                printRow(run, r[kEmployeeBands[std::size_t(row)]], kExportLabels[std::size_t(row)], e.figures, row, &totals);
            run.print(r["SPACE"], {""});
        }
        if (!started)
            continue;
        run.print(r["SPACE"], {""});
        run.print(r["SUBHEAD"], {"", "", "", "", "", "", "Subtotals"});
        run.print(r["SPACE"], {""});
        for (int row = separate ? 0 : int(Hours); row < kRows; ++row)
            printRow(run, r[subBands[std::size_t(row)]], kExportLabels[std::size_t(row)], sub, row, &subTotals);
        run.print(r["SPACE"], {""});
    }
    run.print(r["LINE"]);
    run.print(r["GRANDHEAD"], {"", "", "", "", "", "", "Grand Totals"});
    run.print(r["SPACE"], {""});
    for (int row = separate ? 0 : int(Hours); row < kRows; ++row) {
        std::string band = kGrandPrefix[std::size_t(row)];
        if (l_.expandedGrandRows && (row == Gross || row == WcGross)) {
            // One figure of a million or more, positive or negative, moves the whole row to the
            // expanded band. Twelve columns of 90,000 do so through their total of 1,080,000
            // although each column would fit.
            bool large = grandTotals[std::size_t(row)].abs() >= Decimal(1000000);
            for (int k = 0; k < l_.columns; ++k)
                large = large || grand.at(row, k).abs() >= Decimal(1000000);
            if (large)
                band = row == Gross ? "GRANDGROSSEXPANDED" : "GRANDWCGROSSEXPANDED";
        }
        printRow(run, r[band], kExportLabels[std::size_t(row)], grand, row, &grandTotals);
    }
    if (laterLines_ > 0) {
        // Appears only when lines were dated past the last column. These amounts are in no
        // subtotal or grand total, so the note is the one place that shows them.
        laterNote_ = std::to_string(laterLines_) + (laterLines_ == 1 ? " line" : " lines") + " after " +
                     format(wk_.back(), "@d1") + " not in the columns: Total Hours " + auditAmount(later_.at(Hours, 0)) +
                     ", Total Gross " + auditAmount(later_.at(Gross, 0)) + ", W Comp Gross " +
                     auditAmount(later_.at(WcGross, 0));
        run.print(r["SPACE"], {""});
        run.print(r["LATER"], {laterNote_});
    }
}

void EmployeeAuditRun::work(AuditRun& run)
{
    // The order matters: the window gives the column dates, and `file` needs those to choose a
    // column. The dates and the period caption must also stand before the first print, because the
    // page header reads them.
    const WcLimits d(run.definition);
    const DateWindow w = auditWindow(s_, d, l_.paymentStart);
    wk_ = l_.columnDates(s_, d, w);
    periodString_ = l_.periodCaption;
    if (l_.columns == 13 && d.paymentDates())
        periodString_ = "Payment Date";
    // The export's heading lines: the frame emptied the text lines when the run started.
    run.exportLine({titles_.company});
    run.exportLine({titles_.title});
    run.exportLine({""});
    run.exportLine({"Employee Name", "", "", "", "", "", "", periodString_});
    std::vector<std::string> dates{""};
    for (const Date& day : wk_)
        dates.push_back(clip(format(day, "@d1b")));
    dates.emplace_back("Total");
    run.exportLine(dates);
    // A cancelled walk has read only part of the lines, so nothing is printed from it rather than
    // totals that look complete.
    gather(run, d, w);
    if (run.cancelled())
        return;
    printGroups(run, d);
}

} // namespace

// Turns the selection into one span of dates. Fiscal periods are resolved first and a date range
// can then only widen the result: periods giving 1 to 31 March with dates 15 February to 10 March
// make 15 February to 31 March. What is still empty at the end is filled from the posted checks.
DateWindow auditWindow(Session& s, const WcLimits& d, bool paymentStart)
{
    // Serves as an open end 10000 days ahead and also as the mark, tested further down, that no
    // period has set the end yet.
    const Date endDefault = s.clock().today() + 10000;
    DateWindow w{Date(0), endDefault};
    const PRLIMITS& r = d.row;
    if (r.SELECTEDFP != 0) {
        // The pay-period end of a check comes before the fiscal calendar, whose start date is used
        // only when no check is posted in this period or a later one.
        if (auto c = firstCheckFrom(s, r.FPFROM, false, false))
            w.start = c->PeriodEndDate;
        else if (auto f = fiscalPeriod(s, r.FPFROM))
            w.start = f->StartDate;
        auto c = lastCheckUpTo(s, long(r.FPTO) + 1, false);
        // A check counts only when it is posted in exactly the last period asked for; one from
        // another period is set aside and the end date of the fiscal period is taken.
        if (c && c->FPPosted == r.FPTO)
            w.end = c->PeriodEndDate;
        else if (auto f = fiscalPeriod(s, r.FPTO))
            w.end = f->EndDate;
    }
    if (r.SELECTEDDATES != 0) {
        if (!w.start || r.DATEFROM.dayNumber() < w.start.dayNumber())
            w.start = r.DATEFROM;
        // While the end is still the open default, the selected date replaces it even though it is
        // earlier; an end set by a period is only moved later.
        if (w.end == endDefault || r.DATETO.dayNumber() > w.end.dayNumber())
            w.end = r.DATETO;
    }
    if (!w.start) {
        // When the start is to be a payment date, checks without one are passed over, as they
        // would leave the start empty.
        const bool checkDate = paymentStart && d.paymentDates();
        if (auto c = firstCheckFrom(s, 1, true, checkDate))
            w.start = checkDate ? c->CheckDate : c->PeriodEndDate;
    }
    // The default end is not empty, so this applies when a period or the date range has put an
    // empty date in its place.
    if (!w.end) {
        auto c = lastCheckUpTo(s, 34463, true);
        w.end = c ? c->PeriodEndDate : endDefault;
    }
    return w;
}

// Gives 13 dates a week apart, beginning at the date of a check rather than at the window's start.
// A start of 1 January 2024 with a check found on 5 January gives 5 January, 12 January and so on
// to 29 March.
std::vector<Date> weeklyColumns(Session& s, const WcLimits& d, const DateWindow& w)
{
    Date first = w.start;
    Alias<PRTRANS> t(s);
    setStored(On<PRTRANS>(t));
    while (next(t) == err::None) {
        // The same date basis as the selection: the check date for payment dates, otherwise the
        // pay-period end.
        const Date at = d.paymentDates() ? t.CheckDate : t.PeriodEndDate;
        if (at.dayNumber() >= w.start.dayNumber()) {
            first = at;
            break;
        }
    }
    // No check on or after the start: the columns run from the start date itself.
    std::vector<Date> wk;
    for (int k = 0; k < 13; ++k)
        wk.push_back(first + 7 * k);
    return wk;
}

// A column takes the dates after the one before it up to its own. With columns from 5 January, 8
// January goes to column 1, dated the 12th. Earlier dates fall into column 0 and later ones into
// column 12, so the answer is never negative. `wk` must hold at least 12 dates.
int weeklyColumn(const std::vector<Date>& wk, Date d)
{
    if (d.dayNumber() <= wk[0].dayNumber())
        return 0;
    for (int k = 1; k < 12; ++k)
        if (d.dayNumber() <= wk[std::size_t(k)].dayNumber())
            return k;
    return 12;
}

// Gives the last days of twelve months in a row from the month of `start`. A start of 15 November
// 2023 gives 30 November, 31 December and so on to 31 October 2024, with 29 February among them.
std::vector<Date> monthEnds(Date start)
{
    using namespace std::chrono;
    // An empty start has no calendar date to take apart, so the months then begin at January 1801.
    const year_month_day ymd = start ? start.ymd() : year_month_day{year{1801}, January, day{1}};
    const year_month first = ymd.year() / ymd.month();
    std::vector<Date> wk;
    // The addition is made on year and month, which carries over the year end, and the last day is
    // taken afterwards. Adding to a full date could name a day the month lacks.
    for (int k = 0; k < 12; ++k)
        wk.push_back(Date::fromSysDays(sys_days(year_month_day_last((first + months(k)) / std::chrono::last))));
    return wk;
}

// Works as weeklyColumn does up to the last month end, but answers -1 for a date past it, which
// `file` takes as the sign to keep the line apart from the columns. Dates before the first month
// end, however early, go into column 0.
int monthColumn(const std::vector<Date>& wk, Date d)
{
    if (d.dayNumber() <= wk[0].dayNumber())
        return 0;
    for (int k = 1; k < 12; ++k)
        if (d.dayNumber() <= wk[std::size_t(k)].dayNumber())
            return k;
    return -1;
}

void runEmployeeAudit(Session& s, const Layout& layout)
{
    // Report and run are both locals here and refer to each other: the run holds a pointer to the
    // report, and the report's texts call back into the run. Both must live until runAudit
    // returns.
    report::Report r(report::Paper::letter(), Rect{250, 250, 8000, 10500});
    r.defaultFont = report::Font{"Arial Narrow", 8};
    EmployeeAuditRun run(s, layout);
    // Must come before runAudit, since `work` prints through the report pointer and the titles
    // that `build` sets.
    run.build(r);
    AuditFrameOptions o;
    o.procedure = layout.procedure;
    o.detailCount = [&s] { return records<PRDETAIL>(s); };
    runAudit(s, r, o, wcAuditModule(s), [&run](AuditRun& a) { run.work(a); });
}

} // namespace tespr::wcemployee
