// The federal quarter-end report of one definition: the federal section (per employee federal wages,
// hours, tips, non-taxable deductions, federal tax and FUTA wages, the totals, the FUTA summary and the
// employee counts), a page break, then the FICA section (Social Security and Medicare wages, amounts
// withheld and their variance, the totals and the 941 summary with its note), printed on the quarter-end
// frame and copied tab-separated into the export lines.
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Report.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/quarter_end/FederalQuarterEndFigures.h"
#include "reports/quarter_end/QuarterEnd.h"
#include "reports/quarter_frame/QuarterEndFrame.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

namespace federalreport {

namespace fq = federalquarter;
using report::Align;
using report::BandKind;
using report::Rect;

constexpr int kLine = 167;
constexpr int kWidth = 8000;
// Without the variance column the header's box and rules end here.
constexpr int kNarrowWidth = 7900;
constexpr const char* kQuarterNames[] = {"First Quarter", "Second Quarter", "Third Quarter", "Fourth Quarter"};

std::string amount(const Decimal& v) { return trim(format(v, "@n-19.2")); }

// The cells of an export line written with tabs, as the report's headings are.
std::vector<std::string> cells(std::string_view tabbed)
{
    std::vector<std::string> out;
    for (std::size_t at = 0;;) {
        const auto tab = tabbed.find('\t', at);
        out.emplace_back(tabbed.substr(at, tab - at));
        if (tab == std::string_view::npos)
            return out;
        at = tab + 1;
    }
}

// A month's name from a period's start date ("January 1, 2025" up to its first blank).
std::string monthName(Date start)
{
    if (start.dayNumber() == 0)
        return {};
    const std::string text = trim(format(start, "@d4"));
    return text.substr(0, text.find(' '));
}

// The note's export pieces: each ends at the first blank at or after its 90th character, the note counted
// at its full 600 characters.
std::vector<std::string> notePieces(const std::string& note)
{
    std::vector<std::string> pieces;
    std::string rest = padTo(note, 600);
    while (!clip(rest).empty()) {
        const auto blank = rest.find(' ', 89);
        const std::size_t n = blank == std::string::npos ? rest.size() : blank + 1;
        pieces.push_back(rest.substr(0, n));
        rest.erase(0, n);
    }
    return pieces;
}

// A column: its place, its two heading rows.
struct Column {
    int x, width;
    const char* top;
    const char* bottom;
};
// Federal: name, id, gross year and quarter, hours, tips year and quarter, non-tax deductions, federal tax,
// FUTA year and quarter, non-tax income, the mark.
constexpr Column kFederal[] = {
    {0, 1400, "Employee", "Name"},        {1400, 350, "Employee", "ID"},       {1750, 700, "Federal Gross", "Year"},
    {2450, 700, "Wages", "Quarter"},      {3150, 500, "Hours", "Quarter"},     {3650, 550, "Reported", "Tips Year"},
    {4200, 550, "Tips", "Quarter"},       {4750, 550, "Non-Tax", "Deductions"}, {5300, 650, "Federal", "Tax"},
    {5950, 600, "FUTA Wages", "Year"},    {6550, 600, "FUTA Wages", "Quarter"}, {7150, 600, "Non-Tax", "Income"},
    {7750, 100, "", ""},
};
// FICA: name, id, gross year and quarter, non-tax deductions SS and MC, SS wage and deduction, variance,
// MC wage and deduction, the mark.
constexpr Column kFica[] = {
    {0, 1400, "Employee", "Name"},          {1400, 350, "Employee", "ID"},
    {1750, 700, "Gross Wages", "Year"},     {2450, 700, "Gross Wages", "Quarter"},
    {3150, 550, "Non-Tax Ded.", "Soc. Sec."}, {3700, 550, "Non-Tax Ded.", "Medicare"},
    {4250, 700, "Social Security", "Wage"}, {4950, 650, "Social Security", "Deduction"},
    {5600, 600, "Social Security", "Variance"}, {6200, 700, "Medicare", "Wage"},
    {6900, 650, "Medicare", "Deduction"},   {7550, 100, "", ""},
};
enum { Name, Id };
Rect at(const Column& c, int y = 0) { return Rect{c.x, y, c.width, kLine}; }

class FederalReport {
public:
    explicit FederalReport(Session& s) : s_(s)
    {
        r_.defaultFont = report::Font{"Arial Narrow", 7};
        buildBands();
    }
    int run()
    {
        return runQuarterEndReport(s_, r_, spec_, [this](QuarterEndRun& run) { pass(run); });
    }

private:
    void buildBands();
    void headings(report::Band& header, const Column* columns, std::size_t n, std::vector<report::Control*>& group);
    void pass(QuarterEndRun& run);
    void periodTexts(QuarterEndRun& run, const PRLIMITS& d, const fq::PeriodBounds& p);
    void federal(QuarterEndRun& run, const fq::FederalSection& f);
    void fica(QuarterEndRun& run, const PRLIMITS& d, const fq::FicaSection& f);

    Session& s_;
    report::Report r_{report::Paper::letter(), Rect{250, 250, kWidth, 10500}};
    QuarterEndReport spec_{.procedure = "PrintFedEndOfQuarter",
                           .pdfName = "Federal Quarter End Report.pdf",
                           .titleControl = "?REPORTHEADERSTRING",
                           .fillHeaderShading = false,
                           .previewTitle = "Generating Federal End of Quarter"};

    // What the bands print.
    std::string title_ = "Federal End-Of-Quarter Report  -", quarterLabel_;
    std::string wageLimit_, wageLimit1_, wageLimit2_, quarterPrompt_ = "Quarter";
    fq::FederalLine fed_;
    fq::FederalTotals fedTotals_;
    fq::FutaSummaryLine futa_, futaTotals_;
    fq::FicaLine fica_;
    fq::FicaSection ficaSummary_;
    EmployeeCounts counts_;
    report::Band *header_ = nullptr, *detail_ = nullptr, *totals_ = nullptr, *unemployment_ = nullptr,
                 *unempDetail_ = nullptr, *unempTotal_ = nullptr, *countBand_ = nullptr, *ficaDetail_ = nullptr,
                 *ficaTotals_ = nullptr, *ficaSummaryBand_ = nullptr;
    std::vector<report::Control*> fedGroup_, ficaGroup_, variance_, wide_;
    report::Control* notePrompt_ = nullptr;
};

void FederalReport::headings(report::Band& header, const Column* columns, std::size_t n, std::vector<report::Control*>& group)
{
    for (std::size_t i = 0; i < n; ++i) {
        const Column& c = columns[i];
        const Align a = i >= 2 ? Align::Right : Align::Left;
        group.push_back(&header.text("", Rect{c.x, 540, c.width, kLine}, std::string(c.top), a));
        group.push_back(&header.text("", Rect{c.x, 540 + kLine, c.width, kLine}, std::string(c.bottom), a));
    }
}

void FederalReport::buildBands()
{
    header_ = &addQuarterEndHeader(r_, spec_, [this] { return title_; }, kWidth, 540 + 3 * kLine + 40);
    wide_.push_back(header_->control("?HEADERSHADING"));
    wide_.push_back(&header_->line(0, 535, kWidth, 535));
    wide_.back()->name = "?LINE1";
    wide_.push_back(&header_->line(0, 540 + 3 * kLine + 20, kWidth, 540 + 3 * kLine + 20));
    wide_.back()->name = "?LINE2";
    addQuarterEndFooter(r_, kWidth);
    headings(*header_, kFederal, std::size(kFederal), fedGroup_);
    fedGroup_.push_back(&header_->text("?WAGELIMITSTRING", Rect{5950, 540 + 2 * kLine, 1200, kLine},
                                       [this] { return wageLimit_; }, Align::Right));
    fedGroup_[7]->source = [this] { return quarterPrompt_; };   // ?QUARTERPROMPT over the quarter's gross
    fedGroup_[7]->name = "?QUARTERPROMPT";
    headings(*header_, kFica, std::size(kFica), ficaGroup_);
    ficaGroup_[7]->source = [this] { return quarterPrompt_; };
    ficaGroup_[7]->name = "?QUARTERPROMPT:2";
    ficaGroup_.push_back(&header_->text("?WAGELIMITSTRING1", Rect{4050, 540 + 2 * kLine, 900, kLine},
                                        [this] { return wageLimit1_; }, Align::Right));
    ficaGroup_.push_back(&header_->text("?WAGELIMITSTRING2", Rect{6000, 540 + 2 * kLine, 900, kLine},
                                        [this] { return wageLimit2_; }, Align::Right));
    for (int i : {16, 17})
        variance_.push_back(ficaGroup_[std::size_t(i)]);
    variance_[0]->name = "?VARIANCE1";
    variance_[1]->name = "?VARIANCE2";
    for (auto* c : ficaGroup_)
        c->hidden = true;

    auto amountAt = [](report::Band& b, const Column& c, const Decimal& v, const char* picture, int y = 0) -> report::Control& {
        return b.text("", Rect{c.x, y, c.width, kLine}, v, picture, Align::Right);
    };
    detail_ = &r_.addBand("?DETAIL", BandKind::Detail, kLine);
    detail_->text("?LOC:FULLNAME", at(kFederal[Name]), [this] { return fed_.name; });
    detail_->text("?PRE:EMPLOYEEID", at(kFederal[Id]), [this] { return format(fed_.employee, "@n_5"); }, Align::Right);
    const Decimal* fedFigures[] = {&fed_.YTDFEDGROSS, &fed_.QTDFEDGROSS, &fed_.QTDHOURS, &fed_.YTDTIPS, &fed_.QTDTIPS,
                                   &fed_.QTDNONTAX, &fed_.QTDFEDTAX, &fed_.EMPFUTAABLE, &fed_.QTDFUTA, &fed_.QTDNONTAXINCOME};
    const char* fedPictures[] = {"@n-14.2", "@n-14.2", "@n-10.2", "@n-14.2", "@n-14.2",
                                 "@n-11.2", "@n-14.2", "@n-10.2", "@n-10.2", "@n-14.2"};
    for (int i = 0; i < 10; ++i)
        amountAt(*detail_, kFederal[i + 2], *fedFigures[i], fedPictures[i]);
    detail_->text("?ERR", at(kFederal[12]), [this] { return fed_.ERR; });

    totals_ = &r_.addBand("?TOTALS", BandKind::Detail, kLine + 60);
    totals_->line(1750, 20, kWidth, 20).name = "?LINE3";
    totals_->text("", Rect{0, 50, 1700, kLine}, std::string("Totals:"), Align::Right);
    const Decimal* fedTotals[] = {&fedTotals_.TOTYTDFEDGROSS, &fedTotals_.TOTQTDFEDGROSS, &fedTotals_.TOTQTDHOURS,
                                  &fedTotals_.TOTALYTDTIPS, &fedTotals_.TOTALTIPS, &fedTotals_.TOTQTDNONTAX,
                                  &fedTotals_.TOTQTDFEDTAX, &fedTotals_.TOTYTDFUTA, &fedTotals_.TOTQTDFUTA,
                                  &fedTotals_.TOTQTDNONTAXINCOME};
    for (int i = 0; i < 10; ++i)
        amountAt(*totals_, kFederal[i + 2], *fedTotals[i], "@n-14.2", 50);

    unemployment_ = &r_.addBand("?UNEMPLOYMENT", BandKind::Detail, 4 * kLine + 40);
    unemployment_->text("", Rect{1500, 100, 5000, kLine}, std::string("Federal Unemployment (FUTA) Summary"), Align::Center)
        .font.bold = true;
    unemployment_->text("", Rect{2500, 100 + kLine, 1900, kLine}, std::string("Quarter to Date"), Align::Center);
    unemployment_->text("", Rect{4500, 100 + kLine, 1900, kLine}, std::string("Year to Date"), Align::Center);
    const char* futaHeads[] = {"FUTA Wages", "Amount Owed", "FUTA Wages", "Amount Owed"};
    for (int i = 0; i < 4; ++i)
        unemployment_->text("", Rect{2500 + i * 1000, 100 + 2 * kLine, 950, kLine}, std::string(futaHeads[i]), Align::Right);
    unemployment_->text("", Rect{1500, 100 + 2 * kLine, 900, kLine}, std::string("Rate"), Align::Right);
    unemployment_->line(1500, 100 + 3 * kLine + 20, 6500, 100 + 3 * kLine + 20);
    unempDetail_ = &r_.addBand("?UNEMPDETAIL", BandKind::Detail, kLine);
    unempDetail_->text("?LOC:FUTARATE", Rect{1500, 0, 900, kLine}, futa_.rate, "@n-8.3~%~", Align::Right);
    const Decimal* futaFigures[] = {&futa_.quarterWages, &futa_.quarterAmount, &futa_.yearWages, &futa_.yearAmount};
    for (int i = 0; i < 4; ++i)
        unempDetail_->text("", Rect{2500 + i * 1000, 0, 950, kLine}, *futaFigures[i], "@n-14.2", Align::Right);
    unempTotal_ = &r_.addBand("?UNEMPTOTAL", BandKind::Detail, kLine + 80);
    unempTotal_->line(2500, 10, 6500, 10);
    unempTotal_->text("", Rect{1500, 40, 900, kLine}, std::string("Totals:"), Align::Right);
    const Decimal* futaTotals[] = {&futaTotals_.quarterWages, &futaTotals_.quarterAmount, &futaTotals_.yearWages,
                                   &futaTotals_.yearAmount};
    for (int i = 0; i < 4; ++i)
        unempTotal_->text("", Rect{2500 + i * 1000, 40, 950, kLine}, *futaTotals[i], "@n-21.2", Align::Right);

    countBand_ = &addEmployeeCountBand(r_, counts_);

    ficaDetail_ = &r_.addBand("?FICADETAIL", BandKind::Detail, kLine);
    ficaDetail_->text("?LOC:FULLNAME:2", at(kFica[Name]), [this] { return fica_.name; });
    ficaDetail_->text("?PRE:EMPLOYEEID:2", at(kFica[Id]), [this] { return format(fica_.employee, "@n_5"); }, Align::Right);
    const Decimal* ficaFigures[] = {&fica_.YTDFEDGROSS, &fica_.QTDFEDGROSS, &fica_.QTDNONSS, &fica_.QTDNONMC,
                                    &fica_.QTDSSWAGE, &fica_.QTDSSDED, &fica_.UNDERACCRUAL, &fica_.QTDMEDICAREWAGE,
                                    &fica_.QTDMEDICAREDED};
    const char* ficaPictures[] = {"@n-14.2", "@n-14.2", "@n-11.2", "@n-11.2", "@n-14.2",
                                  "@n-14.2", "@n-10.2b", "@n-14.2", "@n-14.2"};
    for (int i = 0; i < 9; ++i) {
        auto& c = amountAt(*ficaDetail_, kFica[i + 2], *ficaFigures[i], ficaPictures[i]);
        if (i == 6) {
            c.name = "?UNDERACCRUAL";
            variance_.push_back(&c);
        }
    }
    ficaDetail_->text("?ERR:2", at(kFica[11]), [this] { return fica_.ERR; });

    ficaTotals_ = &r_.addBand("?FICATOTALS", BandKind::Detail, 2 * kLine + 60);
    ficaTotals_->line(1750, 20, kWidth, 20);
    ficaTotals_->text("", Rect{0, 50, 1700, kLine}, std::string("Totals:"), Align::Right);
    const Decimal* ficaTotals[] = {&ficaSummary_.totals.TOTYTDFEDGROSS,     &ficaSummary_.totals.TOTQTDFEDGROSS,
                                   &ficaSummary_.totals.TOTQTDNONSS,        &ficaSummary_.totals.TOTQTDNONMC,
                                   &ficaSummary_.totals.TOTQTDSSWAGE,       &ficaSummary_.totals.TOTQTDSSDED,
                                   &ficaSummary_.totals.TOTUNDERACCRUAL,    &ficaSummary_.totals.TOTQTDMEDICAREWAGE,
                                   &ficaSummary_.totals.TOTQTDMEDICAREDED};
    for (int i = 0; i < 9; ++i) {
        auto& c = amountAt(*ficaTotals_, kFica[i + 2], *ficaTotals[i], i == 6 ? "@n-15.2" : "@n-14.2", 50);
        if (i == 6) {
            c.name = "?TOTUNDERACCRUAL";
            variance_.push_back(&c);
        }
    }
    variance_.push_back(&ficaTotals_->text("?VARIANCE4", Rect{kFica[8].x, 50 + kLine, kFica[8].width, kLine},
                                           std::string("(Under-Withheld)"), Align::Right));

    ficaSummaryBand_ = &r_.addBand("?FICAUNEMPLOYMENT", BandKind::Detail, 9 * kLine);
    auto& b = *ficaSummaryBand_;
    const int cols[] = {1700, 2700, 3700, 4700, 5700, 6700};
    const char* heads[] = {"Wages", "Employee Rate", "Employee Amount", "Employer Rate", "Employer Amount", "941 Amount"};
    for (int i = 0; i < 6; ++i)
        b.text("", Rect{cols[i], 100, 950, kLine}, std::string(heads[i]), Align::Right);
    auto row = [&](int y, const char* label, const Decimal* wages, const std::string* rate, const Decimal* employee,
                   const std::string* employerRate, const Decimal* employer, const Decimal* total) {
        b.text("", Rect{0, y, 1650, kLine}, std::string(label), Align::Right);
        const Decimal* amounts[] = {wages, nullptr, employee, nullptr, employer, total};
        const std::string* texts[] = {nullptr, rate, nullptr, employerRate, nullptr, nullptr};
        for (int i = 0; i < 6; ++i) {
            if (amounts[i])
                b.text("", Rect{cols[i], y, 950, kLine}, *amounts[i], "@n-14.2", Align::Right);
            else if (texts[i])
                b.text("", Rect{cols[i], y, 950, kLine}, [t = texts[i]] { return *t; }, Align::Right);
        }
    };
    auto& f = ficaSummary_;
    row(100 + kLine, "Social Security:", &f.totals.TOTQTDSSWAGE, &f.SSRATE2, &f.SSEMPAMT, &f.SSRATE, &f.SSEMPRAMT, &f.SS941);
    row(100 + 2 * kLine, "Medicare:", &f.totals.TOTQTDMEDICAREWAGE, &f.MCRATE, &f.MCEMPAMT, &f.MCRATE, &f.MCEMPAMT, &f.MC941);
    row(100 + 3 * kLine, "Additional Medicare:", &f.TOTQTDADDMCWAGE, &f.ADDMCRATE, &f.ADDMCEMPAMT, nullptr, nullptr,
        &f.ADDMCEMPAMT);
    row(100 + 4 * kLine, "Total Medicare:", nullptr, nullptr, &f.TOTALMEDICARETARGET, nullptr, nullptr, nullptr);
    notePrompt_ = &b.text("?NOTEPROMPT", Rect{0, 100 + 5 * kLine + 40, 500, kLine}, std::string("NOTE: "));
    b.multiLine("?LOC:NOTETEXT", Rect{500, 100 + 5 * kLine + 40, kWidth - 500, 3 * kLine}, [this] { return ficaSummary_.note; });
}

void FederalReport::periodTexts(QuarterEndRun& run, const PRLIMITS& d, const fq::PeriodBounds& p)
{
    const int q = d.QUARTER;
    const int calendar = q >= 1 && q <= 4 ? q : (q == 6 ? p.quarterFromRange : 0);
    int year = p.periodYear;
    if (calendar != 0) {
        quarterLabel_ = kQuarterNames[calendar - 1];
        counts_.monthNames = quarterMonthNames(calendar);
        if (q == 6)
            run.setPeriodLine("Months: " + counts_.monthNames[0] + " to " + counts_.monthNames[2]);
        year = d.W2YEAR;
    } else if (q == 5) {
        const std::string month = monthName(p.periodStart);
        counts_.monthNames = {month, "", ""};
        quarterLabel_ = month;
        run.setPeriodLine("Month: " + month);
        quarterPrompt_ = "Month";
    } else {
        counts_.monthNames = {monthName(fq::periodStartDate(s_, p.month1)), monthName(fq::periodStartDate(s_, p.month2)),
                              monthName(fq::periodStartDate(s_, p.month3))};
        const std::string line = "Months: " + counts_.monthNames[0] + " to " + monthName(fq::periodStartDate(s_, d.FPTO));
        run.setPeriodLine(line);
        quarterLabel_ = line.substr(8);
        quarterPrompt_ = "Period";
    }
    quarterLabel_ = clip(quarterLabel_) + " - " + std::to_string(year);
}

void FederalReport::pass(QuarterEndRun& run)
{
    const PRLIMITS d = fq::loadedDefinition(run.definition);
    quarterEndSession(s_).futaOverLimit.clear();
    if (d.MATERIAL != 0)
        run.addLimitLine(LimitPlace::AfterYearToDate, "Social Security and Medicare Wages are Calculated from Withheld Amounts");
    if (d.INCLUDEOTHER != 0)
        run.addLimitLine(LimitPlace::AfterYearToDate, "Social Security Under-Withholdings are Displayed");
    const fq::EmployeeTest selected = [&run](const PREMP& e) { return run.employeeSelected(e); };
    const auto cancelled = [&run] { return run.cancelled(); };

    const fq::FederalSection f = fq::federalSection(s_, d, selected, cancelled);
    if (run.cancelled())
        return;
    quarterEndSession(s_).futaOverLimit = f.overLimit;
    if (f.allocationFailures > 0)
        message(s_, "FUTA wages could not be given to " + std::to_string(f.allocationFailures) +
                        " check(s); they keep none until the report runs again: " + clip(f.allocationFailure),
                "FUTA Wages", Icon::Exclamation);
    const fq::FicaSection fica = fq::ficaSection(s_, d, f.periods, selected, cancelled);
    // A run without an employee line in either section prints nothing: the frame tells the clerk.
    if (run.cancelled() || (f.lines.empty() && fica.lines.empty()))
        return;
    periodTexts(run, d, f.periods);
    federal(run, f);
    this->fica(run, d, fica);
}

void FederalReport::federal(QuarterEndRun& run, const fq::FederalSection& f)
{
    title_ = "Federal End-Of-Quarter Report - " + quarterLabel_;
    wageLimit_ = f.WAGELIMITSTRING;
    run.exportLine({clip(run.companyName)});
    run.exportLine({clip(title_)});
    run.exportLine({});
    run.exportLine(cells("Employee\t\tFederal Gross Wages\t\tHours\tReported Tips\t\tNon-Tax\tFederal\tFUTA Wages\t\tNon-Tax"));
    run.exportLine(cells("Name\tID\tYear\tQuarter\tQuarter\tYear\tQuarter\tDeductions\tTax\tYear\tQuarter\tIncome"));
    run.exportLine(cells("\t\t\t\t\t\t\t\t\t" + clip(f.WAGELIMITSTRING)));

    run.expect(static_cast<long long>(f.lines.size()));
    for (const fq::FederalLine& l : f.lines) {
        fed_ = l;
        run.printShaded(*detail_);
        run.exportLine({clip(l.name), std::to_string(l.employee), amount(l.YTDFEDGROSS), amount(l.QTDFEDGROSS),
                        amount(l.QTDHOURS), amount(l.YTDTIPS), amount(l.QTDTIPS), amount(l.QTDNONTAX), amount(l.QTDFEDTAX),
                        amount(l.EMPFUTAABLE), amount(l.QTDFUTA), amount(l.QTDNONTAXINCOME)});
        run.record();
    }
    fedTotals_ = f.totals;
    const auto& t = fedTotals_;
    run.printShaded(*totals_);
    run.exportLine({"", "Totals:", amount(t.TOTYTDFEDGROSS), amount(t.TOTQTDFEDGROSS), amount(t.TOTQTDHOURS),
                    amount(t.TOTALYTDTIPS), amount(t.TOTALTIPS), amount(t.TOTQTDNONTAX), amount(t.TOTQTDFEDTAX),
                    amount(t.TOTYTDFUTA), amount(t.TOTQTDFUTA), amount(t.TOTQTDNONTAXINCOME)});
    run.exportLine({});

    run.print(*unemployment_);
    run.exportLine(cells("\t\t\tFederal Unemployment (FUTA) Summary"));
    run.exportLine(cells("\t\t\t          Quarter to Date\t\t           Year to Date"));
    run.exportLine(cells("\t\tRate\tFUTA Wages\tAmount Owed\tFUTA Wages\tAmount Owed"));
    for (const fq::FutaSummaryLine& line : f.futaLines) {
        futa_ = line;
        run.print(*unempDetail_);
        run.exportLine({"", "", trim(format(line.rate, "@n-8.2~%~")), amount(line.quarterWages), amount(line.quarterAmount),
                        amount(line.yearWages), amount(line.yearAmount)});
    }
    if (f.futaTotalsLine) {
        futaTotals_ = f.futaTotals;
        run.print(*unempTotal_);
        run.exportLine({"", "", "", amount(futaTotals_.quarterWages), amount(futaTotals_.quarterAmount),
                        amount(futaTotals_.yearWages), amount(futaTotals_.yearAmount)});
    }

    auto names = counts_.monthNames;
    counts_ = f.counts;
    counts_.monthNames = names;
    run.print(*countBand_);
    run.exportLine({});
    run.exportEmployeeCounts(counts_);
}

void FederalReport::fica(QuarterEndRun& run, const PRLIMITS& d, const fq::FicaSection& f)
{
    run.frame.newPage();
    run.exportLine({});
    run.exportLine({});
    title_ = "FICA End-Of-Quarter Report - " + quarterLabel_;
    for (auto* c : fedGroup_)
        c->hidden = true;
    for (auto* c : ficaGroup_)
        c->hidden = false;
    if (d.INCLUDEOTHER == 0) {
        for (auto* c : variance_)
            c->hidden = true;
        for (auto* c : wide_)
            c->rect.width = kNarrowWidth;
    }
    ficaSummary_ = f;
    wageLimit1_ = f.WAGELIMITSTRING1;
    wageLimit2_ = f.WAGELIMITSTRING2;
    run.exportLine({clip(run.companyName)});
    run.exportLine({clip(title_)});
    run.exportLine({});
    run.exportLine(cells("Employee\t\tGross Wages\t\tNon-Tax Deductions\t\tSocial Security\t\tMedicare"));
    run.exportLine(cells("Name\tID\tYear\tQuarter\tSocial Security\tMedicare\tWage\tDeduction\tWage\tDeduction"));
    run.exportLine(cells("\t\t\t\t\t\t" + clip(f.WAGELIMITSTRING1) + "\t\t" + clip(f.WAGELIMITSTRING2)));

    run.expect(static_cast<long long>(f.lines.size()));
    for (const fq::FicaLine& l : f.lines) {
        fica_ = l;
        run.printShaded(*ficaDetail_);
        run.exportLine({clip(l.name), std::to_string(l.employee), amount(l.YTDFEDGROSS), amount(l.QTDFEDGROSS),
                        amount(l.QTDNONSS), amount(l.QTDNONMC), amount(l.QTDSSWAGE), amount(l.QTDSSDED),
                        amount(l.QTDMEDICAREWAGE), amount(l.QTDMEDICAREDED)});
        run.record();
    }
    const auto& t = f.totals;
    run.printShaded(*ficaTotals_);
    run.exportLine({"", "Totals:", amount(t.TOTYTDFEDGROSS), amount(t.TOTQTDFEDGROSS), amount(t.TOTQTDNONSS),
                    amount(t.TOTQTDNONMC), amount(t.TOTQTDSSWAGE), amount(t.TOTQTDSSDED), amount(t.TOTQTDMEDICAREWAGE),
                    amount(t.TOTQTDMEDICAREDED)});
    run.exportLine({});

    notePrompt_->hidden = f.note.empty();
    run.print(*ficaSummaryBand_);
    run.exportLine(cells("\t\t\t\tWages\tEmployee Rate\tEmployee Amount\tEmployer Rate\tEmployer Amount\t941 Amount"));
    run.exportLine({"", "", "Social Security:", "", amount(t.TOTQTDSSWAGE), clip(f.SSRATE2), amount(f.SSEMPAMT),
                    clip(f.SSRATE), amount(f.SSEMPRAMT), amount(f.SS941)});
    run.exportLine({});
    run.exportLine({"", "", "Medicare:", "", amount(t.TOTQTDMEDICAREWAGE), clip(f.MCRATE), amount(f.MCEMPAMT),
                    clip(f.MCRATE), amount(f.MCEMPAMT), amount(f.MC941)});
    run.exportLine({"", "", "Additional Medicare:", "", amount(f.TOTQTDADDMCWAGE), clip(f.ADDMCRATE),
                    amount(f.ADDMCEMPAMT), "", "", amount(f.ADDMCEMPAMT)});
    run.exportLine({"", "", "", "", "", "Total Medicare:", amount(f.TOTALMEDICARETARGET)});
    if (!f.note.empty()) {
        run.exportLine({});
        bool first = true;
        for (const std::string& piece : notePieces(f.note)) {
            run.exportLine({first ? "NOTE:" : "", piece});
            first = false;
        }
    }
}

} // namespace federalreport

void PrintFedEndOfQuarter(Session& s)
{
    if (!quarterWagesShown(s))
        return;
    federalreport::FederalReport(s).run();
}

} // namespace tespr
