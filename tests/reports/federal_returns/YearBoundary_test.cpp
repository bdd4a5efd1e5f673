// A check is figured with the wage bases of the year it is paid in, on copies of the year company
// (tests/support/YearCompany.h), whose salaried California employee passed the Social Security and FUTA
// bases of 2025 long ago. Both directions of the year's end, entered, posted and paid through the windows:
// - posted on 30 December for the week ending 27 December and paid on 2 January: the check run will not
//   date a check figured with 2025's bases in 2026 and says why; the clerk voids the timesheet and posts it
//   again in January, and the check pays 2026's Social Security and FUTA;
// - the week ending 3 January posted and paid on 31 December: 2025's bases hold, and the check pays
//   neither again.
// The W-2s and the Form 941s of both years against sums SQL makes over the paid checks by check date.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/demo/Demo.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "reports/federal_returns/FederalReturnFigures.h"
#include "reports/federal_returns/Form941.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/reports/w2/W2RunFixture.h"
#include "tests/support/CompanyMaking.h"
#include "tests/support/YearCompany.h"
#include "time/batches/Batches.h"

namespace tespr::year_boundary_test {
namespace {

namespace fs = std::filesystem;
namespace yr = testing::year;
namespace mk = testing::making;
using w2::FormKind;
using w2::W2Entry;

constexpr std::uint16_t executive = yr::socialSecurityCrosser;   // 17,000.00 a week, salaried
constexpr const char* salaryAccount = "6000";
constexpr int januaryPeriod = 13;

Decimal cents(long long c) { return Decimal::fromParts(c, 2); }

// January 2026's fiscal period, as the ledger keeps it.
int addJanuary(Session& s, std::ostream&, std::ostream& err)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = januaryPeriod;
    f.Label = "JAN26";
    f.Description = "JAN 2026";
    f.StartDate = Date::fromYmd(2026, 1, 1);
    f.EndDate = Date::fromYmd(2026, 1, 31);
    f.Status = "O";
    f.Quarter = 1;
    if (add(f) != err::None) {
        err << "cannot add January's fiscal period\n";
        return 1;
    }
    return 0;
}

// The executive's posted timesheets that wait for a check voided in a new batch, each put back in its own.
int voidTimesheets(Session& s, const std::string& description, std::ostream& err)
{
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    auto& window = ui.on("BrowsePRBatch").press("?INSERT:3");
    ui.on("UpdatePRBatch").type("?PRB:Description", description).choose("?PRB:REINSERT", "0").press("?OK");
    window.pick(description).choose("?SHEET1", "&Voids").press("?INSERT:4");
    ui.on("SelectVoidType").press("Void Posted &Timesheets");
    ui.on("SelectTimesheetToVoid")
        .press("?TagAll")
        .choose("?BATCHOPTION", "Create a Timesheet in the Original Batch")
        .type("?ReportFilter", "Paid in the new year")
        .press("?Proceed");
    window.press("?CLOSE");
    return clerk.run(BrowsePRBatch, 0, RequestCompleted, "the timesheet void", err) ? 0 : 1;
}

// The executive's W-2 of `year` as the run makes it; null when the run makes none for him.
struct YearW2 {
    YearW2(const fs::path& folder, int year) : w(folder)
    {
        w.runForAll(year);
    }
    const W2Entry* of(UShort e) { return w.firstFormOf(e); }
    W2Session w;
};

// What the employee's paid checks dated between `from` and `to` hold in a column.
Decimal paid(const fs::path& folder, const std::string& column, Date from, Date to, std::uint16_t employee = 0)
{
    return sqlAmount(folder, "SELECT COALESCE(SUM(" + column + "), 0) FROM PRTRANS WHERE Paid = 1 AND CheckDate BETWEEN " +
                                 std::to_string(from.dayNumber()) + " AND " + std::to_string(to.dayNumber()) +
                                 (employee ? " AND EmployeeID = " + std::to_string(employee) : std::string()));
}
Decimal paidInYear(const fs::path& folder, const std::string& column, int year, std::uint16_t employee = 0)
{
    return paid(folder, column, Date::fromYmd(year, 1, 1), Date::fromYmd(year, 12, 31), employee);
}

// Lines 2, 5a and 5c of the quarter's 941 against the quarter's paid checks.
void expect941(const fs::path& folder, int year, int quarter)
{
    SCOPED_TRACE(std::to_string(year) + " quarter " + std::to_string(quarter));
    TestCompany c(folder, false);
    FederalReturnFigures f;
    f.ModYear = static_cast<std::uint16_t>(year);
    f.ModQuarter = static_cast<std::uint8_t>(quarter);
    Form941QuarterComputation(c.session(), f, false);
    const Date from = Date::fromYmd(year, 3 * quarter - 2, 1), to = Date::fromYmd(year, 3 * quarter, 1) + 30;
    EXPECT_EQ(f.Mod941_2, paid(folder, "FedWages", from, to));
    EXPECT_EQ(f.Mod941_5a1, paid(folder, "SSWages", from, to));
    EXPECT_EQ(f.Mod941_5c1, paid(folder, "MCWages", from, to));
}

// The executive's one check of `end`.
PRTRANS checkOf(const fs::path& folder, Date end)
{
    TestCompany c(folder, false);
    for (auto& t : walk<PRTRANS>(c.session(), PRTR::KEYTRANSID))
        if (t.EmployeeID == executive && t.PeriodEndDate == end && t.Paid == 1 && t.Voided == 0)
            return t;
    ADD_FAILURE() << "no paid check of the week";
    return {};
}

TEST(YearBoundary, ACheckPostedInDecemberIsPaidInJanuaryOnlyWhenFiguredWithJanuarysBases)
{
    const fs::path folder = yr::copyOfYearCompany();
    const Date end = Date::fromYmd(2025, 12, 27), posted = Date::fromYmd(2025, 12, 30), paidOn = Date::fromYmd(2026, 1, 2);
    std::ostringstream out, err;
    const mk::PayBatch batch{"Late 12/27/25", end, {{executive, salaryAccount, true}}, {}};
    ASSERT_EQ(mk::asClerk(folder, yr::clerkUser,
                          [&](Session& s) {
                              mk::clockFrom(s, posted);
                              if (addJanuary(s, out, err) || mk::enterBatch(s, batch, out, err) ||
                                  mk::postBatch(s, batch.description, out, err))
                                  return 1;
                              mk::clockFrom(s, paidOn);
                              {
                                  ScriptedClerk clerk(s);
                                  auto& ui = clerk.script();
                                  ui.on("PaycheckOptions").type("?DDCASHACCOUNT", yr::checkingAccount).press("?PRINT").press("?CANCELBUTTON");
                                  ui.expectMessage("Check Date in Another Year",
                                                   "The taxes of the check of Victor Hale (" + std::to_string(executive) +
                                                       ") for the period ending 12/27/2025|were calculated with the "
                                                       "wage bases of 2025. It CANNOT be dated |1/02/2026. Please "
                                                       "either choose a check date in 2025|or void the timesheet and "
                                                       "re-post it in the year the check is paid.");
                                  if (!clerk.run(PaycheckOptions, 0, RequestCancelled, "the refused check run", err))
                                      return 1;
                              }
                              for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
                                  if (t.PeriodEndDate == end && t.Paid != 0) {
                                      err << "the refused run paid a check\n";
                                      return 1;
                                  }
                              if (voidTimesheets(s, "Void 1/02/26", err) || mk::postBatch(s, "Void 1/02/26", out, err) ||
                                  mk::postBatch(s, batch.description, out, err))
                                  return 1;
                              return mk::checkRun(s, yr::checkingAccount, false, out, err, januaryPeriod);
                          },
                          err),
              0)
        << err.str() << out.str();

    const PRTRANS check = checkOf(folder, end);
    EXPECT_EQ(check.CheckDate, paidOn);
    EXPECT_EQ(check.SSWages, check.GrossPay);                               // 2026's base starts again
    EXPECT_EQ(check.SSWithheld, (check.GrossPay.value() * Decimal("0.062")).round(2));
    EXPECT_EQ(check.FUTAWages, cents(yr::futaBaseCents));                   // to FUTA's base, past it
    EXPECT_EQ(check.FedUnemp, (cents(yr::futaBaseCents) * Decimal("0.006")).round(2));

    YearW2 next(folder, 2026);
    const W2Entry* w2 = next.of(executive);
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(w2->W2BOX3, check.SSWages.value());
    EXPECT_EQ(w2->W2BOX4, check.SSWithheld.value());
    EXPECT_EQ(w2->W2BOX3, paidInYear(folder, "SSWages", 2026, executive));
    YearW2 last(folder, 2025);
    ASSERT_NE(last.of(executive), nullptr);
    EXPECT_EQ(last.of(executive)->W2BOX3, cents(yr::socialSecurityBaseCents));
    EXPECT_EQ(last.of(executive)->W2BOX3, paidInYear(folder, "SSWages", 2025, executive));
    expect941(folder, 2026, 1);
    expect941(folder, 2025, 4);
}

TEST(YearBoundary, AWeekEndingInJanuaryPostedAndPaidInDecemberKeepsDecembersBases)
{
    const fs::path folder = yr::copyOfYearCompany();
    const Date end = Date::fromYmd(2026, 1, 3), paidOn = Date::fromYmd(2025, 12, 31);
    std::ostringstream out, err;
    ASSERT_EQ(mk::asClerk(folder, yr::clerkUser,
                          [&](Session& s) {
                              mk::clockFrom(s, paidOn);
                              mk::PayBatch batch{"Pay 1/03/26", end, {{executive, salaryAccount, true}}, {}};
                              if (mk::enterBatch(s, batch, out, err) || mk::postBatch(s, batch.description, out, err))
                                  return 1;
                              return mk::checkRun(s, yr::checkingAccount, false, out, err);
                          },
                          err),
              0)
        << err.str() << out.str();

    const PRTRANS check = checkOf(folder, end);
    EXPECT_EQ(check.CheckDate, paidOn);
    EXPECT_EQ(check.SSWages, Decimal());     // 2025 is past its bases: nothing is paid again
    EXPECT_EQ(check.SSWithheld, Decimal());
    EXPECT_EQ(check.FUTAWages, Decimal());
    EXPECT_EQ(check.FedUnemp, Decimal());
    EXPECT_GT(check.MCWages.value(), Decimal());

    YearW2 last(folder, 2025);
    const W2Entry* w2 = last.of(executive);
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(w2->W2BOX3, cents(yr::socialSecurityBaseCents));
    EXPECT_EQ(w2->W2BOX3, paidInYear(folder, "SSWages", 2025, executive));
    EXPECT_EQ(w2->W2BOX5, paidInYear(folder, "MCWages", 2025, executive));
    EXPECT_EQ(paidInYear(folder, "GrossPay", 2026), Decimal());
    expect941(folder, 2025, 4);
}

} // namespace
} // namespace tespr::year_boundary_test
