// The general-liability audit by employee: for each liability code, each employee's total hours, gross
// and liability gross over thirteen weekly columns of the pay-period end dates and a total, the code's
// subtotals and the grand totals. Lines before the first column gather in it and lines after the twelfth
// week in the last, so every selected line is in a column.
#include <map>

#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/liability/LiabilityLines.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace lbauditemployee {

using report::Align;
using report::Rect;
using lbaudit::keyOf;

constexpr int kColumns = 13;
enum Row { Hours, Gross, LiabilityGross, kRows };
const char* const kLabels[kRows] = {"Total Hours:", "Total Gross:", "Gen Liab Gross:"};

struct Figures {
    std::array<std::array<Decimal, kColumns>, kRows> v{};
    Decimal total(int row) const
    {
        Decimal t;
        for (const auto& x : v[std::size_t(row)])
            t += x;
        return t;
    }
    void add(const Figures& o)
    {
        for (std::size_t r = 0; r < kRows; ++r)
            for (std::size_t c = 0; c < kColumns; ++c)
                v[r][c] += o.v[r][c];
    }
};

struct Entry {
    int employee = 0;
    std::string sortName, nameNumber;
    Figures figures;
};

// The sort name: last and preferred name, or last, first, middle names and suffix, each at full width.
std::string sortName(const PREMP& e)
{
    if (!clip(e.PreferredName.view()).empty())
        return upper(e.LastName.padded() + e.PreferredName.padded());
    return upper(e.LastName.padded() + e.FirstName.padded() + e.Middle.padded() + e.Suffix.padded());
}

// Column positions: the name, then thirteen weeks and the total.
constexpr int kNameW = 1100, kFirst = 1100, kWidth = 492;
Rect column(int i, int y) { return Rect{kFirst + i * kWidth, y, kWidth - 12, kAuditLine}; }

class AuditByEmployee {
public:
    explicit AuditByEmployee(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 8000, 10500})
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void window(const WcLimits& d);
    int columnOf(Date periodEnd) const;
    void buildBands();
    void rows(AuditRun& run, const char* band, const Figures& f);
    void print(AuditRun& run);

    Session& s_;
    report::Report r_;
    AuditTitles titles_;
    Date start_, end_;
    std::array<Date, kColumns> wk_{};
    std::map<std::string, std::map<std::pair<std::string, int>, Entry>> codes_;   // code -> (sort name, number)
    std::string groupText_, nameNumber_;
    Figures row_, subtotal_, grand_;
    std::array<Decimal, kRows> rowTotal_{};
};

// The window of the columns: the checks of the fiscal periods, the dates (their union), else from the
// first posted check on.
void AuditByEmployee::window(const WcLimits& d)
{
    const Date today = s_.clock().today();
    start_ = Date();
    end_ = today + 10000;
    Date firstPosted;
    std::optional<Date> periodsStart, periodsEnd;
    for (auto& t : walk<PRTRANS>(s_, PRTR::KEYFPPOSTED)) {
        if (t.FPPosted != 0 && firstPosted.dayNumber() == 0)
            firstPosted = t.PeriodEndDate;
        if (d.periodsSelected()) {
            if (!periodsStart && t.FPPosted >= d.row.FPFROM)
                periodsStart = t.PeriodEndDate;
            if (t.FPPosted <= d.row.FPTO)
                periodsEnd = t.PeriodEndDate;
        }
    }
    if (periodsStart)
        start_ = *periodsStart;
    if (periodsEnd)
        end_ = *periodsEnd;
    if (d.datesSelected()) {
        if (start_.dayNumber() == 0 || d.row.DATEFROM.dayNumber() < start_.dayNumber())
            start_ = d.row.DATEFROM;
        if (end_ == today + 10000 || d.row.DATETO.dayNumber() > end_.dayNumber())
            end_ = d.row.DATETO;
    }
    if (start_.dayNumber() == 0)
        start_ = firstPosted;
    for (int k = 0; k < kColumns; ++k)
        wk_[std::size_t(k)] = start_ + 7 * k;
}

int AuditByEmployee::columnOf(Date d) const
{
    for (int k = 0; k < kColumns - 1; ++k)
        if (d.dayNumber() <= wk_[std::size_t(k)].dayNumber())
            return k;
    return kColumns - 1;
}

void AuditByEmployee::run()
{
    titles_ = auditTitles(s_, "General Liability Audit by Employee");
    buildBands();
    runAudit(s_, r_,
             {.procedure = "PrintLBAuditEmployee",
              .detailCount = [this] { return static_cast<long long>(records<PRDETAIL>(s_)); },
              .readabilityBars = false},
             lbAuditModule(s_), [this](AuditRun& run) {
                 const WcLimits d = lbLimits(run.definition, s_.clock().today());
                 window(d);
                 run.exportLine({titles_.company});
                 run.exportLine({titles_.title});
                 run.exportLine({});
                 run.exportLine({"", "", "", "", "", "", "", "Period Ending"});
                 std::vector<std::string> dates{"Employee"};
                 for (auto w : wk_)
                     dates.push_back(clip(format(w, "@d1b")));
                 dates.emplace_back("Total");
                 run.exportLine(dates);
                 std::map<std::int32_t, Date> periodEnds;   // of each check read
                 lbaudit::eachSelectedLine(
                     s_, run,
                     [&](const PRDETAIL& line, const lbaudit::LineEmployee& e) {
                         auto [at, added] = periodEnds.try_emplace(line.TransID);
                         if (added) {
                             Alias<PRTRANS> t(s_);
                             clear(t);
                             t.TransID = line.TransID;
                             if (get(t, PRTR::KEYTRANSID) != err::None) {
                                 message(s_, errorText(s_) + " getting PRTrans record", "Record Not Available",
                                         Icon::Exclamation);
                                 clear(t);
                             }
                             at->second = t.PeriodEndDate;
                         }
                         const std::string key = std::string(e.known ? sortName(*e.employee) : std::string());
                         Entry& entry = codes_[keyOf(line.LiabID.view())][{key, int(line.EmployeeID)}];
                         if (entry.nameNumber.empty()) {
                             // An employee without a record is named so, never after the one read before.
                             entry.employee = int(line.EmployeeID);
                             entry.nameNumber = (e.known ? clip(e.employee->FullName.view()) : std::string("Unknown Employee")) +
                                                " (" + std::to_string(line.EmployeeID) + ")";
                         }
                         const std::size_t k = std::size_t(columnOf(at->second));
                         auto& v = entry.figures.v;
                         v[Hours][k] += hoursWorked(line).total();
                         v[Gross][k] += linePay(line);
                         v[LiabilityGross][k] += Decimal(line.LBGross);
                     },
                     lbaudit::DateRange{start_, end_});
                 if (run.cancelled())
                     return;
                 print(run);
             });
}

void AuditByEmployee::rows(AuditRun& run, const char* band, const Figures& f)
{
    row_ = f;
    for (int r = 0; r < kRows; ++r)
        rowTotal_[std::size_t(r)] = f.total(r);
    run.print(r_[band]);
    for (int r = 0; r < kRows; ++r) {
        std::vector<std::string> cells{kLabels[r]};
        for (const auto& x : f.v[std::size_t(r)])
            cells.push_back(auditAmount(x));
        cells.push_back(auditAmount(f.total(r)));
        run.exportLine(cells);
    }
}

void AuditByEmployee::print(AuditRun& run)
{
    run.generating(static_cast<long long>(codes_.size()));
    for (auto& [code, entries] : codes_) {
        run.step();
        if (run.cancelled())
            return;
        Alias<PRLIAB> lb(s_);
        clear(lb);
        lb.LBID = code;
        const std::string description = get(lb, PRL::KEYLBID) == err::None ? clip(lb.Description.view()) : std::string();
        groupText_ = description.empty() ? "'" + code + "' ( ---No Name--- )" : "'" + code + "' (" + description + ")";
        subtotal_ = {};
        bool started = false;
        for (auto& [key, entry] : entries) {
            subtotal_.add(entry.figures);
            grand_.add(entry.figures);
            if (entry.figures.total(Hours).isZero() && entry.figures.total(Gross).isZero() &&
                entry.figures.total(LiabilityGross).isZero())
                continue;
            if (!started) {
                run.print(r_["CRAFT"], {"", "", "", "", "", "", groupText_});
                started = true;
            }
            nameNumber_ = entry.nameNumber;
            run.print(r_["EMPLOYEE"], {nameNumber_});
            rows(run, "TRANS", entry.figures);
            run.print(r_["SPACE"], {});
        }
        if (started) {
            run.print(r_["SPACE"]);
            run.print(r_["SUBHEAD"], {"", "", "", "", "", "", "Subtotals"});
            run.print(r_["SPACE"]);
            rows(run, "SUBTOTAL", subtotal_);
            run.exportLine({});
        }
    }
    run.print(r_["LINE"]);
    run.print(r_["GRANDHEAD"], {"", "", "", "", "", "", "Grand Totals"});
    run.print(r_["SPACE"], {});
    rows(run, "GRANDTOTAL", grand_);
    run.print(r_["DETAIL1"]);
    for (int r = 0; r < kRows; ++r)
        run.totals[kLabels[r]] = grand_.total(r);
}

void AuditByEmployee::buildBands()
{
    constexpr int kLine = kAuditLine;
    auto& header = addAuditHeader(r_, titles_, 2 * kLine);
    const int top = kAuditCaptionTop;
    header.text("?EMPLOYEESTRING", Rect{0, top, kNameW, kLine}, std::string("Employee"));
    header.text("?NAMECAPTION", Rect{0, top + kLine, kNameW, kLine}, std::string("Name"));
    header.text("?PERIODENDING", Rect{kFirst, top, kColumns * kWidth, kLine}, std::string("Period Ending"), Align::Center);
    for (int k = 0; k < kColumns; ++k)
        header.text("?WK" + std::to_string(k + 1), column(k, top + kLine), [this, k] { return format(wk_[std::size_t(k)], "@d1b"); },
                    Align::Right);
    header.text("?TOTALCAPTION", column(kColumns, top + kLine), std::string("Total"), Align::Right);

    auto& craft = r_.addBand("CRAFT", report::BandKind::GroupHeader, kLine + 40);
    craft.text("?LBIDDESC", Rect{0, 10, 5000, kLine}, [this] { return cutTo(groupText_, 50); }).font.bold = true;
    craft.line(0, kLine + 20, 8000, kLine + 20);
    r_.addBand("EMPLOYEE", report::BandKind::Detail, kLine)
        .text("?NAMENUMBER", Rect{0, 0, 4000, kLine}, [this] { return cutTo(nameNumber_, 40); });
    // Three rows of thirteen weeks and a total; `blanks`: zeros print blank.
    auto threeRows = [&](const char* name, const std::string& prefix, bool blanks, bool totalBlanks) {
        auto& b = r_.addBand(name, report::BandKind::Detail, 3 * kLine + 20);
        const char* names[kRows] = {"HOURS", "TGROSS", "WGROSS"};
        for (int r = 0; r < kRows; ++r) {
            const int y = 10 + r * kLine;
            b.text(std::string("?") + name + ":Label" + std::to_string(r), Rect{100, y, kNameW - 100, kLine},
                   std::string(kLabels[r]));
            for (int k = 0; k < kColumns; ++k)
                b.text("?" + prefix + names[r] + std::to_string(k + 1), column(k, y),
                       row_.v[std::size_t(r)][std::size_t(k)], blanks ? "@n-12.2B" : "@n-12.2",
                       Align::Right)
                    .fit = true;
            b.text("?" + prefix + "TOT" + names[r], column(kColumns, y), rowTotal_[std::size_t(r)],
                   totalBlanks ? "@n-13.2B" : "@n-13.2", Align::Right)
                .fit = true;
        }
    };
    threeRows("TRANS", "", true, true);
    r_.addBand("SPACE", report::BandKind::Detail, kLine);
    r_.addBand("SUBHEAD", report::BandKind::Detail, kLine)
        .text("?SUBHEAD", Rect{0, 0, 3000, kLine}, std::string("Subtotals"))
        .font.bold = true;
    threeRows("SUBTOTAL", "SUB", true, false);
    r_.addBand("LINE", report::BandKind::Detail, 40).line(0, 20, 8000, 20);
    r_.addBand("GRANDHEAD", report::BandKind::Detail, kLine)
        .text("?GRANDHEAD", Rect{0, 0, 3000, kLine}, std::string("Grand Totals"))
        .font.bold = true;
    threeRows("GRANDTOTAL", "GRAND", false, false);
    r_.addBand("DETAIL1", report::BandKind::Detail, 10);
    addAuditFooter(s_, r_);
}

} // namespace lbauditemployee

void PrintLBAuditEmployee(Session& s) { lbauditemployee::AuditByEmployee(s).run(); }

} // namespace tespr
