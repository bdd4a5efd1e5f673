// The payroll batch picker: each batch with the count of its invoices, a pick, and a close that leaves
// the caller's batch as it was.
#include "suite/pickers/Pickers.h"

#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APINVB.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

// Opens the batch picker twice on one session, first to take a batch and then to close without
// taking one. The check scripted for the first opening reads the list's columns, rows and counts
// from the window while it is up. The second opening starts from the buffer the first left, so the
// order of the two matters.
TEST(SelectAPBatchPR, CountsEachBatchsInvoicesAndAnswersThePick)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    c.add(APBATCH{.BATCHID = 1, .DESCRIPTION = "Taxes"});
    c.add(APBATCH{.BATCHID = 2, .DESCRIPTION = "Empty"});
    c.add(APBATCH{.BATCHID = 10, .DESCRIPTION = "Union Dues"});
    // Batch 2 has no invoice, "3" names no batch on file, and "10" beside "1" shows that numbers
    // are matched whole: the counts are 3, 0 and 1.
    for (const char* batch : {"1", "1", "1", "10", "3"})
        c.add(APINVB{.BATCHNO = batch});

    ui.on("SelectAPBatchPR")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Select an Invoice Batch");
            auto& list = w.control("?Browse:1");
            // A failed ASSERT leaves the lambda here, before the columns are indexed.
            ASSERT_EQ(list.columns.size(), 3u);
            EXPECT_EQ(list.columns[0].header, "Batch ID");
            EXPECT_EQ(list.columns[1].header, "Description");
            EXPECT_EQ(list.columns[2].header, "Invoices");
            ASSERT_EQ(list.rows.size(), 3u);
            std::vector<std::string> ids, counts;
            for (auto& row : list.rows) {
                ids.push_back(std::string(clipView(row[0].text)));
                // Leading blanks are skipped to reach the digits; a wholly blank count would make
                // substr throw, so zero must show as "0".
                counts.push_back(std::string(clipView(row[2].text.substr(row[2].text.find_first_not_of(' ')))));
            }
            // Numeric order: sorted as text, 10 would come before 2.
            EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "10"}));
            EXPECT_EQ(counts, (std::vector<std::string>{"3", "0", "1"}));
            EXPECT_TRUE(w.control("?Insert").hidden);
            EXPECT_TRUE(w.control("?Delete").hidden);
        })
        .pick("Union Dues")
        .press("&Select");
    // Starting on batch 2 means the 10 below can only come from the pick.
    s.buffer<APBATCH>().BATCHID = 2;
    s.GLOBALREQUEST = SelectRecord;
    SelectAPBatchPR(s);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    EXPECT_EQ(s.buffer<APBATCH>().BATCHID, 10);

    ui.on("SelectAPBatchPR").pick("Taxes").press("Close");
    s.GLOBALREQUEST = SelectRecord;
    SelectAPBatchPR(s);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
    EXPECT_EQ(s.buffer<APBATCH>().BATCHID, 10);
    // The description is checked beside the key, since a row read for "Taxes" could alter it even
    // with the number kept.
    EXPECT_EQ(s.buffer<APBATCH>().DESCRIPTION, "Union Dues");
    ui.done();
}

} // namespace
} // namespace tespr
