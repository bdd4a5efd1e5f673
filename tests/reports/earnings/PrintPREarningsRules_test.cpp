// The earnings report of the reporting company, for the rules every report keeps: a voided check and its
// reversal both print and together add nothing, and are chosen together; executives are left out for a
// clerk who may not see their payroll; and a locality's tax in a state's share of the checks.
#include "tests/reports/earnings/EarningsFixture.h"

namespace tespr {
namespace {

namespace reporting = testing::reporting;

const std::string kNotVoided = "WHERE Voided = 0 ";

TEST_F(ReportingTest, AVoidAndItsReversalBothPrintAndAddNothing)
{
    ASSERT_EQ(number("SELECT COUNT(*) FROM PRTRANS WHERE Voided <> 0"), 2);
    const Rows rows = exported(definition(everything));

    // Both checks of the void print, each with its own figures, in print order among the others.
    std::vector<Rows> expected;
    for (const auto& t : records(kChecks + kPrintOrder))
        expected.push_back(checkLines(t));
    const auto blocks = checkBlocks(rows);
    EXPECT_EQ(blocks, expected);
    EXPECT_EQ(std::count_if(blocks.begin(), blocks.end(),
                            [](const Rows& b) { return b[0][0] == std::string("PAID CK# ") + reporting::voidedCheckNumber; }),
              2);

    // The carpenter's and the report's totals are those of the checks that stand.
    const std::size_t carpenterTotals = indexOf(rows, "Employee Totals:");
    ASSERT_LT(carpenterTotals + 2, rows.size());
    EXPECT_EQ(Rows(rows.begin() + long(carpenterTotals), rows.begin() + long(carpenterTotals) + 3),
              totalLines("Employee Totals:", records(kSums + kNotVoided + "AND EmployeeID = " + std::to_string(carpenter))[0]));
    const std::size_t grand = indexOf(rows, "Grand Totals");
    ASSERT_LT(grand + 2, rows.size());
    EXPECT_EQ(Rows(rows.begin() + long(grand), rows.begin() + long(grand) + 3),
              totalLines("Grand Totals", records(kSums + kNotVoided)[0]));

    // So are its deductions, fringes and employee count.
    Rows deductions;
    for (const auto& d : records("SELECT p.DESCRIPTION name, SUM(d.AMOUNT) amount FROM PRTDED d JOIN PRDED p ON p.DEDNUMBER = "
                                 "d.DedNumber JOIN PRTRANS t ON t.TransID = d.TransID WHERE t.Voided = 0 AND p.ACCRUAL = 0 "
                                 "GROUP BY d.DedNumber ORDER BY CAST(d.DedNumber AS TEXT)"))
        deductions.push_back({d.at("name") + ":", money(d.at("amount"))});
    EXPECT_EQ(listAfter(rows, "-------- Deductions --------", grand), deductions);
    Rows fringes;
    for (const auto& f : records("SELECT f.Description name, SUM(u.AMOUNT) amount FROM PRUNTRAN u JOIN PRTRANS t ON "
                                 "t.TransID = u.TransID JOIN PRFRINGE f ON f.FRINGEID = CAST(u.FRINGEID AS INTEGER) "
                                 "WHERE t.Voided = 0 GROUP BY u.FRINGEID ORDER BY u.FRINGEID"))
        fringes.push_back({f.at("name"), money(f.at("amount"))});
    ASSERT_FALSE(fringes.empty());
    EXPECT_EQ(listAfter(rows, "-------- Fringes --------", grand), fringes);
    Rows counts;
    for (const auto& p : records("SELECT PeriodEndDate d, SUM(h >= 3000) fulltime, SUM(h < 3000) parttime FROM (SELECT "
                                 "PeriodEndDate, EmployeeID, SUM(RegHours + OvtHours + PremiumHours) h FROM PRTRANS WHERE "
                                 "Voided = 0 GROUP BY PeriodEndDate, EmployeeID HAVING h <> 0) GROUP BY PeriodEndDate "
                                 "ORDER BY PeriodEndDate"))
        counts.push_back({trim(format(Date(std::stoi(p.at("d"))), "@d02b")), "", p.at("fulltime"), "", p.at("parttime")});
    const std::size_t count = indexOf(rows, "End Date");
    ASSERT_LT(count + counts.size(), rows.size());
    EXPECT_EQ(Rows(rows.begin() + long(count) + 1, rows.begin() + long(count) + 1 + long(counts.size())), counts);
}

// Posted a month later, the reversal would carry a later posting period than the check it voids: a range of
// posting periods still keeps the two together, by the voided check's.
TEST_F(ReportingTest, AVoidAndItsReversalAreChosenTogether)
{
    Alias<PRTRANS> reversal(s);
    reversal.TransID = Long(number("SELECT TransID FROM PRTRANS WHERE Voided <> 0 AND Voided < TransID"));
    ASSERT_EQ(get(reversal, PRTR::KEYTRANSID), err::None);
    reversal.FPPosted = 2;
    ASSERT_EQ(put(reversal), err::None);
    ASSERT_EQ(number("SELECT COUNT(*) FROM PRTRANS WHERE FPPosted = 2"), 1);

    const Rows first = exported(definition([](PRLIMITS& d) {
        d.SELECTEDFP = 1;
        d.FPFROM = 1;
        d.FPTO = 1;
    }));
    const auto blocks = checkBlocks(first);
    EXPECT_EQ(blocks.size(), std::size_t(number("SELECT COUNT(*) FROM PRTRANS")));
    // Nothing is posted in the second period but the reversal, which goes with its check.
    s.DECIMALVARIABLE = Decimal(static_cast<long long>(definition([](PRLIMITS& d) {
        d.SELECTEDFP = 1;
        d.FPFROM = 2;
        d.FPTO = 2;
    })));
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
    ui.expectMessage("Nothing to Print...", "Your Limits have excluded all " +
                                                std::to_string(number("SELECT COUNT(*) FROM PRTRANS")) + " records!");
    PrintPREarnings(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
}

TEST(EarningsExecutives, AClerkWhoMayNotSeeExecutivesGetsNoneOfTheirPay)
{
    for (int right : {0, 1}) {
        SCOPED_TRACE(right);
        EarningsCompany c(reporting::copyOfReportingCompany());
        userRights(c.s).EXECPR = right;
        const Rows rows = c.exported(c.definition());
        const std::string who = "(" + std::to_string(reporting::executive) + ") " + fullName(c.s, reporting::executive);
        EXPECT_EQ(hasRow(rows, {who}), right == 1);
        EXPECT_EQ(hasRow(rows, {std::string(kExecutivesExcluded)}), right == 0);
        const std::size_t grand = indexOf(rows, "Grand Totals");
        ASSERT_LT(grand + 2, rows.size());
        const std::string leftOut = right ? "" : "AND EmployeeID <> " + std::to_string(reporting::executive);
        EXPECT_EQ(Rows(rows.begin() + long(grand), rows.begin() + long(grand) + 3),
                  totalLines("Grand Totals", c.records(kSums + kNotVoided + leftOut)[0]));
    }
}

// The executive's check is Oregon's and Portland's: its local tax stands in Oregon's share of the checks,
// from the line's own withholding; the other states' checks have no share.
// The void and its reversal, the executive and the locality change no form's grand totals: the summary and
// total forms end as the detail does, for a clerk with and without the executive right.
TEST(EarningsForms, DetailSummaryAndTotalAgreeOnTheReportingCompanysTotals)
{
    for (int right : {0, 1}) {
        SCOPED_TRACE(right);
        EarningsCompany c(reporting::copyOfReportingCompany());
        userRights(c.s).EXECPR = right;
        auto form = [&](const char* code) { return c.exported(c.definition([code](PRLIMITS& d) { everything(d); d.LABELFORMAT = code; })); };
        const Rows detail = form("D"), summary = form("S"), total = form("T");
        auto tail = [](const Rows& r) { return Rows(r.begin() + long(indexOf(r, "Grand Totals")), r.end()); };
        ASSERT_LT(indexOf(detail, "Grand Totals"), detail.size());
        EXPECT_EQ(tail(summary), tail(detail));
        EXPECT_EQ(tail(total), tail(detail));
    }
}

TEST_F(ReportingTest, ALocalityTaxStandsInItsStatesShare)
{
    userRights(s).EXECPR = 1;
    const Rows rows = exported(definition([](PRLIMITS& d) {
        d.INCLUDEUNIONFRINGES = 1;
        d.AccountFrom = reporting::executiveState;
    }));
    EXPECT_TRUE(hasRow(rows, {"Detail for Tax State: OR - Oregon"}));
    const auto lines = records("SELECT SUM(d.LocWith + d.Loc2With) local, SUM(d.StateWith) state, SUM(d.FedWages) wages FROM "
                               "PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID WHERE d.State = 'OR' AND t.CheckNo = '" +
                               std::string(reporting::executiveCheckNumber) + "'")[0];
    ASSERT_NE(lines.at("local"), "0");
    // All of the executive's lines are Oregon's: the check's federal withholding is all Oregon's.
    const std::string federal = sql("SELECT Federal FROM PRTRANS WHERE CheckNo = '" +
                                    std::string(reporting::executiveCheckNumber) + "'")[0][0];
    std::size_t seen = 0;
    for (const Rows& b : checkBlocks(rows)) {
        const bool executives = b[0][0] == std::string("PAID CK# ") + reporting::executiveCheckNumber;
        SCOPED_TRACE(b[0][0]);
        EXPECT_EQ(b[2][9], executives ? money(lines.at("local")) : "0.00");
        EXPECT_EQ(b[1][9], executives ? money(lines.at("state")) : "0.00");
        EXPECT_EQ(b[0][7], executives ? money(lines.at("wages")) : "0.00");
        EXPECT_EQ(b[0][9], executives ? money(federal) : "0.00");
        if (!executives) {
            EXPECT_EQ(b[0][12], "0.00");
        }
        seen += executives;
    }
    EXPECT_EQ(seen, 1u);
}

} // namespace
} // namespace tespr
