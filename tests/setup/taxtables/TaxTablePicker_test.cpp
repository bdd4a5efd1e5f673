// The tax table picker: the tables of the state named in REPORTFILTER, in the order they were made; the
// pick lands in the table buffer.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/TaxTableForms.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

using Rows = std::vector<std::string>;

// Each test starts from a test company with three US tables and two CA ones, and a session whose
// windows are driven by a script. A test queues on ui what is to happen in the window, then calls
// pick(), which passes filter and request through the session and returns the response the window
// left there. The queueing has to come first, because the window runs to its end inside the call.
struct TaxTablePicker : ::testing::Test {
    TaxTablePicker()
    {
        s.setUi(ui);
        for (auto name : {"Single", "Married", "Head of Household"})
            c.add(PRTAXTBL{.StateID = "US", .TableName = name});
        // This record is kept because the pick test compares its TABLEID. "Married" exists under
        // US as well, so the name alone would not show which of the two was picked.
        married = c.add(PRTAXTBL{.StateID = "CA", .TableName = "Married", .STDEDAMT = 10404});
        c.add(PRTAXTBL{.StateID = "CA", .TableName = "Allowance"});
    }
    int pick(const std::string& filter, int request = SelectRecord)
    {
        s.REPORTFILTER = filter;
        s.GLOBALREQUEST = request;
        BrowsePRTaxTabl(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    static Rows names(Window& w)
    {
        Rows out;
        for (auto& r : w.control("?Browse:1").rows)
            out.push_back(std::string(clipView(r[0].text)));
        return out;
    }

    // Must stand before s, which is bound to this company's session: members are initialised in
    // the order they are declared.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    PRTAXTBL married;
};

TEST_F(TaxTablePicker, ListsTheStatesTablesInTheOrderTheyWereMade)
{
    ui.on("BrowsePRTaxTabl")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Select Tax Table");
            EXPECT_EQ(w.control("?Browse:1").columns[0].header, "Table Name");
            // Order of making and order of name differ here: by name, "Head of Household" would
            // come first. The CA pair below also has "Married" before "Allowance".
            EXPECT_EQ(names(w), (Rows{"Single", "Married", "Head of Household"}));
            for (auto use : {"?Insert", "?Change", "?Delete"})
                EXPECT_TRUE(w.control(use).hidden) << use;
        })
        .press("Close");
    EXPECT_EQ(pick("US"), RequestCancelled);

    ui.on("BrowsePRTaxTabl")
        .check([](Window& w) { EXPECT_EQ(names(w), (Rows{"Married", "Allowance"})); })
        .press("Close");
    // Request 0 opens the list without asking for a pick, so Close answers completed. Under
    // SelectRecord the same Close means nothing was picked and answers cancelled.
    EXPECT_EQ(pick("CA", 0), RequestCompleted);
}

TEST_F(TaxTablePicker, APickLeavesExactlyThatTableInTheBuffer)
{
    // The buffer starts out holding another table, so a field the pick failed to replace would
    // still show the old value, such as 99 instead of 10404.
    s.buffer<PRTAXTBL>() = PRTAXTBL{.TABLEID = 1, .StateID = "US", .TableName = "Single", .STDEDAMT = 99};
    ui.on("BrowsePRTaxTabl").pick("Married").press("&Select");
    EXPECT_EQ(pick("CA"), RequestCompleted);
    auto& PRTT = s.buffer<PRTAXTBL>();
    EXPECT_EQ(PRTT.TABLEID, married.TABLEID);
    EXPECT_EQ(PRTT.StateID, "CA");
    EXPECT_EQ(PRTT.STDEDAMT.toString(), "10404");
    EXPECT_EQ(s.REPORTFILTER, "CA");
}

TEST_F(TaxTablePicker, AStateWithoutTablesOrFilterTextListsNothing)
{
    // The filter is a value: text that reads as an expression matches no table.
    for (auto filter : {"NV", "CA' OR '1'='1", "CA)|(1", ""}) {
        SCOPED_TRACE(filter);
        ui.on("BrowsePRTaxTabl")
            .check([](Window& w) {
                // Put between quotes in a condition, the second filter would hold for every row
                // and list all five tables. Compared as a plain value it equals no StateID.
                EXPECT_TRUE(names(w).empty());
                EXPECT_TRUE(w.control("?SendTo").disabled);
            })
            .press("Close");
        EXPECT_EQ(pick(filter), RequestCancelled);
    }
}

TEST_F(TaxTablePicker, IsExportedBesideTheTableWindowsOthersCall)
{
    ExportTable table;
    registerTaxTableFormExports(table);
    for (auto name : {"UPDATEPRTAXITM@F", "UPDATECTEXEMPTIONS@F", "UPDATECTCREDITS@F"})
        EXPECT_TRUE(table.find(name)) << name;
    EXPECT_FALSE(table.find("UPDATEPRTAXTBL@F"));
    auto* proc = table.find("BROWSEPRTAXTABL@F");
    // ASSERT rather than EXPECT, since proc is dereferenced below.
    ASSERT_TRUE(proc);
    // The exported procedure gets an empty argument list, so state and request travel in the
    // session, just as pick() sets them for the direct call.
    s.REPORTFILTER = "US";
    s.GLOBALREQUEST = SelectRecord;
    ui.on("BrowsePRTaxTabl").pick("Married").press("&Select");
    (*proc)(s, {});
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    EXPECT_EQ(s.buffer<PRTAXTBL>().StateID, "US");
    EXPECT_EQ(s.buffer<PRTAXTBL>().TableName, "Married");
}

}  // namespace
}  // namespace tespr
