// The check register definitions: the list's duplicate, favourites, lock and print, and the form's
// defaults, fiscal periods, deduction list and "Save and &Print".
#include <gtest/gtest.h>

#include "checks/register/Register.h"
#include "suite/tesdata/MEMLIMIT.h"
#include "tests/checks/register/RegisterFixture.h"

namespace tespr {
namespace {

struct RegisterLimits : RegisterTest {
    RegisterLimits() { addClerk("KB", true); }

    std::optional<GLLIMITS> row(ULong id)
    {
        Alias<GLLIMITS> a(s);
        a.LimitID = id;
        if (get(a, GLL::KEYLIMITID) != err::None)
            return std::nullopt;
        return static_cast<GLLIMITS&>(a);
    }
    void browse()
    {
        s.GLOBALREQUEST = 0;
        BrowsePRCheckRegisterLimits(s);
        ui.done();
    }
    void form(ULong id)
    {
        s.buffer<GLLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, GLL::KEYLIMITID), err::None);
        s.GLOBALREQUEST = ChangeRecord;
        UpdatePRCheckRegisterLimits(s);
        ui.done();
    }
};

const std::string kTitle40 = "Monthly register of the field crews 2025";   // 40 characters

TEST_F(RegisterLimits, DuplicateMakesTheClerksUnlockedCopyWithoutTheDeductionList)
{
    ASSERT_EQ(kTitle40.size(), 40u);
    const ULong id = definition([](GLLIMITS& d) {
        d.ReportTitle = kTitle40;
        d.USERID = "KB";
        d.LOCKED = 1;
        d.SELECTEDCHECKS = 1;
        d.CostCodeFrom = "100";
    });
    c.add(LIMLIST{.LimitFile = "GLLimits", .LimitID = id, .ListName = "PRDed", .NumericValue = 1});
    ui.on("BrowsePRCheckRegisterLimits").press("?DUPLICATE").press("?Close");
    browse();

    auto copy = row(id + 1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(clip(copy->ReportTitle.view()), "Copy of " + kTitle40.substr(0, 32));
    EXPECT_EQ(clip(copy->USERID.view()), clerkUser);
    EXPECT_EQ(copy->LOCKED, 0);
    EXPECT_EQ(copy->MODIFYDATE, c.clock().today().dayNumber());
    EXPECT_EQ(clip(copy->CostCodeFrom.view()), "100");
    EXPECT_EQ(c.count<LIMLIST>(), 1);
}

TEST_F(RegisterLimits, AnotherUsersLockHoldsWhileTheOwnerIsStillAUser)
{
    struct Case {
        const char* owner;
        bool refused;
    };
    for (const Case& k : {Case{"KB", true}, Case{"GONE", false}}) {
        SCOPED_TRACE(k.owner);
        const ULong id = definition([&](GLLIMITS& d) {
            d.USERID = k.owner;
            d.LOCKED = 1;
        });
        c.add(LIMLIST{.LimitFile = "GLLimits", .LimitID = id, .ListName = "PRDed", .NumericValue = 1});
        ui.on("BrowsePRCheckRegisterLimits").press("?Delete").press("?Close");
        if (k.refused)
            ui.expectMessage("Report Cannot Be Deleted",
                             "This report is locked and can only be modified or deleted by user KB.");
        else
            ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
        browse();
        EXPECT_EQ(row(id).has_value(), k.refused);
        // The deduction list goes with its definition.
        EXPECT_EQ(c.count<LIMLIST>(), k.refused ? 1 : 0);
        if (row(id)) {
            s.buffer<GLLIMITS>().LimitID = id;
            get(s, GLL::KEYLIMITID);
            del<GLLIMITS>(s);
        }
    }
}

TEST_F(RegisterLimits, AFavouriteIsAddedOncePerUser)
{
    const ULong id = definition();
    ui.on("BrowsePRCheckRegisterLimits").press("?MEMORIZE").press("?MEMORIZE").press("?Close");
    ui.expectMessage("Report Added", "This report has now been added to your Favorite Report list");
    ui.expectMessage("Report Already Added", "This report has already been added to your Favorite Report list.");
    browse();
    ASSERT_EQ(c.count<MEMLIMIT>(), 1);
    Alias<MEMLIMIT> m(s);
    setStored(On<MEMLIMIT>(m));
    ASSERT_EQ(next(m), err::None);
    EXPECT_EQ(m.LimitID, id);
    EXPECT_EQ(clip(m.LimitFile.view()), "GLLimits");
    EXPECT_EQ(clip(m.ReportName.view()), "P/R Check Register");
    EXPECT_EQ(clip(m.ReportTitle.view()), "Weekly register");
}

TEST_F(RegisterLimits, PrintingDirectlyPrintsOnceAndPreviewComesBack)
{
    definition();
    ui.on("BrowsePRCheckRegisterLimits").press("?PRINT").click("?PRINT", Key::MouseRight).press("?Close");
    ui.answerPreview(false);    // the first print is previewed and not printed
    ui.answerPopup(2);          // then straight to the printer
    browse();
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);
    bool named = false;
    for (auto& page : printer->jobs[0].pages)
        named = named || page.findText(fullName(s, manager)) != nullptr;
    EXPECT_TRUE(named);
}

TEST_F(RegisterLimits, LoadDefaultsKeepsTheWholeTitleAndEmptiesTheLimits)
{
    const ULong id = definition([](GLLIMITS& d) {
        d.ReportTitle = kTitle40;
        d.SELECTEDDATES = 1;
        d.DATEFROM = Date::fromYmd(2026, 1, 1).dayNumber();
        d.TYPEE = 1;
    });
    ui.on("UpdatePRCheckRegisterLimits")
        .press("?DEFAULTS")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?GLL:DATEFROM").disabled);
            EXPECT_EQ(w.control("?GLL:ACCOUNTFROM").display(), "");
        })
        .press("?OK");
    ui.expectMessage("Confirm Loading Default Limits",
                     "Are you sure you want to replace the displayed|limits with default limits?", 1);
    form(id);
    auto r = row(id);
    ASSERT_TRUE(r);
    EXPECT_EQ(std::string(r->ReportTitle.view()), kTitle40);
    EXPECT_EQ(clip(r->AccountFrom.view()), "");
    EXPECT_EQ(r->SELECTEDDATES, 0);
    EXPECT_EQ(r->DATEFROM, 0);
    EXPECT_EQ(r->TYPEE, 0);
    EXPECT_EQ(clip(r->Report.view()), "PR Check Register");
}

TEST_F(RegisterLimits, AFiscalPeriodOutsideTheLedgersPeriodsIsRefused)
{
    const ULong id = definition();
    // The ledger's periods in file order.
    long first = -1, last = -1;
    std::string firstDescription;
    Alias<GLFISCAL> f(s);
    setStored(On<GLFISCAL>(f));
    while (next(f) == err::None) {
        if (first < 0) {
            first = f.FiscalPeriod;
            firstDescription = clip(f.Description.view());
        }
        last = f.FiscalPeriod;
    }
    ui.on("UpdatePRCheckRegisterLimits")
        .type("?GLL:SELECTEDFP", "1")
        .type("?GLL:FPFROM", "13")
        .type("?GLL:FPFROM", "1")
        .check([&](Window& w) { EXPECT_EQ(w.control("?FPFROMDESC").display(), firstDescription); })
        .press("?Cancel");
    ASSERT_EQ(first, 1);
    ASSERT_LT(last, 13);
    ui.expectMessage("Fiscal Period", "The fiscal period must lie between " + std::to_string(first) + " and " +
                                          std::to_string(last) + ".");
    form(id);
}

TEST_F(RegisterLimits, SaveAndPrintWritesTheFormAndPrintsTheRegisterOfItsDeductionList)
{
    const ULong id = definition();
    Alias<PRDED> first(s);
    first.DEDNUMBER = 1;
    ASSERT_EQ(get(first, PRD::KEYDEDNUMBER), err::None);
    const std::string abbreviation = clip(first.ABBREVIATION.view());
    definitionPrinting(s).PRINTPREVIEW = 0;
    ui.on("UpdatePRCheckRegisterLimits")
        .type("?GLL:REPORTTITLE", "Deductions only")
        .type("?GLL:SELECTEDREF", "1")
        .press("?DEDUCTIONLIST")
        .press("?PRINT")
        .press("?OK");
    ui.on("UPDATELIMLIST").press("?Insert").edit("1", Key::Enter).press("?Close");
    form(id);
    auto r = row(id);
    ASSERT_TRUE(r);
    EXPECT_EQ(clip(r->ReportTitle.view()), "Deductions only");
    EXPECT_TRUE(exists(s, LL::KEYNUMERIC, std::string("GLLimits"), id, std::string("PRDed"), Long(1)));
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);
    bool listed = false;
    for (auto& page : printer->jobs[0].pages)
        listed = listed || page.findText("Deductions: " + abbreviation) != nullptr;
    EXPECT_TRUE(listed);
}

TEST_F(RegisterLimits, CloseAnswersCancelledOnlyWhenTheBrowseWasPicking)
{
    definition();
    for (int request : {0, int(SelectRecord)}) {
        SCOPED_TRACE(request);
        ui.on("BrowsePRCheckRegisterLimits").press("?Close");
        s.GLOBALREQUEST = request;
        BrowsePRCheckRegisterLimits(s);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, request == SelectRecord ? RequestCancelled : RequestCompleted);
    }
}

// Another clerk's locked definition: everything that edits it stays disabled, also after "Save and Print"
// shows its values again, and it prints without being written.
TEST_F(RegisterLimits, AnotherUsersLockedDefinitionIsPrintedButNeverWritten)
{
    const ULong id = definition([](GLLIMITS& d) {
        d.USERID = "KB";
        d.LOCKED = 1;
        d.SELECTEDDATES = 1;
        d.DATEFROM = Date::fromYmd(firstRunYear, 1, 1).dayNumber();
        d.DATETO = Date::fromYmd(firstRunYear, 1, 31).dayNumber();
    });
    const std::string stored = toImage(*row(id));
    definitionPrinting(s).PRINTPREVIEW = 0;
    auto editsNothing = [](Window& w) {
        for (const char* off : {"?GLL:REPORTTITLE", "?GLL:USERID", "?GLL:LOCKED", "?GLL:ACCOUNTFROM", "?GLL:DATEFROM",
                                "?GLL:SELECTEDREF", "?DEDUCTIONLIST", "?DEFAULTS", "?GLL:TYPEE"})
            EXPECT_TRUE(w.control(off).disabled) << off;
        EXPECT_FALSE(w.control("?PRINT").disabled);
    };
    ui.on("UpdatePRCheckRegisterLimits").check(editsNothing).press("?PRINT").check(editsNothing).press("?OK");
    form(id);
    EXPECT_EQ(toImage(*row(id)), stored);
    EXPECT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
}

// A lock its owner sets while the form is open holds at OK and at "Save and Print": nothing is written
// or printed.
TEST_F(RegisterLimits, ALockSetWhileTheFormIsOpenRefusesItsSaves)
{
    const ULong id = definition();
    const std::string locked = "This report is locked and can only be modified or deleted by user KB.";
    ui.on("UpdatePRCheckRegisterLimits")
        .type("?GLL:REPORTTITLE", "Mine now")
        .call([&] {
            Alias<GLLIMITS> a(s);
            a.LimitID = id;
            ASSERT_EQ(get(a, GLL::KEYLIMITID), err::None);
            a.USERID = "KB";
            a.LOCKED = 1;
            ASSERT_EQ(put(a), err::None);
        })
        .press("?OK")
        .press("?PRINT")
        .press("?Cancel");
    ui.expectMessage("Report Cannot Be Changed", locked);
    ui.expectMessage("Report Cannot Be Changed", locked);
    form(id);
    auto r = row(id);
    ASSERT_TRUE(r);
    EXPECT_EQ(clip(r->ReportTitle.view()), "Weekly register");
    EXPECT_EQ(clip(r->USERID.view()), "KB");
    EXPECT_TRUE(printer->jobs.empty());
}

} // namespace
} // namespace tespr
