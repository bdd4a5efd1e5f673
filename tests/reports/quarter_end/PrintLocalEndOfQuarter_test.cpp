// The local quarter-end report on the quarter company (tests/support/QuarterCompany.h: the Oregon salaried
// employee paid in the locality PDX): its figures against sums made here in SQL over the posted check lines,
// for a quarter (from the year figures) and for a fiscal-period range (from the checks); the void and its
// reversal adding nothing; the definition's rules on the year figures; the locality selection; and the
// report itself: its export lines against the report's columns, executives, the printed page and its PDF.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "core/pdfreport/PdfReport.h"
#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Strings.h"
#include "reports/quarter_end/LocalQuarterEndFigures.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/QuarterCompany.h"

namespace tespr {
namespace {


namespace quarter = testing::quarter;
using testing::posted::PostedClerk;

inline std::string day(int m, int d) { return std::to_string(Date::fromYmd(quarter::year, m, d).dayNumber()); }

struct LocalCompany : PostedClerk {
    TestCompany& c = company;

    LocalCompany() : PostedClerk(quarter::copyOfQuarterCompany())
    {
        c.clock().set(Date::fromYmd(quarter::year, 4, 10));
        userRights(s).EXECPR = 1;
    }

    // A local quarter-end definition as the form stores it: kind 'L', quarter 1 of the quarter's year, by name.
    PRLIMITS definition(const std::function<void(PRLIMITS&)>& change = {})
    {
        PRLIMITS d{};
        d.Report = "Quarter End";
        d.ReportTitle = "Portland quarter";
        d.USERID = quarter::clerkUser;
        d.STATEFEDERAL = "L";
        d.REPORTTYPE = "1";
        d.QUARTER = quarter::quarterOfYear;
        d.W2YEAR = quarter::year;
        d.PRINTORDER = "N";
        d.PRINTINACTIVE = 1;
        d.ORIENTATION = "P";
        if (change)
            change(d);
        return c.add(d);
    }

    // The local wages (or, with `tax`, the withholding) of an employee's check lines in a locality, over the
    // checks dated from `from` to `to` (day numbers), and, with `extra`, a further condition on the check t.
    Decimal lineSum(int employee, const char* locality, const std::string& from, const std::string& to, bool tax,
                    const std::string& extra = "1")
    {
        const std::string one = tax ? "LocWith" : "LocWages", two = tax ? "Loc2With" : "Loc2Wages";
        return sqlAmount(c.folder(),
                         "SELECT SUM(CASE WHEN d.Locality = '" + std::string(locality) + "' THEN d." + one +
                             " WHEN d.Locality2 = '" + locality + "' THEN d." + two + " ELSE 0 END) FROM PRDETAIL d "
                             "JOIN PRTRANS t ON t.TransID = d.TransID WHERE t.EmployeeID = " + std::to_string(employee) +
                             " AND t.CheckDate BETWEEN " + from + " AND " + to + " AND " + extra);
    }
};


const std::string quarterStart = day(1, 1), quarterEnd = day(3, 31);
constexpr int grace = quarter::salariedOregon, marcus = quarter::hourlyOregon;

struct LocalFiguresTest : ::testing::Test, LocalCompany {
    // The figures of the definition, every employee selected.
    std::vector<LocalStateFigures> figures(PRLIMITS d)
    {
        const LocalPeriod period = localPeriod(s, d);
        return gatherLocalFigures(s, d, period, [](const PREMP&, std::string_view) { return true; });
    }
    const LocalStateFigures& stateOf(const std::vector<LocalStateFigures>& all, const char* id)
    {
        for (auto& st : all)
            if (st.stateId == id)
                return st;
        throw std::runtime_error(std::string("no state ") + id);
    }
    const LocalFigures* entryOf(const LocalStateFigures& st, int employee, const char* locality = quarter::locality)
    {
        for (auto& e : st.EMQ)
            if (int(e.EMPLOYEEID) == employee && e.LOCALID == locality)
                return &e;
        return nullptr;
    }
    // The employee's year figures of the locality, as the clerk corrects them.
    void reported(int employee, const char* locality, const std::function<void(PRPRIORL&)>& change)
    {
        Alias<PRPRIORL> p(s);
        p.EmployeeID = static_cast<UShort>(employee);
        p.LocalityID = locality;
        p.EarningsYear = quarter::year;
        const bool have = get(p, PRPL::KEYEMPLOYEELOCALITYYEAR) == err::None;
        if (!have) {
            clear(p);
            p.EmployeeID = static_cast<UShort>(employee);
            p.LocalityID = locality;
            p.EarningsYear = quarter::year;
        }
        change(p);
        ASSERT_EQ(have ? put(p) : add(p), err::None);
    }
    void livesIn(int employee, const char* locality)
    {
        c.add(PREMPL{.EmployeeID = static_cast<UShort>(employee), .LocalityID = locality});
    }
};

// A quarter: the employee's year figures, which the posting moved by his check lines, so they equal the
// lines' sums over the quarter's checks; the month columns stay 0; states without a locality have none.
TEST_F(LocalFiguresTest, AQuartersFiguresAreItsCheckLinesSums)
{
    const auto all = figures(definition());
    ASSERT_EQ(all.size(), 3u);   // CA, NV, OR in state order
    EXPECT_EQ(all[0].stateId, "CA");
    EXPECT_FALSE(all[0].localitySelected);
    EXPECT_TRUE(all[0].EMQ.empty());
    const auto& oregon = stateOf(all, "OR");
    EXPECT_TRUE(oregon.localitySelected);
    EXPECT_EQ(oregon.title, "Local First Quarter Report for the State of Oregon");
    ASSERT_EQ(oregon.EMQ.size(), 1u);
    const LocalFigures& g = oregon.EMQ[0];
    EXPECT_EQ(int(g.EMPLOYEEID), grace);
    EXPECT_EQ(g.EMPLOYEENAME, "Lindqvist, Grace ");
    EXPECT_EQ(g.LOCALITY, "(PDX) Portland");
    const Decimal gross = lineSum(grace, "PDX", quarterStart, quarterEnd, false);
    const Decimal tax = lineSum(grace, "PDX", quarterStart, quarterEnd, true);
    EXPECT_GT(gross, Decimal());
    EXPECT_EQ(gross, Decimal(21000));
    EXPECT_EQ(g.QTDLOCALGROSS, gross);
    EXPECT_EQ(g.YTDLOCALGROSS, gross);
    EXPECT_EQ(g.QTDTAX, tax);
    EXPECT_EQ(g.YTDTAX, tax);
    EXPECT_TRUE(g.MTDLOCALGROSS.isZero() && g.MTDTAX.isZero());

    // Quarter 2 has no pay yet: the line is all zero; a state not on file has nothing at all.
    EXPECT_TRUE(stateOf(figures(definition([](PRLIMITS& d) { d.QUARTER = 2; })), "OR").EMQ.at(0).QTDLOCALGROSS.isZero());
    EXPECT_TRUE(figures(definition([](PRLIMITS& d) { d.StateID = "WA"; })).empty());
    // The current month gathers nothing.
    EXPECT_TRUE(stateOf(figures(definition([](PRLIMITS& d) { d.QUARTER = 5; })), "OR").EMQ.empty());
}

// A fiscal range: year (from the year's first period), range and month sums of the check lines by check date.
TEST_F(LocalFiguresTest, AFiscalRangesFiguresComeFromTheChecks)
{
    PRLIMITS d = definition([](PRLIMITS& d) {
        d.QUARTER = 6;
        d.FPFROM = 2;
        d.FPTO = 3;
    });
    const LocalPeriod period = localPeriod(s, d);
    EXPECT_EQ(period.limitLine, "Periods: FEB 2025 to MAR 2025");
    EXPECT_EQ(period.quarterLabel, "FEB 2025 - MAR 2025");
    const auto all = gatherLocalFigures(s, d, period, [](const PREMP&, std::string_view) { return true; });
    const LocalFigures* g = entryOf(stateOf(all, "OR"), grace);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->YTDLOCALGROSS, lineSum(grace, "PDX", quarterStart, quarterEnd, false));
    EXPECT_EQ(g->YTDTAX, lineSum(grace, "PDX", quarterStart, quarterEnd, true));
    EXPECT_EQ(g->QTDLOCALGROSS, lineSum(grace, "PDX", day(2, 1), quarterEnd, false));
    EXPECT_EQ(g->QTDTAX, lineSum(grace, "PDX", day(2, 1), quarterEnd, true));
    EXPECT_EQ(g->MTDLOCALGROSS, lineSum(grace, "PDX", day(2, 1), day(2, 28), false));
    EXPECT_EQ(g->MTDTAX, lineSum(grace, "PDX", day(2, 1), day(2, 28), true));
    EXPECT_LT(g->QTDLOCALGROSS, g->YTDLOCALGROSS);
    EXPECT_LT(g->MTDLOCALGROSS, g->QTDLOCALGROSS);

    // One period: its description alone.
    PRLIMITS one = definition([](PRLIMITS& d) {
        d.QUARTER = 6;
        d.FPFROM = d.FPTO = 1;
    });
    EXPECT_EQ(localPeriod(s, one).limitLine, "Period: JAN 2025");
}

// The quarter company's void is of the Oregon hourly employee, who lives outside the locality, so his
// lines carry none: here he lives in PDX, and his lines are given the locality's 1 % as the posting would
// have written them. Over a range holding the voided check and its reversal, his figures are those of his
// other checks: the pair adds nothing.
TEST_F(LocalFiguresTest, TheVoidAndItsReversalAddNothing)
{
    livesIn(marcus, "PDX");
    ASSERT_EQ(sqlRows(c.folder(), "SELECT COUNT(*) FROM PRTRANS WHERE Voided <> 0 AND EmployeeID = " +
                                      std::to_string(marcus))[0][0], "2");
    for (auto& l : walk(s, PRDET::KEYEMPLOYEEID).where(&PRDETAIL::EmployeeID, Condition::Eq, marcus)) {
        l.Locality = "PDX";
        l.LocWages = l.StateWages;
        l.LocWith = div(Decimal(l.StateWages), Decimal(100), 2);
        ASSERT_EQ(put(On<PRDETAIL>(s)), err::None);
    }
    PRLIMITS d = definition([](PRLIMITS& d) {
        d.QUARTER = 6;
        d.FPFROM = 1;
        d.FPTO = 3;
    });
    const auto all = figures(d);
    const LocalFigures* m = entryOf(stateOf(all, "OR"), marcus);
    ASSERT_NE(m, nullptr);
    const Decimal pair = lineSum(marcus, "PDX", quarterStart, quarterEnd, false, "t.Voided <> 0 AND t.GrossPay > 0");
    EXPECT_GT(pair, Decimal()) << "the voided check had wages";
    const Decimal others = lineSum(marcus, "PDX", quarterStart, quarterEnd, false, "t.Voided = 0");
    EXPECT_EQ(m->QTDLOCALGROSS, others);
    EXPECT_EQ(m->YTDLOCALGROSS, others);
    EXPECT_EQ(m->QTDTAX, lineSum(marcus, "PDX", quarterStart, quarterEnd, true, "t.Voided = 0"));
    EXPECT_EQ(m->MTDLOCALGROSS, lineSum(marcus, "PDX", quarterStart, day(1, 31), false, "t.Voided = 0"));
}

// The definition's rules on the year figures, for quarter 2: the year from the quarters, or the stored year
// when the option says it is current or the quarters do not add up to it; the tax-deferred deductions out
// of the quarter and of a year made from the quarters unless they are to be included.
TEST_F(LocalFiguresTest, TheYearFiguresRules)
{
    struct Case {
        const char* what;
        int year, labor, includeDeferred;
        int quarterGross, yearGross, quarterTax, yearTax;
        bool marked;
    } cases[] = {
        {"quarters make the year", 300, 0, 1, 200, 300, 20, 30, false},
        {"quarters do not add up to the year", 350, 0, 1, 200, 350, 20, 99, true},
        {"the year is current", 300, 1, 1, 200, 300, 20, 99, false},
        {"deferred deductions out", 300, 0, 0, 180, 270, 20, 30, false},
        {"deferred out of the stored year", 300, 1, 0, 180, 260, 20, 99, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reported(grace, "PDX", [&](PRPRIORL& p) {
            p.Q1LocalGrossUser = 100, p.Q2LocalGrossUser = 200, p.Q3LocalGrossUser = 0, p.Q4LocalGrossUser = 0;
            p.YTDLocalGrossUser = k.year;
            p.Q1LocalTaxUser = 10, p.Q2LocalTaxUser = 20, p.YTDLocalTaxUser = 99;
            p.Q1LocalNonTaxableDedUser = 10, p.Q2LocalNonTaxableDedUser = 20, p.YTDLocalNonTaxableDedUser = 40;
        });
        const auto all = figures(definition([&](PRLIMITS& d) {
            d.QUARTER = 2;
            d.LABOR = static_cast<Byte>(k.labor);
            d.INCLUDETAXDEFERRED = static_cast<Byte>(k.includeDeferred);
        }));
        const LocalFigures* g = entryOf(stateOf(all, "OR"), grace);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->QTDLOCALGROSS, Decimal(k.quarterGross));
        EXPECT_EQ(g->YTDLOCALGROSS, Decimal(k.yearGross));
        EXPECT_EQ(g->QTDTAX, Decimal(k.quarterTax));
        EXPECT_EQ(g->YTDTAX, Decimal(k.yearTax));
        EXPECT_EQ(localQuartersDisagree(s, grace, "PDX", quarter::year), k.marked);
    }
    // No year figures for the locality and year: the employee is not listed there.
    const auto before = figures(definition([](PRLIMITS& d) { d.W2YEAR = 2024; }));
    EXPECT_EQ(entryOf(stateOf(before, "OR"), grace), nullptr);
}

// The localities: a search of the list for each locality's id or name, in any case; a blank list takes them all.
TEST_F(LocalFiguresTest, LocalitiesAreFoundInTheListByIdOrName)
{
    c.add(PRLOCAL{.LocalID = "ALP", .StateID = "OR", .LocalName = "Alpha"});
    c.add(PRLOCAL{.LocalID = "PHL", .StateID = "OR", .LocalName = "Lake"});
    c.add(PRLOCAL{.LocalID = "XYZ", .StateID = "OR", .LocalName = "Other"});
    c.add(PRLOCAL{.LocalID = "NOP", .StateID = "CA", .LocalName = ""});
    for (const char* l : {"ALP", "PHL", "XYZ"}) {
        livesIn(grace, l);
        reported(grace, l, [](PRPRIORL& p) { p.Q1LocalGrossUser = 5, p.YTDLocalGrossUser = 5; });
    }
    auto localities = [&](const char* list) {
        std::string out;
        const auto all = figures(definition([&](PRLIMITS& d) { d.W2Filename = list; }));
        for (auto& st : all)
            for (auto& e : st.EMQ)
                out += e.LOCALID + " ";
        return out;
    };
    EXPECT_EQ(localities("phl, alpha"), "ALP PHL ");
    EXPECT_EQ(localities("Portland, xyz"), "PDX XYZ ");
    // Not a split: an id inside a longer word of the list is found too.
    EXPECT_EQ(localities("PDXA"), "PDX ");
    EXPECT_EQ(localities(""), "ALP PDX PHL XYZ ");
    // A locality of a blank name is not in every list.
    EXPECT_FALSE(stateOf(figures(definition([](PRLIMITS& d) { d.W2Filename = "Portland"; })), "CA").localitySelected);
}

using Rows = std::vector<std::vector<std::string>>;
std::string money(const Decimal& v) { return trim(format(v, "@n-19.2")); }

// The first text of the page that reads `text`, the blanks of its picture's width aside.
const report::TextItem* shown(const report::PageMetafile& page, std::string_view text)
{
    for (const auto* t : page.texts())
        if (trim(t->text) == text)
            return t;
    return nullptr;
}

struct LocalReportTest : LocalFiguresTest {
    LocalReportTest() { definitionPrinting(s).PRINTPREVIEW = 1; }

    // Runs the report of the definition previewed and exported from the previewer; the exported lines.
    Rows exported(const PRLIMITS& d, int answer = 1)
    {
        const auto file = c.folder() / "local.txt";
        std::filesystem::remove(file);
        s.REPORTFILTER = std::to_string(d.LimitID);
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        callProcedure(s, "PRINTLOCALENDOFQUARTER@F");
        EXPECT_EQ(s.GLOBALRESPONSE, answer);
        ui.done();
        return exportRows(file.string());
    }
    // Printed straight to the printer: the first page.
    report::PageMetafile printed(const PRLIMITS& d)
    {
        definitionPrinting(s).PRINTPREVIEW = 0;
        s.REPORTFILTER = std::to_string(d.LimitID);
        callProcedure(s, "PRINTLOCALENDOFQUARTER@F");
        ui.done();
        EXPECT_EQ(printer->jobs.size(), 1u);
        return printer->jobs.empty() ? report::PageMetafile{} : printer->jobs.back().pages.at(0);
    }
    void changeEmployee(int id, const std::function<void(PREMP&)>& change)
    {
        auto& e = s.buffer<PREMP>();
        e.EmployeeID = static_cast<UShort>(id);
        ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
        change(e);
        ASSERT_EQ(put(On<PREMP>(s)), err::None);
    }
};

// The export of the first quarter: Oregon alone has a locality; its heading lines, the locality, the
// employee's line of ten fields with his figures as SQL sums them over his check lines, the locality's and
// the state's totals, then the parameters.
TEST_F(LocalReportTest, TheExportLinesCarryTheFiguresInTheReportsColumns)
{
    const Rows rows = exported(definition());
    const Decimal gross = lineSum(grace, "PDX", quarterStart, quarterEnd, false);
    const Decimal tax = lineSum(grace, "PDX", quarterStart, quarterEnd, true);
    const std::string company = sqlRows(c.folder(), "SELECT TRIM(COMPANYNAME) FROM SYSTEMS")[0][0];
    const std::vector<std::string> amounts{money(gross), money(gross), "0.00", money(tax), money(tax), "0.00"};
    auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), amounts.begin(), amounts.end());
        return head;
    };
    const Rows expected{
        {company},
        {"Local First Quarter Report for the State of Oregon"},
        {""},
        {"", "Employee", "", "", "Local Gross Wages", "", "", "Local Withholding"},
        {"Locality", "Name", "ID", "SSN", "Year", "Quarter", "Month", "Year", "Quarter", "Month"},
        {"(PDX) Portland"},
        with({"", "Lindqvist, Grace", std::to_string(grace), "000-00-0000"}),
        with({"", "", "Portland Totals:", ""}),
        {""},
        with({"", "", "Oregon Totals:", ""}),
        {""},
        {""},
        {"Report Parameters:"},
        {"Payroll > Reports > End of Quarter Reports"},
        {"Report Title: Portland quarter"},
        {"Print Inactive Employees"},
        {"Months: January to March"},
    };
    EXPECT_EQ(rows, expected);
}

// An executive's lines need EXECPR: without it the Oregon employee is left out, so nothing prints; the
// parameter line says so when something does.
TEST_F(LocalReportTest, ExecutivesNeedTheRight)
{
    changeEmployee(grace, [](PREMP& e) { e.Executive = 1; });
    userRights(s).EXECPR = 0;
    s.REPORTFILTER = std::to_string(definition().LimitID);
    ui.expectMessage("Nothing to Print...", "Your Limits have excluded all 4 records!");
    callProcedure(s, "PRINTLOCALENDOFQUARTER@F");
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    ui.done();
    userRights(s).EXECPR = 1;
    const Rows rows = exported(definition());
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[6].at(1), "Lindqvist, Grace");
    // A second employee who is no executive is listed to a clerk without the right, with the line.
    livesIn(marcus, "PDX");
    reported(marcus, "PDX", [](PRPRIORL& p) { p.Q1LocalGrossUser = 50, p.YTDLocalGrossUser = 50; });
    userRights(s).EXECPR = 0;
    const Rows without = exported(definition());
    std::vector<std::string> names, parameters;
    bool inParameters = false;
    for (auto& r : without) {
        if (r.size() == 10 && r[0].empty() && !r[1].empty())
            names.push_back(r[1]);
        if (inParameters)
            parameters.push_back(r[0]);
        inParameters |= r[0] == "Report Parameters:";
    }
    EXPECT_EQ(names, std::vector<std::string>{"Bell, Marcus"});
    EXPECT_NE(std::find(parameters.begin(), parameters.end(), "Executive Payroll Records Excluded"), parameters.end());
}

// The printed page: two employees in SSN order, the mark on the line whose quarters do not add up to its
// year with the note under the state's totals, the locality's and the state's totals lines; and a fiscal
// range's title and period line.
TEST_F(LocalReportTest, ThePrintedPageMarksTheLineAndCarriesTheNote)
{
    livesIn(marcus, "PDX");
    reported(marcus, "PDX", [](PRPRIORL& p) { p.Q1LocalGrossUser = 100, p.YTDLocalGrossUser = 150; });
    changeEmployee(grace, [](PREMP& e) { e.SSN = 222334444; });
    changeEmployee(marcus, [](PREMP& e) { e.SSN = 111223333; });
    const auto page = printed(definition([](PRLIMITS& d) { d.PRINTORDER = "S"; }));
    const auto* bell = shown(page, "Bell, Marcus");
    const auto* lindqvist = shown(page, "Lindqvist, Grace");
    ASSERT_TRUE(bell && lindqvist);
    EXPECT_LT(bell->y, lindqvist->y) << "SSN order";
    const auto* mark = shown(page, "*");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->y, bell->y);
    EXPECT_TRUE(shown(page, "111-22-3333"));
    EXPECT_TRUE(shown(page, "150.00")) << "the stored year, since the quarters do not make it";
    EXPECT_TRUE(shown(page, "*-Quarter to date fields do not equal the year to date field in the employee record."));
    EXPECT_TRUE(shown(page, "Portland Totals:"));
    EXPECT_TRUE(shown(page, "Oregon Totals:"));
    EXPECT_TRUE(shown(page, trim(format(Decimal(21100), "@n-14.2"))));
    EXPECT_TRUE(shown(page, "Local First Quarter Report for the State of Oregon"));

    printer->jobs.clear();
    const auto range = printed(definition([](PRLIMITS& d) {
        d.QUARTER = 6;
        d.FPFROM = 2;
        d.FPTO = 3;
    }));
    EXPECT_TRUE(shown(range, "Local FEB 2025 - MAR 2025 Report for the State of Oregon"));
    EXPECT_TRUE(shown(range, "Periods: FEB 2025 to MAR 2025"));
}

// The PDF the previewer's button asks for shows the quarter's local gross.
TEST_F(LocalReportTest, ThePdfShowsTheFigures)
{
    installPdfReports(s);
    const auto pdf = c.folder() / "local.pdf";
    s.REPORTFILTER = std::to_string(definition().LimitID);
    ui.answerPreview(false, {.pdf = true});
    ui.answerFile(pdf.string());
    ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
    auto& generating = ui.on("GeneratePDF");
    for (int i = 0; i < 2; ++i)
        generating.call([this] { c.clock().advance(std::chrono::milliseconds(100)); });
    callProcedure(s, "PRINTLOCALENDOFQUARTER@F");
    ui.done();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(runTool({"qpdf", "--check", pdf.string()}).exit, 0);
    const std::string text = pdfText(pdf.string());
    const Decimal gross = lineSum(grace, "PDX", quarterStart, quarterEnd, false);
    for (const std::string& shown : {trim(format(gross, "@n-14.2")), std::string("Lindqvist, Grace"),
                                    std::string("Local First Quarter Report for the State of Oregon")})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

// A fiscal range naming a period the ledger does not hold is refused with a message, and nothing prints.
TEST_F(LocalReportTest, AnUnknownFiscalPeriodIsRefused)
{
    s.REPORTFILTER = std::to_string(definition([](PRLIMITS& d) {
                                        d.QUARTER = 6;
                                        d.FPFROM = 2;
                                        d.FPTO = 99;
                                    }).LimitID);
    ui.expectMessage("Local Quarter End Report",
                     "Fiscal period 2 or 99 of the definition, or the first period of its year, is not in the fiscal "
                     "periods; nothing can be reported for the range.");
    ui.expectMessage("Nothing to Print...", "Your Limits have excluded all 4 records!");
    callProcedure(s, "PRINTLOCALENDOFQUARTER@F");
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    ui.done();
}

// Without the wage right the report shows nothing.
TEST_F(LocalReportTest, WagesNeedTheRight)
{
    seePay(quarter::clerkUser, false);
    s.REPORTFILTER = std::to_string(definition().LimitID);
    ui.expectMessage("Insufficient Access", "User DEM is not allowed to view employee wage information.");
    callProcedure(s, "PRINTLOCALENDOFQUARTER@F");
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    ui.done();
}

} // namespace
} // namespace tespr
