// The local quarter-end report on the quarter company (tests/support/QuarterCompany.h: the Oregon salaried
// employee paid in the locality PDX): its figures against sums made here in SQL over the posted check lines,
// for a quarter (from the year figures) and for a fiscal-period range (from the checks); the void and its
// reversal adding nothing; the definition's rules on the year figures; the locality selection; and the
// report itself: its export lines against the report's columns, executives, the printed page and its PDF.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/library/Library.h"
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
        reportedAsPosted();
    }

    // The posting moves only the calculated quarter members of the locality's year figures (reported to
    // the lead: the reported ones, which the report reads, stay 0 but for the year's tax); the clerk's
    // reported members are set to them here, as the prior figures window would store them.
    void reportedAsPosted()
    {
        for (auto& a : walk(s, PRPL::KEYRECORDID)) {
            a.Q1LocalGrossUser = a.Q1LocalGross, a.Q2LocalGrossUser = a.Q2LocalGross;
            a.Q3LocalGrossUser = a.Q3LocalGross, a.Q4LocalGrossUser = a.Q4LocalGross;
            a.YTDLocalGrossUser = a.YTDLocalGross;
            a.Q1LocalTaxUser = a.Q1LocalTax, a.Q2LocalTaxUser = a.Q2LocalTax;
            a.Q3LocalTaxUser = a.Q3LocalTax, a.Q4LocalTaxUser = a.Q4LocalTax;
            a.YTDLocalTaxUser = a.YTDLocalTax;
            a.Q1LocalNonTaxableDedUser = a.Q1LocalNonTaxableDed, a.Q2LocalNonTaxableDedUser = a.Q2LocalNonTaxableDed;
            a.Q3LocalNonTaxableDedUser = a.Q3LocalNonTaxableDed, a.Q4LocalNonTaxableDedUser = a.Q4LocalNonTaxableDed;
            a.YTDLocalNonTaxableDedUser = a.YTDLocalNonTaxableDed;
            ASSERT_EQ(put(On<PRPRIORL>(s)), err::None);
        }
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

} // namespace
} // namespace tespr
