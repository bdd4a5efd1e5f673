// The providers list and form, the group-member form, the coverage detail window and the transmission
// window, driven through the script: adds, changes, deletes, a Cancel that leaves nothing behind, the
// picker, and the detail window's answers in both ways in.
#include "tests/reports/health_coverage/CoverageTest.h"

#include "employees/master/Employees.h"
#include "suite/tesdata/PRALE.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRINSURE.h"

namespace tespr {
namespace {

using CoverageWindows = CoverageTest;

std::vector<std::string> providerNames(Session& s)
{
    std::vector<std::string> names;
    for (auto& r : walk<PRINSURE>(s, PRIN::KEYRECORDID))
        names.push_back(std::to_string(r.RecordID) + " " + r.ProviderName.str());
    return names;
}

TEST_F(CoverageWindows, ProvidersAreAddedChangedAndDeletedAndTheBaseRecordIsNeverListed)
{
    c.add(PRINSURE{.RecordID = 1, .ProviderName = "Base Company Record"});
    c.add(PRINSURE{.RecordID = 2, .ProviderName = "Zeta Care"});
    ui.on("BrowsePRInsure")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Insurance Providers");
            EXPECT_EQ(w.control("?Browse:1").rows.size(), 1u);   // the base record is not listed
        })
        .press("&Add")
        .press("&Add")
        .check([](Window& w) { EXPECT_EQ(w.control("?Browse:1").rows.size(), 2u); })
        .pick("Acme Health").press("&Change")
        .pick("Acme Health Plan").press("&Delete")
        .press("&Close");
    ui.on("UpdatePRInsure")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Coverage Provider"); })
        .type("?PRIN:ProviderName", "Acme Health")
        .type("?PRIN:ProviderEIN", "12-3456789")
        .type("?PRIN:ProviderPhone", "(503) 555-0100")
        .type("?PRIN:ProviderCity", "Portland")
        .type("?PRIN:ProviderState", "OR")
        .press("&OK");
    ui.on("UpdatePRInsure").type("?PRIN:ProviderName", "Never Saved").press("&Cancel");
    ui.on("UpdatePRInsure")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Coverage Provider");
            EXPECT_EQ(clip(w.control("?PRIN:ProviderCity").display()), "Portland");
        })
        .type("?PRIN:ProviderName", "Acme Health Plan")
        .press("&OK");
    // The list asks nothing before the form deletes.
    EXPECT_EQ(run(BrowsePRInsure), RequestCompleted);
    EXPECT_EQ(providerNames(s), (std::vector<std::string>{"1 Base Company Record", "2 Zeta Care"}));
}

// On a company with no coverage rows yet, the first provider still numbers from 2.
TEST_F(CoverageWindows, PickerLeavesAProviderOfTwoOrMoreAndCanAddOne)
{
    ui.on("BrowsePRInsure").press("&Add").pick("Beta Care").press("&Select");
    ui.on("UpdatePRInsure").type("?PRIN:ProviderName", "Beta Care").press("&OK");
    EXPECT_EQ(run(BrowsePRInsure, SelectRecord), RequestCompleted);
    EXPECT_EQ(s.buffer<PRINSURE>().ProviderName.str(), "Beta Care");
    EXPECT_EQ(s.buffer<PRINSURE>().RecordID, 2u);
    EXPECT_EQ(providerNames(s), (std::vector<std::string>{"1 Base Company Record", "2 Beta Care"}));

    ui.on("BrowsePRInsure").press("&Close");
    EXPECT_EQ(run(BrowsePRInsure, SelectRecord), RequestCancelled);
}

TEST_F(CoverageWindows, GroupMemberFormAddsAsTypedAndCancelLeavesNothing)
{
    ui.on("UpdatePRALE").type("?PRA:NAME", "Hale Holdings").type("?PRA:EIN", "not an EIN").press("&OK");
    EXPECT_EQ(run(UpdatePRALE, InsertRecord), RequestCompleted);
    ui.on("UpdatePRALE").type("?PRA:NAME", "Dropped").press("&Cancel");
    EXPECT_EQ(run(UpdatePRALE, InsertRecord), RequestCancelled);
    ASSERT_EQ(c.count<PRALE>(), 1);
    auto rows = walk<PRALE>(s, PRA::KEYRECORDID);
    for (auto& r : rows) {
        EXPECT_EQ(r.Name.str(), "Hale Holdings");
        EXPECT_EQ(r.EIN.str(), "not an EIN");
    }
}

// What the employee form hands in, what the clerk does, and the answer left in REPORTFILTER.
struct DetailCase {
    std::string months;
    std::string shown;
    bool groupEnabled;
    std::string choose;            // blank: leave the drop list
    std::vector<std::string> tick;
    std::string answer;
};

TEST_F(CoverageWindows, DetailWindowAnswersTheMonthsChosen)
{
    const std::string name = "Grace Lindqvist";
    const DetailCase cases[] = {
        {"X", coveredAllYear, false, "", {}, "X"},
        {" XX          ", coveredPartYear, true, "", {"?CIQ:DEC"}, " XX         X"},
        {"", noCoverage, false, coveredPartYear, {}, std::string(13, ' ')},     // part of year, no month
        {" X           ", coveredPartYear, true, noCoverage, {}, "None"},
    };
    for (const auto& c : cases) {
        s.REPORTFILTER = padTo(c.months, 13) + name;
        auto& visit = ui.on("UpdateHealthCoverageDetail").check([&c, &name](Window& w) {
            EXPECT_EQ(clip(w.control("?MOD:COVEREDINDIVIDUAL:2").display()), name);
            EXPECT_EQ(clip(w.control("?MOD:COVERAGEDESCRIPTION").display()), c.shown) << c.months;
            EXPECT_EQ(!w.control("?MONTHGROUP").disabled, c.groupEnabled) << c.months;
        });
        if (!c.choose.empty())
            visit.choose("?MOD:COVERAGEDESCRIPTION", c.choose);
        for (const auto& box : c.tick)
            visit.type(box, "X");
        visit.press("&OK");
        UpdateHealthCoverageDetail(s);
        ui.done();
        EXPECT_EQ(s.REPORTFILTER, c.answer) << "months \"" << c.months << "\"";
    }
}

TEST_F(CoverageWindows, DetailCancelAnswersNothingAndALongNameIsCut)
{
    CoverageModule m;
    s.REPORTFILTER = padTo("X", 13) + std::string(60, 'N');
    ui.on("UpdateHealthCoverageDetail")
        .check([](Window& w) { EXPECT_EQ(clip(w.control("?MOD:COVEREDINDIVIDUAL:2").display()).size(), 50u); })
        .choose("?MOD:COVERAGEDESCRIPTION", noCoverage)
        .press("&Cancel");
    UpdateHealthCoverageDetail(s, m);
    ui.done();
    EXPECT_EQ(s.REPORTFILTER, "");
    EXPECT_EQ(m.CoverageAccepted, 0);
}

TEST_F(CoverageWindows, TransmissionWindowOpensAndCloses)
{
    ui.on("TransmitHealthCoverage")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Caption"); })
        .close();
    run(TransmitHealthCoverage);
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
} // namespace tespr

namespace tespr {
namespace {

using EmployeeFormCoverage = QuarterCoverageTest;

TEST_F(EmployeeFormCoverage, TheEmployeeFormsButtonTakesTheMonthsChosenInTheDetailWindow)
{
    s.buffer<PREMP>().EmployeeID = testing::quarter::hourlyOregon;
    ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Personal")
        .press("?HEALTHCOVERAGE")
        .check([this](Window&) { EXPECT_EQ(s.buffer<PREMP>().HealthCoverage.str(), "   X"); })
        .press("?Cancel");
    ui.on("UpdateHealthCoverageDetail")
        .check([](Window& w) {
            EXPECT_EQ(clip(w.control("?MOD:COVEREDINDIVIDUAL:2").display()), "Marcus Bell");
            EXPECT_TRUE(w.control("?MONTHGROUP").disabled);
        })
        .choose("?MOD:COVERAGEDESCRIPTION", coveredPartYear)
        .type("?CIQ:MAR", "X")
        .press("&OK");
    ui.expectMessage("Confirm Cancel", "", 1);
    s.GLOBALREQUEST = ChangeRecord;
    UpdatePREmp(s);
}

} // namespace
} // namespace tespr

namespace tespr {
namespace {

TEST_F(CoverageWindows, AFirstProviderGivenUpLeavesNoRowBehind)
{
    ui.on("UpdatePRInsure").type("?PRIN:ProviderName", "Never Saved").press("&Cancel");
    EXPECT_EQ(run(UpdatePRInsure, InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<PRINSURE>(), 0);
}

} // namespace
} // namespace tespr
