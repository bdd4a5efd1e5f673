// What opening and closing the processing window do: other-pay kinds, the active employee list, the
// company option for the line forms, stale commission links and the backup of the unposted timesheets.
#include "suite/tesdata/ARINV.h"
#include "suite/tesdata/ARINVB.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRTIMDET.h"
#include "tests/time/batches/BatchFixture.h"
#include "time/batches/ActiveEmployees.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {
namespace {

using ProcessingStartUp = BatchFixture;

// One of the two kinds is on file beforehand, so the test shows both that the absent one is added
// and that the present one is not doubled.
TEST_F(ProcessingStartUp, AddsOnlyTheMissingOtherPayKind)
{
    c.add(PROTHER{.Description = "Taxable Other Pay", .TIMESHEETTYPE = 3});
    StartProcessingWindow(s);
    // The second opening finds both kinds on file and must add nothing, which is why the count
    // below stays at 2.
    StartProcessingWindow(s);
    ASSERT_EQ(c.count<PROTHER>(), 2);
    Alias<PROTHER> o(s);
    o.Description = "Non-Taxable Other Pay";
    ASSERT_EQ(get(o, PRO::KEYDESCRIPTION), err::None);
    EXPECT_EQ(o.TIMESHEETTYPE, 4);
    for (Byte flag : {o.EXEMPTFEDTAX, o.EXEMPTSTATETAX, o.EXEMPTLOCALTAX, o.EXEMPTSOCIALSECURITY, o.EXEMPTMEDICARE,
                      o.EXEMPTFUTA, o.EXEMPTSUTA, o.EXEMPTSDI, o.EXEMPTWCOMP, o.EXEMPTLIABILITY})
        EXPECT_EQ(flag, 1);
    // Joining the two fields lets one comparison prove both blank.
    EXPECT_EQ(clip(o.GLAccount.view()) + clip(o.CostCode.view()), "");
}

TEST_F(ProcessingStartUp, ListsActiveEmployeesByNameAfterABlankRowAndCopiesTheCertifiedOption)
{
    c.add(PREMP{.EmployeeID = 3, .FirstName = "Al", .LastName = "Adams", .FullName = "Al Adams", .Status = 1});
    c.add(PREMP{.EmployeeID = 4, .FirstName = "Zed", .LastName = "Ames", .FullName = "Zed Ames", .Status = 0});
    Alias<SYSTEMS> company(s);
    setStored(On<SYSTEMS>(company));
    // The company record has to be read before it is changed, since the put rewrites the record
    // just read. It must also be stored before the window opens, because opening is what copies
    // the option.
    next(company);
    company.PRFORCECERTIFIEDDEFAULTS = 1;
    put(company);
    StartProcessingWindow(s);
    std::vector<UShort> ids;
    for (auto& e : activeEmployeeQueue(s))
        ids.push_back(e.EQEMPLOYEEID);
    // The order follows the last name and not the number, so 9 comes before 7. Employee 4 has
    // Status 0 and is left out, though Ames would sort right after Adams.
    EXPECT_EQ(ids, (std::vector<UShort>{0, 3, 9, 7}));   // blank, Adams, Boss, Lee
    EXPECT_TRUE(timesheetModule(s).ignoreDefaultCertified);
    CloseProcessingWindow(s);
    EXPECT_TRUE(activeEmployeeQueue(s).empty());
}

TEST_F(ProcessingStartUp, UnlinksCommissionsOfDeletedLinesAndOfInvoicesNoLongerOnFile)
{
    const PRTIMDET line = c.add(PRTIMDET{.TIMESHEETID = 1, .EMPLOYEEID = 7, .COMMISSION = 1});
    c.add(ARINV{.InvoiceID = 1});
    c.add(ARINVB{.InvoiceID = 2});
    struct Case {
        ULong invoice;
        Byte posted;
        ULong detail;
        bool linkedAfter;
    };
    // INVOICEPOSTED picks the file that is searched: 1 looks for the invoice in ARINV, 0 in
    // ARINVB. A link stays only when both the invoice and the timesheet line are found.
    const Case cases[] = {
        {1, 1, line.DetailID, true},    // posted invoice on file, line there
        {2, 0, line.DetailID, true},    // unposted invoice on file
        {1, 1, 999, false},             // its line was deleted
        {3, 0, line.DetailID, false},   // the invoice is in neither file
        {2, 1, line.DetailID, false},   // posted, but only the unposted file has it
    };
    for (const Case& k : cases)
        c.add(ARINVC{.INVOICEID = k.invoice, .INVOICEPOSTED = k.posted, .TIMHDID = 1, .TIMDETID = k.detail});
    StartProcessingWindow(s);
    // This must stop the test on a wrong count, because the loop below uses the row's position as
    // an index into the five cases.
    ASSERT_EQ(c.count<ARINVC>(), 5);   // receivables' rows are never deleted here
    int i = 0;
    for (auto& a : walk<ARINVC>(s, ARIC::KEYCOMMISSIONID)) {
        // A row counts as linked only while both ids are nonzero.
        EXPECT_EQ(a.TIMHDID != 0 && a.TIMDETID != 0, cases[i].linkedAfter) << "case " << i;
        ++i;
    }
}

TEST_F(ProcessingStartUp, SetsTheFederalUnemploymentRateOnlyInTheSecondHalfOf2011)
{
    struct Case {
        Date today;
        const char* after;
    };
    for (const Case k : {Case{Date::fromYmd(2011, 8, 1), "6"}, Case{Date::fromYmd(2012, 1, 1), "6.2"}}) {
        Alias<SYSTEMS> company(s);
        setStored(On<SYSTEMS>(company));
        next(company);
        // The rate is put back to 6.2 on each pass, as the 2011 pass leaves 6 in the record and
        // the 2012 pass must start from the old rate.
        company.FEDUNEMPRATE = Decimal::parse("6.2").value();
        put(company);
        clock->set(k.today);
        StartProcessingWindow(s);
        // Reading the record again makes the check see what is stored, not the 6.2 still held in
        // this buffer.
        setStored(On<SYSTEMS>(company));
        next(company);
        EXPECT_EQ(company.FEDUNEMPRATE.value(), Decimal::parse(k.after).value());
    }
}

TEST_F(ProcessingStartUp, BacksUpTheUnpostedTimesheetsUnlessAnotherClerkIsWritingThem)
{
    c.add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .TYPE = "T"});
    // Another clerk's save holds the timesheet file: no copy now, and no question either.
    ScriptUi otherUi;
    // The second clerk has a separate session, so the transaction below really competes with the
    // one opening the window.
    auto other = otherClerk("BOB", otherUi);
    {
        Transaction busy(*other->session().database());
        ASSERT_EQ(busy.begin({schemaOf<PRTIMHD>().table}), err::None);
        StartProcessingWindow(s);
        // The hold ends here, so the next opening can make the copy with its one timesheet.
        busy.rollback();
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(sqlCount("PRTimHdBak"), -1);
    StartProcessingWindow(s);
    EXPECT_EQ(sqlCount("PRTimHdBak"), 1);
}

TEST_F(ProcessingStartUp, ClosingReleasesThisUsersMarksAndForgetsTheLineFormsLastEntries)
{
    addBatch(1, 10, "JQ", 0, "JQ");
    addBatch(2, 20, "JQ", 0, "BOB");
    // Both batches are tagged, yet only batch 1 carries JQ's mark. Closing therefore goes by whose
    // mark it is: BOB's stays on batch 2 even though the tag list is emptied.
    tags() = {1, 2};
    timesheetModule(s).lastJob = "J1";
    timesheetModule(s).lastJobAndCostCode = "J1        100";
    CloseProcessingWindow(s);
    EXPECT_EQ(mark(1), "");
    EXPECT_EQ(mark(2), "BOB");
    EXPECT_TRUE(tags().empty());
    EXPECT_EQ(timesheetModule(s).lastJob + timesheetModule(s).lastJobAndCostCode, "");
}

} // namespace
} // namespace tespr
