// The Canadian federal setup: its 'CF' table made once, the brackets edited in place, the record saved by OK.
#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/FederalTaxes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

using Rows = std::vector<std::string>;

// Each test stores a SYSTEMS record and any tables it needs, queues what happens in the window on
// ui, and calls run(), which opens the setup with the given request and returns its response. What
// was saved is then read back through stored() and the company's counts, not from the window. Two
// kinds of writing are kept apart throughout: the table and its brackets are written while the
// window is open, the SYSTEMS record by OK alone.
struct CanadaSetup : ::testing::Test {
    CanadaSetup() { s.setUi(ui); }
    SYSTEMS stored()
    {
        // The alias is itself a SYSTEMS record, so the read fills its fields and not the session's
        // own buffer. The cast copies the plain record out before the alias goes away.
        Alias<SYSTEMS> a(s);
        setStored(On<SYSTEMS>(a));
        EXPECT_EQ(next(a), err::None);
        return static_cast<SYSTEMS&>(a);
    }
    int run(int request)
    {
        s.GLOBALREQUEST = request;
        UpdatePRFedCanada(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Cells are returned with their padding, so expected values must spell out the leading blanks,
    // as in "       50,000".
    static Rows column(Window& w, int col = 0)
    {
        Rows out;
        for (auto& r : w.control("?Browse:1").rows)
            out.push_back(r[std::size_t(col)].text);
        return out;
    }
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(CanadaSetup, FirstOpeningMakesTheTableOnceAndPrimesTheEmploymentAmount)
{
    // Zero is the case that gets primed: the window shows 1161 although the file holds 0. Cancel
    // leaves the 0 on file, so the second opening primes again, and this time OK stores 1161.
    c.add(SYSTEMS{.CANEMPCREDIT = 0});
    ui.on("UpdatePRFedCanada")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Federal Tax Setup");
            EXPECT_TRUE(column(w).empty());
            EXPECT_EQ(w.control("?SYS:CANEMPCREDIT").value.get(), "1161");
        })
        .press("&Cancel");
    EXPECT_EQ(run(InsertRecord), RequestCancelled);
    // The table is made on opening, so it outlives the Cancel. The second opening finds it and
    // adds no other, which is why the count is still 1 after OK.
    EXPECT_EQ(c.count<PRTAXTBL>(), 1);
    EXPECT_TRUE(stored().CANEMPCREDIT.isZero());      // Cancel saves nothing of the record

    ui.on("UpdatePRFedCanada").type("?SYS:MCRATE", "1.64").press("&OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);   // an insert request still changes the one record
    EXPECT_EQ(c.count<PRTAXTBL>(), 1);
    EXPECT_EQ(c.count<SYSTEMS>(), 1);
    EXPECT_EQ(stored().CANEMPCREDIT.toString(), "1161");
    EXPECT_EQ(stored().MCRATE.toString(), "1.64");
}

TEST_F(CanadaSetup, BracketsOfBothSchedulesAreListedAndEditedInPlace)
{
    c.add(SYSTEMS{.CANEMPCREDIT = 1200});
    auto cf = c.add(PRTAXTBL{.StateID = "CF", .TableName = "Canada Federal"});
    auto other = c.add(PRTAXTBL{.StateID = "US", .TableName = "Single"});
    c.add(PRTAXITM{.TableID = cf.TABLEID, .Minimum = 0, .RATE = 15, .SecondaryTable = 0});
    c.add(PRTAXITM{.TableID = cf.TABLEID, .Minimum = 50000, .RATE = 20.5, .SecondaryTable = 1});
    // A bracket of another table: its minimum of 1 must not turn up in the list.
    c.add(PRTAXITM{.TableID = other.TABLEID, .Minimum = 1, .RATE = 1});
    // The new bracket is typed into the row itself: Tab goes from minimum to rate and Enter
    // finishes the row. It joins schedule 0, so its 26.00 stands before the 20.50 of schedule 1.
    ui.on("UpdatePRFedCanada")
        .check([](Window& w) { EXPECT_EQ(column(w), (Rows{"            0", "       50,000"})); })
        .press("&Add")
        .edit("100000", Key::Tab)
        .edit("26", Key::Enter)
        .check([](Window& w) { EXPECT_EQ(column(w, 1), (Rows{"  15.00", "  26.00", "  20.50"})); })   // key order: schedule, then minimum
        .press("&Cancel");
    run(ChangeRecord);
    // The bracket is written by the list; the record's Cancel does not undo it.
    std::vector<std::string> cfRows;
    // The walk covers the brackets of both tables, so the US one is skipped by its TableID. Since
    // the schedule sorts before the minimum, 100000 of schedule 0 comes ahead of 50000 of schedule
    // 1.
    Alias<PRTAXITM> a(s);
    set(a, PRTI::KEYTABLEID);
    while (next(a) == err::None)
        if (a.TableID == cf.TABLEID)
            cfRows.push_back(a.Minimum.toString());
    EXPECT_EQ(cfRows, (Rows{"0", "100000", "50000"}));
    EXPECT_EQ(stored().CANEMPCREDIT.toString(), "1200");
}

TEST_F(CanadaSetup, OkRemembersTheIdAndTheAccounts)
{
    // The five accounts are already on the record and are not typed in the window. OK has to
    // remember them too, not just the ID that was entered.
    c.add(SYSTEMS{.FederalTax = "2100", .SSDeduct = "2200", .SSAccrual = "2210", .CANEMPCREDIT = 1200,
                  .MCDeduct = "2300", .MCAccrual = "2310"});
    ui.on("UpdatePRFedCanada").type("?SYS:FedTaxID", "123456789RP0").press("&OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    // Held by reference, so the check after the cancelled run reads the same entries and would see
    // a 999 added by it.
    auto& entries = autoEntry(s);
    struct Remembered {
        const char* use;
        const char* value;
    };
    for (auto [use, value] : {Remembered{"?SYS:FedTaxID", "123456789RP0"}, Remembered{"?SYS:FederalTax", "2100"},
                              Remembered{"?SYS:SSDeduct", "2200"}, Remembered{"?SYS:SSAccrual", "2210"},
                              Remembered{"?SYS:MCDeduct", "2300"}, Remembered{"?SYS:MCAccrual", "2310"}})
        EXPECT_EQ(entries.values("UpdatePRFedCanada", use), (Rows{value})) << use;

    // Cancel remembers nothing.
    ui.on("UpdatePRFedCanada").type("?SYS:FedTaxID", "999").press("&Cancel");
    EXPECT_EQ(run(ChangeRecord), RequestCancelled);
    EXPECT_EQ(entries.values("UpdatePRFedCanada", "?SYS:FedTaxID"), (Rows{"123456789RP0"}));
}

TEST_F(CanadaSetup, AWindowOpenedToViewMakesNoTableAndOffersNoBracketChange)
{
    c.add(SYSTEMS{.CANEMPCREDIT = 1200});
    ui.on("UpdatePRFedCanada")
        .check([](Window& w) {
            for (auto use : {"?Insert", "?Change", "?Delete"})
                EXPECT_TRUE(w.control(use).disabled) << use;
            EXPECT_TRUE(w.control("?SYS:FedTaxID").readOnly);
        })
        .press("&OK");
    // Viewing answers cancelled even when the window is left with OK.
    EXPECT_EQ(run(ViewRecord), RequestCancelled);
    EXPECT_EQ(c.count<PRTAXTBL>(), 0);

    // Above, the buttons could have been disabled because there was no table to work on. With a
    // table and a listed bracket, only the view request is left as the reason.
    auto cf = c.add(PRTAXTBL{.StateID = "CF", .TableName = "Canada Federal"});
    c.add(PRTAXITM{.TableID = cf.TABLEID, .Minimum = 0, .RATE = 15});
    ui.on("UpdatePRFedCanada")
        .check([](Window& w) {
            EXPECT_EQ(column(w).size(), 1u);
            for (auto use : {"?Insert", "?Change", "?Delete"})
                EXPECT_TRUE(w.control(use).disabled) << use;
        })
        .press("&Cancel");
    EXPECT_EQ(run(ViewRecord), RequestCancelled);
}

} // namespace
} // namespace tespr
