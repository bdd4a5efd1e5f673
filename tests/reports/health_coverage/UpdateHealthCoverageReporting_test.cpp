// The health coverage reporting window on a copy of the quarter company (four employees paid in 2025): the
// employees listed against SQL over PREMP and PRPRIOR, tags kept over a close in LIMLIST, the global
// changes (all employees, or none when the transaction cannot start or a write fails), a covered
// individual's months, and Print Forms with nothing tagged.
#include <sqlite3.h>

#include "tests/reports/earnings/SqlSums.h"
#include "tests/reports/health_coverage/CoverageTest.h"

#include "platform/data/File.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PRINSURE.h"

namespace tespr {
namespace {

using namespace testing::quarter;

const std::string confirm1095C =
    "This will take the settings under Part II-Employee Offer and Coverage|for the currently highlighted employee "
    "and globally apply these settings|to ALL employees.||If you have made changes to any individual employees, "
    "this process|will overwrite your changes.||This process CANNOT BE UNDONE. Are you absolutely sure you want "
    "to|overwrite the settings for all employees with the settings for the|currently highlighted employee?";
const std::string confirmCovered =
    "This will take the settings under Part III-Covered Individuals for|the currently highlighted employee and "
    "globally apply these settings|to ALL employees AND their dependents.||If you have made changes to any "
    "individual employees or their dependents, |this process will overwrite your changes.||This process CANNOT BE "
    "UNDONE. Are you absolutely certain you want|to overwrite the settings for all employees with the settings "
    "for |the currently highlighted employee?";
const std::string complete = "All employees have been set to the same settings as|the highlighted employee.";

struct Reporting : QuarterCoverageTest {
    Reporting() { c.clock().set(Date::fromYmd(2026, 1, 15)); }

    std::vector<std::string> sql(const std::string& query)
    {
        std::vector<std::string> out;
        for (auto& row : sqlRows(c.folder(), query)) {
            std::string line;
            for (auto& cell : row)
                line += (line.empty() ? "" : "|") + cell;
            out.push_back(line);
        }
        return out;
    }
    static std::vector<std::string> listed(Window& w)
    {
        std::vector<std::string> out;
        for (auto& row : w.control("?EMPLOYEELIST").rows)
            out.push_back(trim(row.at(1).text) + " " + clip(row.at(2).text) + (row.at(0).icon == "~Checkon.ico" ? " *" : ""));
        return out;
    }
    void refuseUpdatesOf(int employee)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((c.folder() / "company.db").c_str(), &db), SQLITE_OK);
        const std::string trigger = "CREATE TRIGGER refuse BEFORE UPDATE ON \"PREMP\" WHEN NEW.EmployeeID = " +
                                    std::to_string(employee) + " BEGIN SELECT RAISE(ABORT, 'refused'); END";
        ASSERT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The 1095-C tab of the large employer, its line 14 all-year and line 15 all-year entries set.
    ScriptUi::Visit& offerAllYear(ScriptUi::Visit& v)
    {
        return v.choose("?LOC:ALE", "Applicable Large Employer")
            .choose("?LOC:SERIES1ALL", "1E all year")
            .type("?PRE:LOWPREMIUMALL", "95.50");
    }
};

TEST_F(Reporting, ListsTheEmployeesPaidInTheYearAndKeepsTheTagsOverAClose)
{
    // The employees paid in 2025, by last name, as SQL finds them.
    const auto paid = sql("SELECT e.EmployeeID || ' ' || e.FullName FROM PREMP e WHERE EXISTS (SELECT 1 FROM PRPRIOR p "
                          "WHERE p.EmployeeID = e.EmployeeID AND p.EarningsYear = 2025) ORDER BY e.LastName, e.FirstName");
    ASSERT_EQ(paid.size(), 4u);
    ui.on("UpdateHealthCoverageReporting")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Health Coverage Reporting");
            EXPECT_EQ(clip(w.control("?MOD:REPORTYEAR").display()), "2025");
            EXPECT_EQ(listed(w), paid);
            EXPECT_FALSE(w.control("?TAB1").hidden);        // small employer by default
            EXPECT_TRUE(w.control("?TAB3").hidden);
        })
        .type("?MOD:REPORTYEAR", "2024")
        .check([](Window& w) { EXPECT_TRUE(w.control("?EMPLOYEELIST").rows.empty()); })
        .type("?MOD:REPORTYEAR", "2025")
        .pickRow(2)
        .focus("?EMPLOYEELIST")
        .key(charKey(' '))                                     // tags the second row and moves on
        .key(charKey(' '))                                     // tags the third
        .check([](Window& w) { EXPECT_EQ(w.control("?EMPLOYEELIST").selected, 4); })
        .pickRow(3)
        .press("?BUTTONTAG")                                   // the third untagged again
        .press("&OK");
    run(UpdateHealthCoverageReporting);
    EXPECT_TRUE(sql("SELECT RecordID FROM PRINSURE").empty());      // nothing typed for the transmittal
    const std::string second = paid[1].substr(0, paid[1].find(' '));
    EXPECT_EQ(sql("SELECT NumericValue FROM LIMLIST WHERE LimitFile = 'Health' AND LimitID = 1 AND ListName = 'Tag'"),
              (std::vector<std::string>{second}));

    auto tagged = paid;
    tagged[1] += " *";
    ui.on("UpdateHealthCoverageReporting")
        .check([&](Window& w) { EXPECT_EQ(listed(w), tagged); })
        .press("?BUTTONTAGALL")
        .press("?BUTTONUNTAGALL")
        .close();
    run(UpdateHealthCoverageReporting);
    EXPECT_TRUE(sql("SELECT NumericValue FROM LIMLIST WHERE LimitFile = 'Health'").empty());
}

TEST_F(Reporting, OfferGlobalChangeReachesEveryEmployeeAndLeavesTheCoverageMonths)
{
    offerAllYear(ui.on("UpdateHealthCoverageReporting")).press("?BUTTONAPPLYALL1095C").press("&OK");
    ui.expectMessage("Confirm Global Changes", confirm1095C, 1);
    ui.expectMessage("Process Complete", complete, 1);
    run(UpdateHealthCoverageReporting);
    EXPECT_EQ(sql("SELECT DISTINCT CoverageSeries1 || '|' || LOWPREMIUMALL || '|' || HealthCoverage FROM PREMP"),
              (std::vector<std::string>{"1E|9550|"}));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PREMP"), (std::vector<std::string>{"4"}));
}

TEST_F(Reporting, AFailedWriteLeavesEveryEmployeeAsHeWas)
{
    refuseUpdatesOf(salariedOregon);
    offerAllYear(ui.on("UpdateHealthCoverageReporting")).press("?BUTTONAPPLYALL1095C").close();
    ui.expectMessage("Confirm Global Changes", confirm1095C, 1);
    ui.expectMessage("", err::text(err::FileSystemError) + " saving PREmp|Nothing was changed.");
    run(UpdateHealthCoverageReporting);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PREMP WHERE CoverageSeries1 LIKE '1E%' OR LOWPREMIUMALL <> 0"),
              (std::vector<std::string>{"0"}));
}

TEST_F(Reporting, HeldEmployeeFileChangesNothing)
{
    Session other;
    ASSERT_EQ(other.openCompany(c.folder()), err::None);
    Transaction held(*other.database());
    ASSERT_EQ(begin<PREMP>(other, held, std::chrono::milliseconds(10)), err::None);
    offerAllYear(ui.on("UpdateHealthCoverageReporting"))
        .press("?BUTTONAPPLYALL1095C")
        .call([&] { held.rollback(); })
        .close();
    ui.expectMessage("Confirm Global Changes", confirm1095C, 1);
    ui.expectMessage("Records In Use", "The records are in use by another user, so the global changes could not be "
                                       "made.|Nothing was changed; please try again later.");
    run(UpdateHealthCoverageReporting);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PREMP WHERE CoverageSeries1 LIKE '1E%'"), (std::vector<std::string>{"0"}));
}

TEST_F(Reporting, CoveredIndividualMonthsAreStoredAndAppliedToEveryoneAndTheirDependants)
{
    c.add(PREMPDEP{.EMPLOYEEID = hourlyOregon, .FirstName = "Ada", .LastName = "Bell", .SSN = "123456789"});
    c.add(PREMPDEP{.EMPLOYEEID = salariedOregon, .FirstName = "Ivy", .LastName = "Lindqvist"});
    ui.on("UpdateHealthCoverageReporting")
        .check([](Window& w) {
            // Bell is listed first: he and his dependant are the covered individuals.
            ASSERT_EQ(w.control("?COVEREDINDIVIDUALSLIST").rows.size(), 2u);
            EXPECT_EQ(clip(w.control("?COVEREDINDIVIDUALSLIST").rows[1][0].text), "Ada Bell");
        })
        .press("?BUTTONCHANGECOVERAGE")
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?COVEREDINDIVIDUALSLIST").rows[0][3].text), "X"); })
        .press("?BUTTONCHANGEALLCOVERAGES")
        .press("&OK");
    ui.on("UpdateHealthCoverageDetail")
        .check([](Window& w) {
            EXPECT_EQ(clip(w.control("?MOD:COVEREDINDIVIDUAL:2").display()), "Marcus Bell");
            EXPECT_EQ(clip(w.control("?MOD:COVERAGEDESCRIPTION").display()), noCoverage);
        })
        .choose("?MOD:COVERAGEDESCRIPTION", coveredAllYear)
        .press("&OK");
    ui.expectMessage("Confirm Global Changes", confirmCovered, 1);
    ui.expectMessage("Process Complete", complete, 1);
    run(UpdateHealthCoverageReporting);
    EXPECT_EQ(sql("SELECT DISTINCT HealthCoverage FROM PREMP"), (std::vector<std::string>{"X"}));
    EXPECT_EQ(sql("SELECT COUNT(*) FROM PREMP WHERE CoverageSeries1 LIKE '1%'"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(sql("SELECT CoverageMonths FROM PREMPDEP"), (std::vector<std::string>{"X", "X"}));
}

// The employee's own row changed on the 1095-C tab keeps what was typed before it: the self-insured box
// (Part III) and line 15 reach the record with the new months.
TEST_F(Reporting, ChangingTheEmployeesOwnRowKeepsWhatWasTyped)
{
    offerAllYear(ui.on("UpdateHealthCoverageReporting"))
        .type("?PRE:SELFINSUREDCOVERAGE", "1")
        .press("?BUTTONCHANGECOVERAGE2")
        .check([](Window& w) { EXPECT_FALSE(w.control("?COVEREDINDIVIDUALSLIST2").hidden); })
        .press("&OK");
    ui.on("UpdateHealthCoverageDetail").choose("?MOD:COVERAGEDESCRIPTION", coveredAllYear).press("&OK");
    run(UpdateHealthCoverageReporting);
    EXPECT_EQ(sql("SELECT SELFINSUREDCOVERAGE || '|' || LOWPREMIUMALL || '|' || HealthCoverage FROM PREMP WHERE "
                  "EmployeeID = " + std::to_string(hourlyOregon)),
              (std::vector<std::string>{"1|9550|X"}));
}

TEST_F(Reporting, PrintFormsWithNothingTaggedAsksAndProceedsToTheTransmittalAlone)
{
    const std::string ask = "You have not tagged any employees for form printing.|Are you sure you want to proceed "
                            "with printing?";
    ui.on("UpdateHealthCoverageReporting").press("?PRINT").press("?PRINT").close();
    ui.expectMessage("Nothing Tagged", ask, 1);      // Cancel
    ui.expectMessage("Nothing Tagged", ask, 2);      // Proceed
    ui.answerPreview(false);
    run(UpdateHealthCoverageReporting);
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_EQ(ui.previews[0].pages, 1u);             // Form 1094-B only
    EXPECT_EQ(ui.previews[0].title, "Forms 1095-B and 1094-B");
}

} // namespace
} // namespace tespr
