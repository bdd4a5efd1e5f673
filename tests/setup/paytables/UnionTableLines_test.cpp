// The fringe line form of a union table: rate entries by type, defaults from the dictionary, the checks at
// OK (deduction, duplicate fringe, batch) and fringe numbers that do not fit the line.
#include <gtest/gtest.h>

#include "platform/runtime/Strings.h"
#include "setup/paytables/Fringes.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/setup/paytables/WindowTest.h"

namespace tespr {
namespace {

// What a field shows, without the blanks of its picture.
std::string shown(Window& w, const char* use) { return trim(w.control(use).display()); }

// Table 12 starts with one line, for fringe 5. Fringe 9 is free to add and carries a full
// treatment, and fringe 300 is there to be refused.
struct UnionTableLines : WindowTest {
    UnionTableLines()
    {
        c.add(USERFILE{.USERID = "JQ", .ChangeFringes = 1});
        c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 12, .Description = "Journeyman"});
        c.add(PRFRINGE{.FRINGEID = 5, .PAIDBY = "Employer", .Description = "Health"});
        // All of these values differ from a blank line, so each one found on a new line must have
        // come from this fringe.
        c.add(PRFRINGE{.FRINGEID = 9, .PAIDBY = "Employee", .PAIDTOEMPLOYEE = 1, .Description = "Dues", .TAXABLE = 1,
                       .WORKERSCOMP = 1, .DEDNUMBER = 4, .WeeklyHourLimit = Decimal(40),
                       .WeeklyDollarLimit = Decimal(500)});
        c.add(PRFRINGE{.FRINGEID = 300, .PAIDBY = "Employer", .Description = "Too far"});
        c.add(PRDED{.DEDNUMBER = 4, .DESCRIPTION = "Union dues"});
        c.add(APVENDOR{.VENDORID = 55});
        c.add(APBATCH{.BATCHID = 3});
        // Makes fringe 5 a duplicate for new lines, and is the record that the change test edits.
        c.add(PRUNDET{.TABLEID = 12, .FRINGEID = 5, .TYPE = "H", .RATE = 1.5, .PAIDBY = "Employer"});
        // The form learns which table a new line belongs to from this buffer, so it must be set
        // before the form opens.
        s.buffer<PRUNTABL>().TABLEID = 12;
    }
    // Reads the lines back from the file and returns a copy of the first one with this fringe. The
    // walk is not limited to table 12, which is enough while the fixture holds lines of that table
    // alone. If none is found, the failure is recorded and an empty line returned, so the
    // expectations after it fail too.
    PRUNDET lineWithFringe(Byte fringe)
    {
        for (auto& l : walk<PRUNDET>(s, PRUD::KEYTABLEID))
            if (l.FRINGEID == fringe)
                return l;
        ADD_FAILURE() << "no line with fringe " << int(fringe);
        return {};
    }
};

TEST_F(UnionTableLines, RateEntriesFollowTheTypeChosen)
{
    // Goes through the types H, W, F, W and P in one visit, because what matters is how the form
    // changes from one to the next. The 3.75 typed as overtime rate under W must be gone after the
    // detour over F, where that entry is hidden; otherwise a rate the user could not see would be
    // saved.
    ui.on("UpdatePRUnDet")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Fringe Benefit");
            EXPECT_EQ(shown(w, "?PRUD:TYPE"), "H");
            EXPECT_EQ(w.control("?RatePrompt").text, "Rate per Hour");
            EXPECT_TRUE(w.control("?PRUD:OVERTIMERATE").hidden);
            EXPECT_TRUE(w.control("?PRUD:PREMIUMRATE").hidden);
        })
        .choose("?PRUD:TYPE", "W")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?RatePrompt").text, "Rate per Regular Hour");
            EXPECT_EQ(w.control("?PremiumPrompt").text, "Rate per Premium Hour");
            EXPECT_FALSE(w.control("?PRUD:PREMIUMRATE").hidden);
        })
        .type("?PRUD:RATE", "2.5")
        .type("?PRUD:OVERTIMERATE", "3.75")
        .choose("?PRUD:TYPE", "F")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?RatePrompt").text, "Amount per Pay Period");
            EXPECT_TRUE(w.control("?PRUD:OVERTIMERATE").hidden);
        })
        .choose("?PRUD:TYPE", "W")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRUD:OVERTIMERATE"), ""); })
        .choose("?PRUD:TYPE", "P")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?RatePrompt").text, "% of Gross for Reg Hours");
            EXPECT_EQ(w.control("?OvertimePrompt").text, "% of Gross for Ovt Hours");
            EXPECT_EQ(w.control("?PremiumPrompt").text, "% of Gross for Prem Hours");
            // The picture changes with the type too, so the same entry shows a percent sign here.
            EXPECT_EQ(w.control("?PRUD:RATE").picture, "@n-10.3~%~b");
        })
        .press("Cancel");
    EXPECT_EQ(run(UpdatePRUnDet, InsertRecord), RequestCancelled);
}

TEST_F(UnionTableLines, NewLineTakesTheTreatmentOfItsFringe)
{
    ui.on("UpdatePRUnDet")
        .type("?PRUD:FRINGEID", "9")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?FringeDescription").text, "Dues");
            EXPECT_EQ(shown(w, "?PRUD:PAIDBY"), "Employee");
            EXPECT_EQ(shown(w, "?PRUD:DEDNUMBER"), "4");
        })
        .type("?PRUD:RATE", "1")
        .press("&OK");
    EXPECT_EQ(run(UpdatePRUnDet, InsertRecord), RequestCompleted);
    // From here on the stored line is checked, not the form, since the limits and flags were not
    // looked at on the screen.
    const PRUNDET l = lineWithFringe(9);
    EXPECT_EQ(l.TABLEID, 12);
    EXPECT_EQ(l.TYPE.str(), "H");
    EXPECT_EQ(l.PAIDBY.str(), "Employee");
    // Each flag is 1 in the fringe, so the sum is 3 when all three were taken over.
    EXPECT_EQ(l.PAIDTOEMPLOYEE + l.TAXABLE + l.WORKERSCOMP, 3);
    EXPECT_EQ(l.DEDNUMBER, 4);
    EXPECT_EQ(l.WEEKLYHOURLIMIT.toString(), "40");
    EXPECT_EQ(l.WEEKLYDOLLARLIMIT.toString(), "500");
}

TEST_F(UnionTableLines, OkChecksDeductionThenDuplicateThenBatch)
{
    // Each OK stops at the first check that fails and puts the user on the field to mend. Paid by
    // the employee without a deduction fails, and so does paid by the employer but taxable. Paying
    // it to the employee lifts the need for a deduction, and only then is fringe 5 found to be in
    // the table already. Fringe 9 passes that check, but vendor 55 without a batch does not.
    ui.on("UpdatePRUnDet")
        .type("?PRUD:FRINGEID", "5")
        .choose("?PRUD:PAIDBY", "Employee")
        .press("&OK")
        .expectFocus("?PRUD:DEDNUMBER")
        .choose("?PRUD:PAIDBY", "Employer")
        .type("?PRUD:TAXABLE", "1")
        .press("&OK")
        .expectFocus("?PRUD:DEDNUMBER")
        .type("?PRUD:PAIDTOEMPLOYEE", "1")
        .press("&OK")
        .expectFocus("?PRUD:FRINGEID")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?PRUD:FRINGEID"), "");
            EXPECT_EQ(w.control("?FringeDescription").text, "");
        })
        .type("?PRUD:FRINGEID", "9")
        .type("?PRUD:VENDORID", "55")
        .press("&OK")
        .expectFocus("?PRUD:APBATCHID")
        .type("?PRUD:APBATCHID", "3")
        .press("&OK");
    // The messages must be expected in the order of the presses; the first two share a title and
    // differ in the reason given.
    ui.expectMessage("Missing Deduction Number",
                     "Please supply the deduction number to be used for this employee-paid fringe benefit.");
    ui.expectMessage("Missing Deduction Number",
                     "Please supply the deduction number to be used for this taxable fringe benefit.");
    ui.expectMessage("Duplicate Fringe",
                     "Fringe number 5 already exists in this table.  Please choose another fringe number.");
    ui.expectMessage("Missing Batch Number", "Please supply a batch number.");
    EXPECT_EQ(run(UpdatePRUnDet, InsertRecord), RequestCompleted);
    // The line was saved at the last OK, after four refused ones, with the vendor typed on the
    // way.
    EXPECT_EQ(lineWithFringe(9).VENDORID, 55u);
}

TEST_F(UnionTableLines, ChangedLineKeepsItsOwnFringe)
{
    // A change works on the record in the buffer, so the line is loaded before the form opens.
    s.buffer<PRUNDET>() = lineWithFringe(5);
    ui.on("UpdatePRUnDet")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Fringe Benefit");
            EXPECT_EQ(w.control("?FringeDescription").text, "Health");
        })
        .type("?PRUD:RATE", "1.75")
        .press("&OK");
    EXPECT_EQ(run(UpdatePRUnDet, ChangeRecord), RequestCompleted);
    // The save went through although fringe 5 is in the table: the duplicate check must not count
    // the line being changed.
    EXPECT_DOUBLE_EQ(lineWithFringe(5).RATE, 1.75);
}

TEST_F(UnionTableLines, FringeNumberedPastTheLineFieldIsRefused)
{
    // The lookup button opens the fringe list on top of the form, so this check runs after that
    // list has closed again. The field stays blank because the refused number is not taken over.
    ui.on("UpdatePRUnDet").press("?PRUD:FRINGEID:Lookup").check([](Window& w) {
        EXPECT_EQ(shown(w, "?PRUD:FRINGEID"), "");
    }).press("Cancel");
    // The inner window has a script of its own. Fringe 300 is a valid record there, but a one-byte
    // field would turn it into 44, the number of another fringe.
    ui.on("BrowsePRFringe").pick("Too far").press("&Select");
    ui.expectMessage("Fringe Number Too Large",
                     "Fringe 300 cannot be used on a union fringe line.  Please choose one numbered 1 to 255.");
    run(UpdatePRUnDet, InsertRecord);
}

} // namespace
} // namespace tespr
