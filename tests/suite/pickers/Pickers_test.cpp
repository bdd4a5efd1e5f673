// Every picker answers a choice with the row in the buffer and a close with the buffer as it was.
#include "suite/pickers/Pickers.h"

#include <gtest/gtest.h>

#include "platform/window/ScriptUi.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCODE.h"
#include "suite/tesdata/JCHEADER.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

// Runs five pickers through one table of cases, each twice: a pick confirmed with &Select, then
// the same pick abandoned with Close. A case's function pointer opens the picker on the session,
// GLOBALRESPONSE gives the answer, and chosen reads the key back from the buffer. The company,
// session and buffers are shared by all the cases, while each case scripts its own ScriptUi.
struct Case {
    const char* name;
    void (*picker)(Session&);
    // Not always the key: batches and cost codes are picked by description, so "Union Dues" has to
    // come back as "7".
    std::string pick;                              // a row's text in the list
    std::function<std::string(Session&)> chosen;   // the key left in the buffer
    // A key that no seeded row has, so it can't be mistaken for a picked one.
    std::function<void(Session&)> preset;          // the caller's current value
};

TEST(Pickers, SelectLeavesTheRowAndCloseLeavesTheBuffer)
{
    TestCompany c;
    Session& s = c.session();
    c.add(GLMASTER{.Account = "1000", .Description = "Cash"});
    c.add(GLMASTER{.Account = "2100", .Description = "Withholding Payable"});
    c.add(APVENDOR{.VENDORID = 10});
    c.add(APVENDOR{.VENDORID = 42});
    c.add(APBATCH{.BATCHID = 3, .DESCRIPTION = "Payroll Taxes"});
    c.add(APBATCH{.BATCHID = 7, .DESCRIPTION = "Union Dues"});
    c.add(JCHEADER{.JOBID = "J-100", .JOBNAME = "Bridge"});
    c.add(JCHEADER{.JOBID = "J-200", .JOBNAME = "School"});
    c.add(JCCODE{.COSTCODE = "010000", .DESCRIPTION = "General Conditions"});
    c.add(JCCODE{.COSTCODE = "020000", .DESCRIPTION = "Site Work"});

    std::vector<Case> cases{
        {"BROWSEGLMASTER", BROWSEGLMASTER, "2100", [](Session& s) { return s.buffer<GLMASTER>().Account.str(); },
         [](Session& s) { s.buffer<GLMASTER>().Account = "9999"; }},
        {"BROWSEAPVENDOR", BROWSEAPVENDOR, "42", [](Session& s) { return std::to_string(s.buffer<APVENDOR>().VENDORID); },
         [](Session& s) { s.buffer<APVENDOR>().VENDORID = 99; }},
        {"BROWSEAPBATCH", BROWSEAPBATCH, "Union Dues", [](Session& s) { return std::to_string(s.buffer<APBATCH>().BATCHID); },
         [](Session& s) { s.buffer<APBATCH>().BATCHID = 99; }},
        {"BROWSEJCHEADER", BROWSEJCHEADER, "J-200", [](Session& s) { return s.buffer<JCHEADER>().JOBID.str(); },
         [](Session& s) { s.buffer<JCHEADER>().JOBID = "9999"; }},
        {"BROWSEJCCODE", BROWSEJCCODE, "Site Work", [](Session& s) { return s.buffer<JCCODE>().COSTCODE.str(); },
         [](Session& s) { s.buffer<JCCODE>().COSTCODE = "999999"; }},
    };
    // Keyed by the case's name; at() throws for a name without an entry, so a new case needs one
    // here too.
    const std::map<std::string, std::string> expected{
        {"BROWSEGLMASTER", "2100"}, {"BROWSEAPVENDOR", "42"}, {"BROWSEAPBATCH", "7"}, {"BROWSEJCHEADER", "J-200"}, {"BROWSEJCCODE", "020000"}};

    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptUi ui;
        s.setUi(ui);
        ui.on(k.name).pick(k.pick).press("&Select");
        s.GLOBALREQUEST = SelectRecord;
        k.picker(s);
        EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
        EXPECT_EQ(k.chosen(s), expected.at(k.name));

        // The buffer still holds the key picked above. Without another value here, a Close that
        // wrongly took the row would go unnoticed: the account must stay 9999, where taking the
        // row would give 2100.
        k.preset(s);
        const std::string before = k.chosen(s);
        // A row is picked before Close, so the cancel is tried with a choice already made in the
        // list.
        ui.on(k.name).pick(k.pick).press("Close");
        s.GLOBALREQUEST = SelectRecord;
        k.picker(s);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
        EXPECT_EQ(k.chosen(s), before);
    }
}

} // namespace
} // namespace tespr
