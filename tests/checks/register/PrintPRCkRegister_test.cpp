// The payroll check register of the posted week: its export read back by Python's csv module against the
// posted transactions, the checks each limit keeps, the printed page, and the clerk who may not see pay.
#include <gtest/gtest.h>

#include "tests/checks/register/RegisterFixture.h"

namespace tespr {
namespace {

// The check numbers of the export's check blocks, in order (a block's first line names the employee).
std::vector<std::string> checksOf(const Rows& rows)
{
    std::vector<std::string> out;
    for (auto& r : rows)
        if (r.size() >= 11 && r[1].find(", ") != std::string::npos)
            out.push_back(r[0]);
    return out;
}

bool hasRow(const Rows& rows, const std::string& text)
{
    for (auto& r : rows)
        if (!r.empty() && r[0] == text)
            return true;
    return false;
}

TEST_F(RegisterTest, EachPaidCheckIsExportedWithItsPostedFigures)
{
    const Rows rows = exported(definition());
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"Payroll Check Register"});
    EXPECT_EQ(rows[3], (std::vector<std::string>{"", "Employee", "Hours", "Earnings", "", "Taxes", "", "",
                                                 "Standard Deductions"}));
    const auto& names = rows[4];
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[0], "Check Number");
    EXPECT_EQ(names[10], "Net Pay");
    // The week's 401(k) has no abbreviation: its column is "Ded1".
    const auto ded = std::find(names.begin(), names.end(), "Ded1") - names.begin();
    ASSERT_LT(ded, 10);

    EXPECT_EQ(checksOf(rows), (std::vector<std::string>{"1001", "1002", "1003"}));
    Decimal gross, net, reg, deducted;
    for (auto [employee, check] : {std::pair{2, "1001"}, {1, "1002"}, {3, "1003"}}) {
        SCOPED_TRACE(check);
        const PRTRANS t = transOf(static_cast<std::uint16_t>(employee));
        Decimal k401;
        eachRow(s, PRTRD::KEYTRANSID, [&](const PRTDED& d) { k401 += d.AMOUNT; }, t.TransID);
        ASSERT_FALSE(k401.isZero());
        auto it = std::find_if(rows.begin(), rows.end(), [&](auto& r) { return !r.empty() && r[0] == check; });
        ASSERT_NE(it, rows.end());
        ASSERT_LT(it + 2, rows.end());
        const auto& a = *it;
        const auto& b = *(it + 1);
        const auto& c3 = *(it + 2);
        EXPECT_EQ(a[1], employee == 1 ? "Lee, Ann" : employee == 2 ? "Diaz, Bob" : "Fox, Cal");
        EXPECT_EQ(a[2], money(t.RegHours));
        EXPECT_EQ(a[3], money(t.GrossPay));
        EXPECT_EQ(a[4], money(t.Federal));
        EXPECT_EQ(a[5], money(t.State));
        EXPECT_EQ(a[std::size_t(ded)], money(k401));
        EXPECT_EQ(a[10], money(t.NetPay));
        EXPECT_EQ(b[0], trim(format(t.CheckDate, "@d1b")));
        EXPECT_EQ(b[1], std::to_string(employee));
        EXPECT_EQ(b[2], money(t.OvtHours));
        EXPECT_EQ(b[3], money(t.NonTaxPay));
        EXPECT_EQ(b[4], money(t.SSWithheld));
        EXPECT_EQ(b[5], money(t.MCWithheld));
        EXPECT_EQ(c3[3], money(t.FedWages));
        EXPECT_EQ(c3[4], money(t.Local));
        EXPECT_EQ(c3[5], "0.00");
        gross += t.GrossPay;
        net += t.NetPay;
        reg += t.RegHours;
        deducted += k401;
    }
    EXPECT_EQ(checksOf(rows).size(), 3u);
    EXPECT_TRUE(hasRow(rows, "---------- Totals -----------------------------------------------------------"));
    auto line = [&](const std::string& label) {
        for (auto& r : rows)
            if (r.size() > 1 && r[1] == label)
                return r;
        return std::vector<std::string>{};
    };
    const auto one = line("Line One:");
    ASSERT_EQ(one.size(), 10u);
    EXPECT_EQ(one[2], money(gross));
    EXPECT_EQ(one[9], money(net));
    EXPECT_EQ(one[std::size_t(ded) - 1], money(deducted));
    EXPECT_EQ(line("Line Two:").at(2), money(reg));
    EXPECT_EQ(line("Line Three:").size(), 9u);
    // The parameter block follows the report's own lines.
    EXPECT_TRUE(hasRow(rows, "Report Parameters:"));
    EXPECT_TRUE(hasRow(rows, "Report Title: Weekly register"));
}

TEST(CheckRegister, TheDefinitionsLimitsChooseTheChecks)
{
    struct Case {
        const char* name;
        std::function<void(RegisterCompany&)> data;
        std::function<void(GLLIMITS&)> limits;
        std::vector<std::string> checks;
        std::string parameter;    // a line of the export's parameter block, or ""
    } cases[] = {
        {"another account and an unpaid check stay out",
         [](RegisterCompany& t) {
             t.stamp(t.transOf(3).TransID, "1003", "2000");
             t.stamp(t.transOf(1).TransID, "1002", "1000", 2);
         },
         {}, {"1001"}, ""},
        {"check numbers in text order",
         [](RegisterCompany& t) {
             t.stamp(t.transOf(1).TransID, "99", "1000");
             t.stamp(t.transOf(2).TransID, "1500", "1000");
             t.stamp(t.transOf(3).TransID, "200", "1000");
         },
         [](GLLIMITS& d) {
             d.SELECTEDCHECKS = 1;
             d.CostCodeFrom = "100";
             d.CostCodeTo = "200";
         },
         {"1500", "200"}, "Check #s 100        to 200"},
        {"direct deposits after the printed checks",
         [](RegisterCompany& t) { t.stamp(t.transOf(1).TransID, "1002", "1000", 1, true); }, {},
         {"1001", "1003", "1002 (DDep)"}, ""},
        {"executives left out",
         [](RegisterCompany& t) {
             Alias<PREMP> e(t.s);
             e.EmployeeID = 3;
             get(e, PRE::KEYEMPLOYEEID);
             e.Executive = 1;
             put(e);
             userRights(t.s).EXECPR = 0;
         },
         {}, {"1001", "1002"}, "Executive Payroll Records Excluded"},
        {"check dates in the range",
         [](RegisterCompany& t) {
             Alias<PRTRANS> fox(t.s);
             fox.TransID = t.transOf(3).TransID;
             get(fox, PRTR::KEYTRANSID);
             fox.CheckDate = Date::fromYmd(2026, 1, 20);
             put(fox);
         },
         [](GLLIMITS& d) {
             d.SELECTEDDATES = 1;
             d.DATEFROM = Date::fromYmd(2026, 1, 13).dayNumber();
             d.DATETO = Date::fromYmd(2026, 1, 31).dayNumber();
         },
         {"1003"},
         "Check Dates " + format(Date::fromYmd(2026, 1, 13), "@d01") + " to " + format(Date::fromYmd(2026, 1, 31), "@d01")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RegisterCompany t;
        userRights(t.s).EXECPR = 1;
        k.data(t);
        const Rows rows = t.exported(t.definition(k.limits));
        EXPECT_EQ(checksOf(rows), k.checks);
        if (!k.parameter.empty())
            EXPECT_TRUE(hasRow(rows, k.parameter)) << k.parameter;
    }
}

TEST_F(RegisterTest, OnlyTheListedDeductionsHaveColumns)
{
    c.add(PRDED{.DEDNUMBER = 7, .ABBREVIATION = "UNION"});
    const ULong id = definition([](GLLIMITS& d) { d.SELECTEDREF = 1; });
    c.add(LIMLIST{.LimitFile = "GLLimits", .LimitID = id, .ListName = "PRDed", .NumericValue = 7});
    const Rows rows = exported(id);
    ASSERT_GE(rows.size(), 5u);
    // The listed deduction has its column though no check uses it; the week's 401(k) and the
    // distribution lines' columns have none.
    EXPECT_EQ(rows[4][6], "UNION");
    for (auto& r : rows)
        for (auto& cell : r)
            EXPECT_TRUE(cell != "Ded1" && cell != "SDI" && cell != "WCDed") << cell;
    EXPECT_TRUE(hasRow(rows, "Deductions: UNION"));
}

TEST_F(RegisterTest, ThePrintedRegisterShowsTheChecksAndTheRailroadCaption)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    ASSERT_EQ(next(sys), err::None);
    sys.PAYROLLTYPE = 1;
    ASSERT_EQ(put(sys), err::None);
    const std::string text = pdf(definition([](GLLIMITS& d) { d.TYPEE = 1; }));
    ASSERT_FALSE(text.empty());
    for (const char* shown : {"Payroll Check Register", "Diaz, Bob", "Lee, Ann", "Fox, Cal", "Net Pay", "RR Tax",
                              "Report Title: Weekly register", "Line Three:"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    EXPECT_EQ(text.find("Soc Sec"), std::string::npos);
    EXPECT_NE(text.find(money(transOf(2).NetPay)), std::string::npos);
}

TEST_F(RegisterTest, AClerkWhoMayNotSeePayIsRefused)
{
    seeWages("JQ", false);
    s.REPORTFILTER = std::to_string(definition());
    clerk.ui.expectMessage("Payroll Check Register", "You are not allowed to view pay amounts.");
    PrintPRCkRegister(s);
    clerk.ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    EXPECT_TRUE(clerk.printer->jobs.empty());
    EXPECT_TRUE(report::reportState(s).RXQUEUE.empty());
}

} // namespace
} // namespace tespr

namespace tespr {
namespace {

TEST_F(RegisterTest, WhenNoCheckPassesOnlyTheHeadingsAreCollected)
{
    s.REPORTFILTER = std::to_string(definition([](GLLIMITS& d) { d.AccountFrom = "9999"; }));
    const auto ledgerRows = c.count<GLTRANS>();
    clerk.ui.expectMessage("Nothing to Print...", ledgerRows == 1 ? "Your Limits have excluded the one record!"
                                                  : ledgerRows == 2 ? "Your Limits have excluded both records!"
                                                  : "Your Limits have excluded all " + std::to_string(ledgerRows) +
                                                        " records!");
    PrintPRCkRegister(s);
    clerk.ui.done();
    const auto& q = report::reportState(s).RXQUEUE;
    ASSERT_EQ(q.size(), 8u);
    EXPECT_EQ(q[1], "Payroll Check Register");
    EXPECT_EQ(q[4], "Check Number\tName\tRegular\tGross\tFederal\tState\t\t\t\t\tNet Pay");
    EXPECT_EQ(q[7], "");
    EXPECT_TRUE(clerk.printer->jobs.empty());
}

} // namespace
} // namespace tespr
