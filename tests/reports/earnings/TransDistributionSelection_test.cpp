// What an earnings definition selects for the transaction distribution, each choice against the posted
// lines it should keep (summed here with SQL), with the parameter line that names it; the choices that
// keep nothing; and the parameter lines at the foot of the pages and in the export.
#include <gtest/gtest.h>

#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/USERDEF.h"
#include "tests/reports/earnings/DistributionFixture.h"

namespace tespr {
namespace {

std::string day(int y, int m, int d) { return std::to_string(Date::fromYmd(y, m, d).dayNumber()); }

struct Selection : DistributionTest {
    void classify(const char* job, const char* classification)
    {
        Alias<JCHEADER> j(s);
        j.JOBID = job;
        ASSERT_EQ(get(j, JCH::KEYJOBID), err::None);
        j.Classification = classification;
        ASSERT_EQ(put(j), err::None);
    }
    // The employees' own fields and their prompts: set-up of the company, not posted pay.
    void userFields(std::uint16_t employee, std::vector<std::pair<const char*, const char*>> promptsAndValues)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = employee;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        Alias<USERDEF> u(s);
        u.File = "PREmp";
        ASSERT_EQ(get(u, USD::KEYFILE), err::None);
        Str<40> PREMP::*values[] = {&PREMP::UD1, &PREMP::UD2, &PREMP::UD3, &PREMP::UD4};
        Str<40> USERDEF::*prompts[] = {&USERDEF::U1, &USERDEF::U2, &USERDEF::U3, &USERDEF::U4};
        for (std::size_t i = 0; i < promptsAndValues.size(); ++i) {
            u.*prompts[i] = promptsAndValues[i].first;
            e.*values[i] = promptsAndValues[i].second;
        }
        ASSERT_EQ(put(e), err::None);
        ASSERT_EQ(put(u), err::None);
    }
};

TEST_F(Selection, EachChoiceKeepsItsChecksAndLines)
{
    ASSERT_NO_FATAL_FAILURE(postEquipmentWeek());
    ASSERT_NO_FATAL_FAILURE(classify("CIVIC", "PUBLIC"));
    ASSERT_NO_FATAL_FAILURE(userFields(carpenter, {{"Crew", "Framing"}}));
    struct Member {
        const char* list;
        long number;
        const char* text;
    };
    struct Case {
        const char* what;
        std::function<void(PRLIMITS&)> limits;
        std::vector<Member> members;
        std::string where;
        std::vector<std::string> lines;     // after the menu path and the title
    };
    const std::vector<Case> cases{
        {"jobs by range, no ledger lines", [](PRLIMITS& d) { d.SELECTEDJOBS = 1; d.JobFrom = d.JobTo = "CIVIC"; d.WCREPORTTYPE = 0; },
         {}, "(d.DetailType = 'Job' AND d.JobID BETWEEN 'CIVIC' AND 'CIVIC') OR d.DetailType = 'Equipment'", {"Job: CIVIC"}},
        {"jobs by list, ledger lines kept", [](PRLIMITS& d) { d.SELECTEDJOBS = 2; }, {{"JobID", 0, "CIVIC"}},
         "d.DetailType <> 'Job' OR d.JobID IN ('CIVIC')", {"Jobs: CIVIC"}},
        {"equipment by range", [](PRLIMITS& d) { d.SELECTEDEQUIPMENT = 1; d.EquipmentFrom = "A"; d.EquipmentTo = "M"; },
         {}, "d.DetailType <> 'Equipment' OR d.EquipmentID BETWEEN 'A' AND 'M'", {"Equipment: A TO M"}},
        {"equipment by list", [](PRLIMITS& d) { d.SELECTEDEQUIPMENT = 2; }, {{"EquipmentID", 0, "SKID1"}},
         "d.DetailType <> 'Equipment' OR d.EquipmentID = 'SKID1'", {"Equipment: SKID1"}},
        {"a class code keeps that code's equipment", [](PRLIMITS& d) { d.FieldList = "HEAVY"; }, {},
         "d.DetailType <> 'Equipment' OR d.EquipmentID = 'LOADER'", {"Equipment Class Code: HEAVY"}},
        {"another classification leaves the job out", [](PRLIMITS& d) { d.W2Filename = "PRIVATE"; }, {},
         "d.DetailType <> 'Job'", {"Job Classification: PRIVATE"}},
        {"the job's classification keeps it", [](PRLIMITS& d) { d.W2Filename = "PUBLIC"; }, {}, "1",
         {"Job Classification: PUBLIC"}},
        {"employees by id", [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 1; d.EMPLOYEEFROM = 102; d.EMPLOYEETO = 103; d.PRINTORDER = "N"; },
         {}, "t.EmployeeID BETWEEN 102 AND 103", {"Employees: (102) Dana Whitfield TO (103) Omar Haddad"}},
        {"a range by name still takes the ids between",
         [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 1; d.EMPLOYEEFROM = 101; d.EMPLOYEETO = 102; d.NameFrom = d.NameTo = "Rosa Alvarez"; },
         {}, "t.EmployeeID BETWEEN 101 AND 102", {"Employee: Rosa Alvarez"}},
        {"employees by list", [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; }, {{"EmployeeID", 103, ""}, {"EmployeeID", 101, ""}},
         "t.EmployeeID IN (101, 103)", {"Employees: (103) Omar Haddad (101) Rosa Alvarez"}},
        {"user-defined fields", [](PRLIMITS&) {}, {{"PREmpUD", 1, "framing"}}, "t.EmployeeID = 101",
         {"Employee User Defined: Crew = framing"}},
        {"unpaid only", [](PRLIMITS& d) { d.PAIDEARNINGS = 0; }, {}, "t.Paid IN (0, 2)", {"Do NOT Print Paid Earnings"}},
        {"paid only", [](PRLIMITS& d) { d.UNPAIDEARNINGS = 0; }, {}, "t.Paid = 1", {"Do NOT Print Unpaid Earnings"}},
        {"neither paid nor unpaid keeps all", [](PRLIMITS& d) { d.PAIDEARNINGS = d.UNPAIDEARNINGS = 0; }, {}, "1", {}},
        {"check dates",
         [](PRLIMITS& d) { d.SELECTEDCHECKDATES = 1; d.CHECKDATEFROM = d.CHECKDATETO = Date::fromYmd(2025, 1, 22); },
         {}, "t.CheckDate = " + day(2025, 1, 22), {"Check Dates: 01/22/25 TO 01/22/25"}},
        {"pay period ending dates",
         [](PRLIMITS& d) { d.SELECTEDDATES = 1; d.DATEFROM = Date::fromYmd(2025, 1, 18); d.DATETO = Date::fromYmd(2025, 2, 1); },
         {}, "t.PeriodEndDate BETWEEN " + day(2025, 1, 18) + " AND " + day(2025, 2, 1),
         {"Pay Period Ending Dates: 01/18/25 TO 02/01/25"}},
        {"fiscal period posted", [](PRLIMITS& d) { d.SELECTEDFP = 1; d.FPFROM = d.FPTO = 1; }, {}, "t.FPPosted = 1",
         {"Fiscal Period (1)JAN25"}},
        {"fiscal periods paid", [](PRLIMITS& d) { d.SELECTEDREF = 1; d.REFFROM = 1; d.REFTO = 2; }, {},
         "t.FPPaid BETWEEN 1 AND 2", {"Paid FPs: 1 TO 2"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ULong id = definition(k.limits);
        for (auto& m : k.members)
            member(id, m.list, m.number, m.text);
        const ExportReading r = exported(id);
        ASSERT_NO_FATAL_FAILURE(agreesWithThePostedLines(*this, r, k.where));
        std::vector<std::string> lines{"Payroll > Reports > Earnings Detail", "Report Title: Crew distribution"};
        lines.insert(lines.end(), k.lines.begin(), k.lines.end());
        EXPECT_EQ(r.parameters, lines);
    }
}

TEST_F(Selection, ChoicesThatKeepNothingPrintNothingAndAnswerTwo)
{
    const std::string note = "Your Limits have excluded all 5 records!";
    // The bounds are taken as stored: a blank last job or a last date of nought keeps nothing after it.
    for (const auto& limits : std::vector<std::function<void(PRLIMITS&)>>{
             [](PRLIMITS& d) { d.SELECTEDJOBS = 1; d.JobFrom = "A"; d.WCREPORTTYPE = 0; },
             [](PRLIMITS& d) { d.SELECTEDDATES = 1; d.DATEFROM = Date::fromYmd(2025, 1, 1); },
             [](PRLIMITS& d) { d.PAIDEARNINGS = 0; },
             [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; }})
        nothingToPrint(definition(limits), note);
    // Nor does a definition that is not on file.
    nothingToPrint(9999, note);
    EXPECT_TRUE(ui.previews.empty());
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(Selection, AJobThatCannotBeReadKeepsItsLinesUnderItsId)
{
    Alias<JCHEADER> j(s);
    j.JOBID = "CIVIC";
    ASSERT_EQ(get(j, JCH::KEYJOBID), err::None);
    ASSERT_EQ(del(j), err::None);
    const ExportReading r = exported(definition([](PRLIMITS& d) { d.W2Filename = "PRIVATE"; }));
    ASSERT_NO_FATAL_FAILURE(agreesWithThePostedLines(*this, r, "1"));
    const auto labels = r.labels();
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Job: CIVIC"), labels.end());
}

// The first text of the page equal to `text`.
bool onPage(const report::PageMetafile& page, const std::string& text) { return page.findText(text) != nullptr; }

TEST_F(Selection, FourteenParameterLinesAtMostTwelveAtTheFootNineInTheExport)
{
    ASSERT_NO_FATAL_FAILURE(classify("CIVIC", "PUBLIC"));
    ASSERT_NO_FATAL_FAILURE(userFields(carpenter, {{"Crew", "Framing"}, {"Trade", "Carpenter"}, {"Shift", "Day"}, {"Yard", "North"}}));
    const std::pair<std::uint16_t, const char*> named[] = {{110, "Bartholomew Featherstonehaugh"},
                                                           {111, "Maximilian Cholmondeley"},
                                                           {112, "Evangeline Montgomery"},
                                                           {113, "Alexander Fitzwilliam"}};
    for (auto [id, name] : named) {
        const std::string full = name;
        const auto blank = full.find(' ');
        c.add(PREMP{.EmployeeID = id, .FirstName = full.substr(0, blank), .LastName = full.substr(blank + 1), .FullName = full,
                    .Status = 1});
    }
    const ULong id = definition([](PRLIMITS& d) {
        d.SELECTEDFP = 1;
        d.FPFROM = d.FPTO = 1;
        d.SELECTEDREF = 1;
        d.REFFROM = d.REFTO = 1;
        d.SELECTEDDATES = d.SELECTEDCHECKDATES = 1;
        d.DATEFROM = d.CHECKDATEFROM = Date::fromYmd(2025, 1, 1);
        d.DATETO = d.CHECKDATETO = Date::fromYmd(2025, 1, 31);
        d.SELECTEDEMPLOYEES = 2;
        d.SELECTEDJOBS = 1;
        d.JobFrom = d.JobTo = "CIVIC";
        d.SELECTEDEQUIPMENT = 1;
        d.EquipmentFrom = "A";
        d.EquipmentTo = "Z";
        d.W2Filename = "PUBLIC";
        d.FieldList = "HEAVY";
    });
    for (long e : {101L, 110L, 111L, 112L, 113L})
        member(id, "EmployeeID", e);
    for (auto [field, value] : {std::pair{1, "Framing"}, {2, "Carpenter"}, {3, "Day"}, {4, "North"}})
        member(id, "PREmpUD", field, value);

    const std::vector<std::string> lines{
        "Payroll > Reports > Earnings Detail", "Report Title: Crew distribution", "Fiscal Period (1)JAN25",
        "Paid FPs: 1 TO 1", "Pay Period Ending Dates: 01/01/25 TO 01/31/25", "Check Dates: 01/01/25 TO 01/31/25",
        // A list line that fills its hundred characters ends at a blank near its end.
        "Employees: (101) Rosa Alvarez (110) Bartholomew Featherstonehaugh (111) Maximilian Cholmondeley...",
        "Employee User Defined: Crew = Framing", "Employee User Defined: Trade = Carpenter",
        "Employee User Defined: Shift = Day", "Employee User Defined: Yard = North", "Job: CIVIC",
        "Equipment: A TO Z", "Job Classification: PUBLIC"};
    const ExportReading r = exported(id);
    ASSERT_NO_FATAL_FAILURE(agreesWithThePostedLines(
        *this, r,
        "t.EmployeeID = 101 AND t.FPPosted = 1 AND t.FPPaid = 1 AND t.PeriodEndDate BETWEEN " + day(2025, 1, 1) +
            " AND " + day(2025, 1, 31) + " AND t.CheckDate BETWEEN " + day(2025, 1, 1) + " AND " + day(2025, 1, 31) +
            " AND (d.DetailType <> 'Job' OR d.JobID = 'CIVIC')"));
    EXPECT_EQ(r.parameters, std::vector<std::string>(lines.begin(), lines.begin() + 9));
    const auto& limit = report::reportState(s).LIMIT;
    EXPECT_EQ(std::vector<std::string>(limit.begin(), limit.end()), std::vector<std::string>(lines.begin(), lines.begin() + 12));

    // The fifteenth line, the class code, is dropped; the thirteenth and fourteenth are held but not shown.
    const auto pages = printed(id);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(onPage(pages[0], "Job: CIVIC"));
    EXPECT_FALSE(onPage(pages[0], "Equipment: A TO Z"));
    EXPECT_FALSE(onPage(pages[0], "Job Classification: PUBLIC"));
    EXPECT_FALSE(onPage(pages[0], "Equipment Class Code: HEAVY"));
}

} // namespace
} // namespace tespr
