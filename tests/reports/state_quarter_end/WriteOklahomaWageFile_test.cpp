// The Oklahoma unemployment tax wage file, read back by the reader of its public layout (IcesaLayout.h) and
// checked against sums made here with SQL over the quarter company: records, positions and zero fill, the
// totals record against the employee records, the tax due, the employees working on the definition's day
// of each month (counted in the fiscal periods of the definition's year only, pay periods 0 included), and
// the confirmation a selection other than all employees needs.
//
// The quarter company pays in California and Oregon only. Oklahoma comes in as a clerk brings it: the state
// added in the state list and form, the employees' Oklahoma rows in the employee state form, their quarter
// figures typed as reported figures in the state figures form, set to what the posted checks paid them.
// The month counts read the state of the posted checks' lines: those of the three employees are given
// Oklahoma here, as posting an Oklahoma quarter would need its tax table and a second quarter of batches,
// and the real checks (their periods, days and the void) serve as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/window/ScriptUi.h"
#include "reports/state_quarter_end/WageFiles.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/state_quarter_end/IcesaLayout.h"
#include "tests/support/QuarterCompany.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StateWithoutRow.h"

namespace tespr::oklahoma_file_test {
namespace {

namespace fs = std::filesystem;
namespace ic = testing::icesa;
namespace quarter = testing::quarter;

constexpr std::uint16_t working[] = {quarter::hourlyCalifornia, quarter::salariedOregon, quarter::hourlyOregon};

struct OklahomaCompany : ::testing::Test, ic::WageFileClerk {
    fs::path target = company.folder() / "OklahomaUI.txt";

    OklahomaCompany()
    {
        company.clock().set(Date::fromYmd(2025, 4, 9));
        companyIdentity([](SYSTEMS&) {});
        addState("OK", "OK-1", "1.5");
        // Grace and Marcus were paid in Oklahoma; Lena's Oklahoma row has no figures in the quarter.
        for (auto id : working) {
            const bool figures = id != quarter::hourlyCalifornia;
            reportQuarter(id, "OK", 1, figures ? paidInQuarter(id, "StateWages") : 0,
                          figures ? paidInQuarter(id, "SUTAWages") : 0);
            Alias<PRDETAIL> line(s);
            line.fileBuffer().prefix = {View<PRDETAIL>::fieldValue(UShort(id))};
            set(line, PRDET::KEYEMPLOYEEID);
            while (next(line) == err::None) {
                line.State = "OK";
                line.UnempState = "OK";
                EXPECT_EQ(put(line), err::None);
            }
        }
    }

    WageFileRequest request(int countDay)
    {
        WageFileRequest r;
        r.definition.LimitID = 31;
        r.definition.Report = "Quarter End";
        r.definition.STATEFEDERAL = "S";
        r.definition.StateID = "OK";
        r.definition.W2YEAR = 2025;
        r.definition.QUARTER = 1;
        r.definition.NONTAXDEDUCTIONS = static_cast<Byte>(countDay);
        r.definition.Filename = target.string();
        r.stateAccount = "OK-ACCT-77";
        return r;
    }

    ic::File write(const WageFileRequest& r)
    {
        WageFileErrorList errors;
        if (fs::exists(target))
            ui.expectMessage("Replace File?", "The file " + target.string() + " already exists.|Do you want to replace it?");
        ui.expectMessage("File Export Complete", "File Export is now complete.");
        EXPECT_EQ(WriteOklahomaWageFile(s, r, errors), WageFileOutcome::Written);
        ui.done();
        return readBack(target, ic::oklahomaLayout());
    }

    // How many of `ids` worked in the quarter's month by SQL: paid by a check that is no void nor a void's
    // reversal, with an Oklahoma line, in the month's fiscal period of 2025, for a period ending from the
    // count day for one of the employee's pay periods (a week without pay periods), at most to the 28th.
    long long workingIn(int month, int countDay, const std::string& ids)
    {
        long long n = 0;
        for (auto& e : db.numbers("SELECT EmployeeID, PayPeriods FROM PREMP WHERE EmployeeID IN (" + ids + ")")) {
            const long long last = std::min<long long>(28, e[1] > 0 ? 365 / e[1] + countDay - 1 : countDay + 6);
            bool worked = false;
            for (auto& check : db.numbers("SELECT t.PeriodEndDate FROM PRTRANS t JOIN GLFISCAL f ON f.FiscalPeriod = "
                                          "t.FPPaid WHERE t.EmployeeID = " + std::to_string(e[0]) + " AND t.Paid <> 0 "
                                          "AND t.Voided = 0 AND f.StartDate = " + ic::dayNumber(2025, month, 1) + " AND EXISTS "
                                          "(SELECT 1 FROM PRDETAIL d WHERE d.TransID = t.TransID AND d.State = 'OK')")) {
                const int d = Date(static_cast<std::int32_t>(check[0])).day();
                worked |= d >= countDay && d <= last;
            }
            n += worked;
        }
        return n;
    }
};

// The fourth quarter's Oklahoma file of a W-2 company made with the Oklahoma week
// (tests/support/StateWithoutRow.h), its Oklahoma employee given his Social Security number.
ic::File fourthQuarterFile(ic::WageFileClerk& clerk)
{
    namespace co = testing::w2co;
    clerk.company.clock().set(Date::fromYmd(2026, 1, 9));
    clerk.companyIdentity([](SYSTEMS&) {});
    clerk.editEmployee(co::oklahomaSalaried,
                       [](ScriptUi::Visit& v) { v.choose("?CURRENTTAB", "&Personal").type("?PRE:SSN", "567-89-0123"); });
    const fs::path target = clerk.company.folder() / "OklahomaUI.txt";
    WageFileRequest r;
    r.definition.LimitID = 31;
    r.definition.Report = "Quarter End";
    r.definition.STATEFEDERAL = "S";
    r.definition.StateID = "OK";
    r.definition.W2YEAR = 2025;
    r.definition.QUARTER = 4;
    r.definition.Filename = target.string();
    r.stateAccount = "OK-ACCT-77";
    WageFileErrorList errors;
    clerk.ui.expectMessage("File Export Complete", "File Export is now complete.");
    EXPECT_EQ(WriteOklahomaWageFile(clerk.s, r, errors), WageFileOutcome::Written);
    clerk.ui.done();
    return clerk.readBack(target, ic::oklahomaLayout());
}

// Each employee's lines of the fourth quarter's paid checks by SQL whose `state` (the state worked in, or
// the one whose unemployment they were charged to) is Oklahoma: last name and the sum of `column` in cents.
std::map<std::string, long long> oklahomaLines(ic::WageFileClerk& clerk, const std::string& state,
                                               const std::string& column = "StateWages")
{
    std::map<std::string, long long> sums;
    for (auto& row : clerk.db.rows("SELECT UPPER(TRIM(e.LastName)), SUM(d." + column + ") FROM PRDETAIL d JOIN "
                                   "PRTRANS t ON t.TransID = d.TransID JOIN PREMP e ON e.EmployeeID = t.EmployeeID "
                                   "WHERE " + state + " = 'OK' AND t.Paid <> 0 AND t.CheckDate BETWEEN " +
                                   ic::dayNumber(2025, 10, 1) + " AND " + ic::dayNumber(2025, 12, 31) +
                                   " GROUP BY t.EmployeeID"))
        sums[row[0]] = std::stoll(row[1]);
    return sums;
}

const std::string workedThere = "UPPER(d.State)", chargedThere = "UPPER(COALESCE(NULLIF(TRIM(d.UnempState), ''), d.State))";

// The file's wages are those charged to Oklahoma's unemployment: the Oklahoma employee's quarter, with the
// gross of his posted lines, and not the Oregon hourly employee's Oklahoma days of the W-2 company's last
// week (he has no Oklahoma state row), which his lines charge to Oregon's unemployment.
TEST(OklahomaFileOfPostedPay, OklahomaDaysChargedToAnotherStatesUnemploymentAreNotInTheFile)
{
    ic::WageFileClerk clerk(testing::w2co::w2CompanyWithOklahomaWeek());
    const ic::File f = fourthQuarterFile(clerk);
    const auto worked = oklahomaLines(clerk, workedThere);
    ASSERT_TRUE(worked.count("BELL") && worked.at("BELL") > 0);
    const auto posted = oklahomaLines(clerk, chargedThere);
    ASSERT_EQ(posted.size(), 1u);
    ASSERT_FALSE(posted.count("BELL"));
    std::map<std::string, long long> filed;
    for (const auto& rec : ic::ofCode(f, "S"))
        filed[ic::clipped(rec["Employee Last Name"])] = ic::number(rec["Gross Wages"]);
    EXPECT_EQ(filed, posted);
    EXPECT_EQ(ic::number(ic::ofCode(f, "T").at(0)["Total Number of Employees"]), 1);
}

// The same days charged to Oklahoma's unemployment: the Oregon hourly employee, with Oklahoma's year row and
// no Oklahoma state row, has his record beside the Oklahoma employee's, with the gross and unemployment
// wages of his lines charged there.
TEST(OklahomaFileOfPostedPay, AnEmployeeWithoutAnOklahomaRowIsInTheFileForTheDaysChargedToIt)
{
    ic::WageFileClerk clerk(testing::w2co::w2CompanyWithOklahomaChargedWeek());
    ASSERT_EQ(clerk.db.numbers("SELECT COUNT(*) FROM PREMPS WHERE UPPER(StateID) = 'OK' AND EmployeeID = " +
                               std::to_string(testing::w2co::workedInOklahoma))[0][0], 0);
    const ic::File f = fourthQuarterFile(clerk);
    const auto gross = oklahomaLines(clerk, chargedThere), unemployment = oklahomaLines(clerk, chargedThere, "StateUnempWages");
    ASSERT_EQ(gross.size(), 2u);
    ASSERT_TRUE(gross.count("BELL") && gross.at("BELL") > 0);
    std::map<std::string, long long> filedGross, filedUnemployment;
    for (const auto& rec : ic::ofCode(f, "S")) {
        filedGross[ic::clipped(rec["Employee Last Name"])] = ic::number(rec["Gross Wages"]);
        filedUnemployment[ic::clipped(rec["Employee Last Name"])] = ic::number(rec["Unemployment Insurance Wages"]);
    }
    EXPECT_EQ(filedGross, gross);
    EXPECT_EQ(filedUnemployment, unemployment);
    const ic::Record total = ic::ofCode(f, "T").at(0);
    EXPECT_EQ(ic::number(total["Total Number of Employees"]), 2);
    EXPECT_EQ(ic::number(total["Total Gross Wages"]), gross.at("BELL") + gross.at("CARTER"));
    EXPECT_EQ(ic::number(total["Total Unemployment Insurance Wages"]), unemployment.at("BELL") + unemployment.at("CARTER"));
}

const std::string everyone = std::to_string(quarter::hourlyCalifornia) + "," + std::to_string(quarter::salariedOregon) +
                             "," + std::to_string(quarter::hourlyOregon);

TEST_F(OklahomaCompany, TheFileReportsTheQuarterAndTheEmployeesWorkingOnTheDay)
{
    struct Case {
        int countDay;
        bool noPayPeriods;   // Grace's pay periods cleared: the count days are a week
        long long months[3];
    } cases[] = {{12, false, {3, 3, 3}}, {25, false, {0, 3, 3}}, {19, true, {2, 2, 2}}, {19, false, {2, 3, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.countDay) + (c.noPayPeriods ? " without pay periods" : ""));
        // The employee form asks for pay periods: a row without them comes only from an older file.
        Alias<PREMP> grace(s);
        grace.EmployeeID = quarter::salariedOregon;
        ASSERT_EQ(get(grace, PRE::KEYEMPLOYEEID), err::None);
        grace.PayPeriods = Decimal(c.noPayPeriods ? 0 : 26);
        ASSERT_EQ(put(grace), err::None);

        const ic::File f = write(request(c.countDay));
        ASSERT_EQ(f.records.size(), 4u);
        const auto& e = f.records[0];
        EXPECT_EQ(e["Year"], "2025");
        EXPECT_EQ(ic::clipped(e["Federal EIN"]), "123456789");
        EXPECT_EQ(ic::clipped(e["Employer Name"]), "TESSARO DEMO BUILDERS");   // in capitals, as every such file
        EXPECT_EQ(ic::clipped(e["State Account Number"]), "OK-ACCT-77");
        EXPECT_EQ(e["Quarter Month"], "03");

        // One S record per employee with Oklahoma figures, in the state rows' order; Lena has none.
        const auto rows = db.numbers("SELECT p.EmployeeID, p.Q1StateGrossUser, p.Q1UnemploymentWagesUser FROM PREMPS r "
                                     "JOIN PRPRIORS p ON p.EmployeeID = r.EmployeeID AND p.StateID = r.StateID WHERE "
                                     "r.StateID = 'OK' AND p.EarningsYear = 2025 AND (p.Q1StateGrossUser <> 0 OR "
                                     "p.Q1UnemploymentWagesUser <> 0) ORDER BY r.rowid");
        const auto s = ic::ofCode(f, "S");
        ASSERT_EQ(rows.size(), 2u);
        ASSERT_EQ(s.size(), rows.size());
        long long gross = 0, unemployment = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(ic::number(s[i]["Gross Wages"]), rows[i][1]);
            EXPECT_EQ(ic::number(s[i]["Unemployment Insurance Wages"]), rows[i][2]);
            EXPECT_EQ(ic::clipped(s[i]["State Account Number"]), "OK-ACCT-77");
            EXPECT_EQ(s[i]["Quarter"] + s[i]["Year"], "012025");
            gross += rows[i][1];
            unemployment += rows[i][2];
        }
        EXPECT_EQ(ic::clipped(s[0]["Employee Last Name"]), "LINDQVIST");

        // The totals are the S records' sums; the tax due 1.5% of the unemployment wages in whole dollars,
        // written in cents.
        const auto& t = f.records[3];
        EXPECT_EQ(ic::number(t["Total Number of Employees"]), 2);
        EXPECT_EQ(ic::number(t["Total Gross Wages"]), gross);
        EXPECT_EQ(ic::number(t["Total Unemployment Insurance Wages"]), unemployment);
        EXPECT_EQ(t["Rate"], "015000");
        EXPECT_EQ(ic::number(t["Tax Due"]), (unemployment * 15 + 50000) / 100000 * 100);
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(ic::number(t["Month " + std::to_string(m + 1) + " Employment"]), workingIn(m + 1, c.countDay, everyone));
            EXPECT_EQ(ic::number(t["Month " + std::to_string(m + 1) + " Employment"]), c.months[m]);
        }
    }
}

// The month periods are the definition's year's: a ledger that numbers on into the next year, with its
// current period there, counts the same employees.
TEST_F(OklahomaCompany, OnlyTheFiscalPeriodsOfTheDefinitionsYearCount)
{
    for (int m = 1; m <= 3; ++m)
        company.add(GLFISCAL{.FiscalPeriod = static_cast<UShort>(12 + m), .Label = "NEXT", .Description = "Next year",
                             .StartDate = Date::fromYmd(2026, m, 1), .EndDate = Date::fromYmd(2026, m, 28),
                             .Status = "O", .Quarter = 1});
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    ASSERT_EQ(next(sys), err::None);
    sys.CurrentFP = Decimal(15);
    ASSERT_EQ(put(sys), err::None);

    const ic::File f = write(request(12));
    const auto& t = f.records.back();
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(ic::number(t["Month " + std::to_string(m + 1) + " Employment"]), workingIn(m + 1, 12, everyone));
    EXPECT_EQ(ic::number(t["Month 1 Employment"]), 3);
}

// A definition that selects employees writes a file without the others only when the clerk says so.
TEST_F(OklahomaCompany, ASelectionOtherThanAllIsConfirmedFirst)
{
    company.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = 31, .ListName = "EmployeeID",
                        .NumericValue = quarter::hourlyOregon});
    auto r = request(12);
    r.definition.SELECTEDEMPLOYEES = 2;
    const std::string question = "This definition selects employees, so the file will leave out every employee it "
                                 "does not select, while the state expects all of them.|Write the file anyway?";
    WageFileErrorList errors;
    ui.expectMessage("Oklahoma Wage File", question, 2);
    EXPECT_EQ(WriteOklahomaWageFile(s, r, errors), WageFileOutcome::NotWritten);
    ui.done();
    EXPECT_FALSE(fs::exists(target));

    ui.expectMessage("Oklahoma Wage File", question, 1);
    const ic::File f = write(r);
    const auto s = ic::ofCode(f, "S");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(ic::clipped(s[0]["Employee Last Name"]), "BELL");
    const std::string marcus = std::to_string(quarter::hourlyOregon);
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(ic::number(f.records.back()["Month " + std::to_string(m + 1) + " Employment"]), workingIn(m + 1, 12, marcus));
    EXPECT_EQ(ic::number(f.records.back()["Month 1 Employment"]), 1);
}

// A government file cannot leave an executive out: a user who may not see executives' payroll gets none.
TEST_F(OklahomaCompany, AnExecutiveIsReportedOnlyForAUserWhoMaySeeHim)
{
    hideExecutive(quarter::hourlyOregon);
    WageFileErrorList errors;
    expectExecutiveRefusal();
    EXPECT_EQ(WriteOklahomaWageFile(s, request(12), errors), WageFileOutcome::NotWritten);
    ui.done();
    EXPECT_FALSE(fs::exists(target));
}

} // namespace
} // namespace tespr::oklahoma_file_test
