// The deduction report of one deduction definition: per selected employee the employee's deduction, the
// employer's match, gross and qualifying wages and hours worked over a year, a quarter or a range of dates,
// for one deduction or several combined, with a totals line, printed on the report frame with the
// definition's parameter lines and copied tab-separated into RXQUEUE for the export.
#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/ReadabilityBars.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/earnings/DeductionReports.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

// In a namespace of its own: the folder builds as one unit.
namespace deductionreport {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

constexpr int kLine = 167;

// The report's columns from left to right, with their two caption rows: name, SSN, three dates, qualifying
// and gross wages, the employee's deduction, the employer's match, hours and the note.
struct Column {
    int x, width;
    const char* top;
    const char* bottom;
    Align align = Align::Left;
};
enum { Name, Ssn, Birth, Hire, Termination, Qualifying, Gross, Deducted, Matched, Hours, Note };
constexpr Column kColumns[] = {
    {0, 1420, "", "Employee Name"},           {1450, 600, "", "SSN"},
    {2070, 480, "", "Birth Date"},            {2570, 480, "", "Hire Date"},
    {3070, 480, "Termination", "Date"},       {3570, 690, "Qualifying", "Wages", Align::Right},
    {4290, 690, "Gross", "Wages", Align::Right}, {5010, 690, "Employee", "Deduction", Align::Right},
    {5730, 690, "Employer", "Match", Align::Right}, {6450, 500, "Hours", "Worked", Align::Right},
    {7020, 980, "", "Notes"},
};
Rect at(int column, int y) { return Rect{kColumns[column].x, y, kColumns[column].width, kLine}; }

std::string exportAmount(const Decimal& v) { return trim(format(v, "@n-19.2")); }
std::string exportDate(Date d) { return trim(format(d, "@d1b")); }
std::string ssnShown(const std::string& digits)
{
    return format(static_cast<long long>(wholeNumber(digits).value_or(0)), "@p###-##-####p");
}

// The employee as the report names him: by his preferred name when he has one, else by his first name
// with his middle initial and suffix.
std::string reportName(const PREMP& e)
{
    std::string name = clip(e.LastName.view()) + ", ";
    if (!clip(e.PreferredName.view()).empty())
        return cutTo(name + clip(e.PreferredName.view()), 50);
    name += clip(e.FirstName.view());
    if (const std::string middle = trim(e.Middle.view()); !middle.empty())
        name += " " + std::string(utf8Left(middle, 1)) + ".";
    if (!clip(e.Suffix.view()).empty())
        name += ", " + clip(e.Suffix.view());
    return cutTo(name, 50);
}

const Str<40>* userField(const PREMP& e, int number)
{
    const Str<40>* fields[] = {&e.UD1, &e.UD2, &e.UD3, &e.UD4, &e.UD5, &e.UD6, &e.UD7, &e.UD8,
                               &e.UD9, &e.UD10, &e.UD11, &e.UD12, &e.UD13, &e.UD14, &e.UD15};
    return number >= 1 && number <= 15 ? fields[number - 1] : nullptr;
}

// The per-year figures of a mode of the year (0) or of a quarter (1 to 4).
Decimal priorGross(const PRPRIOR& p, int mode)
{
    const Decimal v[] = {p.YTDFedGrossUser, p.Q1FedGrossUser, p.Q2FedGrossUser, p.Q3FedGrossUser, p.Q4FedGrossUser};
    return v[mode];
}
Decimal priorHours(const PRPRIOR& p, int mode)
{
    const Decimal v[] = {Decimal(p.YTDRegHoursUser) + p.YTDOvertimeHoursUser + p.YTDPremiumHoursUser,
                         Decimal(p.Q1RegHoursUser) + p.Q1OvertimeHoursUser + p.Q1PremiumHoursUser,
                         Decimal(p.Q2RegHoursUser) + p.Q2OvertimeHoursUser + p.Q2PremiumHoursUser,
                         Decimal(p.Q3RegHoursUser) + p.Q3OvertimeHoursUser + p.Q3PremiumHoursUser,
                         Decimal(p.Q4RegHoursUser) + p.Q4OvertimeHoursUser + p.Q4PremiumHoursUser};
    return v[mode];
}
Decimal priorDeducted(const PRPRIORD& p, int mode)
{
    const Decimal v[] = {p.YEARUSER, p.QUARTER1USER, p.QUARTER2USER, p.QUARTER3USER, p.QUARTER4USER};
    return v[mode];
}
Decimal priorMatch(const PRPRIORD& p, int mode)
{
    const Decimal v[] = {p.MATCHYEARUSER, p.MATCHQUARTER1USER, p.MATCHQUARTER2USER, p.MATCHQUARTER3USER,
                         p.MATCHQUARTER4USER};
    return v[mode];
}

class DeductionReport {
public:
    explicit DeductionReport(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 8000, 10500})
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void prepare();
    void titles();
    void parameterLines();
    void fiscalPeriods();
    void employee(const PREMP& e);
    void rangeFigures(PlanRow& row, UShort deduction, std::set<Long>& hoursTaken);
    void yearFigures(PlanRow& row, UShort deduction, const PRPRIORD& prior);
    void print(ReportFrame& f);
    void readability(report::Band& band);
    void exportHeadings(ReportFrame& f);
    void buildBands();
    bool dateRange() const { return d_.QUARTER == PeriodEndRange || d_.QUARTER == CheckDateRange; }
    int mode() const { return d_.QUARTER >= 1 && d_.QUARTER <= 4 ? d_.QUARTER : 0; }
    bool qualifying() const { return d_.INCLUDEEARNINGSSUMMARY == 1; }
    template <class F>
    void eachLimit(std::string_view kind, F f)
    {
        for (auto& row : walk(s_, LL::KEYLIMIT)
                             .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                             .where(&LIMLIST::LimitID, Condition::Eq, d_.LimitID)
                             .where(&LIMLIST::ListName, Condition::Eq, std::string(kind)))
            f(static_cast<const LIMLIST&>(row));
    }

    Session& s_;
    report::Report r_;
    PRLIMITS d_{};
    std::string companyName_, title_, dateRangeText_, included_;
    Date runDate_;
    Time runTime_;
    std::vector<UShort> deductions_;
    std::set<UShort> periods_;
    std::optional<PRPRIOR> prior_;          // the employee's per-year figures, read once per employee
    std::vector<PlanRow> rows_;
    PlanRow row_{};                         // the row the detail band prints
    Decimal TOTALGROSSWAGES, TOTALQUALIFYINGWAGES, TOTALDEDUCTION, TOTALMATCH, TOTALHOURS;
    int bar_ = 0;
};

void DeductionReport::run()
{
    const std::uint32_t wanted = std::uint32_t(wholeNumber(clip(s_.REPORTFILTER)).value_or(0));
    runDate_ = s_.clock().today();
    runTime_ = s_.clock().clock();
    buildBands();
    auto& PRLIM = s_.buffer<PRLIMITS>();
    report::runReport(
        s_, r_,
        {.title = "Payroll Deduction Report", .askPreview = false, .preview = definitionPrinting(s_).PRINTPREVIEW != 0,
         .previewTitle = "Generating Deduction Report"},
        report::primaryFile<PRLIMITS>(s_, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        [this](ReportFrame& f) {
            d_ = s_.buffer<PRLIMITS>();
            prepare();
            eachSelectedEmployee(s_, d_, false, [this](const PREMP& e) { employee(e); });
            if (f.cancelled())
                return;
            print(f);
        });
}

void DeductionReport::prepare()
{
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    companyName_ = next(sys) == err::None ? cutTo(clip(sys.COMPANYNAME.view()), 40) : std::string();
    eachLimit(kDeductionList, [this](const LIMLIST& row) { deductions_.push_back(static_cast<UShort>(row.NumericValue)); });
    titles();
    parameterLines();
    if (!dateRange() && qualifying())
        fiscalPeriods();
    if (!qualifying())
        for (const char* name : {"?QUALIFYINGPROMPT", "?QUALIFYINGPROMPT:2", "?PQ:QUALIFYINGWAGES", "?LOC:TOTALQUALIFYINGWAGES"})
            for (report::Band* band : r_.bands())
                if (auto* c = band->control(name))
                    c->hidden = true;
    if (clip(d_.ORIENTATION.view()) == "L")
        report::turnToLandscape(r_);
}

void DeductionReport::titles()
{
    auto description = [this](long number) {
        Alias<PRDED> d(s_);
        d.DEDNUMBER = static_cast<UShort>(number);
        return get(d, PRD::KEYDEDNUMBER) == err::None ? clip(d.DESCRIPTION.view()) : std::string();
    };
    if (d_.INCLUDEOTHER == CombinedDeductions) {
        title_ = "Deduction Report - Combined Deductions";
        included_ = "Included Deductions:";
        for (std::size_t i = 0; i < deductions_.size(); ++i)
            included_ = cutTo(clip(included_) + (i == 0 ? " " : ", ") + description(deductions_[i]), 300);
    } else {
        title_ = cutTo("Deduction Report - " + description(long(d_.REFTO.value().toInt())), 50);
    }
    auto day = [](Date d) { return clip(format(d, "@d02")); };
    const std::string year = std::to_string(d_.W2YEAR);
    switch (d_.QUARTER) {
    case 1: case 2: case 3: case 4:
        dateRangeText_ = "Report for Quarter " + std::to_string(d_.QUARTER) + " " + year;
        break;
    case PeriodEndRange:
        dateRangeText_ = d_.DATEFROM == d_.DATETO ? "Pay Period Ending " + day(d_.DATETO)
                                                  : "Pay Period Ending Dates from " + day(d_.DATEFROM) + " to " + day(d_.DATETO);
        break;
    case CheckDateRange:
        dateRangeText_ = d_.DATEFROM == d_.DATETO ? "Check Date: " + day(d_.DATETO)
                                                  : "Check Dates from " + day(d_.DATEFROM) + " to " + day(d_.DATETO);
        break;
    default: dateRangeText_ = "Report for Entire Year " + year; break;
    }
}

void DeductionReport::parameterLines()
{
    std::vector<std::string> lines{"Payroll > Reports > Deduction Report", "Report Title: " + clip(d_.ReportTitle.view())};
    if (d_.PRINTINACTIVE == 1)
        lines.emplace_back("Includes Inactive Employees");
    if (executivesExcluded(s_))
        lines.emplace_back(kExecutivesExcluded);
    if (d_.SELECTEDEMPLOYEES == 1) {
        lines.push_back("Employees: " + clip(d_.NameFrom.view()) + " to " + clip(d_.NameTo.view()));
    } else if (d_.SELECTEDEMPLOYEES == 2) {
        std::string line = "Employees:";
        eachLimit("EmployeeID", [&](const LIMLIST& m) {
            Alias<PREMP> e(s_);
            e.EmployeeID = static_cast<UShort>(m.NumericValue);
            if (get(e, PRE::KEYEMPLOYEEID) != err::None)
                clear(e);
            line += " (" + std::to_string(m.NumericValue) + ") " + clip(e.FirstName.view()) + " " + clip(e.LastName.view());
            if (!clip(e.Suffix.view()).empty())
                line += ". " + clip(e.Suffix.view());
        });
        // A list that fills the line ends after a whole word with "...".
        if (utf8Length(line) >= 100) {
            line = std::string(utf8Left(line, 100));
            const std::size_t blank = line.find(' ', utf8Left(line, 89).size());
            if (blank != std::string::npos)
                line = line.substr(0, blank) + "...";
        }
        lines.push_back(line);
    }
    for (std::string& line : userDefinedLimitLines(s_, d_.LimitID))
        lines.push_back(std::move(line));
    auto& limit = report::reportState(s_).LIMIT;
    for (std::size_t i = 0; i < limit.size(); ++i)
        limit[i] = i < lines.size() ? cutTo(lines[i], 100) : std::string();
}

void DeductionReport::fiscalPeriods()
{
    Alias<GLFISCAL> f(s_);
    setStored(On<GLFISCAL>(f));
    while (next(f) == err::None) {
        if (f.StartDate == f.EndDate || f.StartDate.year() != d_.W2YEAR)
            continue;
        if (mode() != 0 && f.Quarter != mode())
            continue;
        periods_.insert(f.FiscalPeriod);
    }
}

void DeductionReport::employee(const PREMP& e)
{
    const int year = dateRange() ? d_.DATETO.year() : d_.W2YEAR;
    prior_.reset();
    std::optional<std::size_t> at;
    bool hasDeduction = false;
    // A check's hours count once for the employee, however many of his reported deduction rows it carries.
    std::set<Long> hoursTaken;
    for (UShort deduction : deductions_) {
        Alias<PRPRIORD> prior(s_);
        prior.EmployeeID = e.EmployeeID;
        prior.DedNumber = Decimal(static_cast<long long>(deduction));
        prior.EARNINGSYEAR = static_cast<UShort>(year);
        if (get(prior, PRPD::KEYEMPLOYEEDEDYEAR) == err::None) {
            hasDeduction = true;
        } else {
            clear(prior);
            if (d_.LOCALTAX != 1)
                continue;
        }
        if (!at) {
            at = rows_.size();
            rows_.emplace_back();
            rows_.back().PQEMPLOYEEID = e.EmployeeID;
        }
        PlanRow& row = rows_[*at];
        row.PQEMPLOYEENAME = reportName(e);
        row.PQSSN = ssnDigits(e.SSN);
        row.PQBIRTHDATE = e.BirthDate;
        row.PQHIREDATE = e.HireDate;
        row.PQTERMINATIONDATE = e.TerminationDate;
        if (const Str<40>* note = userField(e, d_.PRIORYEAR))
            row.PQNOTE = clip(utf8Left(note->view(), 20));
        if (dateRange())
            rangeFigures(row, deduction, hoursTaken);
        else
            yearFigures(row, deduction, prior);
    }
    if (!at || (d_.LOCALTAX != 1 && !hasDeduction))
        return;
    const PlanRow& row = rows_[*at];
    TOTALGROSSWAGES += row.PQGROSSWAGES;
    TOTALQUALIFYINGWAGES += row.PQQUALIFYINGWAGES;
    TOTALDEDUCTION += row.PQEMPLOYEECONTRIBUTION;
    TOTALMATCH += row.PQEMPLOYERMATCH;
    TOTALHOURS += row.PQHOURS;
}

// Gross wages over every check of the range; the deduction's amounts, its hours and its qualifying wages
// over the checks that carry it. A voided check's reversal is dated as the check and takes back what it gave.
void DeductionReport::rangeFigures(PlanRow& row, UShort deduction, std::set<Long>& hoursTaken)
{
    row.PQGROSSWAGES = Decimal();
    Decimal qualifyingSum;
    eachRow(s_, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
        if (!inDateRange(d_, t))
            return;
        // The check's gross holds its non-taxable pay, which is no gross wages.
        const Decimal gross = grossBeforeNonTaxable(t);
        row.PQGROSSWAGES += gross;
        bool carries = false;
        eachRow(s_, PRTRD::KEYTRANSDED, [&](const PRTDED& taken) {
            carries = true;
            row.PQEMPLOYEECONTRIBUTION += taken.AMOUNT;
            row.PQEMPLOYERMATCH += taken.MatchAmount;
        }, t.TransID, deduction);
        if (!carries)
            return;
        if (hoursTaken.insert(t.TransID).second)
            row.PQHOURS += Decimal(t.RegHours) + t.OvtHours + t.PremiumHours;
        if (qualifying())
            qualifyingSum += gross;
    }, row.PQEMPLOYEEID);
    row.PQQUALIFYINGWAGES = std::max(row.PQQUALIFYINGWAGES, qualifyingSum);
}

// The year's or the quarter's figures as the per-year records keep them; qualifying wages, when asked for,
// from the checks paid in the period's fiscal periods.
void DeductionReport::yearFigures(PlanRow& row, UShort deduction, const PRPRIORD& prior)
{
    if (qualifying()) {
        row.PQGROSSWAGES = Decimal();
        Decimal qualifyingSum;
        eachRow(s_, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
            if (!periods_.contains(t.FPPaid))
                return;
            const Decimal gross = grossBeforeNonTaxable(t);
            row.PQGROSSWAGES += gross;
            if (exists(s_, PRTRD::KEYTRANSDED, t.TransID, deduction))
                qualifyingSum += gross;
        }, row.PQEMPLOYEEID);
        row.PQQUALIFYINGWAGES = std::max(row.PQQUALIFYINGWAGES, qualifyingSum);
    }
    if (!prior_) {
        Alias<PRPRIOR> p(s_);
        p.EmployeeID = static_cast<UShort>(row.PQEMPLOYEEID);
        p.EarningsYear = d_.W2YEAR;
        if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
            clear(p);
        prior_ = static_cast<PRPRIOR&>(p);
    }
    row.PQGROSSWAGES = std::max(row.PQGROSSWAGES, priorGross(*prior_, mode()));
    row.PQEMPLOYEECONTRIBUTION += priorDeducted(prior, mode());
    row.PQEMPLOYERMATCH += priorMatch(prior, mode());
    row.PQHOURS = std::max(row.PQHOURS, priorHours(*prior_, mode()));
}

void DeductionReport::readability(report::Band& band)
{
    if (d_.COLORBARS == 1)
        report::readabilityBar(band, bar_, d_.BarColor);
}

void DeductionReport::exportHeadings(ReportFrame& f)
{
    f.exportLine({companyName_});
    f.exportLine({clip(title_)});
    f.exportLine({clip(dateRangeText_), "", clip(included_)});
    f.exportLine({});
    // The caption rows without the qualifying wages when they are not computed; the first ends at the hours.
    std::vector<std::string> first, second;
    for (int c = Name; c <= Note; ++c) {
        if (c == Qualifying && !qualifying())
            continue;
        if (c != Note)
            first.emplace_back(kColumns[c].top);
        second.emplace_back(kColumns[c].bottom);
    }
    f.exportLine(first);
    f.exportLine(second);
}

void DeductionReport::print(ReportFrame& f)
{
    exportHeadings(f);
    if (rows_.empty())
        return;
    auto& detail = r_["DETAIL"];
    for (const PlanRow& row : rows_) {
        if (f.cancelled())
            return;
        row_ = row;
        readability(detail);
        f.print(detail);
        std::vector<std::string> cells{clip(row.PQEMPLOYEENAME), ssnShown(row.PQSSN), exportDate(row.PQBIRTHDATE),
                                       exportDate(row.PQHIREDATE), exportDate(row.PQTERMINATIONDATE)};
        if (qualifying())
            cells.push_back(exportAmount(row.PQQUALIFYINGWAGES));
        cells.insert(cells.end(), {exportAmount(row.PQGROSSWAGES), exportAmount(row.PQEMPLOYEECONTRIBUTION),
                                   exportAmount(row.PQEMPLOYERMATCH), exportAmount(row.PQHOURS), clip(row.PQNOTE)});
        f.exportLine(cells);
    }
    auto& totals = r_["TOTALS"];
    readability(totals);
    f.print(totals);
    std::vector<std::string> cells(5);
    if (qualifying())
        cells.push_back(exportAmount(TOTALQUALIFYINGWAGES));
    cells.insert(cells.end(), {exportAmount(TOTALGROSSWAGES), exportAmount(TOTALDEDUCTION), exportAmount(TOTALMATCH),
                               exportAmount(TOTALHOURS)});
    f.exportLine(cells);
}

void DeductionReport::buildBands()
{
    const int first = 570 + 3 * kLine, second = first + kLine, rule = second + kLine + 30;
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, rule + 60);
    header.box(Rect{0, 0, 8000, rule + 50}, std::nullopt, false).name = "?HEADERSHADING";
    header.text("?COMPANYNAME", Rect{0, 20, 5500, 250}, [this] { return companyName_; }).font.size = 12;
    header.text("?REPORTTITLE", Rect{0, 270, 5500, 250}, [this] { return title_; }).font.size = 12;
    header.text("?REPORTRUNDATE", Rect{6500, 20, 1500, kLine}, runDate_, "@d1", Align::Right);
    header.text("?REPORTRUNTIME", Rect{6500, 20 + kLine, 1500, kLine}, runTime_, "@t3", Align::Right);
    header.line(0, 540, 8000, 540);
    header.text("?DATERANGEINDICATOR", Rect{0, 570, 5500, kLine}, [this] { return dateRangeText_; });
    header.text("?MULTIPLEDEDUCTIONINDICATOR", Rect{0, 570 + kLine, 8000, 2 * kLine}, [this] { return included_; }).fit = true;
    for (int c = Name; c <= Note; ++c) {
        const Column& k = kColumns[c];
        const std::string named = c == Qualifying ? "?QUALIFYINGPROMPT" : "Caption:" + std::to_string(c);
        if (*k.top)
            header.text(named, at(c, first), std::string(k.top), k.align);
        header.text(named + ":2", at(c, second), std::string(k.bottom), k.align);
    }
    header.line(0, rule, 8000, rule);

    auto& detail = r_.addBand("DETAIL", BandKind::Detail, kLine);
    detail.text("?PQ:EMPLOYEENAME", at(Name, 0), row_.PQEMPLOYEENAME, "@s50");
    detail.text("?PQ:SSN", at(Ssn, 0), [this] { return ssnShown(row_.PQSSN); });
    detail.text("?PQ:BIRTHDATE", at(Birth, 0), row_.PQBIRTHDATE, "@d1b");
    detail.text("?PQ:HIREDATE", at(Hire, 0), row_.PQHIREDATE, "@d1b");
    detail.text("?PQ:TERMINATIONDATE", at(Termination, 0), row_.PQTERMINATIONDATE, "@d1b");
    detail.text("?PQ:QUALIFYINGWAGES", at(Qualifying, 0), row_.PQQUALIFYINGWAGES, "@n14.2b", Align::Right);
    detail.text("?PQ:GROSSWAGES", at(Gross, 0), row_.PQGROSSWAGES, "@n14.2b", Align::Right);
    detail.text("?PQ:EMPLOYEECONTRIBUTION", at(Deducted, 0), row_.PQEMPLOYEECONTRIBUTION, "@n14.2b", Align::Right);
    detail.text("?PQ:EMPLOYERMATCH", at(Matched, 0), row_.PQEMPLOYERMATCH, "@n14.2b", Align::Right);
    detail.text("?PQ:HOURS", at(Hours, 0), row_.PQHOURS, "@n11.2b", Align::Right);
    detail.text("?PQ:NOTE", at(Note, 0), row_.PQNOTE, "@s20");

    auto& totals = r_.addBand("TOTALS", BandKind::Detail, 60 + kLine + 20);
    totals.line(kColumns[Qualifying].x, 30, kColumns[Hours].x + kColumns[Hours].width, 30);
    totals.text("?LOC:TOTALQUALIFYINGWAGES", at(Qualifying, 60), TOTALQUALIFYINGWAGES, "@n14.2", Align::Right);
    totals.text("?LOC:TOTALGROSSWAGES", at(Gross, 60), TOTALGROSSWAGES, "@n14.2", Align::Right);
    totals.text("?LOC:TOTALDEDUCTION", at(Deducted, 60), TOTALDEDUCTION, "@n14.2", Align::Right);
    totals.text("?LOC:TOTALMATCH", at(Matched, 60), TOTALMATCH, "@n14.2", Align::Right);
    totals.text("?LOC:TOTALHOURS", at(Hours, 60), TOTALHOURS, "@n11.2", Align::Right);

    // The page number, the parameter lines in three columns of four, the site's footer message.
    auto& footer = r_.addBand("FOOTER", BandKind::PageFooter, 6 * kLine + 40);
    footer.line(0, 20, 8000, 20);
    footer.text("?PAGEPROMPT", Rect{6900, 40, 450, kLine}, std::string("Page:"), Align::Right);
    footer.pageNumberText("?REPORTPAGENO", Rect{7400, 40, 600, kLine}, [](int page) { return format(page, "@n4"); });
    for (int i = 0; i < 12; ++i)
        footer.text("?LIMIT" + std::to_string(i + 1), Rect{(i / 4) * 2680, 40 + kLine + (i % 4) * kLine, 2640, kLine},
                    [this, i] { return report::reportState(s_).LIMIT[std::size_t(i)]; })
            .fit = true;
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 40 + 5 * kLine, 8000, kLine}, std::string(), Align::Center);
}

} // namespace deductionreport

void PrintDeductionReport(Session& s)
{
    if (maySeeDeductionFigures(s))
        deductionreport::DeductionReport(s).run();
}

} // namespace tespr
