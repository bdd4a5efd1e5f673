// The AP invoice settings: the missing-batch check in the rows' order, the railroad caption, the batch
// lookup, and the payroll batch picker's bold batches.
#include "tests/setup/company/PayTypesTest.h"

#include "core/library/Library.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APINVB.h"
#include "suite/tesdata/APVENDOR.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {
namespace {

// Each test starts with two batches, of which only 4 holds invoices (three of them). The tests set
// vendor and batch numbers in the session's SYSTEMS buffer, run the window or the picker against a
// script, then read the same buffer for what was entered.
struct APInvoiceSettings : PayTypesTest {
    APInvoiceSettings()
    {
        c.add(APBATCH{.BATCHID = 4, .DESCRIPTION = "Payroll taxes"});
        c.add(APBATCH{.BATCHID = 7, .DESCRIPTION = "Empty"});
        for (int i = 0; i < 3; ++i)
            c.add(APINVB{.BATCHNO = "4"});
    }
    SYSTEMS& SYS = s.buffer<SYSTEMS>();
};

TEST_F(APInvoiceSettings, CloseNamesTheFirstVendorWithoutABatch)
{
    // Two vendors lack a batch, so the first Close stops at the federal one and the second at
    // Medicare.
    SYS.FEDTAXVENDORID = 12;
    SYS.MCVENDORID = 15;
    SYS.SSBATCH = 4;        // a batch without a vendor is fine
    ui.on("APInvoiceSetup")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "AP Invoice Creation Settings");
            EXPECT_EQ(w.control("?SSCaption").text, "Social Security Withheld/Accrued");
            EXPECT_EQ(w.control("?SYS:FEDTAXVENDORID").display(), "    12");
            EXPECT_EQ(w.control("?SYS:FEDUNEMPBATCH").display(), "   ");
        })
        .press("Close")
        .expectFocus("?SYS:FEDTAXBATCH")
        .type("?SYS:FEDTAXBATCH", "4")
        .press("Close")
        .expectFocus("?SYS:MCBATCH")
        .type("?SYS:MCBATCH", "9")          // no such batch: the picker opens
        .choose("?SYS:MCCREATENEW", "Create a New Invoice")
        .press("Close");
    // Answers the picker that the unknown batch 9 opens. "Empty" is batch 7, which is why MCBATCH
    // ends as 7.
    ui.on("SelectAPBatchPR").pick("Empty").press("&Select");
    // One message for each refused Close; the third Close finds both batches filled.
    ui.expectMessage("Missing Batch Number", "Please supply a batch number.");
    ui.expectMessage("Missing Batch Number", "Please supply a batch number.");
    EXPECT_EQ(run(APInvoiceSetup), RequestCompleted);
    EXPECT_EQ(ui.messages.at(0).icon, Icon::Information);
    EXPECT_EQ(SYS.FEDTAXBATCH, 4);
    EXPECT_EQ(SYS.MCBATCH, 7);
    EXPECT_EQ(SYS.MCCREATENEW, 1);
    EXPECT_EQ(c.count<SYSTEMS>(), 0);      // the caller saves the record
}

TEST_F(APInvoiceSettings, TheCloseBoxChecksTheBatchesAsCloseDoes)
{
    SYS.FEDTAXVENDORID = 12;
    ui.on("APInvoiceSetup")
        .close()
        .expectFocus("?SYS:FEDTAXBATCH")
        .type("?SYS:FEDTAXBATCH", "4")
        .close();
    // Only the first close is refused, so a single message is expected.
    ui.expectMessage("Missing Batch Number", "Please supply a batch number.");
    EXPECT_EQ(run(APInvoiceSetup), RequestCompleted);
    EXPECT_EQ(SYS.FEDTAXBATCH, 4);
}

TEST_F(APInvoiceSettings, RailroadPayrollNamesTheTiers)
{
    SYS.PAYROLLTYPE = 1;
    // Batch 3 was never added and has no vendor beside it, yet Close passes without a message.
    SYS.FEDUNEMPBATCH = 3;
    ui.on("APInvoiceSetup").check([](Window& w) {
        EXPECT_EQ(w.control("?SSCaption").text, "Tier I / II Withheld/Accrued");
    }).type("?SYS:SSVENDORID", "0").press("Close");
    EXPECT_EQ(run(APInvoiceSetup), RequestCompleted);
}

TEST_F(APInvoiceSettings, BatchesHoldingInvoicesAreBold)
{
    ui.on("SelectAPBatchPR").check([](Window& w) {
        auto& rows = w.control("?Browse:1").rows;
        // A failed ASSERT leaves only this lambda, before rows[1] is touched; the script still
        // goes on to press Close.
        ASSERT_EQ(rows.size(), 2u);
        // The count is padded on the left, so leading blanks are cut before comparing: batch 4
        // shows its three invoices.
        EXPECT_EQ(clipView(rows[0][2].text.substr(rows[0][2].text.find_first_not_of(' '))), "3");
        for (std::size_t col = 0; col < 3; ++col) {
            EXPECT_EQ(rows[0][col].weight, 700);
            EXPECT_EQ(rows[1][col].weight, 400);
        }
    }).press("Close");
    EXPECT_EQ(run(SelectAPBatchPR, SelectRecord), RequestCancelled);
}

} // namespace
} // namespace tespr
