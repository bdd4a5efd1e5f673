// The voided check form: the check list and totals, the 'V' header it writes in each mode, and the checks
// that keep one check from being voided twice.
#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptedClerk.h"
#include "tests/time/handchecks/VoidFixture.h"

namespace tespr {

namespace {



struct UpdateVoidCheckTest : VoidFixture {
    UpdateVoidCheckTest()
    {
        // Check 1001 posted twice, 1002 stamped, one posting awaiting its check and one voided check.
        post(1, 7, 1, "1001", day(3), "100");
        post(2, 7, 1, "1001", day(3), "50", "3");
        post(3, 7, 2, "1002", day(10), "200");
        post(4, 7, 0, "", day(17));
        post(5, 7, 1, "1003", day(24), "70", "2", 99);
        c.add(PRDED{.DEDNUMBER = 1, .ABBREVIATION = "UNION"});
        c.add(PRTDED{.TransID = 1, .DedNumber = 1, .AMOUNT = Decimal("5")});
        c.add(PRTDED{.TransID = 2, .DedNumber = 1, .AMOUNT = Decimal("3")});
        c.add(PRTDED{.TransID = 2, .DedNumber = 2, .AMOUNT = Decimal("1")});
        PRDETAIL job{.TransID = 1, .EmployeeID = 7, .Date_ = day(2), .DetailType = "Job", .JobID = "J1",
                     .CostCode = "100L"};
        job.Amount = Decimal("100");
        c.add(job);
        PRDETAIL other{.TransID = 2, .EmployeeID = 7, .Date_ = day(1), .DetailType = "Other"};
        other.Amount = Decimal("50");
        c.add(other);
    }
    int run(int request, Session* in = nullptr, ScriptUi* u = nullptr)
    {
        Session& x = in ? *in : s;
        x.buffer<PRBATCH>() = batch;
        x.GLOBALREQUEST = request;
        UpdateVoidCheck(x);
        (u ? *u : ui).done();
        return x.GLOBALRESPONSE;
    }
    void load(ULong id)
    {
        s.buffer<PRTIMHD>().TimesheetID = id;
        ASSERT_EQ(get(s, PRTH::KEYTIMESHEETID), err::None);
    }
    static std::vector<std::vector<std::string>> cells(Window& w, const char* list)
    {
        std::vector<std::vector<std::string>> out;
        for (auto& row : w.control(list).rows) {
            out.emplace_back();
            for (auto& cell : row)
                out.back().push_back(clip(left(cell.text)));
        }
        return out;
    }
};

TEST_F(UpdateVoidCheckTest, InsertShowsThePrintedChecksAndTheChosenChecksTotalsAndWritesOneVHeader)
{
    ui.on("UpdateVoidCheck")
        .type("?EnteredEmployee", "7")
        .check([](Window& w) {
            // Newest first; neither the posting without a check nor the voided check is offered.
            EXPECT_EQ(w.control("?CHECKNO").choices, (std::vector<std::string>{"1002", "1001"}));
            EXPECT_EQ(w.caption, "Adding a Voided Check in Batch (1) Week 1");
        })
        .choose("?CHECKNO", "1001")
        .check([](Window& w) {
            EXPECT_EQ(shownText(w, "?NUMBEROFPOSTINGS"), "2");
            EXPECT_EQ(shownText(w, "?TAXABLEGROSS"), "150.00");
            EXPECT_EQ(shownText(w, "?TOTALHOURS"), "16.00");
            EXPECT_EQ(shownText(w, "?CHECKDATE"), "1/03/25");
            EXPECT_EQ(cells(w, "?LIST4"), (std::vector<std::vector<std::string>>{{"UNION", "8.00"}, {"", "1.00"}}));
            const auto lines = cells(w, "?LIST1");
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0][2], "");                 // a kind the form does not name
            EXPECT_EQ(lines[1][2], "Job J1 100L");
        })
        .type("?PRTH:VoidReason", "Lost in the mail")
        .press("OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    const auto h = headers();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].TYPE, "V");
    EXPECT_EQ(h[0].BatchID, "1");
    EXPECT_EQ(h[0].EmployeeID, 7);
    EXPECT_EQ(h[0].CheckNo, "1001");
    EXPECT_EQ(h[0].VOIDTYPE, "B");
    EXPECT_EQ(h[0].VoidReason, "Lost in the mail");
    EXPECT_TRUE(timesheetModule(s).BatchListRefresh);
}

TEST_F(UpdateVoidCheckTest, ChangeViewDeleteAndCancel)
{
    c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TimesheetID = 40, .CheckNo = "1002", .TYPE = "V",
                  .VOIDTYPE = "C", .VoidReason = "Old"});
    // Change: the stored check is shown; 'C' hides the reason, which is kept as typed.
    load(40);
    ui.on("UpdateVoidCheck")
        .check([](Window& w) {
            EXPECT_EQ(shownText(w, "?EnteredEmployee"), "7");
            EXPECT_EQ(shownText(w, "?NUMBEROFPOSTINGS"), "1");
            EXPECT_TRUE(w.control("?PRTH:VoidReason").hidden);
        })
        .choose("?PRTH:VOIDTYPE", "B")
        .type("?PRTH:VoidReason", "Torn")
        .press("OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    ASSERT_EQ(headers().size(), 1u);
    EXPECT_EQ(headers()[0].VoidReason, "Torn");
    EXPECT_EQ(headers()[0].VOIDTYPE, "B");

    // View writes nothing; OK only closes.
    const auto before = headers();
    load(40);
    ui.on("UpdateVoidCheck").check([](Window& w) { EXPECT_EQ(w.caption, "View Record in Batch (1) Week 1"); }).press("OK");
    run(ViewRecord);
    EXPECT_EQ(headers().size(), 1u);
    EXPECT_EQ(headers()[0].VoidReason, before[0].VoidReason);

    // Cancel of an insert leaves no header behind.
    ui.on("UpdateVoidCheck").type("?EnteredEmployee", "7").choose("?CHECKNO", "1001").press("Cancel");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    EXPECT_EQ(headers().size(), 1u);

    load(40);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    EXPECT_EQ(run(DeleteRecord), RequestCompleted);
    EXPECT_TRUE(headers().empty());
}

TEST_F(UpdateVoidCheckTest, ChecksAnotherVoidNamesAndExecutivesAreNotOffered)
{
    c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "2", .CheckNo = "1002", .TYPE = "V"});
    post(20, 8, 1, "3001", day(3));
    ui.on("UpdateVoidCheck")
        .type("?EnteredEmployee", "7")
        .check([](Window& w) { EXPECT_EQ(w.control("?CHECKNO").choices, std::vector<std::string>{"1001"}); })
        .type("?EnteredEmployee", "8")
        .check([](Window& w) {
            EXPECT_EQ(shownText(w, "?EnteredEmployee"), "");
            EXPECT_TRUE(w.control("?CHECKNO").choices.empty());
        })
        .press("Cancel");
    ui.expectMessage("Access Denied", "User JQ is not authorized to void checks for this executive.");
    run(InsertRecord);

    userRights(s).EXECPR = 1;
    ui.on("UpdateVoidCheck").type("?EnteredEmployee", "8").choose("?CHECKNO", "3001").press("OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    EXPECT_EQ(headers().size(), 2u);
}

TEST_F(UpdateVoidCheckTest, TwoClerksCannotVoidOneCheck)
{
    Session other;
    ASSERT_EQ(other.openCompany(c.folder()), 0);
    ScriptUi otherUi;
    other.setUi(otherUi);
    other.USERID = "KM";
    ui.on("UpdateVoidCheck")
        .type("?EnteredEmployee", "7")
        .choose("?CHECKNO", "1001")
        .call([&] {
            // The second clerk saves a void of the same check while the first still looks at it.
            otherUi.on("UpdateVoidCheck").type("?EnteredEmployee", "7").choose("?CHECKNO", "1001").press("OK");
            EXPECT_EQ(run(InsertRecord, &other, &otherUi), RequestCompleted);
        })
        .press("OK")
        .press("Cancel");
    ui.expectMessage("Unable to Void",
                     "Check 1001 can no longer be voided: it was voided, or another void names it.");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    const auto h = headers();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].CheckNo, "1001");
    other.closeCompany();
}

TEST_F(UpdateVoidCheckTest, ATargetBatchHoldingTheEmployeeIsRefused)
{
    c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "3", .TYPE = "T"});
    ui.on("UpdateVoidCheck")
        .type("?EnteredEmployee", "7")
        .choose("?CHECKNO", "1002")
        .choose("?PRTH:VOIDTYPE", "S")
        .type("?PRTH:VOIDBATCH", "3")
        .press("OK")
        .check([](Window& w) { EXPECT_EQ(shownText(w, "?PRTH:VOIDBATCH"), ""); })
        .expectFocus("?PRTH:VOIDBATCH")
        .press("Cancel");
    ui.expectMessage("Invalid Timesheet Batch",
                     "A timesheet for this employee already exists |in the selected batch. Please select a different batch.");
    run(InsertRecord);
    EXPECT_EQ(headers().size(), 1u);     // the timesheet alone
}

// The open batch holds the void itself: the check's timesheets cannot be placed there, whether the void is
// new or being changed.
TEST_F(UpdateVoidCheckTest, TheOpenBatchIsNoTargetForTheTimesheets)
{
    const char* refusal = "A timesheet for this employee already exists |in the selected batch. Please select a "
                          "different batch.";
    for (int request : {InsertRecord, ChangeRecord}) {
        SCOPED_TRACE(request);
        auto& v = ui.on("UpdateVoidCheck");
        if (request == InsertRecord) {
            v.type("?EnteredEmployee", "7").choose("?CHECKNO", "1002");
        } else {
            c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TimesheetID = 40, .CheckNo = "1002", .TYPE = "V",
                          .VOIDTYPE = "B"});
            load(40);
        }
        v.choose("?PRTH:VOIDTYPE", "S")
            .type("?PRTH:VOIDBATCH", "1")
            .press("OK")
            .check([](Window& w) { EXPECT_EQ(shownText(w, "?PRTH:VOIDBATCH"), ""); })
            .expectFocus("?PRTH:VOIDBATCH")
            .press("Cancel");
        ui.expectMessage("Invalid Timesheet Batch", refusal);
        EXPECT_EQ(run(request), RequestCancelled);
    }
    const auto kept = headers();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].VOIDTYPE, "B");
    EXPECT_EQ(kept[0].VOIDBATCH, 0);
}

// Under the installation setting a clean, unused check number numbers the header; anything else keeps
// the number the file gave it.
TEST_F(UpdateVoidCheckTest, CheckNumberAsTimesheetIdOnlyForACleanUnusedNumber)
{
    timesheetModule(s).CheckNoAsTimesheetID = true;
    post(30, 9, 1, "2001", day(3));
    post(31, 9, 1, "2002", day(4));
    post(32, 9, 1, "B17", day(5));
    c.add(PRTIMHD{.EmployeeID = 9, .BatchID = "2", .TimesheetID = 2002, .TYPE = "T"});
    struct Case {
        const char* check;
        bool numbered;
    };
    for (const Case k : {Case{"2001", true}, Case{"2002", false}, Case{"B17", false}}) {
        ui.on("UpdateVoidCheck").type("?EnteredEmployee", "9").choose("?CHECKNO", k.check).press("OK");
        ASSERT_EQ(run(InsertRecord), RequestCompleted) << k.check;
        Alias<PRTIMHD> h(s);
        h.EmployeeID = 9;
        for (auto& x : headers())
            if (x.TYPE == "V" && clip(x.CheckNo.str()) == k.check)
                h.TimesheetID = x.TimesheetID;
        if (k.numbered)
            EXPECT_EQ(h.TimesheetID, ULong(std::stoul(k.check))) << k.check;
        else
            EXPECT_NE(h.TimesheetID, 2002u) << k.check;
    }
    EXPECT_EQ(headers().size(), 4u);
}

// Letters are the start of a last name, in any case: the first match in name order is taken and the focus
// goes to the name list, where several matches leave the user to pick among them. With or without the field
// navigator the focus stays in the list.
TEST_F(UpdateVoidCheckTest, TheTypedStartOfALastNameTakesTheFirstMatchAndLeavesTheNameListToPickFrom)
{
    c.add(PREMP{.EmployeeID = 11, .FirstName = "Ed", .LastName = "Leeds", .FullName = "Ed Leeds", .Status = 1});
    post(40, 11, 1, "4001", day(3));
    post(41, 11, 1, "4002", day(4));
    struct Case {
        const char* typed;
        const char* number;     // taken at once
        const char* name;
    };
    for (bool navigator : {false, true}) {
        if (navigator)
            installWindowServices(s);
        for (const Case k : {Case{"mO", "9", "Cy Moe"}, Case{"lee", "7", "Ann Lee"}, Case{"LEED", "11", "Ed Leeds"}}) {
            SCOPED_TRACE(std::string(k.typed) + (navigator ? " navigated" : ""));
            ui.on("UpdateVoidCheck")
                .type("?EnteredEmployee", k.typed)
                .check([&](Window& w) {
                    EXPECT_EQ(shownText(w, "?EnteredEmployee"), k.number);
                    EXPECT_EQ(clip(w.control("?PRE:FULLNAME").display()), k.name);
                    EXPECT_EQ(w.focus(), "?PRE:FULLNAME");
                })
                .press("Cancel");
            run(InsertRecord);
        }
        // "Le" begins three last names: Ann Lee is taken, and the user picks Ed Leeds in the list.
        ui.on("UpdateVoidCheck")
            .type("?EnteredEmployee", "Le")
            .check([](Window& w) {
                EXPECT_EQ(w.focus(), "?PRE:FULLNAME");
                EXPECT_EQ(w.control("?CHECKNO").choices, (std::vector<std::string>{"1002", "1001"}));
            })
            .choose("?PRE:FULLNAME", "Ed Leeds")
            .check([](Window& w) { EXPECT_EQ(shownText(w, "?EnteredEmployee"), "11"); })
            .choose("?CHECKNO", navigator ? "4002" : "4001")
            .press("OK");
        EXPECT_EQ(run(InsertRecord), RequestCompleted);
        const auto h = headers();
        ASSERT_FALSE(h.empty());
        EXPECT_EQ(h.back().EmployeeID, 11);
        EXPECT_EQ(h.back().CheckNo, navigator ? "4002" : "4001");
    }
    // Letters that begin no last name open the employee lookup.
    ui.on("UpdateVoidCheck").type("?EnteredEmployee", "Zy").expectFocus("?EnteredEmployee").press("Cancel");
    ui.on("BrowsePREmp").press("Close");
    run(InsertRecord);
    EXPECT_EQ(pickerOpened(), 1);
}

// A process killed while its void form is open leaves the header it reserved; the next opening of the
// company removes it, and the check can be voided again.
TEST_F(UpdateVoidCheckTest, AHeaderReservedByAKilledProcessIsGoneAtTheNextOpen)
{
    const bool killed = testing::killedWhenReady([&](const std::function<void()>& ready) {
        testing::ScriptedClerk clerk(c.folder(), "JQ");
        Session& x = clerk.s;
        ScriptUi& u = clerk.ui;
        u.on("UpdateVoidCheck").type("?EnteredEmployee", "7").choose("?CHECKNO", "1001").check([&](Window&) {
            // Only once the form holds its reserved 'V' row.
            const auto h = headers(&x);
            if (h.size() == 1 && h[0].TYPE == "V")
                ready();
        });
        run(InsertRecord, &x, &u);
    });
    ASSERT_TRUE(killed);
    TestCompany after(c.folder(), false);
    EXPECT_TRUE(headers(&after.session()).empty());
    ui.on("UpdateVoidCheck")
        .type("?EnteredEmployee", "7")
        .check([](Window& w) { EXPECT_EQ(w.control("?CHECKNO").choices, (std::vector<std::string>{"1002", "1001"})); })
        .choose("?CHECKNO", "1001")
        .press("OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);
    const auto h = headers();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].CheckNo, "1001");
}

} // namespace

} // namespace tespr
