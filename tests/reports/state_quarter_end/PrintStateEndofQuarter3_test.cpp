// The unemployment quarterly tax report on the quarter company: the exported lines of each state against
// the posted checks and lines summed with SQL (hours, gross, wages subject to SUI, the SUI wages below the
// base and the excess, the totals and the amount owed); the hours column left out; and the SUI wages capped
// against the year's base less what the earlier quarters already took; the ICESA file after a run whose
// definition asks for it, and none after a cancelled run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/window/ScriptUi.h"
#include "reports/state_quarter_end/StateFamily.h"
#include "reports/w2/W2.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/state_quarter_end/IcesaLayout.h"
#include "tests/reports/state_quarter_end/StateQuarterCompany.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StateWithoutRow.h"
#include "suite/tesdata/PRDED.h"

namespace tespr {
namespace {

using namespace statetests;

TEST(PrintStateEndofQuarter3, ExportsTheSuiWagesOfEachStatesPostedChecks)
{
    StateQuarterCompany q;
    const Rows rows = q.exported(PrintStateEndofQuarter3, q.definition(3, [](PRLIMITS& d) {
        d.INCLUDEADDRESS = 1;   // "Include Hours"
        d.BURDEN = 1;
    }).LimitID);
    const std::string quarterChecks = checkDatesIn(1, 3);
    const struct {
        const char* state;
        const char* rate;
        std::vector<std::pair<UShort, const char*>> byName;
    } states[] = {{"CA", "3.4", {{quarter::salariedCalifornia, "Hale, Victor"}, {quarter::hourlyCalifornia, "Ortiz, Lena"}}},
                  {"OR", "2.4", {{quarter::hourlyOregon, "Bell, Marcus"}, {quarter::salariedOregon, "Lindqvist, Grace"}}}};
    for (auto& st : states) {
        SCOPED_TRACE(st.state);
        const std::string name = q.db.rows("SELECT TRIM(StateName) FROM PRSTATE WHERE StateID = '" + std::string(st.state) + "'")[0][0];
        const Rows part = section(rows, "State (" + name + ") Unemployment Tax Report  -  First Quarter - 2025", 11);
        ASSERT_EQ(part.size(), 11u);
        EXPECT_EQ(part[2], (std::vector<std::string>{"Employee", "", "", "", "", "SUI Exempt", "Wages Subject", "SUI Wages",
                                                     "Wages In Exess"}));
        EXPECT_EQ(part[3], (std::vector<std::string>{"Name", "ID", "SSN", "Hours", "Gross Wages", "Deductions", "to SUI",
                                                     "Below SUI Limit", "of SUI Limit"}));
        const long long base = q.number("SELECT UnempWageLimit FROM PRSTATE WHERE StateID = '" + std::string(st.state) + "'");
        Decimal hours, gross, sui, excess;
        for (std::size_t i = 0; i < st.byName.size(); ++i) {
            const auto [id, employee] = st.byName[i];
            const Decimal h = q.amount("SELECT SUM(RegHours + OvtHours + PremiumHours) FROM PRTRANS t WHERE t.Paid <> 0 AND "
                                       "t.EmployeeID = " + std::to_string(id) + " AND " + quarterChecks),
                          g = q.lines("d.StateWages", id, st.state, quarterChecks);
            // The first quarter: the year's base is the whole room, and the posted unemployment wages took it.
            const Decimal below = std::min(g, Decimal::fromParts(base, 2));
            EXPECT_EQ(below, q.lines("d.StateUnempWages", id, st.state, quarterChecks));
            EXPECT_EQ(part[4 + i], (std::vector<std::string>{employee, std::to_string(id), "000-00-0000", money(h), money(g),
                                                             money(Decimal(0)), money(g), money(below), money(g - below)}));
            hours += h;
            gross += g;
            sui += below;
            excess += g - below;
        }
        EXPECT_GT(hours, Decimal(0));
        EXPECT_EQ(part[6], (std::vector<std::string>{"", "", "", money(hours), money(gross), money(Decimal(0)), money(gross),
                                                     money(sui), money(excess)}));
        EXPECT_EQ(part[9].at(7), money(div(sui * Decimal(st.rate), Decimal(100), 2)));
    }
    EXPECT_FALSE(section(rows, "401k Included in Gross Wages", 1).empty());
}

TEST(PrintStateEndofQuarter3, WithoutHoursTheColumnIsLeftOut)
{
    StateQuarterCompany q;
    const ULong id = q.definition(3, [](PRLIMITS& d) { d.StateID = "OR"; }).LimitID;
    const Rows rows = q.exported(PrintStateEndofQuarter3, id);
    const Rows part = section(rows, "Employee", 2);
    ASSERT_EQ(part.size(), 2u);
    EXPECT_EQ(part[0], (std::vector<std::string>{"Employee", "", "", "", "SUI Exempt", "Wages Subject", "SUI Wages", "Wages In Exess"}));
    EXPECT_EQ(part[1].size(), 8u);
    EXPECT_EQ(section(rows, "Bell, Marcus", 1).at(0).size(), 8u);
    const auto pages = q.printed(PrintStateEndofQuarter3, id);
    ASSERT_FALSE(pages.empty());
    EXPECT_FALSE(shows(pages[0], "Hours"));
    EXPECT_TRUE(shows(pages[0], "Wages In Excess"));
}

// A second quarter whose figures a clerk entered for California's crosser, reporting 5,000.00 of
// unemployment wages although the first quarter already took the year's 7,000.00 base (the quarter company
// posts one quarter; the second one's per-year figures are typed as the employee's state form keeps them):
// the report caps the SUI wages at what the base leaves, nothing, and shows the gross in excess.
TEST(PrintStateEndofQuarter3, SuiWagesStopAtWhatTheYearsBaseLeaves)
{
    StateQuarterCompany q;
    const Decimal secondQuarterGross("12220");
    {
        Alias<PRPRIORS> p(q.s);
        p.EmployeeID = quarter::futaCrosser;
        p.StateID = "CA";
        p.EarningsYear = quarter::year;
        ASSERT_EQ(get(p, PRPS::KEYEMPLOYEESTATEYEAR), err::None);
        p.Q2StateGrossUser = secondQuarterGross;
        p.Q2UnemploymentWagesUser = Decimal(5000);
        ASSERT_EQ(put(p), err::None);
    }
    const Rows rows = q.exported(PrintStateEndofQuarter3, q.definition(3, [](PRLIMITS& d) {
        d.QUARTER = 2;
        d.StateID = "CA";
    }).LimitID);
    const Rows line = section(rows, "Ortiz, Lena", 1);
    ASSERT_EQ(line.size(), 1u);
    const Decimal firstQuarter = q.lines("d.StateUnempWages", quarter::futaCrosser, "CA", checkDatesIn(1, 3));
    ASSERT_EQ(firstQuarter, Decimal::fromParts(quarter::firstStateUnemploymentBaseCents, 2));
    EXPECT_EQ(line[0], (std::vector<std::string>{"Ortiz, Lena", std::to_string(quarter::futaCrosser), "000-00-0000",
                                                 money(secondQuarterGross), money(Decimal(0)), money(secondQuarterGross),
                                                 money(Decimal(0)), money(secondQuarterGross)}));
}

// The SUI report's gross is what was charged to its state's unemployment: the Oregon hourly employee's
// Oklahoma days of the W-2 company's last week (he has no Oklahoma state row), which his lines charge to
// Oregon's unemployment, are on Oregon's report and not on Oklahoma's, where the Oklahoma employee is.
TEST(PrintStateEndofQuarter3, DaysWorkedInAStateForAnothersUnemploymentAreOnThatStatesReport)
{
    namespace co = testing::w2co;
    StateQuarterCompany q(co::w2CompanyWithOklahomaWeek());
    const std::string fourth = checkDatesIn(10, 12);
    const std::string chargedToOregon = " AND UPPER(COALESCE(NULLIF(TRIM(d.UnempState), ''), d.State)) = 'OR'";
    const Decimal worked = q.lines("d.StateWages", co::workedInOklahoma, co::oklahoma, fourth);
    ASSERT_GT(worked, Decimal(0));
    ASSERT_EQ(q.lines("d.StateWages", co::workedInOklahoma, co::oklahoma, fourth + chargedToOregon), worked);
    int answer = 0;
    const Rows oklahoma = q.exported(PrintStateEndofQuarter3, q.definition(3, [](PRLIMITS& d) {
        d.StateID = co::oklahoma;
        d.QUARTER = 4;
    }).LimitID, &answer);
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(section(oklahoma, "Bell, Marcus", 1).empty());
    EXPECT_FALSE(section(oklahoma, "Carter, Eli", 1).empty());

    const Rows oregon = q.exported(PrintStateEndofQuarter3, q.definition(3, [](PRLIMITS& d) {
        d.StateID = "OR";
        d.QUARTER = 4;
    }).LimitID);
    const Rows line = section(oregon, "Bell, Marcus", 1);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].at(1), std::to_string(co::workedInOklahoma));
    EXPECT_EQ(line[0].at(3), money(q.lines("d.StateWages", co::workedInOklahoma, "OR", fourth + chargedToOregon) + worked));
}

// The same employee's Oklahoma days charged to Oklahoma's unemployment: with Oklahoma's year row and no
// Oklahoma state row, he is on Oklahoma's report with the gross and SUI wages of his lines charged there,
// and those days are not on Oregon's report.
TEST(PrintStateEndofQuarter3, AnEmployeeWithoutTheStatesRowIsOnTheReportOfTheStateHisDaysWereChargedTo)
{
    namespace co = testing::w2co;
    StateQuarterCompany q(co::w2CompanyWithOklahomaChargedWeek());
    const std::string bell = std::to_string(co::workedInOklahoma);
    ASSERT_EQ(q.number("SELECT COUNT(*) FROM PREMPS WHERE EmployeeID = " + bell + " AND UPPER(StateID) = 'OK'"), 0);
    // His posted lines of the fourth quarter's paid checks charged to the state's unemployment.
    const auto charged = [&](const char* column, const char* state) {
        return q.amount("SELECT COALESCE(SUM(d." + std::string(column) + "), 0) FROM PRDETAIL d JOIN PRTRANS t ON "
                        "t.TransID = d.TransID WHERE t.EmployeeID = " + bell + " AND t.Paid <> 0 AND " +
                        checkDatesIn(10, 12) + " AND UPPER(COALESCE(NULLIF(TRIM(d.UnempState), ''), d.State)) = '" +
                        state + "'");
    };
    const Decimal gross = charged("StateWages", co::oklahoma);
    ASSERT_GT(gross, Decimal(0));
    const auto lineOf = [&](const char* state) {
        const Rows rows = q.exported(PrintStateEndofQuarter3, q.definition(3, [state](PRLIMITS& d) {
            d.StateID = state;
            d.QUARTER = 4;
        }).LimitID);
        return section(rows, "Bell, Marcus", 1);
    };
    const Rows oklahoma = lineOf(co::oklahoma);
    ASSERT_EQ(oklahoma.size(), 1u);
    ASSERT_EQ(oklahoma[0].size(), 8u);
    EXPECT_EQ(oklahoma[0][1], bell);
    EXPECT_EQ(oklahoma[0][3], money(gross));
    EXPECT_EQ(oklahoma[0][6], money(charged("StateUnempWages", co::oklahoma)));

    const Rows oregon = lineOf("OR");
    ASSERT_EQ(oregon.size(), 1u);
    EXPECT_EQ(oregon[0].at(3), money(charged("StateWages", "OR")));
}

// "Exclude Section 125 Deductions from Gross" with a Section 125 deduction also exempt from SUI: it comes
// off the gross once, and the wages subject to SUI are that gross. On the W-2 company's Maryland employee,
// her HSA set up exempt from SUI as well.
TEST(PrintStateEndofQuarter3, ASection125DeductionExemptFromSuiComesOffOnce)
{
    namespace co = testing::w2co;
    StateQuarterCompany q(co::copyOfW2Company());
    {
        Alias<PRDED> code(q.s);
        code.DEDNUMBER = co::hsa;
        ASSERT_EQ(get(code, PRD::KEYDEDNUMBER), err::None);
        ASSERT_EQ(code.SECTION125, 1);
        code.EXEMPTSTATEUNEMP = 1;
        ASSERT_EQ(put(code), err::None);
    }
    const Rows rows = q.exported(PrintStateEndofQuarter3, q.definition(3, [](PRLIMITS& d) {
        d.StateID = co::maryland;
        d.QUARTER = 4;
        d.WCREPORTTYPE = 1;
    }).LimitID);
    const std::string quarterChecks = checkDatesIn(10, 12), who = std::to_string(co::marylandHourly);
    const Decimal section125 = q.amount(
        "SELECT COALESCE(SUM(r.AMOUNT), 0) FROM PRTDED r JOIN PRTRANS t ON t.TransID = r.TransID JOIN PRDED c ON "
        "c.DEDNUMBER = r.DedNumber WHERE c.SECTION125 = 1 AND t.Paid <> 0 AND t.EmployeeID = " + who + " AND " +
        quarterChecks);
    const Decimal hsa = q.amount("SELECT COALESCE(SUM(r.AMOUNT), 0) FROM PRTDED r JOIN PRTRANS t ON t.TransID = "
                                 "r.TransID WHERE r.DedNumber = " + std::to_string(co::hsa) + " AND t.Paid <> 0 AND "
                                 "t.EmployeeID = " + who + " AND " + quarterChecks);
    EXPECT_GT(hsa, Decimal(0));
    const Decimal gross = q.lines("d.StateWages", co::marylandHourly, co::maryland, quarterChecks) - section125;
    const Rows line = section(rows, "Quinn, Nora", 1);
    ASSERT_EQ(line.size(), 1u);
    ASSERT_GE(line[0].size(), 6u);
    EXPECT_EQ(line[0][3], money(gross));
    EXPECT_EQ(line[0][4], money(Decimal(0)));   // nothing exempt is left in the gross
    EXPECT_EQ(line[0][5], money(gross));
}

// A range of January and February: the checks paid in those periods give the gross, and the SUI wages stop
// at the base, which the hourly crosser reaches in February.
TEST(PrintStateEndofQuarter3, AFiscalRangeTakesItsPostedChecks)
{
    StateQuarterCompany q;
    const UShort jan = q.periodOf(1), feb = q.periodOf(2);
    const Rows rows = q.exported(PrintStateEndofQuarter3, q.definition(3, [&](PRLIMITS& d) {
        d.StateID = "CA";
        d.QUARTER = 6;
        d.FPFROM = jan;
        d.FPTO = feb;
    }).LimitID);
    const std::string name = q.db.rows("SELECT TRIM(StateName) FROM PRSTATE WHERE StateID = 'CA'")[0][0];
    EXPECT_FALSE(section(rows, "State (" + name + ") Unemployment Tax Report", 1).empty());
    const Decimal gross = q.lines("d.StateWages", quarter::futaCrosser, "CA",
                                  checkDatesIn(1, 2) + " AND t.FPPaid <= " + std::to_string(feb));
    const Decimal base = Decimal::fromParts(quarter::firstStateUnemploymentBaseCents, 2);
    ASSERT_GT(gross, base);
    EXPECT_EQ(section(rows, "Ortiz, Lena", 1).at(0),
              (std::vector<std::string>{"Ortiz, Lena", std::to_string(quarter::futaCrosser), "000-00-0000", money(gross),
                                        money(Decimal(0)), money(gross), money(base), money(gross - base)}));
}

// The wage file the definition form asks for, written after the report and read back by the reader of the
// public layout: one S record per employee of the state, each with the quarter's gross the report printed,
// the final record's totals where the layout places them. The quarter company's employees were hired without
// Social Security numbers: each is listed before the clerk lets the file go.
TEST(PrintStateEndofQuarter3, TheDefinitionFormAsksForTheIcesaFile)
{
    StateQuarterCompany q;
    {
        Alias<SYSTEMS> sys(q.s);   // the company's employer number, which the demo's set-up leaves blank
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        sys.FedTaxID = "94-1234567";
        ASSERT_EQ(put(sys), err::None);
    }
    const ULong id = q.definition(3, [](PRLIMITS& d) { d.StateID = "CA"; }).LimitID;
    // The check is the format's own: another format leaves it unreachable.
    q.ui.on("UpdateQuarterEndLimits")
        .choose("?PRLIM:REPORTTYPE", "1")
        .check([](Window& w) { EXPECT_FALSE(w.reachable(w.control("?PRLIM:PRIORYEAR"))); })
        .choose("?PRLIM:REPORTTYPE", "3")
        .check([](Window& w) { EXPECT_TRUE(w.reachable(w.control("?PRLIM:PRIORYEAR"))); })
        .choose("?PRLIM:PRIORYEAR", "1")
        .press("?OK");
    q.s.buffer<PRLIMITS>().LimitID = id;
    ASSERT_EQ(get(q.s, PRLIM::KEYLIMITID), err::None);
    q.s.GLOBALREQUEST = ChangeRecord;
    callProcedure(q.s, "UPDATEQUARTERENDLIMITS@F");
    q.ui.done();

    const auto target = q.c.folder() / "wages.ice";
    q.ui.answerFile(target.string());
    std::vector<EFileError> listed;
    // The real error list is shown and closed; what it was handed is noted on the way in.
    spyProcedure(q.s, "BROWSEW2ERRORS@F", [&](Session& x) { listed = x.slot<EFileErrorListing>().errors; });
    q.ui.on("BrowseW2Errors").press("?Close");
    q.ui.expectMessage("NOTE...", "File Export found 2 Error(s).");
    q.ui.expectMessage("Question", "Do you wish to continue File Export at this time?");
    q.ui.expectMessage("Export File Created", "The program has created a file called wages.ice|located in the " +
                                                  q.c.folder().string() + " folder.");
    const auto pages = q.printed(PrintStateEndofQuarter3, id);
    q.ui.done();
    EXPECT_FALSE(pages.empty());
    EXPECT_EQ(q.s.GLOBALRESPONSE, 1);
    ASSERT_EQ(listed.size(), 2u);
    for (const EFileError& e : listed) {
        EXPECT_EQ(e.REFERENCE, "Social Security Number [Position 2 through 10]");
        EXPECT_EQ(e.RECORDINDICATORCODE, "S");
    }
    EXPECT_EQ(listed[0].USERENTRY.str(), "[Hale, Victor]");   // name order

    const auto file = testing::icesa::read(testing::fileBytes(target), testing::icesa::icesaLayout());
    for (auto& fault : file.faults)
        ADD_FAILURE() << fault;
    std::vector<long long> grosses;
    long long taxable = 0;
    for (auto& r : file.records)
        if (r.code == "S") {
            grosses.push_back(std::stoll(r["State Quarterly Total Gross Wages"]));
            taxable += std::stoll(r["State Quarterly Unemployment Insurance Taxable Wages"]);
        }
    std::vector<long long> expected;
    for (UShort e : {quarter::salariedCalifornia, quarter::hourlyCalifornia})
        expected.push_back(q.number("SELECT SUM(d.StateWages) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID "
                                    "WHERE t.EmployeeID = " + std::to_string(e) + " AND d.State = 'CA' AND t.Paid <> 0 AND " +
                                    checkDatesIn(1, 3)));   // in cents, as the file writes them
    long long total = 0;
    for (long long g : expected)
        total += g;
    std::sort(grosses.begin(), grosses.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(grosses, expected);
    const auto& fin = file.records.back();
    ASSERT_EQ(fin.code, "F");
    EXPECT_EQ(std::stoll(fin["Total Unemployment Insurance Total Wages in File"]), total);
    EXPECT_EQ(std::stoll(fin["Total Unemployment Insurance Taxable Wages in File"]), taxable);
}

// The wage file is asked for as the report's window closes, before its export: the first file dialog names
// the wage file, the second the export.
TEST(PrintStateEndofQuarter3, TheWageFileIsAskedForBeforeTheExport)
{
    StateQuarterCompany q;
    {
        Alias<SYSTEMS> sys(q.s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        sys.FedTaxID = "94-1234567";
        ASSERT_EQ(put(sys), err::None);
    }
    const auto wages = q.c.folder() / "wages.ice";
    const auto exported = q.c.folder() / "state report.txt";
    const ULong id = q.definition(3, [](PRLIMITS& d) {
        d.StateID = "CA";
        d.PRIORYEAR = 1;
    }).LimitID;
    q.s.REPORTFILTER = std::to_string(id);
    definitionPrinting(q.s).PRINTPREVIEW = 1;
    q.ui.answerPreview(false, {.exportText = true});
    q.ui.answerFile(wages.string());
    // The quarter company's employees have no Social Security numbers: the clerk lets the file go.
    q.ui.on("BrowseW2Errors").press("?Close");
    q.ui.expectMessage("NOTE...", "File Export found 2 Error(s).");
    q.ui.expectMessage("Question", "Do you wish to continue File Export at this time?");
    q.ui.expectMessage("Export File Created", "The program has created a file called wages.ice|located in the " +
                                                  q.c.folder().string() + " folder.");
    q.ui.answerFile(exported.string());
    PrintStateEndofQuarter3(q.s);
    q.ui.done();
    EXPECT_EQ(q.s.GLOBALRESPONSE, 1);
    const auto file = testing::icesa::read(testing::fileBytes(wages), testing::icesa::icesaLayout());
    for (auto& fault : file.faults)
        ADD_FAILURE() << fault;
    EXPECT_FALSE(file.records.empty());
    const auto rows = testing::tabRows(exported);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](auto& row) {
        return std::find(row.begin(), row.end(), "SUI Exempt") != row.end();
    }));
}

TEST(PrintStateEndofQuarter3, ACancelledRunWritesNoWageFile)
{
    StateQuarterCompany q;
    const auto target = q.c.folder() / "wages.ice";
    q.ui.cancelProgressAt(0);
    q.ui.expectMessage("Question", "Are you sure you want to CANCEL this Report?", 1);
    q.printed(PrintStateEndofQuarter3, q.definition(3, [](PRLIMITS& d) {
        d.StateID = "CA";
        d.PRIORYEAR = 1;
    }).LimitID);
    q.ui.done();   // no save dialog was asked
    EXPECT_EQ(q.s.GLOBALRESPONSE, 2);
    EXPECT_FALSE(std::filesystem::exists(target));
}

} // namespace
} // namespace tespr
