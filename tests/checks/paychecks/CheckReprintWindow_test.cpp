// The reprint window of a check run: the range way (also over voucher numbers), the individual way and its
// moves, the refusals, Continue Without Reprinting, and Undo or the close box rolling the run back.
// The window reads the run's pay list in memory, never a posted row, so the cases type that list: its shapes
// (voucher prefixes, numbers out of order, a failed rollback) are more than a run of the posted company
// prints. The reprint of a real run is CheckRun_test's.
#include "tests/checks/paychecks/PaperPromptsFixture.h"

#include "checks/paychecks/PaycheckWork.h"
#include "platform/data/File.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {
namespace {

const char* rangeRefusal = "In order to reprint a range of checks, you |must enter both the number of the last check "
                           "|that printed properly and the number of the |next available check in the printer.";
const char* individualRefusal = "In order to reprint individual checks, you |must move one or more of the printed "
                                "checks |into the 'Reprint the Following Checks' box |and enter the number of the "
                                "next available |check in the printer.";

struct Reprint : PaperPromptsFixture {
    Reprint()
    {
        // The run printed these, in the pay list's order (paper checks, then vouchers numbered after "DD").
        printedRun({"1003", "1001", "1006", "1002", "1005", "1004"});
        mod.CHECKFORMAT = "9085";
        c.add(SYSTEMS{.LaserPrintHeight = 2});
    }
    void printedRun(const std::vector<std::string>& numbers)
    {
        mod.pay.clear();
        std::uint16_t id = 1;
        for (auto& n : numbers)
            mod.pay.push_back({.EMPID = id++, .FULLNAME = "Employee " + n, .CHECKNO = n,
                               .DD = std::uint8_t(n.starts_with("DD")), .MESSAGE = "Note " + n});
    }
    static std::vector<std::string> numbers(const std::vector<PaycheckRow>& rows)
    {
        std::vector<std::string> out;
        for (auto& r : rows)
            out.push_back(r.CHECKNO);
        return out;
    }
    static std::vector<std::string> names(const std::vector<PaycheckRow>& rows)
    {
        std::vector<std::string> out;
        for (auto& r : rows)
            out.push_back(r.FULLNAME);
        return out;
    }
    static std::vector<std::string> listed(Window& w, const char* list, std::size_t column)
    {
        std::vector<std::string> out;
        for (auto& row : w.control(list).rows)
            out.push_back(row.at(column).text);
        return out;
    }
};

TEST_F(Reprint, RangeReprintsEveryCheckAfterTheLastGoodOneFromTheNextBlankForm)
{
    ui.expectMessage("Cannot Continue", rangeRefusal);
    ui.on("CheckReprintWindow")
        .check([&](Window& w) {
            // Every printed check is offered under its number, sorted, and nothing is chosen yet.
            EXPECT_EQ(listed(w, "?LIST1", 2), (std::vector<std::string>{"1001", "1002", "1003", "1004", "1005", "1006"}));
            EXPECT_TRUE(w.control("?LIST2").rows.empty());
            EXPECT_TRUE(w.control("?LIST1").disabled);
            EXPECT_TRUE(w.control("?NEXTBLANKCHECK:2").disabled);
            EXPECT_FALSE(w.control("?LASTGOODCHECK").disabled);
        })
        .type("?LASTGOODCHECK", "1003")
        .press("?REPRINT")
        // A check moved across in the other way still counts in the range.
        .choose("?REPRINTTYPE", "Reprint Selected Individual Checks")
        .pick("1005")
        .press("?ADD")
        .choose("?REPRINTTYPE", "Reprint a Range of Check Numbers")
        .type("?NEXTBLANKCHECK", "1007")
        .press("?REPRINT");
    mod.LASTGOODCHECK = 55;
    CheckReprintWindow(s);
    ui.done();
    EXPECT_EQ(names(mod.pay), (std::vector<std::string>{"Employee 1004", "Employee 1005", "Employee 1006"}));
    EXPECT_EQ(numbers(mod.pay), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(mod.pay[0].MESSAGE, "Note 1004");
    EXPECT_TRUE(mod.unpaid.empty());
    EXPECT_EQ(mod.FIRSTCHECK, Decimal(1007));
    EXPECT_EQ(mod.CHECKRUNUNDONE, 0);
    EXPECT_EQ(mod.REPRINTSKIPPED, 0);
}

TEST_F(Reprint, RangeReadsTheNumberAfterAVoucherPrefix)
{
    printedRun({"1001", "1002", "DD1003", "DD1004", "DD998"});
    ui.on("CheckReprintWindow").type("?LASTGOODCHECK", "1003").type("?NEXTBLANKCHECK", "2000").press("?REPRINT");
    CheckReprintWindow(s);
    ui.done();
    ASSERT_EQ(names(mod.pay), std::vector<std::string>{"Employee DD1004"});
    EXPECT_EQ(mod.pay[0].DD, 1);      // a voucher prints again as a voucher
}

TEST_F(Reprint, IndividualChecksMoveBetweenTheListsAndKeepTheirNumbers)
{
    ui.expectMessage("Cannot Continue", individualRefusal);
    ui.expectMessage("Cannot Continue", individualRefusal);
    ui.on("CheckReprintWindow")
        .choose("?REPRINTTYPE", "Reprint Selected Individual Checks")
        .check([&](Window& w) {
            EXPECT_TRUE(w.control("?LASTGOODCHECK").disabled);
            EXPECT_FALSE(w.control("?LIST1").disabled);
            EXPECT_FALSE(w.control("?ADD").disabled);
        })
        .type("?NEXTBLANKCHECK:2", "2000")
        .press("?REPRINT")                               // nothing moved
        .press("?ADDALL")
        .press("?DELETEALL")
        .pick("1005")
        .press("?ADD")
        .pick("1002")
        .focus("?LIST1")
        .key(Key::MouseLeft2)                            // a double click moves it too
        .pick("1001")
        .drop("?LIST2", "PrintedChecks", 1)              // dragged across
        .check([&](Window& w) {
            EXPECT_EQ(listed(w, "?LIST1", 2), (std::vector<std::string>{"1003", "1004", "1006"}));
            EXPECT_EQ(listed(w, "?LIST2", 1), (std::vector<std::string>{"Employee 1001", "Employee 1002", "Employee 1005"}));
        })
        .send(UiEvent{.kind = EventKind::NewSelection, .control = "?LIST2", .row = 1})
        .press("?DELETE")
        .type("?NEXTBLANKCHECK:2", "0")
        .press("?REPRINT")                               // no next blank form
        .type("?NEXTBLANKCHECK:2", "2000")
        .press("?REPRINT");
    CheckReprintWindow(s);
    ui.done();
    EXPECT_EQ(numbers(mod.pay), (std::vector<std::string>{"1002", "1005"}));
    EXPECT_EQ(numbers(mod.unpaid), (std::vector<std::string>{"1001", "1003", "1004", "1006"}));
    EXPECT_EQ(mod.FIRSTCHECK, Decimal(2000));
    EXPECT_EQ(mod.NEXTBLANKCHECK, 2000u);
}

TEST_F(Reprint, ContinueWithoutReprintingLeavesNothingToPrint)
{
    ui.on("CheckReprintWindow").press("?CONTINUE");
    mod.FIRSTCHECK = Decimal(1007);
    CheckReprintWindow(s);
    ui.done();
    EXPECT_EQ(mod.REPRINTSKIPPED, 1);
    EXPECT_EQ(mod.CHECKRUNUNDONE, 0);
    EXPECT_TRUE(mod.pay.empty());
    EXPECT_EQ(mod.FIRSTCHECK, Decimal(1007));
}

TEST_F(Reprint, UndoAndTheCloseBoxRollTheRunBack)
{
    c.add(PREMP{.EmployeeID = 7, .LastName = "Lee", .FullName = "Ann M. Lee"});
    auto storedName = [&] {
        Alias<PREMP> e(s);
        e.EmployeeID = 7;
        EXPECT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        return clip(e.FullName.str());
    };
    struct Case {
        bool closeBox;
        bool transaction;
        const char* failure;     // the message when nothing could be rolled back
    } const cases[] = {
        {false, true, nullptr},
        {true, true, nullptr},
        {false, false, "The system was unable to properly Undo |the check posting, please call for |technical support"},
        {true, false, "The system was unable to properly |Undo the check posting, please call for |technical support"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "close box " << k.closeBox << " transaction " << k.transaction);
        printedRun({"1001", "1002"});
        mod.CHECKRUNUNDONE = 0;
        Transaction run(*s.database());
        postingGlobals(s).checkRun = nullptr;
        if (k.transaction) {
            ASSERT_EQ(run.begin(checkRunFiles()), err::None);
            Alias<PREMP> e(s);
            e.EmployeeID = 7;
            ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
            e.FullName = "Stamped by the run";
            ASSERT_EQ(put(e), err::None);
            postingGlobals(s).checkRun = &run;
        }
        if (k.closeBox) {
            ui.on("CheckReprintWindow").close();
        } else {
            ui.expectMessage("Confirm Undo", "Are you sure you want to Undo the check printing?", 2);
            ui.expectMessage("Confirm Undo", "Are you sure you want to Undo the check printing?", 1);
            ui.on("CheckReprintWindow").press("?CANCEL").check([&](Window&) {
                EXPECT_EQ(mod.CHECKRUNUNDONE, 0);   // No keeps the run
                EXPECT_EQ(storedName(), k.transaction ? "Stamped by the run" : "Ann M. Lee");
            }).press("?CANCEL");
        }
        if (k.failure)
            ui.expectMessage("ROLLBACK failed, P/R Check Posting", k.failure);
        CheckReprintWindow(s);
        ui.done();
        EXPECT_EQ(mod.CHECKRUNUNDONE, 1);
        EXPECT_EQ(mod.REPRINTSKIPPED, 0);
        EXPECT_FALSE(run.active());
        EXPECT_EQ(storedName(), "Ann M. Lee");
        postingGlobals(s).checkRun = nullptr;
    }
}

TEST_F(Reprint, PrintHeightOnlyForTheLaserFormats)
{
    struct Case {
        const char* format;
        bool shown;
    } const cases[] = {{"9085", true}, {"9039-2", true}, {"9099", true}, {"9209", false}, {"Magnetic", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.format);
        printedRun({"1001"});
        mod.CHECKFORMAT = k.format;
        mod.PRINTHEIGHT = "Normal";
        ui.on("CheckReprintWindow").check([&](Window& w) {
            EXPECT_EQ(!w.control("?PRINTHEIGHT").hidden, k.shown);
        }).press("?CONTINUE");
        CheckReprintWindow(s);
        ui.done();
        EXPECT_EQ(mod.PRINTHEIGHT, k.shown ? "Lower" : "Normal");
    }
}

} // namespace
} // namespace tespr
