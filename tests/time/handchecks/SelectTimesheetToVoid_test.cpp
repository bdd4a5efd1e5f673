// The timesheet void selection: what it offers, the 'S' headers "Proceed" writes, and that a failed or
// refused save leaves the batch's headers as they were.
#include "tests/time/handchecks/VoidFixture.h"

namespace tespr {

namespace {



struct SelectTimesheetToVoidTest : VoidFixture {
    SelectTimesheetToVoidTest()
    {
        post(10, 7, 0, "", day(3), "100", "2");
        post(11, 9, 0, "", day(3), "90", "3");
        post(12, 9, 0, "", day(10), "80", "2");     // named by a void in batch 2
        post(13, 7, 0, "", day(10), "70", "2", 5);  // voided
        post(14, 8, 0, "", day(10), "60", "2");     // an executive's
        post(15, 7, 2, "1001", day(10), "50", "2"); // stamped with a check
        c.add(PRTIMHD{.EmployeeID = 9, .BatchID = "2", .TYPE = "S", .VoidTransID = 12});
    }
    void run(Session* in = nullptr, ScriptUi* u = nullptr)
    {
        Session& x = in ? *in : s;
        x.buffer<PRBATCH>() = batch;
        SelectTimesheetToVoid(x);
        (u ? *u : ui).done();
    }
    // The open batch's 'S' headers as (transaction, option, target batch, reason, header id).
    std::vector<std::tuple<ULong, std::string, UShort, std::string, ULong>> voids()
    {
        std::vector<std::tuple<ULong, std::string, UShort, std::string, ULong>> out;
        for (auto& h : headers())
            if (h.TYPE == "S" && h.BatchID == "1")
                out.emplace_back(h.VoidTransID, h.VOIDTYPE.str(), h.VOIDBATCH, clip(h.VoidReason.str()), h.TimesheetID);
        return out;
    }
    static std::vector<std::string> names(Window& w)
    {
        std::vector<std::string> out;
        for (auto& row : w.control("?LIST").rows)
            out.push_back(clip(left(row[2].text)) + (row[0].icon == "~checkon.ico" ? "*" : ""));
        return out;
    }
};

TEST_F(SelectTimesheetToVoidTest, ProceedWritesOneHeaderPerTaggedTransactionAndReopeningShowsThem)
{
    ui.on("SelectTimesheetToVoid")
        .check([](Window& w) {
            // Neither the voided, the already named, the executive's nor the paid transaction is offered.
            EXPECT_EQ(names(w), (std::vector<std::string>{"Ann Lee", "Cy Moe"}));
            EXPECT_EQ(w.caption, "Tagging Timesheets to be Voided in Batch (1) Week 1");
        })
        .pick("Ann Lee").press("&Tag")
        .pick("Cy Moe").key(charKey(' '))
        .check([](Window& w) { EXPECT_EQ(names(w), (std::vector<std::string>{"Ann Lee*", "Cy Moe*"})); })
        .choose("?BATCHOPTION", "N")
        .type("?ReportFilter", "Wrong rate")
        .press("Proceed");
    run();
    using V = std::vector<std::tuple<ULong, std::string, UShort, std::string, ULong>>;
    auto written = voids();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(std::get<0>(written[0]), 10u);
    EXPECT_EQ(std::get<0>(written[1]), 11u);
    EXPECT_EQ(std::get<1>(written[0]), "N");
    EXPECT_EQ(std::get<3>(written[1]), "Wrong rate");
    EXPECT_TRUE(tagQueues(s).TAGQUE.empty());
    EXPECT_TRUE(timesheetModule(s).BatchListRefresh);

    // Reopened: the selection is back, and Proceed without a change writes nothing.
    ui.on("SelectTimesheetToVoid")
        .check([](Window& w) {
            EXPECT_EQ(names(w), (std::vector<std::string>{"Ann Lee*", "Cy Moe*"}));
            EXPECT_EQ(clip(w.control("?ReportFilter").display()), "Wrong rate");
        })
        .press("Proceed");
    run();
    EXPECT_EQ(voids(), written);

    // Untagging one and proceeding rewrites the batch's headers as the one left.
    ui.on("SelectTimesheetToVoid").pick("Ann Lee").press("&Tag").press("Proceed");
    run();
    ASSERT_EQ(voids().size(), 1u);
    EXPECT_EQ(std::get<0>(voids()[0]), 11u);

    // Untag all: refused; Cancel then writes nothing.
    const V kept = voids();
    ui.on("SelectTimesheetToVoid").press("&Untag All").press("Proceed").press("Cancel");
    ui.expectMessage("No Timesheets Tagged", "Please tag at least one timesheet to be voided.");
    run();
    EXPECT_EQ(voids(), kept);
}

// An executive's void already in the batch is not this clerk's to see or remove: his selection is written
// beside it, at the first Proceed, and it stays.
TEST_F(SelectTimesheetToVoidTest, AnExecutivesVoidStaysForAClerkWithoutTheRight)
{
    const ULong executive = c.add(PRTIMHD{.EmployeeID = 8, .BatchID = "1", .TYPE = "S", .VOIDTYPE = "N",
                                          .VoidTransID = 14}).TimesheetID;
    ui.on("SelectTimesheetToVoid")
        .check([](Window& w) { EXPECT_EQ(names(w), (std::vector<std::string>{"Ann Lee", "Cy Moe"})); })
        .pick("Ann Lee").press("&Tag")
        .press("Proceed");
    run();
    std::vector<ULong> transactions;
    bool kept = false;
    for (auto& v : voids()) {
        transactions.push_back(std::get<0>(v));
        kept = kept || std::get<4>(v) == executive;
    }
    EXPECT_EQ(transactions, (std::vector<ULong>{14, 10}));
    EXPECT_TRUE(kept);
}

TEST_F(SelectTimesheetToVoidTest, AFailedInsertLeavesTheHeadersAsTheyWere)
{
    c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "S", .VOIDTYPE = "N", .VoidTransID = 10});
    const auto before = voids();
    // Only the new header of the second transaction is refused: putting the old header back must work.
    refuse("INSERT", "PRTIMHD", "WHEN NEW.\"VoidTransID\" = 11");
    ui.on("SelectTimesheetToVoid").press("Tag &All").press("Proceed").press("Cancel");
    ui.expectMessage("", err::text(err::FileSystemError) + " Inserting PRTimHd");
    run();
    EXPECT_EQ(voids(), before);
}

TEST_F(SelectTimesheetToVoidTest, ProceedRefusesWhenItsTransactionCannotBegin)
{
    Session other;
    ASSERT_EQ(other.openCompany(c.folder()), 0);
    Transaction held(*other.database());
    ASSERT_EQ(begin<PRTIMHD>(other, held, std::chrono::milliseconds(0)), err::None);
    ui.on("SelectTimesheetToVoid").press("Tag &All").press("Proceed").press("Cancel");
    ui.expectMessage("Unable to Save", "The timesheet voids cannot be saved now: another user is saving to this "
                                       "batch.  Please try again.");
    run();
    held.rollback();
    EXPECT_TRUE(voids().empty());
    other.closeCompany();
}

TEST_F(SelectTimesheetToVoidTest, ATransactionAnotherClerkVoidedMeanwhileIsNotWrittenTwice)
{
    Session other;
    ASSERT_EQ(other.openCompany(c.folder()), 0);
    ui.on("SelectTimesheetToVoid")
        .press("Tag &All")
        .call([&] {
            Alias<PRTIMHD> h(other);
            h.EmployeeID = 7;
            h.BatchID = "3";
            h.TYPE = "S";
            h.VoidTransID = 10;
            ASSERT_EQ(add(h), err::None);
        })
        .press("Proceed")
        .check([](Window& w) { EXPECT_EQ(names(w), std::vector<std::string>{"Cy Moe*"}); })
        .press("Proceed");
    ui.expectMessage("Unable to Void", "These timesheets can no longer be voided here: |    (7)  1/03/25|They were "
                                       "voided, or another void names them.");
    run();
    ASSERT_EQ(voids().size(), 1u);
    EXPECT_EQ(std::get<0>(voids()[0]), 11u);
    other.closeCompany();
}

// Two clerks on one batch's voids: the one who proceeds last, over a selection the other changed since he
// opened the window, is told so and shown the batch's selection as it now stands; nothing is lost.
TEST_F(SelectTimesheetToVoidTest, ProceedOverASelectionAnotherClerkChangedLosesNothing)
{
    c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "S", .VOIDTYPE = "N", .VoidTransID = 10,
                  .VoidReason = "Wrong rate"});
    Session other;
    ASSERT_EQ(other.openCompany(c.folder()), 0);
    other.USERID = "JQ";
    ScriptUi otherUi;
    other.setUi(otherUi);
    otherUi.on("SelectTimesheetToVoid").pick("Cy Moe").press("&Tag").press("Proceed");
    ui.expectMessage("Record Changed", "The voided timesheets of this batch were changed by another user while "
                                       "this window was open.  They are now shown as they stand; make your "
                                       "changes again.");
    ui.on("SelectTimesheetToVoid")
        .check([](Window& w) { EXPECT_EQ(names(w), (std::vector<std::string>{"Ann Lee*", "Cy Moe"})); })
        .call([&] { run(&other, &otherUi); })
        .type("?ReportFilter", "Late entry")
        .press("Proceed")
        .check([](Window& w) {
            EXPECT_EQ(names(w), (std::vector<std::string>{"Ann Lee*", "Cy Moe*"}));
            EXPECT_EQ(clip(w.control("?ReportFilter").display()), "Wrong rate");
        })
        .type("?ReportFilter", "Late entry")
        .press("Proceed");
    run();
    auto written = voids();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(std::get<0>(written[0]), 10u);
    EXPECT_EQ(std::get<0>(written[1]), 11u);
    EXPECT_EQ(std::get<3>(written[0]), "Late entry");
    EXPECT_EQ(std::get<3>(written[1]), "Late entry");
    other.closeCompany();
}

TEST_F(SelectTimesheetToVoidTest, OriginalBatchHoldingTheEmployeeIsRefused)
{
    c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "2", .TYPE = "T"});
    ui.on("SelectTimesheetToVoid").pick("Ann Lee").press("&Tag").choose("?BATCHOPTION", "O").press("Proceed").press("Cancel");
    ui.expectMessage("Invalid Timesheet Batch", "Timesheets for the following employee(s) already |exist in the "
                                                "original batch:|    (7) Ann Lee|Please select a different batch.");
    run();
    EXPECT_TRUE(voids().empty());
}

TEST_F(SelectTimesheetToVoidTest, TheBatchPickerListsEveryBatchAndLeavingIsCancelled)
{
    s.GLOBALREQUEST = SelectRecord;
    ui.on("SelectVoidBatch").check([](Window& w) { EXPECT_EQ(w.control("?Browse:1").rows.size(), 3u); }).pick("Repeat").press("&Select");
    callProcedure(s, "SELECTVOIDBATCH@F");
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    EXPECT_EQ(s.buffer<PRBATCH>().BatchID, 3);
    s.GLOBALREQUEST = SelectRecord;
    ui.on("SelectVoidBatch").press("Close");
    SelectVoidBatch(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
    EXPECT_EQ(s.buffer<PRBATCH>().BatchID, 3);
}

// The column headers sort the list by value; a tag (the button, or a left click on the mark column) names
// the transaction of the row where the user sees it, whatever the order. A click elsewhere tags nothing.
TEST_F(SelectTimesheetToVoidTest, HeadersSortTheListAndATagOrAMarkClickNamesTheRowShown)
{
    installWindowServices(s);
    post(16, 7, 0, "", day(17), "95", "3");
    auto column = [](Window& w, std::size_t n) {
        std::vector<std::string> out;
        for (auto& row : w.control("?LIST").rows)
            out.push_back(clip(left(row[n].text)) + (row[0].icon == "~checkon.ico" ? "*" : ""));
        return out;
    };
    using Texts = std::vector<std::string>;
    auto click = [](int row, int col) {
        return UiEvent{.kind = EventKind::AlertKey, .control = "?LIST", .key = Key::MouseLeft, .row = row, .column = col};
    };
    ui.on("SelectTimesheetToVoid")
        .check([&](Window& w) { EXPECT_EQ(column(w, 4), (Texts{"100.00", "95.00", "90.00"})); })
        .header(5)
        .check([&](Window& w) { EXPECT_EQ(column(w, 4), (Texts{"90.00", "95.00", "100.00"})); })
        .pickRow(1)
        .press("&Tag")
        .header(5)
        .check([&](Window& w) { EXPECT_EQ(column(w, 4), (Texts{"100.00", "95.00", "90.00*"})); })
        .send(click(1, 1))
        .check([&](Window& w) {
            EXPECT_EQ(column(w, 4), (Texts{"100.00*", "95.00", "90.00*"}));
            EXPECT_EQ(w.control("?LIST").selected, 1);
        })
        // A click off the mark column, or below the last row, leaves the tags alone; a second click on a mark
        // takes its tag off again.
        .send(click(2, 3))
        .send(click(4, 1))
        .send(click(2, 1))
        .send(click(2, 1))
        .header(3)
        .check([&](Window& w) {
            EXPECT_EQ(column(w, 2), (Texts{"Ann Lee*", "Ann Lee", "Cy Moe*"}));
            EXPECT_EQ(column(w, 3), (Texts{"1/03/25*", "1/17/25", "1/03/25*"}));
        })
        .press("Proceed");
    run();
    EXPECT_TRUE(ui.refusals.empty());
    std::vector<ULong> written;
    for (auto& v : voids())
        written.push_back(std::get<0>(v));
    EXPECT_EQ(written, (std::vector<ULong>{10, 11}));
}

} // namespace

} // namespace tespr
