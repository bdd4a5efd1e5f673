// The benefit programs of a certified definition and the WH-347 deduction columns, on the job company: programs
// added to a new definition before it is saved (and gone with its Cancel), changed, viewed and deleted through
// their list; the deduction picker's choices, what it stores and how it opens again, and its Cancel.
#include "suite/tesdata/APLIMITS.h"
#include "tests/reports/certified/CertifiedFixture.h"

namespace tespr {
namespace {

using namespace testing::jobs;

struct CertifiedPrograms : CertifiedCompany {
    // The program form, as its list fills it for a new program.
    void typeProgram(const char* name, const char* account, const char* contact, const char* phone, const char* type,
                     const char* programClass)
    {
        ui.on("UpdateBenefitProgram")
            .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Benefit Program"); })
            .type("?APL:LienCPFilename", name)
            .type("?APL:LienUPFilename", account)
            .type("?APL:NameFrom", contact)
            .type("?APL:NameTo", phone)
            .choose("?APL:LIENCFFILENAME", type)
            .type("?APL:LienUFFilename", programClass)
            .press("?OK");
    }
    std::vector<std::string> shownNames(Window& w)
    {
        std::vector<std::string> names;
        for (auto& r : w.control("?Browse:1").rows)
            names.push_back(clip(r[0].text));
        return names;
    }
};

TEST_F(CertifiedPrograms, ANewDefinitionsProgramsAreItsOwnBeforeItIsSaved)
{
    const std::string longName(80, 'N');
    ui.on("UpdateCertifiedLimits").type("?PRLIM:ReportTitle", "TransXML").press("?Benefits").press("?OK");
    auto& list = ui.on("BrowseBenefitPrograms").press("?Insert");
    typeProgram(longName.c_str(), "ACCT-77", "Maria Lopez", "(559) 555-0144", "Fringe Pension", "Journeyman");
    list.press("?Insert");
    typeProgram("Laborers Health Trust", "HW-300", "Sam Ortiz", "(702) 555-0101", "Fringe Health/Welfare", "Laborer");
    list.check([&](Window& w) {
            EXPECT_EQ(w.caption, "Payroll Benefit Programs");
            // The list shows the programs of the definition being made, a name by its first 40 characters.
            EXPECT_EQ(shownNames(w), (std::vector<std::string>{std::string(40, 'N'), "Laborers Health Trust"}));
        })
        .press("?Close");
    // Another definition's program is not in its list.
    const ULong other = definition("Other");
    c.add(APLIMITS{.REPORT = "CertifiedReportBenefitProgram", .VendorFrom = static_cast<Long>(other),
                   .LienCPFilename = "Someone else's"});
    form(0, InsertRecord);
    ULong id = 0;
    for (auto& d : walk<PRLIMITS>(s, PRLIM::KEYLIMITID))
        if (clip(d.ReportTitle.view()) == "TransXML")
            id = d.LimitID;
    ASSERT_NE(id, 0u);
    const auto programs = benefitPrograms(s, id);
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0].name, longName);
    EXPECT_EQ(programs[0].accountId, "ACCT-77");
    EXPECT_EQ(programs[0].contact, "Maria Lopez");
    EXPECT_EQ(programs[0].phone, "(559) 555-0144");
    EXPECT_EQ(programs[0].type, "Fringe Pension");
    EXPECT_EQ(programs[0].programClass, "Journeyman");
    EXPECT_EQ(programs[1].name, "Laborers Health Trust");
}

TEST_F(CertifiedPrograms, ACancelledNewDefinitionLeavesNoPrograms)
{
    const auto before = c.count<APLIMITS>();
    ui.on("UpdateCertifiedLimits").press("?Benefits").press("?Cancel");
    ui.on("BrowseBenefitPrograms").press("?Insert").press("?Close");
    typeProgram("Orphan", "", "", "", "Fringe Other 1", "");
    form(0, InsertRecord);
    EXPECT_EQ(c.count<APLIMITS>(), before);
}

TEST_F(CertifiedPrograms, ProgramsAreChangedViewedAndDeletedThroughTheirList)
{
    const ULong id = definition("Programs");
    for (const char* name : {"Vacation Fund", "Training Trust"})
        c.add(APLIMITS{.REPORT = "CertifiedReportBenefitProgram", .VendorFrom = static_cast<Long>(id),
                       .LienCPFilename = name, .LIENCFFILENAME = "Fringe Other 1"});
    ui.on("UpdateCertifiedLimits").press("?Benefits").press("?Cancel");
    ui.on("BrowseBenefitPrograms").pick("Vacation Fund").press("?Change").pick("Training Trust").press("?Delete").press("?Close");
    ui.on("UpdateBenefitProgram")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Changing a Benefit Program"); })
        .choose("?APL:LIENCFFILENAME", "Fringe Vacation/Holiday")
        .press("?OK");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
    form(id);
    auto programs = benefitPrograms(s, id);
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_EQ(programs[0].type, "Fringe Vacation/Holiday");

    // Viewed, the program shows and nothing can be typed.
    s.buffer<APLIMITS>().LIMITID = programs[0].id;
    ASSERT_EQ(get(s, APL::KEYLIMITID), err::None);
    s.GLOBALREQUEST = ViewRecord;
    ui.on("UpdateBenefitProgram")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_TRUE(w.control("?APL:LIENCFFILENAME").disabled);
            EXPECT_FALSE(w.control("?APL:LienCPFilename").editable());
        })
        .press("?Cancel");
    UpdateBenefitProgram(s);
    ui.done();
}

TEST_F(CertifiedPrograms, TheDeductionColumnsAreTwoNumbersOfFiveDigitsOrNone)
{
    struct Case {
        const char* stored;          // PRLIM:Filename before
        const char* option;          // chosen ("" = left as opened)
        const char* first;           // chosen ("" = left)
        const char* second;
        const char* shownFirst;      // as the picker opens
        const char* expected;        // PRLIM:Filename after OK
    };
    const char* none = "Select a Deduction";
    for (const Case& k : {Case{"", "1", "(1) Union Dues", "(3) Charity Pledge", none, "0000100003"},
                          Case{"", "1", "(2) 401(k) Plan", "", none, "0000200000"},
                          Case{"", "1", "", "", none, ""},
                          Case{"0000200001", "", "", "", "(2) 401(k) Plan", "0000200001"},
                          Case{"0000200001", "0", "", "", "(2) 401(k) Plan", ""},
                          // A deduction no longer on file shows as none.
                          Case{"0009900001", "", "", "", none, "0000000001"}}) {
        SCOPED_TRACE(std::string(k.stored) + " " + k.option + " " + k.first + " " + k.second);
        auto& PRLIM = s.buffer<PRLIMITS>();
        PRLIM = PRLIMITS{};
        PRLIM.Filename = k.stored;
        auto& visit = ui.on("UpdateCertLimitsSelectDeductions").check([&](Window& w) {
            EXPECT_EQ(w.control("?LOC:MANUAL").display(), *k.stored ? "1" : "0");
            EXPECT_EQ(w.control("?LOC:FIRSTDEDUCTION").display(), k.shownFirst);
            // Standard deductions only, in number order.
            EXPECT_EQ(w.control("?LOC:FIRSTDEDUCTION").choices,
                      (std::vector<std::string>{none, "(1) Union Dues", "(2) 401(k) Plan", "(3) Charity Pledge"}));
        });
        if (*k.option)
            visit.choose("?LOC:MANUAL", k.option);
        if (*k.first)
            visit.choose("?LOC:FIRSTDEDUCTION", k.first);
        if (*k.second)
            visit.choose("?LOC:SECONDDEDUCTION", k.second);
        visit.press("?OK");
        UpdateCertLimitsSelectDeductions(s);
        ui.done();
        EXPECT_EQ(clip(PRLIM.Filename.view()), k.expected);
    }
    // Cancel leaves the choice as it was.
    s.buffer<PRLIMITS>().Filename = "0000100002";
    ui.on("UpdateCertLimitsSelectDeductions").choose("?LOC:MANUAL", "0").press("?Cancel");
    UpdateCertLimitsSelectDeductions(s);
    ui.done();
    EXPECT_EQ(clip(s.buffer<PRLIMITS>().Filename.view()), "0000100002");
}

TEST_F(CertifiedPrograms, TheFormSavesTheDeductionColumnsOfAWh347WithTheDefinition)
{
    const ULong id = definition("WH-347", [](PRLIMITS& d) { d.REPORTTYPE = "W"; });
    ui.on("UpdateCertifiedLimits").press("?StandardDeductions").press("?OK");
    ui.on("UpdateCertLimitsSelectDeductions")
        .choose("?LOC:MANUAL", "1")
        .choose("?LOC:FIRSTDEDUCTION", "(2) 401(k) Plan")
        .press("?OK");
    form(id);
    const CertifiedLimits d(*row(id));
    ASSERT_TRUE(d.deductionColumns());
    EXPECT_EQ(d.deductionColumns()->first, 2);
    EXPECT_EQ(d.deductionColumns()->second, 0);
}

} // namespace
} // namespace tespr
