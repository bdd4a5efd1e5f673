// The commission retrieval window over the employee's unpaid commissions, opened as a line form opens it:
// what it lists and totals, tagging row by row and all at once, the partial amount, the job limit, and
// two clerks reaching for one commission.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/ARINV.h"
#include "suite/tesdata/ARINVB.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {
namespace {

// Tests queue the visit under this name and then call RetrieveCommission, which plays it; checks
// inside the script see the window while it is open.
const char* const window = "RetrieveCommission";

// The line form's buffers: timesheet 100 of employee 7, its line 11.
void openLine(Session& s, const std::string& job = {}, const std::string& type = "Other")
{
    s.buffer<PRTIMHD>().EmployeeID = 7;
    s.buffer<PRTIMHD>().TimesheetID = 100;
    s.buffer<PRTIMDET>().TIMESHEETID = 100;
    s.buffer<PRTIMDET>().DetailID = 11;
    s.buffer<PRTIMDET>().JobID = job;
    s.buffer<PRTIMDET>().DETAILTYPE = type;
    s.GLOBALREQUEST = ChangeRecord;
}

struct RetrieveCommissionTest : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;

    RetrieveCommissionTest()
    {
        s.setUi(ui);
        c.add(ARCUST{.CUSTOMERID = 12, .CUSTOMERNAME = "City of Reno"});
        c.add(ARINV{.InvoiceID = 501, .CustomerID = 12, .InvoiceNumber = "INV-501",
                    .InvoiceDate = Date::fromYmd(2025, 1, 6), .PaidStatus = "P", .InvoiceAmount = Decimal("5000.00")});
        // An unposted invoice: its id also names a posted one, which must not be read.
        c.add(ARINVB{.InvoiceID = 502, .CustomerID = 12, .InvoiceNumber = "B-502",
                     .InvoiceDate = Date::fromYmd(2025, 1, 8), .InvoiceAmount = Decimal("800.00")});
        c.add(ARINV{.InvoiceID = 502, .CustomerID = 12, .InvoiceNumber = "WRONG", .InvoiceAmount = Decimal("1.00")});
        // Open amount 300.00, that is 500.00 less the 200.00 reconciled. INVOICEPOSTED = 1 sends
        // the invoice lookup to ARINV.
        c.add(ARINVC{.CommissionID = 1, .EMPLOYEEID = 7, .INVOICEID = 501, .INVOICEPOSTED = 1,
                     .COMMISSIONAMOUNT = Decimal("500.00"), .RECONCILEDAMOUNT = Decimal("200.00"), .JOBID = "J1"});
        // INVOICEPOSTED is left unset, so invoice 502 must come from ARINVB as B-502 for 800.00,
        // not from the ARINV row with the same id.
        c.add(ARINVC{.CommissionID = 2, .EMPLOYEEID = 7, .INVOICEID = 502, .COMMISSIONAMOUNT = Decimal("80.00"),
                     .JOBID = "J2"});
        // Paid; held by another line of the timesheet; another employee's: none is offered or touched.
        c.add(ARINVC{.CommissionID = 3, .EMPLOYEEID = 7, .INVOICEID = 501, .INVOICEPOSTED = 1,
                     .COMMISSIONAMOUNT = Decimal("40.00"), .Paid = 1, .JOBID = "J1"});
        // Same employee, job and timesheet as the line under test; only the line id 12 sets it
        // apart, so a filter on the timesheet alone would wrongly offer it.
        c.add(ARINVC{.CommissionID = 4, .EMPLOYEEID = 7, .INVOICEID = 501, .INVOICEPOSTED = 1,
                     .COMMISSIONAMOUNT = Decimal("60.00"), .TIMHDID = 100, .AMOUNTTOPAY = Decimal("60.00"),
                     .TIMDETID = 12, .JOBID = "J1"});
        c.add(ARINVC{.CommissionID = 5, .EMPLOYEEID = 8, .COMMISSIONAMOUNT = Decimal("90.00")});
        // The timesheets and lines the tags name are on file: a tag naming none would count as no tag.
        for (ULong sheet : {100u, 200u}) {
            c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TimesheetID = sheet, .TYPE = "T"});
            for (ULong line : {sheet / 10 + 1, sheet / 10 + 2})
                c.add(PRTIMDET{.TIMESHEETID = Long(sheet), .DetailID = line, .RecordType = 3});
        }
        openLine(s);
    }
    ARINVC row(std::uint32_t id)
    {
        // Reads the stored row by its key, so a test can see what is on file even while the window
        // is still open.
        Alias<ARINVC> a(s);
        a.CommissionID = id;
        EXPECT_EQ(get(a, ARIC::KEYCOMMISSIONID), err::None);
        return a;
    }
    // Rows and totals as the window shows them: one line per row ("icon|Invoice #|Commission|Selected").
    static std::vector<std::string> shown(Window& w)
    {
        std::vector<std::string> out;
        // Column 0 holds the tag icon, and anything but the checked one counts as off. A tagged
        // commission 1 reads "on|INV-501|300.00|300.00".
        for (auto& r : w.control("?Browse:1").rows)
            out.push_back((r[0].icon == "~checkon.ico" ? "on|" : "off|") + trim(r[2].text) + "|" + trim(r[6].text) +
                          "|" + trim(r[7].text));
        return out;
    }
    static std::string totals(Window& w)
    {
        // Available first, then selected, as in "580.00/300.00". Being static, this helper and the
        // one above can be called from lambdas that capture nothing.
        return trim(w.control("?LOC:TOTALAVAILABLE").display()) + "/" +
               trim(w.control("?LOC:TOTALSELECTED").display());
    }
    // Checks that paid, other lines' and other employees' rows are as seeded.
    void othersUntouched()
    {
        // Row 4 must keep its timesheet, line and amount, since bulk tagging or release could
        // clear or retake it.
        EXPECT_EQ(row(3).TIMHDID, 0u);
        EXPECT_EQ(Decimal(row(3).AMOUNTTOPAY), Decimal());
        EXPECT_EQ(row(4).TIMHDID, 100u);
        EXPECT_EQ(row(4).TIMDETID, 12u);
        EXPECT_EQ(Decimal(row(4).AMOUNTTOPAY), Decimal("60.00"));
        EXPECT_EQ(row(5).TIMHDID, 0u);
    }
};

TEST_F(RetrieveCommissionTest, ListsTheOpenCommissionsAndTagsThemRowByRow)
{
    ui.on(window)
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Retrieve Commission Amounts");
            auto& list = w.control("?Browse:1");
            // An assertion that fails here leaves only the lambda, which is enough to keep the row
            // indexing below from running past the list.
            ASSERT_EQ(list.rows.size(), 2u);
            EXPECT_EQ(trim(list.rows[0][1].text), "(12) City of Reno");
            EXPECT_EQ(trim(list.rows[0][4].text), "5,000.00");
            EXPECT_EQ(trim(list.rows[0][5].text), "Paid");
            EXPECT_EQ(trim(list.rows[1][4].text), "800.00");
            EXPECT_EQ(trim(list.rows[1][5].text), "Unposted");
            // The open commission is shown; the first total takes the full one (500 + 80).
            EXPECT_EQ(shown(w), (std::vector<std::string>{"off|INV-501|300.00|0.00", "off|B-502|80.00|0.00"}));
            EXPECT_EQ(totals(w), "580.00/0.00");
            EXPECT_EQ(trim(w.control("?LOC:JOBLIMITMESSAGE").display()), "");
            EXPECT_TRUE(w.reachable(w.control("?Help")));
        })
        .pickRow(1)
        .press("Tag/Untag")
        .check([&](Window& w) {
            EXPECT_EQ(shown(w), (std::vector<std::string>{"on|INV-501|300.00|300.00", "off|B-502|80.00|0.00"}));
            // Tagging moves only the selected total; the available one stays at 580.00 because the
            // tagged row is still listed for this line.
            EXPECT_EQ(totals(w), "580.00/300.00");
            EXPECT_EQ(row(1).TIMHDID, 100u);   // written at once
            EXPECT_EQ(row(1).TIMDETID, 11u);
        })
        .pickRow(1)
        .press("?Browse:1")                        // a double click tags or untags too
        .check([&](Window& w) {
            EXPECT_EQ(shown(w), (std::vector<std::string>{"off|INV-501|300.00|0.00", "off|B-502|80.00|0.00"}));
            EXPECT_EQ(totals(w), "580.00/0.00");
        })
        .press("Close");
    RetrieveCommission(s);
    ui.done();
    // The double click was the second toggle, so timesheet, line and amount must all be back to
    // empty on file, not just on screen.
    EXPECT_EQ(row(1).TIMHDID, 0u);
    EXPECT_EQ(row(1).TIMDETID, 0u);
    EXPECT_EQ(Decimal(row(1).AMOUNTTOPAY), Decimal());
    othersUntouched();
}

TEST_F(RetrieveCommissionTest, TagAllAndUntagAllTakeOnlyTheRowsOffered)
{
    // A row of the timesheet held by no line is offered and untagged by Untag All.
    c.add(ARINVC{.CommissionID = 6, .EMPLOYEEID = 7, .COMMISSIONAMOUNT = Decimal("10.00"), .TIMHDID = 100,
                 .AMOUNTTOPAY = Decimal("10.00")});
    ui.on(window)
        .press("Tag All")
        .check([&](Window& w) {
            // Commission 6 names no invoice, hence the empty number. The selected total is 300.00
            // + 80.00 + 10.00 = 390.00, while the available one counts commission 1 in full: 500 +
            // 80 + 10 = 590.
            EXPECT_EQ(shown(w), (std::vector<std::string>{"on|INV-501|300.00|300.00", "on|B-502|80.00|80.00",
                                                          "on||10.00|10.00"}));
            EXPECT_EQ(totals(w), "590.00/390.00");
            othersUntouched();
        })
        .press("Untag All")
        .check([&](Window& w) {
            EXPECT_EQ(totals(w), "590.00/0.00");
            othersUntouched();
        })
        .press("Close");
    RetrieveCommission(s);
    ui.done();
    // Commission 6 already carried timesheet 100 before the window opened, so finding it at 0
    // shows that Untag All clears older unlinked tags too.
    for (std::uint32_t id : {1u, 2u, 6u}) {
        EXPECT_EQ(row(id).TIMHDID, 0u) << id;
        EXPECT_EQ(Decimal(row(id).AMOUNTTOPAY), Decimal()) << id;
    }
}

TEST_F(RetrieveCommissionTest, ALineWithAJobListsOnlyThatJobsCommissions)
{
    // The job alone limits the list; the message appears only if the line's type is also "Job". J2
    // with type "Other" is therefore filtered without a word.
    struct Case {
        std::string job, type;
        std::vector<std::string> invoices;
        std::string message;
    };
    for (const Case& k : std::vector<Case>{
             {"", "Job", {"INV-501", "B-502"}, ""},
             {"J1", "Job", {"INV-501"}, "Only Invoices for Job J1 are displayed."},
             {"J2", "Other", {"B-502"}, ""},
         }) {
        openLine(s, k.job, k.type);
        ui.on(window)
            .check([&](Window& w) {
                std::vector<std::string> invoices;
                for (auto& r : w.control("?Browse:1").rows)
                    invoices.push_back(trim(r[2].text));
                EXPECT_EQ(invoices, k.invoices) << k.job;
                EXPECT_EQ(trim(w.control("?LOC:JOBLIMITMESSAGE").display()), k.message);
            })
            .press("Tag All")
            .press("Close");
        RetrieveCommission(s);
        ui.done();
        // Commission 1 belongs to J1 and commission 2 to J2, so each is tagged unless the line
        // names the other job.
        EXPECT_EQ(row(1).TIMHDID != 0, k.job != "J2") << k.job;   // Tag All keeps to the job as well
        EXPECT_EQ(row(2).TIMHDID != 0, k.job != "J1") << k.job;
        // Frees the tags for the next case. Without it commission 2, tagged in the first round,
        // would still be tagged when the J1 case expects it free.
        releaseLineCommissions(s, 100, 11, true);
        othersUntouched();
    }
}

TEST_F(RetrieveCommissionTest, PartialPresetsTheOpenAmountAndRefusesWhatIsNotOpen)
{
    // Both ends of the range are allowed. Zero on an untagged row completes without tagging it,
    // while -5.00 and 300.01 fall just outside 0.00 to 300.00 and are refused.
    struct Case {
        std::string typed;
        bool refused;
        std::uint32_t timesheet;
        std::string toPay;
    };
    for (const Case& k : std::vector<Case>{
             {"150.00", false, 100, "150.00"},
             {"0", false, 0, "0.00"},
             {"-5.00", true, 0, "0.00"},
             {"300.01", true, 0, "0.00"},
         }) {
        ui.on(window).pickRow(1).press("Partial").press("Close");
        // The Partial button opens this second window from within the first, so its visit is
        // queued separately and both are in place before RetrieveCommission runs.
        auto& partial = ui.on("PartialCommission");
        partial.check([](Window& w) {
            EXPECT_EQ(w.caption, "Selecting Commission Amount");
            EXPECT_EQ(trim(w.control("?LOC:CUSTOMERINFO").display()), "(12) City of Reno");
            EXPECT_EQ(trim(w.control("?LOC:REMAININGAMOUNT").display()), "300.00");
            EXPECT_EQ(trim(w.control("?ARIC:AMOUNTTOPAY").display()), "300.00");
        });
        // A refused amount keeps the window open with the focus on the field; Cancel then leaves
        // the row untagged, as the case's timesheet 0 and 0.00 state.
        if (k.refused) {
            ui.expectMessage("Amount To Pay", "The amount to pay must lie between 0.00 and 300.00.");
            partial.type("?ARIC:AMOUNTTOPAY", k.typed).expectFocus("?ARIC:AMOUNTTOPAY").press("Cancel");
        } else {
            partial.type("?ARIC:AMOUNTTOPAY", k.typed).press("&OK");
        }
        RetrieveCommission(s);
        ui.done();
        EXPECT_EQ(row(1).TIMHDID, k.timesheet) << k.typed;
        EXPECT_EQ(row(1).TIMDETID, k.timesheet ? 11u : 0u) << k.typed;
        EXPECT_EQ(Decimal(row(1).AMOUNTTOPAY), Decimal(k.toPay)) << k.typed;
        // The next case needs an untagged row: after 150.00 the tag would otherwise remain, and
        // typing 0 on a tagged row keeps its tag.
        releaseLineCommissions(s, 100, 11, true);
    }
    othersUntouched();
}

TEST_F(RetrieveCommissionTest, PartialZeroOnATaggedRowKeepsTheTag)
{
    // The tag is set beforehand with the full 300.00. Zero then changes only the amount, unlike on
    // an untagged row, where it leaves no tag at all.
    ASSERT_EQ(tagCommission(s, 1, 100, 11), CommissionTag::Done);
    ui.on(window).pickRow(1).press("Partial").press("Close");
    ui.on("PartialCommission").type("?ARIC:AMOUNTTOPAY", "0").press("&OK");
    RetrieveCommission(s);
    ui.done();
    EXPECT_EQ(row(1).TIMHDID, 100u);
    EXPECT_EQ(row(1).TIMDETID, 11u);
    EXPECT_EQ(Decimal(row(1).AMOUNTTOPAY), Decimal());
}

TEST_F(RetrieveCommissionTest, PartialNeitherAddsNorDeletes)
{
    for (int request : {InsertRecord, DeleteRecord}) {
        ui.expectMessage("Request Not Allowed", "Commissions cannot be added or deleted here.");
        // PartialCommission works on the commission in the session buffer. It is called directly
        // here, without the list, so the test loads the row itself.
        s.buffer<ARINVC>() = row(2);
        s.GLOBALREQUEST = request;
        PartialCommission(s);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
    }
    // Five is the number the fixture seeds, so neither request added or removed a row.
    EXPECT_EQ(c.count<ARINVC>(), 5);
    EXPECT_EQ(row(2).TIMHDID, 0u);
}

TEST_F(RetrieveCommissionTest, OpenedToViewItChangesNothing)
{
    s.GLOBALREQUEST = ViewRecord;
    // The same buttons that write in a change request are pressed here, with no message expected
    // for any of them.
    ui.on(window).pickRow(1).press("Tag/Untag").press("Tag All").press("Partial").press("Close");
    RetrieveCommission(s);
    ui.done();
    EXPECT_EQ(row(1).TIMHDID, 0u);
    EXPECT_EQ(row(2).TIMHDID, 0u);
    othersUntouched();
}

TEST_F(RetrieveCommissionTest, TwoClerksReachingForOneCommissionOneWins)
{
    Session other;
    ScriptUi otherUi;
    other.setUi(otherUi);
    ASSERT_EQ(other.openCompany(c.folder()), err::None);
    other.buffer<PRTIMHD>().EmployeeID = 7;
    other.buffer<PRTIMHD>().TimesheetID = 200;
    other.buffer<PRTIMDET>().DetailID = 21;
    other.GLOBALREQUEST = ChangeRecord;

    // Both lists show commission 2 free; the other clerk tags it first, through their window.
    otherUi.on(window).pickRow(2).press("Tag/Untag").press("Close");
    // Expected once, for the single Tag/Untag on the taken row; Tag All passes over such a row
    // silently.
    ui.expectMessage("Commission Taken", "Another timesheet has taken this commission meanwhile; it is left as it is.");
    // The other clerk's whole visit runs inside call(), after this list has been loaded with both
    // rows and before row 2 is picked. That makes the pick act on a list that is out of date.
    // Afterwards commission 2 has left the totals: 500.00 available instead of 580.00, and 300.00
    // selected from commission 1.
    ui.on(window)
        .check([](Window& w) { EXPECT_EQ(w.control("?Browse:1").rows.size(), 2u); })
        .call([&] { RetrieveCommission(other); })
        .pickRow(2)
        .press("Tag/Untag")
        .press("Tag All")       // skips it without a word
        .check([](Window& w) { EXPECT_EQ(totals(w), "500.00/300.00"); })
        .press("Close");
    RetrieveCommission(s);
    ui.done();
    otherUi.done();
    // The first tag stands in full, with timesheet, line and amount of the other clerk, while Tag
    // All still gave commission 1 to timesheet 100.
    EXPECT_EQ(row(2).TIMHDID, 200u);
    EXPECT_EQ(row(2).TIMDETID, 21u);
    EXPECT_EQ(Decimal(row(2).AMOUNTTOPAY), Decimal("80.00"));
    EXPECT_EQ(row(1).TIMHDID, 100u);
    other.closeCompany();
}

} // namespace
} // namespace tespr
