// Union fringe tables: the rate texts of their lines, the table form in its union and job modes, the copy
// list and the replacing of a table's lines by another table's, driven through the union form.
#include <gtest/gtest.h>

#include "setup/paytables/Codes.h"
#include "setup/paytables/Fringes.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/setup/paytables/WindowTest.h"

namespace tespr {
namespace {

// Equal rates are merged into one phrase and zero rates are left out, so the text depends on which
// of the three rates match as much as on the type. A line with no rates at all reads as the empty
// string.
TEST(FringeRateText, ReadsAsTheTypeAndTheRatesGiven)
{
    struct Case {
        const char* type;
        double r, o, p;
        const char* text;
    };
    // With type W, 2.5/2.5/2.5 becomes one hourly rate, 2.5/2.5/0 names regular and overtime
    // together, and 2.5/3.75/0 lists both in short form with five blanks between them. A regular
    // rate alone gets the long wording, an overtime rate alone the short one. Type F shows two
    // decimals and a thousands separator; the other types show three decimals.
    const Case cases[] = {
        {"W", 2.5, 2.5, 2.5, "$2.500 per Hour Worked"},
        {"W", 2.5, 2.5, 0, "$2.500 per Regular and Overtime Hour Worked"},
        {"W", 2.5, 0, 0, "$2.500 per Regular Hour Worked"},
        {"W", 2.5, 3.75, 0, "$2.500 / Reg Hr Worked     $3.750 / Ovt Hr Worked"},
        {"W", 0, 1.25, 0, "$1.250 / Ovt Hr Worked"},
        {"W", 1, 0, 2, "$1.000 / Reg Hr Worked     $2.000 / Prem Hr Worked"},
        {"W", 0, 0, 0, ""},
        {"P", 5, 5, 5, "5.000% of Gross Pay"},
        {"P", 5, 5, 0, "5.000% of Gross for Regular and Overtime Hours"},
        {"P", 5, 0, 0, "5.000% of Gross for Regular Hours"},
        {"P", 0, 2, 3, "2.000% of Overtime Pay     3.000% of Premium Pay"},
        {"H", 1.25, 0, 0, "$1.250 per Hour Paid"},
        {"F", 40, 0, 0, "$40.00 per Pay Period"},
        {"F", 1234.5, 0, 0, "$1,234.50 per Pay Period"},
        {"R", 10, 0, 0, "All hours times 10.000% of Regular Rate"},
    };
    for (auto& k : cases) {
        PRUNDET l{};
        l.TYPE = k.type;
        l.RATE = k.r;
        l.OVERTIMERATE = k.o;
        l.PREMIUMRATE = k.p;
        // All cases run inside one test, so the type and the three rates are printed to tell which
        // one failed.
        EXPECT_EQ(fringeRateText(l), k.text) << k.type << " " << k.r << "/" << k.o << "/" << k.p;
    }
}

// Union 7 holds table 12 with two lines and table 14 with one, so a copy from 12 to 14 shows in
// the line count. Each test first queues what its windows and messages will do, because run()
// returns only when the procedure has ended, and then compares the file and the activity log.
// Windows of the same name use up their scripts in the order queued.
struct UnionTables : WindowTest {
    UnionTables()
    {
        // The union form refuses to add, change or delete without ChangeFringes, so the forms
        // could not be driven without this record for the logged-on user.
        c.add(USERFILE{.USERID = "JQ", .ChangeFringes = 1});
        c.add(PRUNHD{.UNIONID = 7, .Description = "Local 7 Carpenters"});
        c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 12, .Description = "Journeyman"});
        c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 14, .Description = "Apprentice"});
        c.add(PRFRINGE{.FRINGEID = 5, .PAIDBY = "Employer", .Description = "Health", .Account = "5100"});
        // Dues has no account, which is why the account column of the table form is expected to be
        // empty on its row.
        c.add(PRFRINGE{.FRINGEID = 9, .PAIDBY = "Employee", .Description = "Dues"});
        line(12, 5, "W", 2.5, 2.5);
        line(12, 9, "H", 1.25, 0, "Employee", 4);
        line(14, 5, "F", 40, 0);
    }
    // Every line gets a weekly limit of 40 and 7.5 in filler17. The copy list test relies on that
    // 7.5: it is the OVTRATE expected for each line, whatever overtime rate is passed here.
    void line(UShort table, Byte fringe, const char* type, double rate, double overtime,
              const char* paidBy = "Employer", Byte ded = 0)
    {
        c.add(PRUNDET{.TABLEID = table, .FRINGEID = fringe, .TYPE = type, .RATE = rate, .OVERTIMERATE = overtime,
                      .PAIDBY = paidBy, .DEDNUMBER = ded, .WEEKLYHOURLIMIT = Decimal(40), .filler17 = 7.5});
    }
    // The lines of a table as "fringe type rate paid-by ded limit", and their record numbers.
    Lines linesOf(UShort table, std::vector<ULong>* ids = nullptr)
    {
        // The table number is left out on purpose, so the lines of two tables compare equal when
        // one is a copy of the other. The overtime rate and filler17 are not part of the
        // comparison either. The first line of table 12 starts "5 W 2.500000", as std::to_string
        // writes six decimals.
        Lines out;
        for (auto& l : walk<PRUNDET>(s, PRUD::KEYTABLEID).where(&PRUNDET::TABLEID, Condition::Eq, table)) {
            out.push_back(std::to_string(l.FRINGEID) + " " + l.TYPE.str() + " " + std::to_string(l.RATE) + " " +
                          l.PAIDBY.str() + " " + std::to_string(l.DEDNUMBER) + " " + l.WEEKLYHOURLIMIT.toString());
            // Numbers are appended in step with the lines, so ids and the result share their
            // indexes as long as the caller passes an empty vector.
            if (ids)
                ids->push_back(l.RECORDID);
        }
        return out;
    }
    // Answers the texts as displayed, padding included, from the rows the list holds at that
    // moment; call it inside a check step, while the window is open. Columns count from 0.
    static Lines column(Window& w, const char* list, std::size_t col)
    {
        Lines out;
        for (auto& r : w.control(list).rows)
            out.push_back(r[col].text);
        return out;
    }
};

TEST_F(UnionTables, NewTableOfAUnionNeedsADescriptionAndIsLogged)
{
    loadUnion(7);
    // The union form is cancelled after the table form has saved. The table is still found
    // afterwards, so it is written by its own OK and does not wait for the union's.
    ui.on("UpdatePRUnHd").press("?InsertTable").press("Cancel");
    // The first OK comes without a description and only moves the focus there; the second one
    // saves. The single log sentence at the end shows that the refused OK logs nothing.
    ui.on("UpdatePRUnTabl")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Union Table");
            EXPECT_FALSE(w.control("?PRUT:TABLEID").disabled);
            EXPECT_TRUE(w.control("?SendToLines").disabled);
        })
        .type("?PRUT:TABLEID", "15")
        .press("&OK")
        .expectFocus("?PRUT:Description")
        .type("?PRUT:Description", "Foreman")
        .type("?PRUT:REGULARRATE", "41.5")
        .press("&OK");
    run(UpdatePRUnHd, ChangeRecord);
    // The key field is set and the record read back by key, so the checks below see what the file
    // holds and not what the form left in the buffer.
    s.buffer<PRUNTABL>().TABLEID = 15;
    ASSERT_EQ(get(s, PRUT::KEYTABLEID), err::None);
    EXPECT_EQ(s.buffer<PRUNTABL>().UNIONID.str(), "7");
    EXPECT_DOUBLE_EQ(s.buffer<PRUNTABL>().REGULARRATE, 41.5);
    EXPECT_EQ(log(), (Lines{"Added Table (15) Foreman to Union (7) Local 7 Carpenters"}));
}

TEST_F(UnionTables, InsertKeyAndAltIAddATableExceptInView)
{
    // The table form is closed without saving in each round, so both keys start from the same two
    // tables.
    for (Key k : {Key::Insert, Key::AltI}) {
        loadUnion(7);
        ui.on("UpdatePRUnHd").key(k).press("Cancel");
        ui.on("UpdatePRUnTabl").check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Union Table"); }).close();
        run(UpdatePRUnHd, ChangeRecord);
    }
    loadUnion(7);
    ui.on("UpdatePRUnHd").key(Key::Insert).close();
    run(UpdatePRUnHd, ViewRecord);    // the script fails should a table form open
}

TEST_F(UnionTables, ChangingATableShowsItsLinesAndLogsOnlyAChange)
{
    // A colour set here can be told from -1, the background expected on the second row, so the
    // check proves that only alternate rows are tinted.
    windowSettings(s).greenbar = 0xC0FFC0;
    loadUnion(7);
    // ?ChangeTable is pressed twice to open the form once without an edit and once with one. The
    // two UpdatePRUnTabl scripts below answer in that order, and only the second may leave a log
    // sentence.
    ui.on("UpdatePRUnHd").pick("Journeyman").press("?ChangeTable").press("?ChangeTable").press("Cancel");
    ui.on("UpdatePRUnTabl")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Union Table");
            EXPECT_TRUE(w.control("?PRUT:TABLEID").disabled);
            EXPECT_FALSE(w.control("?SendToLines").disabled);
            EXPECT_EQ(column(w, "?Lines", 0), (Lines{"  5", "  9"}));
            EXPECT_EQ(column(w, "?Lines", 1), (Lines{"Health", "Dues"}));
            EXPECT_EQ(column(w, "?Lines", 2), (Lines{"5100", ""}));
            // Fringe 5 has rates 2.5/2.5/0 and so gets the merged regular and overtime wording,
            // the same text fringeRateText gives for those rates.
            EXPECT_EQ(column(w, "?Lines", 4),
                      (Lines{"$2.500 per Regular and Overtime Hour Worked", "$1.250 per Hour Paid"}));
            EXPECT_EQ(w.control("?Lines").rows[0][1].colours.background, 0xC0FFC0);
            EXPECT_EQ(w.control("?Lines").rows[1][1].colours.background, -1);
        })
        .press("?SendToLines")
        .press("&OK");
    ui.on("SendTo_Window")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Send Fringes for Union (7) Local 7 Carpenters, Table (12) Journeyman To");
        })
        .press("Cancel");
    ui.on("UpdatePRUnTabl").type("?PRUT:Description", "Journeyman II").press("&OK");
    run(UpdatePRUnHd, ChangeRecord);
    EXPECT_EQ(log(), (Lines{"Changed Table (12) Journeyman II in Union (7) Local 7 Carpenters"}));
}

// Lines are filed as soon as they are copied, before the new table itself is saved, so they need a
// number from the start. The copy goes under 15; typing 16 afterwards moves nothing yet, and OK
// then refiles the lines from 15 to 16. Number 14 is refused at once, so the lines of Apprentice
// are neither shown nor touched.
TEST_F(UnionTables, NewTableRefusesANumberAnotherTableHoldsAndItsLinesFollowItsNumber)
{
    const Lines apprentice = linesOf(14);
    loadUnion(7);
    ui.on("UpdatePRUnTabl")
        .type("?PRUT:TABLEID", "14")
        .expectFocus("?PRUT:TABLEID")
        .check([](Window& w) {
            EXPECT_EQ(trim(w.control("?PRUT:TABLEID").display()), "");
            EXPECT_TRUE(w.control("?Lines").rows.empty());
        })
        .press("?InsertLine")             // no number yet: neither opens its window
        .press("Copy From Existing")
        .type("?PRUT:TABLEID", "15")
        .press("Copy From Existing")      // nothing to replace under 15: no question
        .check([](Window& w) { EXPECT_EQ(column(w, "?Lines", 1), (Lines{"Health", "Dues"})); })
        .type("?PRUT:TABLEID", "16")      // the lines go with the number the table is saved under
        .press("?InsertLine")             // a line added meanwhile joins them
        .type("?PRUT:Description", "Foreman")
        .press("&OK");
    ui.expectMessage("PRUNTABL", "Creates Duplicate Key");
    // Only one opening of the copy window is scripted, so the earlier press without a table number
    // would fail the test if it opened the window too.
    ui.on("CopyFringes").pick("Union 7 Table 12 - Journeyman").press("&Select");
    ui.on("UpdatePRUnDet")
        .check([this](Window&) { EXPECT_EQ(s.buffer<PRUNDET>().TABLEID, 15); })
        .press("Cancel");
    EXPECT_EQ(run(UpdatePRUnTabl, InsertRecord), RequestCompleted);
    EXPECT_EQ(linesOf(14), apprentice);
    // Nothing may stay behind under the provisional number, where a later table 15 would pick it
    // up.
    EXPECT_EQ(linesOf(15), Lines{});
    EXPECT_EQ(linesOf(16), linesOf(12));
    s.buffer<PRUNTABL>().TABLEID = 16;
    ASSERT_EQ(get(s, PRUT::KEYTABLEID), err::None);
    EXPECT_EQ(s.buffer<PRUNTABL>().UNIONID.str(), "7");
    EXPECT_EQ(log(), (Lines{"Added Table (16) Foreman to Union (7) Local 7 Carpenters"}));
}

// The source is chosen before the question is asked, so the copy window opens even when the answer
// is No. Answer 2 is No and 1 is Yes. For an existing table the copy is written at once, and
// cancelling the form does not undo it.
TEST_F(UnionTables, CopyReplacesTheLinesWithThoseOfTheChosenTable)
{
    std::vector<ULong> sourceIds;
    const Lines source = linesOf(12, &sourceIds);
    loadUnion(7);
    ui.on("UpdatePRUnHd").pick("Apprentice").press("?ChangeTable").press("Cancel");
    ui.on("UpdatePRUnTabl")
        .press("Copy From Existing")     // No to the question: the line stays
        .check([](Window& w) { EXPECT_EQ(w.control("?Lines").rows.size(), 1u); })
        .press("Copy From Existing")
        .check([](Window& w) { EXPECT_EQ(column(w, "?Lines", 1), (Lines{"Health", "Dues"})); })
        .press("Cancel");                // the copy stays all the same
    // One script per press of Copy From Existing. The list also offers table 14, the table being
    // changed.
    for (int i = 0; i < 2; ++i)
        ui.on("CopyFringes")
            .check([](Window& w) {
                EXPECT_EQ(column(w, "?List", 1),
                          (Lines{"Union 7 Table 12 - Journeyman", "Union 7 Table 14 - Apprentice"}));
            })
            .pick("Union 7 Table 12 - Journeyman")
            .press("&Select");
    const char* question =
        "Are you sure you want to replace all the|existing fringe benefits with the fringes|from the selected table?";
    // The answers are used in the order queued: No has to come first, or the check for one
    // remaining line would meet two.
    ui.expectMessage("Confirm Replacing Fringe Benefits", question, 2);
    ui.expectMessage("Confirm Replacing Fringe Benefits", question, 1);
    run(UpdatePRUnHd, ChangeRecord);

    std::vector<ULong> copyIds;
    EXPECT_EQ(linesOf(14, &copyIds), source);
    EXPECT_EQ(linesOf(12), source);
    ASSERT_EQ(copyIds.size(), 2u);
    // Record numbers above the last source line show that the copies are new records and that the
    // lines of table 12 were not moved.
    for (ULong id : copyIds)
        EXPECT_GT(id, sourceIds.back());
}

// Unlike the copy into an existing table, which survives Cancel, lines copied to a table that was
// never saved must go with it. Otherwise they would stay under 15 without a table.
TEST_F(UnionTables, NewTableGivenUpTakesTheLinesCopiedToItAlong)
{
    const Lines journeyman = linesOf(12);
    loadUnion(7);
    ui.on("UpdatePRUnTabl")
        .type("?PRUT:TABLEID", "15")
        .press("Copy From Existing")
        .check([](Window& w) { EXPECT_EQ(w.control("?Lines").rows.size(), 2u); })
        .press("Cancel");
    ui.on("CopyFringes").pick("Union 7 Table 12 - Journeyman").press("&Select");
    EXPECT_EQ(run(UpdatePRUnTabl, InsertRecord), RequestCancelled);
    EXPECT_EQ(linesOf(15), Lines{});
    EXPECT_EQ(linesOf(12), journeyman);
}

TEST_F(UnionTables, CopyTakesTheSourceLinesAsTheyAreWhenCopying)
{
    loadUnion(7);
    // The table form works on the record in the buffer, so table 14 is read in by hand here, where
    // no union form does it. The union is loaded before it because the form takes that from its
    // own buffer.
    s.buffer<PRUNTABL>().TABLEID = 14;
    ASSERT_EQ(get(s, PRUT::KEYTABLEID), err::None);
    ui.on("UpdatePRUnTabl")
        .call([this] { line(12, 7, "H", 1, 0); })   // saved elsewhere while this table is open
        .press("Copy From Existing")
        .press("&OK");
    ui.on("CopyFringes").pick("Union 7 Table 12 - Journeyman").press("&Select");
    ui.expectMessage("Confirm Replacing Fringe Benefits",
                     "Are you sure you want to replace all the|existing fringe benefits with the fringes|from the "
                     "selected table?");
    EXPECT_EQ(run(UpdatePRUnTabl, ChangeRecord), RequestCompleted);
    EXPECT_EQ(linesOf(14), linesOf(12));
    // The count proves that the third line was really added; without it, two equal lists of two
    // lines would pass as well.
    EXPECT_EQ(linesOf(14).size(), 3u);
}

// Source and target are the same records here, so there is nothing to replace. Only the notice is
// scripted, not the usual question, so the form must notice the case before it asks.
TEST_F(UnionTables, CopyingATableOntoItselfKeepsItsLines)
{
    const Lines before = linesOf(12);
    loadUnion(7);
    ui.on("UpdatePRUnHd").pick("Journeyman").press("?ChangeTable").press("Cancel");
    ui.on("UpdatePRUnTabl").press("Copy From Existing").press("Cancel");
    ui.on("CopyFringes").pick("Union 7 Table 12 - Journeyman").press("&Select");
    ui.expectMessage("Copy From Existing",
                     "The selected table is the table being changed: its fringe benefits stay as they are.");
    run(UpdatePRUnHd, ChangeRecord);
    EXPECT_EQ(linesOf(12), before);
}

TEST_F(UnionTables, CopyListHoldsEveryTableWithItsLines)
{
    // A job table has no union, which leaves two blanks after "Union" in its description and sorts
    // it ahead of union 7 despite its higher number. It has no lines and still gets a heading row.
    c.add(PRUNTABL{.TABLEID = 30, .Description = "Job 1001 Craft CARP", .JobID = "1001"});
    gatherFringeCopyList(s);
    Lines rows;
    for (auto& r : s.slot<FringeCopyList>().rows)
        rows.push_back(std::to_string(r.EXPAND) + "|" + std::to_string(r.TABLEID) + "|" + r.DESCRIPTION.str() + "|" +
                       r.TYPE.str() + "|" + r.PAIDBY.str() + "|" + r.REGRATE.toString() + "|" + r.OVTRATE.toString());
    // Rows with 0 in front are table headings with zero rates; rows with 2 are the lines below
    // them, carrying the number of their table. The type letters are spelled out: W as Hours
    // Worked, H as Hours Paid and F as Flat Amount.
    EXPECT_EQ(rows, (Lines{"0|30|Union  Table 30 - Job 1001 Craft CARP|||0|0",
                           "0|12|Union 7 Table 12 - Journeyman|||0|0",
                           "2|12|    (5) Health|Hours Worked|Employer|2.5|7.5",
                           "2|12|    (9) Dues|Hours Paid|Employee|1.25|7.5",
                           "0|14|Union 7 Table 14 - Apprentice|||0|0",
                           "2|14|    (5) Health|Flat Amount|Employer|40|7.5"}));
}

TEST_F(UnionTables, JobSpecificTableIsNamedAfterItsJobAndCraft)
{
    // The filter selects the job mode and carries the job and the craft, each filled up with
    // blanks to ten characters after the prefix. The blanks are part of the value: "1001" takes
    // four characters and six blanks before CARP begins.
    s.REPORTFILTER = "Job Fringes1001      CARP      ";
    ui.on("UpdatePRUnTabl")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding Fringe Benefits");
            EXPECT_EQ(w.control("?PRUT:Description").display(), "Job 1001 Craft CARP");
            EXPECT_TRUE(w.control("?PRUT:Description").disabled);
            EXPECT_TRUE(w.control("?Rates").hidden);
            EXPECT_TRUE(w.control("?PRUT:REGULARRATE").hidden);
        })
        .type("?PRUT:TABLEID", "40")
        .press("&OK");
    EXPECT_EQ(run(UpdatePRUnTabl, InsertRecord), RequestCompleted);
    // The reference stays on the session's buffer, so the get below refills the same record that t
    // reads.
    auto& t = s.buffer<PRUNTABL>();
    t.TABLEID = 40;
    ASSERT_EQ(get(s, PRUT::KEYTABLEID), err::None);
    EXPECT_EQ(t.JobID.str(), "1001");
    EXPECT_EQ(t.CertID.str(), "CARP");
    // A job table is told from a union table by its empty union; job and craft are stored in its
    // place.
    EXPECT_EQ(t.UNIONID.str(), "");
}

TEST_F(UnionTables, ViewedTableOffersNoChanges)
{
    loadUnion(7);
    s.buffer<PRUNTABL>().TABLEID = 12;
    ASSERT_EQ(get(s, PRUT::KEYTABLEID), err::None);
    ui.on("UpdatePRUnTabl")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_EQ(w.control("?Lines").rows.size(), 2u);
            // The name of the control is added to the message because the loop checks five of them
            // with one line.
            for (const char* use : {"?InsertLine", "?ChangeLine", "?DeleteLine", "?CopyFrom", "?OK"})
                EXPECT_TRUE(w.control(use).hidden) << use;
        })
        .press("Cancel");
    EXPECT_EQ(run(UpdatePRUnTabl, ViewRecord), RequestCancelled);
}

// The record is deleted directly, with no form open, so the tables and lines must go through the
// delete itself. Union 8 with table 20 is there to show that the delete stops at the union's own
// tables.
TEST_F(UnionTables, DeletingAUnionTakesItsTablesAndTheirLines)
{
    c.add(PRUNHD{.UNIONID = 8, .Description = "Local 8"});
    c.add(PRUNTABL{.UNIONID = "8", .TABLEID = 20, .Description = "Other union"});
    line(20, 5, "H", 1, 0);
    loadUnion(7);
    ASSERT_EQ(del(On<PRUNHD>(s)), err::None);
    EXPECT_EQ(c.count<PRUNTABL>(), 1);
    EXPECT_EQ(linesOf(12), Lines{});
    EXPECT_EQ(linesOf(20).size(), 1u);
}

} // namespace
} // namespace tespr
