// The deduction lookups of the fringe form and the union fringe line form: a picked deduction fills the
// field, and one numbered past the field's byte is refused instead of naming another deduction.
#include <gtest/gtest.h>

#include "setup/paytables/Fringes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/setup/paytables/WindowTest.h"

namespace tespr {
namespace {

// Runs two forms that share the deduction picker and checks what happens when the pick does not
// fit the field. The fixture seeds deduction 4, which fits, and 300, which does not: kept in one
// byte it would turn into 44 and name another deduction. WindowTest supplies the company, session,
// script and run used here.
struct FringeDeductionPick : WindowTest {
    FringeDeductionPick()
    {
        c.add(USERFILE{.USERID = "JQ", .ChangeFringes = 1});
        c.add(PRDED{.DEDNUMBER = 4, .DESCRIPTION = "Union dues"});
        c.add(PRDED{.DEDNUMBER = 300, .DESCRIPTION = "Far deduction"});
        c.add(PRFRINGE{.FRINGEID = 9, .PAIDBY = "Employee", .Description = "Dues", .DEDNUMBER = 4});
        c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 12, .Description = "Journeyman"});
        // The line form is opened on its own here, so the union table it belongs to is put in the
        // buffer beforehand.
        s.buffer<PRUNTABL>().TABLEID = 12;
    }
};

TEST_F(FringeDeductionPick, FringeFormTakesAPickAndRefusesOneThatDoesNotFit)
{
    ui.on("UpdatePRFringe")
        .type("?PRF:FRINGEID", "12")
        .type("?PRF:Description", "Pension")
        .choose("?PRF:PAIDBY", "Employee")
        .type("?PRF:DEDNUMBER", "8")          // not on file: the picker opens
        .press("&OK")
        .expectFocus("?PRF:DEDNUMBER")
        .press("?PRF:DEDNUMBER:Lookup")
        .press("&OK");
    // The first picker answers the typed 8 and its 300 is refused; the second answers the Lookup
    // button and its 4 is taken.
    ui.on("BrowsePRDed").pick("Far deduction").press("&Select");
    ui.on("BrowsePRDed").pick("Union dues").press("&Select");
    ui.expectMessage("Deduction Number Too Large",
                     "Deduction 300 cannot be linked to a fringe benefit.  Please choose a deduction numbered 1 to "
                     "255.");
    // OK right after the refusal still finds no deduction, so neither the typed 8 nor a cut-down
    // 300 was left in the field.
    ui.expectMessage("Missing Deduction Number",
                     "Please supply the deduction number to be used for this employee-paid fringe benefit.");
    EXPECT_EQ(run(UpdatePRFringe, InsertRecord), RequestCompleted);
    Alias<PRFRINGE> f(s);
    f.FRINGEID = 12;
    ASSERT_EQ(get(f, PRF::KEYFRINGEID), err::None);
    EXPECT_EQ(f.DEDNUMBER, 4);
}

TEST_F(FringeDeductionPick, LineFormRefusesADeductionThatDoesNotFit)
{
    // Fringe 9 is employee-paid and linked to deduction 4, so 0 is typed to leave the line without
    // one before the lookup is tried.
    ui.on("UpdatePRUnDet")
        .type("?PRUD:FRINGEID", "9")
        .type("?PRUD:DEDNUMBER", "0")
        .press("?PRUD:DEDNUMBER:Lookup")
        .press("&OK")
        .expectFocus("?PRUD:DEDNUMBER")
        .press("Cancel");
    ui.on("BrowsePRDed").pick("Far deduction").press("&Select");
    ui.expectMessage("Deduction Number Too Large",
                     "Deduction 300 cannot be used on a union fringe line.  Please choose one numbered 1 to 255.");
    ui.expectMessage("Missing Deduction Number",
                     "Please supply the deduction number to be used for this employee-paid fringe benefit.");
    EXPECT_EQ(run(UpdatePRUnDet, InsertRecord), RequestCancelled);
    // After the refused pick OK is stopped as well, and Cancel leaves no line behind.
    EXPECT_EQ(c.count<PRUNDET>(), 0);
}

} // namespace
} // namespace tespr
