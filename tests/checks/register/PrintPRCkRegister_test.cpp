// The payroll check register of the posted company: its export read back by Python's csv module against
// sums made here over the posted rows, the checks each limit keeps, the printed page, and the clerk who may
// not see pay.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/session/Session.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/checks/register/RegisterFixture.h"

namespace tespr {
namespace {

constexpr const char* deposit = " (DDep)";

// The check numbers of the export's check blocks, in order (a block's first line, like the first heading
// line, runs to the net pay's eleventh column).
std::vector<std::string> checksOf(const Rows& rows)
{
    std::vector<std::string> out;
    for (auto& r : rows)
        if (r.size() == 11 && r[0] != "Check Number")
            out.push_back(r[0]);
    return out;
}

// The same, without the deposit mark: the checks chosen, in any order.
std::multiset<std::string> numbersOf(const Rows& rows)
{
    std::multiset<std::string> out;
    for (auto n : checksOf(rows)) {
        if (n.size() > 7 && n.substr(n.size() - 7) == deposit)
            n.resize(n.size() - 7);
        out.insert(n);
    }
    return out;
}

std::multiset<std::string> numbersOf(const std::vector<PRTRANS>& checks)
{
    std::multiset<std::string> out;
    for (auto& t : checks)
        out.insert(checkNumber(t));
    return out;
}

bool hasRow(const Rows& rows, const std::string& text)
{
    for (auto& r : rows)
        if (!r.empty() && r[0] == text)
            return true;
    return false;
}

// What each deduction column of a check should hold, summed here from its posted rows: the standard
// deductions by their abbreviation (or "Ded" and the number), the employee-paid amounts of its lines.
std::map<std::string, Decimal> deductionsOf(Session& s, const PRTRANS& t)
{
    std::map<std::string, Decimal> out;
    for (auto& d : walk(s, PRTRD::KEYTRANSID).where(&PRTDED::TransID, Condition::Eq, t.TransID)) {
        Alias<PRDED> kind(s);
        kind.DEDNUMBER = d.DedNumber;
        std::string name = get(kind, PRD::KEYDEDNUMBER) == err::None ? clip(kind.ABBREVIATION.view()) : "";
        if (name.empty())
            name = "Ded" + std::to_string(d.DedNumber);
        out[name] += d.AMOUNT;
    }
    for (auto& l : walk(s, PRDET::KEYTRANSID).where(&PRDETAIL::TransID, Condition::Eq, t.TransID)) {
        if (!l.WCEmple.value().isZero() || !l.AddWCEmple.value().isZero())
            out["WCDed"] += Decimal(l.WCEmple) + l.AddWCEmple;
        if (!l.StateUnempWith.value().isZero())
            out["Unemp"] += l.StateUnempWith;
        if (!l.LBEmple.value().isZero())
            out["Liab"] += l.LBEmple;
        if (!l.SDIWithheld.value().isZero())
            out["SDI"] += l.SDIWithheld;
    }
    return out;
}

TEST_F(RegisterTest, EachPaidCheckIsExportedWithItsPostedFigures)
{
    const auto checks = paidChecks();
    // The handwritten check, the first run's two paper checks and the two runs' vouchers.
    ASSERT_EQ(checks.size(), 5u);
    const Rows rows = exported(definition());
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"Payroll Check Register"});
    EXPECT_EQ(rows[3], (std::vector<std::string>{"", "Employee", "Hours", "Earnings", "", "Taxes", "", "",
                                                 "Standard Deductions"}));
    EXPECT_EQ(rows[4].at(0), "Check Number");
    EXPECT_EQ(rows[4].at(10), "Net Pay");
    // Where each deduction column is: its heading's line of the three and its cell.
    std::map<std::string, std::pair<int, std::size_t>> columnOf;
    for (int line = 0; line < 3; ++line)
        for (std::size_t i = 6; i < 10 && i < rows[std::size_t(4 + line)].size(); ++i)
            if (!rows[std::size_t(4 + line)][i].empty())
                columnOf[rows[std::size_t(4 + line)][i]] = {line, i};

    EXPECT_EQ(numbersOf(rows), numbersOf(checks));
    std::map<std::string, Decimal> deducted;
    Decimal gross, nonTaxable, net, reg;
    std::set<std::string> used;
    for (const PRTRANS& t : checks) {
        SCOPED_TRACE(checkNumber(t));
        auto it = std::find_if(rows.begin(), rows.end(), [&](auto& r) {
            return !r.empty() && (r[0] == checkNumber(t) || r[0] == checkNumber(t) + deposit);
        });
        ASSERT_NE(it, rows.end());
        ASSERT_LT(it + 2, rows.end());
        const std::vector<std::string>* lines[] = {&*it, &*(it + 1), &*(it + 2)};
        const auto& a = *lines[0];
        const auto& b = *lines[1];
        const auto& c3 = *lines[2];
        EXPECT_EQ(a[1], fullName(s, t.EmployeeID));
        EXPECT_EQ(a[2], money(t.RegHours));
        // The posted gross holds the non-taxable pay, which has its own column below.
        EXPECT_EQ(a[3], money(Decimal(t.GrossPay) - t.NonTaxPay));
        EXPECT_EQ(a[4], money(t.Federal));
        EXPECT_EQ(a[5], money(t.State));
        EXPECT_EQ(a[10], money(t.NetPay));
        EXPECT_EQ(b[0], trim(format(t.CheckDate, "@d1b")));
        EXPECT_EQ(b[1], std::to_string(t.EmployeeID));
        EXPECT_EQ(b[2], money(t.OvtHours));
        EXPECT_EQ(b[3], money(t.NonTaxPay));
        EXPECT_EQ(b[4], money(t.SSWithheld));
        EXPECT_EQ(b[5], money(t.MCWithheld));
        EXPECT_EQ(c3[2], money(t.PremiumHours));
        EXPECT_EQ(c3[3], money(t.FedWages));
        EXPECT_EQ(c3[4], money(t.Local));
        EXPECT_EQ(c3[5], "0.00");
        // Every deduction of the check in its own column, the columns it has none in at nought.
        const auto mine = deductionsOf(s, t);
        for (auto& [name, amount] : mine) {
            used.insert(name);
            deducted[name] += amount;
            ASSERT_EQ(columnOf.count(name), 1u) << name;
        }
        for (auto& [name, at] : columnOf) {
            const auto found = mine.find(name);
            EXPECT_EQ(lines[at.first]->at(at.second), money(found == mine.end() ? Decimal() : found->second)) << name;
        }
        gross += Decimal(t.GrossPay) - t.NonTaxPay;
        nonTaxable += t.NonTaxPay;
        net += t.NetPay;
        reg += t.RegHours;
    }
    // The carpenter's per diem is the non-taxable pay of the first run.
    EXPECT_GT(nonTaxable, Decimal(0));
    // The posted company's checks carry deductions: the columns are not all empty.
    EXPECT_FALSE(used.empty());
    EXPECT_EQ(used.size(), columnOf.size());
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
    const std::vector<std::string> totals[] = {one, line("Line Two:"), line("Line Three:")};
    // The totals lines start with a blank and their label; the second carries three hours' columns more.
    for (auto& [name, at] : columnOf)
        EXPECT_EQ(totals[at.first].at(at.first == 1 ? at.second + 2 : at.second - 1), money(deducted[name])) << name;
    EXPECT_EQ(line("Line Two:").at(2), money(reg));
    EXPECT_EQ(line("Line Three:").size(), 9u);
    // The parameter block follows the report's own lines.
    EXPECT_TRUE(hasRow(rows, "Report Parameters:"));
    EXPECT_TRUE(hasRow(rows, "Report Title: Weekly register"));
}

// The register marks a deposit by the check's own posting: the carpenter's handwritten check, paid on paper
// before she moved to direct deposit, stays among the printed checks.
TEST_F(RegisterTest, PrintedChecksComeFirstAndOnlyTheVouchersAreMarkedAsDeposits)
{
    std::vector<std::string> paper, vouchers;
    for (const PRTRANS& t : paidChecks())
        (isVoucher(t) ? vouchers : paper).push_back(checkNumber(t));
    std::sort(paper.begin(), paper.end());
    std::sort(vouchers.begin(), vouchers.end());
    std::vector<std::string> expected = paper;
    for (auto& v : vouchers)
        expected.push_back(v + deposit);
    ASSERT_FALSE(vouchers.empty());
    EXPECT_EQ(checksOf(exported(definition())), expected);
}

TEST(CheckRegister, TheDefinitionsLimitsChooseTheChecks)
{
    struct Case {
        const char* name;
        std::function<void(RegisterCompany&)> data;
        std::function<void(GLLIMITS&)> limits;
        std::function<bool(const PRTRANS&)> chosen;   // the checks the limits keep, by the posted rows
        std::string parameter;                        // a line of the export's parameter block, or ""
    } cases[] = {
        // The real runs pay every check from the one checking account and leave none printed but unposted:
        // a paper check is moved to another account and another set back to printed to show both stay out.
        {"another account and an unpaid check stay out",
         [](RegisterCompany& t) {
             auto paper = postedRows(t.s, [](const PRTRANS& r) { return r.Paid == 1 && !isVoucher(r); });
             ASSERT_GE(paper.size(), 2u);
             Alias<PRTRANS> a(t.s);
             a.TransID = paper[0].TransID;
             ASSERT_EQ(get(a, PRTR::KEYTRANSID), err::None);
             a.CheckingAccount = "2000";
             ASSERT_EQ(put(a), err::None);
             a.TransID = paper[1].TransID;
             ASSERT_EQ(get(a, PRTR::KEYTRANSID), err::None);
             a.Paid = 2;
             ASSERT_EQ(put(a), err::None);
         },
         {}, [](const PRTRANS& r) { return r.Paid == 1 && clip(r.CheckingAccount.view()) == checkingAccount; }, ""},
        // "1001" lies between "10" and "2" as text, not as a number; the run's numbers from 5001 and the
        // vouchers do not.
        {"check numbers in text order", {},
         [](GLLIMITS& d) {
             d.SELECTEDCHECKS = 1;
             d.CostCodeFrom = "10";
             d.CostCodeTo = "2";
         },
         [](const PRTRANS& r) { return checkNumber(r) >= "10" && checkNumber(r) <= "2"; },
         "Check #s 10         to 2"},
        {"executives left out",
         [](RegisterCompany& t) {
             Alias<PREMP> e(t.s);
             e.EmployeeID = manager;
             ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
             e.Executive = 1;
             ASSERT_EQ(put(e), err::None);
             userRights(t.s).EXECPR = 0;
         },
         {}, [](const PRTRANS& r) { return r.EmployeeID != manager; }, "Executive Payroll Records Excluded"},
        {"check dates in the range", {},
         [](GLLIMITS& d) {
             d.SELECTEDDATES = 1;
             d.DATEFROM = Date::fromYmd(firstRunYear, firstRunMonth, firstRunDay + 1).dayNumber();
             d.DATETO = Date::fromYmd(firstRunYear, firstRunMonth, 31).dayNumber();
         },
         [](const PRTRANS& r) { return r.CheckDate > Date::fromYmd(firstRunYear, firstRunMonth, firstRunDay); },
         "Check Dates " + format(Date::fromYmd(firstRunYear, firstRunMonth, firstRunDay + 1), "@d01") + " to " +
             format(Date::fromYmd(firstRunYear, firstRunMonth, 31), "@d01")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RegisterCompany t;
        userRights(t.s).EXECPR = 1;
        if (k.data)
            k.data(t);
        const auto expected = postedRows(t.s, [&](const PRTRANS& r) {
            return r.Paid == 1 && clip(r.CheckingAccount.view()) == checkingAccount && k.chosen(r);
        });
        ASSERT_FALSE(expected.empty());
        ASSERT_LT(expected.size(), postedRows(t.s).size());
        const Rows rows = t.exported(t.definition(k.limits));
        EXPECT_EQ(numbersOf(rows), numbersOf(expected));
        if (!k.parameter.empty()) {
            EXPECT_TRUE(hasRow(rows, k.parameter)) << k.parameter;
        }
    }
}

TEST_F(RegisterTest, OnlyTheListedDeductionsHaveColumns)
{
    // A deduction no posted check uses (set-up, not pay).
    c.add(PRDED{.DEDNUMBER = 77, .ABBREVIATION = "BOOTS"});
    const ULong id = definition([](GLLIMITS& d) { d.SELECTEDREF = 1; });
    c.add(LIMLIST{.LimitFile = "GLLimits", .LimitID = id, .ListName = "PRDed", .NumericValue = 77});
    const Rows rows = exported(id);
    ASSERT_GE(rows.size(), 5u);
    // The listed deduction has its column though no check uses it; the posted checks' own deductions and
    // the distribution lines' columns have none.
    EXPECT_EQ(rows[4][6], "BOOTS");
    std::set<std::string> postedKinds;
    for (const PRTRANS& t : paidChecks())
        for (auto& [name, amount] : deductionsOf(s, t))
            postedKinds.insert(name);
    ASSERT_FALSE(postedKinds.empty());
    for (auto& r : rows)
        for (auto& cell : r)
            EXPECT_TRUE(!postedKinds.count(cell) && cell != "SDI" && cell != "WCDed") << cell;
    EXPECT_TRUE(hasRow(rows, "Deductions: BOOTS"));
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
    for (const std::string& shown : {std::string("Payroll Check Register"), fullName(s, carpenter), fullName(s, manager),
                                    fullName(s, laborer), std::string("Net Pay"), std::string("RR Tax"),
                                    std::string("Report Title: Weekly register"), std::string("Line Three:")})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    EXPECT_EQ(text.find("Soc Sec"), std::string::npos);
    for (const PRTRANS& t : testing::posted::checksOf(s, manager))
        EXPECT_NE(text.find(money(t.NetPay)), std::string::npos);
}

TEST_F(RegisterTest, AClerkWhoMayNotSeePayIsRefused)
{
    seePay(clerkUser, false);
    s.REPORTFILTER = std::to_string(definition());
    ui.expectMessage("Payroll Check Register", "You are not allowed to view pay amounts.");
    PrintPRCkRegister(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_TRUE(report::reportState(s).RXQUEUE.empty());
}

TEST_F(RegisterTest, WhenNoCheckPassesOnlyTheHeadingsAreCollected)
{
    s.REPORTFILTER = std::to_string(definition([](GLLIMITS& d) { d.AccountFrom = "9999"; }));
    const auto ledgerRows = c.count<GLTRANS>();
    ui.expectMessage("Nothing to Print...", ledgerRows == 1 ? "Your Limits have excluded the one record!"
                                            : ledgerRows == 2 ? "Your Limits have excluded both records!"
                                            : "Your Limits have excluded all " + std::to_string(ledgerRows) +
                                                  " records!");
    PrintPRCkRegister(s);
    ui.done();
    const auto& q = report::reportState(s).RXQUEUE;
    ASSERT_EQ(q.size(), 8u);
    EXPECT_EQ(q[1], "Payroll Check Register");
    EXPECT_EQ(q[4], "Check Number\tName\tRegular\tGross\tFederal\tState\t\t\t\t\tNet Pay");
    EXPECT_EQ(q[7], "");
    EXPECT_TRUE(printer->jobs.empty());
}

} // namespace
} // namespace tespr
