// The earnings definition form: a new definition's defaults, the groups each format shows, the notes of the
// payroll summary kept in four fields, what OK completes per format and print order, the name pickers that
// take only a picked employee, and a job found by part of its name.
#include "platform/runtime/IniFile.h"
#include "suite/tesdata/DROPLIST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/reports/earnings/EarningsDefinitionsFixture.h"

namespace tespr {
namespace {

struct EarningsForm : EarningsDefinitions {
    // Groups shown for the format, in the order of the format table: data and state; periods and check
    // dates; the payroll summary's notes; the transaction distribution's settings.
    static std::vector<bool> shown(Window& w)
    {
        return {!w.control("?DataGroup").hidden && !w.control("?StateGroup").hidden,
                !w.control("?FiscalPeriodPostedGroup").hidden && !w.control("?FiscalPeriodPaidGroup").hidden &&
                    !w.control("?CheckDatesGroup").hidden,
                !w.control("?QVLGroup").hidden, !w.control("?ReportSettingsGroup").hidden};
    }
    void employee(UShort id, std::string last, std::string first)
    {
        c.add(PREMP{.EmployeeID = id, .FirstName = first, .LastName = last, .FullName = first + " " + last, .Status = 1});
    }
    void siteOption(bool on)
    {
        suiteSettings(s).INIPATH = c.folder().string();
        IniFile(c.folder() / "ZWSetup.ini").write("Site Options", "ShowQVLSummary", on ? "1" : "0");
    }
};

TEST_F(EarningsForm, ANewDefinitionOpensWithTheFamilysDefaults)
{
    ui.on("BrowseEarningsDetailLimits").press("?Insert").press("?Close");
    ui.on("UpdateEarningsDetailLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRLIM:LABELFORMAT").display(), "D");
            EXPECT_EQ(w.control("?PRLIM:PRINTORDER").display(), "A");
            for (const char* on : {"?PRLIM:PAIDEARNINGS", "?PRLIM:UNPAIDEARNINGS", "?PRLIM:PRINTINACTIVE",
                                   "?PRLIM:WCREPORTTYPE"})
                EXPECT_EQ(w.control(on).value.get(), "1") << on;
            EXPECT_EQ(w.control("?Classification").display(), "All");
            EXPECT_EQ(w.control("?ClassCode").display(), "All");
            EXPECT_FALSE(w.control("?EmployeesByName").hidden);
            EXPECT_TRUE(w.control("?EmployeesByNumber").hidden);
            // Without the site option the payroll summary is not offered.
            EXPECT_TRUE(w.control("?PRLIM:LABELFORMAT:M").hidden);
            EXPECT_EQ(shown(w), (std::vector<bool>{true, true, false, false}));
        })
        .press("?Cancel");
    browse();
}

TEST_F(EarningsForm, TheGroupsShownFollowTheFormat)
{
    struct Case {
        const char* stored;
        const char* opensAs;
        std::vector<bool> groups;
    };
    siteOption(false);
    for (const Case& k : {Case{"D", "D", {true, true, false, false}}, Case{"T", "T", {true, true, false, false}},
                          Case{"A", "A", {false, true, false, true}}, Case{"M", "M", {false, false, true, false}},
                          Case{"X", "D", {true, true, false, false}}}) {
        SCOPED_TRACE(k.stored);
        const ULong id = definition("Format", k.stored);
        ui.on("UpdateEarningsDetailLimits")
            .check([&](Window& w) {
                EXPECT_EQ(w.control("?PRLIM:LABELFORMAT").display(), k.opensAs);
                EXPECT_EQ(shown(w), k.groups);
            })
            .press("?OK");
        form(id);
        // A payroll summary opened where the site does not offer it stays one.
        EXPECT_EQ(clip(row(id)->LABELFORMAT.view()), k.opensAs);
    }
    // Choosing a format shows its groups at once.
    siteOption(true);
    const ULong id = definition("Changing format");
    ui.on("UpdateEarningsDetailLimits")
        .check([](Window& w) { EXPECT_FALSE(w.control("?PRLIM:LABELFORMAT:M").hidden); })
        .choose("?PRLIM:LABELFORMAT", "A")
        .check([](Window& w) { EXPECT_EQ(shown(w), (std::vector<bool>{false, true, false, true})); })
        .choose("?PRLIM:LABELFORMAT", "M")
        .check([](Window& w) { EXPECT_EQ(shown(w), (std::vector<bool>{false, false, true, false})); })
        .press("?Cancel");
    form(id);
}

TEST_F(EarningsForm, TheNotesOfThePayrollSummaryAreKeptInFourFields)
{
    std::string notes;
    for (int i = 0; notes.size() < 290; ++i)
        notes += "Note" + std::to_string(i) + " ";
    notes.resize(289);
    notes += "Z";
    const ULong id = definition("Summary", "M");
    change(id, [](PRLIMITS& d) { d.Groups = "NV"; });
    ui.on("UpdateEarningsDetailLimits").type("?LOC:NOTES", notes).press("?OK");
    form(id);
    auto r = row(id);
    EXPECT_EQ(r->FieldList.padded(), notes.substr(0, 100));
    EXPECT_EQ(r->Filename.padded(), notes.substr(100, 100));
    EXPECT_EQ(r->W2Filename.padded(), notes.substr(200, 60));
    EXPECT_EQ(r->Groups.padded(), notes.substr(260, 30));

    ui.on("UpdateEarningsDetailLimits")
        .check([&](Window& w) { EXPECT_EQ(w.control("?LOC:NOTES").value.get(), notes); })
        .press("?Cancel");
    form(id);
}

TEST_F(EarningsForm, OkKeepsOnlyWhatTheFormatUses)
{
    c.add(DROPLIST{.FIELDNAME = "JCH Classification", .STRINGVAL = "Commercial"});
    c.add(DROPLIST{.FIELDNAME = "EQH Class Code", .STRINGVAL = "Loaders"});
    const ULong id = definition("Distribution", "A");
    ui.on("UpdateEarningsDetailLimits")
        .choose("?Classification", "Commercial")
        .choose("?ClassCode", "Loaders")
        .press("?OK");
    form(id);
    EXPECT_EQ(clip(row(id)->W2Filename.view()), "Commercial");
    EXPECT_EQ(clip(row(id)->FieldList.view()), "Loaders");

    // To a detail format: the distribution's choices go, the work compensation state stays.
    change(id, [](PRLIMITS& d) {
        d.Groups = "NV";
        d.Filename = "kept only by the distribution";
    });
    ui.on("UpdateEarningsDetailLimits")
        .check([](Window& w) { EXPECT_EQ(w.control("?Classification").display(), "Commercial"); })
        .choose("?PRLIM:LABELFORMAT", "D")
        .press("?OK");
    form(id);
    auto r = row(id);
    EXPECT_EQ(clip(r->W2Filename.view()), "");
    EXPECT_EQ(clip(r->FieldList.view()), "");
    EXPECT_EQ(clip(r->Filename.view()), "");
    EXPECT_EQ(clip(r->Groups.view()), "NV");
}

TEST_F(EarningsForm, ARangeByEmployeeNumberIsPutInOrder)
{
    employee(30, "Lee", "Ann");
    employee(120, "Diaz", "Bob");
    struct Case {
        const char* order;
        UShort from, to;
    };
    for (const Case& k : {Case{"N", 30, 120}, Case{"A", 120, 30}}) {
        SCOPED_TRACE(k.order);
        const ULong id = definition("Range");
        ui.on("UpdateEarningsDetailLimits")
            .choose("?PRLIM:SELECTEDEMPLOYEES", "1")
            .choose("?PRLIM:PRINTORDER", "N")
            .check([](Window& w) { EXPECT_TRUE(w.control("?EmployeesByName").hidden); })
            .type("?PRLIM:EMPLOYEEFROM", "120")
            .type("?PRLIM:EMPLOYEETO", "30")
            .choose("?PRLIM:PRINTORDER", k.order)
            .press("?OK");
        form(id);
        EXPECT_EQ(row(id)->EMPLOYEEFROM, k.from);
        EXPECT_EQ(row(id)->EMPLOYEETO, k.to);
    }
}

TEST_F(EarningsForm, TheNamePickersTakeOnlyAPickedEmployee)
{
    employee(30, "Lee", "Ann");
    employee(120, "Diaz", "Bob");
    const ULong id = definition("By name");
    ui.on("UpdateEarningsDetailLimits")
        .choose("?PRLIM:SELECTEDEMPLOYEES", "1")
        .press("?PRLIM:NameFrom:Lookup")
        .press("?PRLIM:NameTo:Lookup")
        .press("?OK");
    ui.on("BrowsePREmp").pick("Lee, Ann").press("&Select");
    // Closed without a pick: the To range stays as it was, though the employee buffer still holds Ann.
    ui.on("BrowsePREmp").press("Close");
    form(id);
    auto r = row(id);
    EXPECT_EQ(clip(r->NameFrom.view()), "Ann Lee");
    EXPECT_EQ(r->EMPLOYEEFROM, 30);
    // Entering the empty To took the From before the picker opened.
    EXPECT_EQ(clip(r->NameTo.view()), "Ann Lee");
    EXPECT_EQ(r->EMPLOYEETO, 30);

    ui.on("UpdateEarningsDetailLimits").press("?PRLIM:NameTo:Lookup").press("?OK");
    ui.on("BrowsePREmp").pick("Diaz, Bob").press("&Select");
    form(id);
    EXPECT_EQ(clip(row(id)->NameTo.view()), "Bob Diaz");
    EXPECT_EQ(row(id)->EMPLOYEETO, 120);
    ui.on("UpdateEarningsDetailLimits").press("?PRLIM:NameFrom:Lookup").press("?OK");
    ui.on("BrowsePREmp").press("Close");
    form(id);
    EXPECT_EQ(clip(row(id)->NameFrom.view()), "Ann Lee");
    EXPECT_EQ(row(id)->EMPLOYEEFROM, 30);
}

TEST_F(EarningsForm, AJobTypedByPartOfItsNameIsOfferedAmongTheMatches)
{
    c.add(JCHEADER{.JOBID = "J-100", .JOBNAME = "Main 12th Street"});
    c.add(JCHEADER{.JOBID = "J-200", .JOBNAME = "Route 12 Bridge"});
    c.add(JCHEADER{.JOBID = "J-300", .JOBNAME = "Depot"});
    const ULong id = definition("Jobs", "A");
    ui.on("UpdateEarningsDetailLimits")
        .choose("?PRLIM:SELECTEDJOBS", "1")
        .type("?PRLIM:JobFrom", "12")
        .press("?OK");
    ui.on("SELECTJOBBYNAME")
        .check([](Window& w) { EXPECT_EQ(w.control("?Jobs").rows.size(), 2u); })
        .pickRow(2)
        .press("?Select");
    form(id);
    EXPECT_EQ(clip(row(id)->JobFrom.view()), "J-200");
}

} // namespace
} // namespace tespr
