// The rate forms of a state: captions by request, the state's prompt, the hidden employee share, the
// pictures of an amount per hour, and the code lookup.
#include "setup/taxtables/StateRates.h"

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/window/Browse.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

// These tests run the two rate forms, UpdatePRStWC and UpdatePRStLiab, against one state, Ohio. A
// form takes both the state and the rate row from the session buffers, so a test fills or loads
// those buffers, queues its script and only then calls run. Results are read back through separate
// aliases, which shows what was stored and not what was left in a buffer. The code pickers opened
// by the forms are scripted as windows of their own.
struct StateRateForms : ::testing::Test {
    StateRateForms()
    {
        // A static local is initialised once, so the pickers are registered a single time however
        // many tests build this fixture. The comma expression supplies the value to keep.
        static const bool registered = (registerPayTableExports(ExportTable::instance()), true);   // the real code pickers
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(USERFILE{.USERID = "JQ"});   // the code pickers look up the clerk's rights
        c.add(PRWC{.WCID = "8810", .Description = "Clerical Office"});
        c.add(PRWC{.WCID = "5403", .Description = "Carpentry"});
        c.add(PRLIAB{.LBID = "GL1", .Description = "Contractors"});
        c.add(PRLIAB{.LBID = "CARP", .Description = "Carpentry GL"});
        c.add(PRSTWC{.STATEID = "OH", .WCID = "8810", .StateWCCode = "OH-8810", .EMPLOYERRATE = 2.5,
                     .EMPLOYEERATE = 0.75});
        c.add(PRSTLIAB{.STATEID = "OH", .LBID = "GL1", .EMPLOYERRATE = 0.25, .EMPLOYEERATE = 0.1});
        // Ohio is put in the buffer without storing a PRSTATE row. WCEmployeeAcct is filled and
        // LBEmployeeAcct is not, so the employee share starts visible on the compensation form and
        // hidden on the liability form.
        auto& ST = s.buffer<PRSTATE>();
        ST.StateID = "OH";
        ST.StateName = "Ohio";
        ST.WCEmployeeAcct = "2300";
        ST.LBBase = 3;
    }
    // The form is passed as a function pointer, so both forms go through the same order of
    // request, call, script check and response.
    int run(void (*procedure)(Session&), int request)
    {
        s.GLOBALREQUEST = request;
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Makes the stored rate the current row of the session buffer, which a change request then
    // edits. A failed ASSERT leaves just this helper, and the calling test goes on.
    void loadWC(const std::string& code)
    {
        auto& SW = s.buffer<PRSTWC>();
        SW.STATEID = "OH";
        SW.WCID = code;
        ASSERT_EQ(get(s, PRSW::KEYSTATEWCID), err::None);
    }
    // Looks the row up by both key parts in an alias, leaving the session buffer alone. Any error
    // from the read, not just a missing row, comes back as an empty optional.
    std::optional<PRSTWC> wcRow(const std::string& code)
    {
        Alias<PRSTWC> a(s);
        a.STATEID = "OH";
        a.WCID = code;
        if (get(a, PRSW::KEYSTATEWCID))
            return std::nullopt;
        return static_cast<PRSTWC&>(a);
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(StateRateForms, InsertTakesTheStateAndAPickedCode)
{
    // Assigning a whole new row clears whatever else the buffer held and leaves the state as its
    // one filled field.
    s.buffer<PRSTWC>() = PRSTWC{.STATEID = "OH"};
    ui.on("UpdatePRStWC")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Insert a Work Comp Rate");
            EXPECT_EQ(w.control("?StateCodePrompt").text, "Ohio Code");
            EXPECT_FALSE(w.control("?EmployeeRatePrompt").hidden);
            EXPECT_EQ(w.control("?PRSW:EMPLOYERRATE").picture, "n10.5~%~b");
        })
        .type("?PRSW:WCID", "9999")                        // not on file: the picker opens
        .check([](Window& w) { EXPECT_EQ(w.control("?Description").text, "Carpentry"); })
        .type("?PRSW:StateWCCode", "OH-5403")
        .type("?PRSW:EMPLOYERRATE", "3.12345")
        .type("?PRSW:EMPLOYEERATE", "1.5")
        .press("OK");
    // The pick replaces the typed 9999, so the row is stored under 5403 and the description reads
    // Carpentry.
    ui.on("BrowsePRWC").pick("5403").press("&Select");
    EXPECT_EQ(run(UpdatePRStWC, InsertRecord), RequestCompleted);

    auto row = wcRow("5403");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->StateWCCode, "OH-5403");
    // All five decimals of 3.12345 must survive, matching the five that the field's picture
    // allows.
    EXPECT_DOUBLE_EQ(row->EMPLOYERRATE, 3.12345);
    EXPECT_DOUBLE_EQ(row->EMPLOYEERATE, 1.5);
    // The fixture's 8810 rate plus the new one.
    EXPECT_EQ(c.count<PRSTWC>(), 2);
}

TEST_F(StateRateForms, CancelledPickerKeepsTheTypedCodeAndTheCursor)
{
    loadWC("8810");
    ui.on("UpdatePRStWC")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Change a Work Comp Rate");
            EXPECT_EQ(w.control("?Description").text, "Clerical Office");
            EXPECT_EQ(w.control("?PRSW:EMPLOYERRATE").value.get(), "2.5");
        })
        .type("?PRSW:WCID", "7777")
        .expectFocus("?PRSW:WCID")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRSW:WCID").display(), "7777"); })
        .press("Cancel");
    // Closing the picker without a choice must not put 8810 back: the form keeps 7777 on display
    // and the cursor in the field, so the clerk can correct it.
    ui.on("BrowsePRWC").press("Close");
    EXPECT_EQ(run(UpdatePRStWC, ChangeRecord), RequestCancelled);
    EXPECT_EQ(wcRow("8810")->StateWCCode, "OH-8810");
}

TEST_F(StateRateForms, StateWithoutEmployeeAccountHidesAndKeepsTheEmployeeRate)
{
    // Must come before run, since the form decides from this buffer whether to show the employee
    // share.
    s.buffer<PRSTATE>().WCEmployeeAcct = "";
    loadWC("8810");
    ui.on("UpdatePRStWC")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?EmployeeRatePrompt").hidden);
            EXPECT_TRUE(w.control("?PRSW:EMPLOYEERATE").hidden);
        })
        .type("?PRSW:EMPLOYERRATE", "2.6")
        .press("OK");
    EXPECT_EQ(run(UpdatePRStWC, ChangeRecord), RequestCompleted);
    EXPECT_DOUBLE_EQ(wcRow("8810")->EMPLOYERRATE, 2.6);
    // The hidden rate was 0.75 and must still be 0.75 after the save. Hiding the field must not
    // clear what is stored.
    EXPECT_DOUBLE_EQ(wcRow("8810")->EMPLOYEERATE, 0.75);
}

TEST_F(StateRateForms, LiabilityAmountPerHourAndView)
{
    auto& SL = s.buffer<PRSTLIAB>();
    SL.STATEID = "OH";
    SL.LBID = "GL1";
    ASSERT_EQ(get(s, PRSL::KEYSTATELBID), err::None);
    ui.on("UpdatePRStLiab")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_EQ(w.control("?Description").text, "Contractors");
            EXPECT_EQ(w.control("?PRSL:EMPLOYERRATE").picture, "@n$-10.5b");
            EXPECT_EQ(w.control("?PRSL:EMPLOYERRATE").value.get(), "0.25");
            // The hidden field gets the same picture as the employer's.
            EXPECT_EQ(w.control("?PRSL:EMPLOYEERATE").picture, "@n$-10.5b");
            // No employee account for liability: the share is hidden.
            EXPECT_TRUE(w.control("?PRSL:EMPLOYEERATE").hidden);
        })
        .press("Cancel");
    EXPECT_EQ(run(UpdatePRStLiab, ViewRecord), RequestCancelled);

    // With an account filled in, the employee share can be typed into, which the 0.05 below
    // depends on.
    s.buffer<PRSTATE>().LBEmployeeAcct = "2400";
    // Replaces the GL1 row loaded above, so the insert starts without a code and the lookup button
    // has to supply CARP.
    s.buffer<PRSTLIAB>() = PRSTLIAB{.STATEID = "OH"};
    ui.on("UpdatePRStLiab")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Insert a Liability Rate"); })
        .press("?LookupLB")
        .type("?PRSL:EMPLOYEERATE", "0.05")
        .press("OK");
    ui.on("BrowsePRLiab").pick("CARP").press("&Select");
    EXPECT_EQ(run(UpdatePRStLiab, InsertRecord), RequestCompleted);
    Alias<PRSTLIAB> a(s);
    a.STATEID = "OH";
    a.LBID = "CARP";
    ASSERT_EQ(get(a, PRSL::KEYSTATELBID), err::None);
    EXPECT_DOUBLE_EQ(a.EMPLOYEERATE, 0.05);
}

} // namespace
} // namespace tespr
