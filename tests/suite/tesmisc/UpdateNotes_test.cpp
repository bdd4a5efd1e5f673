// The suite's note form: a new note is put on the row the caller names and keeps the caller's employee;
// change and delete act on the note in the buffer; the currency formatter the lists share.
#include "suite/tesmisc/Tesmisc.h"

#include <gtest/gtest.h>

#include "platform/window/FileSource.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Decimal.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/NOTES.h"

namespace tespr {
namespace {

struct UpdateNotes : ::testing::Test {
    UpdateNotes() { s.setUi(ui); }
    int run(int request)
    {
        s.GLOBALREQUEST = request;
        UPDATENOTES(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    std::vector<NOTES> stored()
    {
        std::vector<NOTES> out;
        for (auto& n : walk<NOTES>(s, NOTE::KEYRECORDID))
            out.push_back(n);
        return out;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    NOTES& N = s.buffer<NOTES>();
};

TEST_F(UpdateNotes, ANewNoteGoesOnTheNamedRowWithTheCallersEmployee)
{
    struct Case {
        const char* kind;
        const char* number;
        ULong employee;
        const char* filename;   // stored
        const char* entity;
    };
    // A number without the kind of row names nothing.
    const Case cases[] = {{"PRTimHd", "42", 0, "PRTimHd", "42"}, {"", "stale", 7, "", ""}};
    for (const auto& k : cases) {
        N = NOTES{};
        N.EmployeeID = k.employee;
        dataArguments(s).JOBFIELD = k.kind;
        s.REPORTFILTER = k.number;
        ui.on("UpdateNotes")
            .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Note  (New)"); })
            .type("?NOTE:HEADING", "Safety")
            .type("?NOTE:NOTE", "Wore no hard hat on site")
            .type("?NOTE:REMINDTYPE", "1")
            .press("OK");
        EXPECT_EQ(run(InsertRecord), RequestCompleted);
        const NOTES n = stored().back();
        EXPECT_EQ(n.Filename, k.filename);
        EXPECT_EQ(n.ENTITYID, k.entity);
        EXPECT_EQ(n.EmployeeID, k.employee);
        EXPECT_EQ(n.DATE, s.clock().today());
        EXPECT_EQ(n.HEADING, "Safety");
        EXPECT_EQ(n.NOTE, "Wore no hard hat on site");
        EXPECT_EQ(n.REMINDTYPE, 1);
        EXPECT_NE(n.RECORDID, 0u);
    }
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(UpdateNotes, ChangeAndDeleteActOnTheNoteInTheBuffer)
{
    c.add(NOTES{.RECORDID = 1, .EmployeeID = 7, .HEADING = "Keep"});
    c.add(NOTES{.RECORDID = 2, .EmployeeID = 7, .HEADING = "Old"});
    N.RECORDID = 2;
    ASSERT_EQ(get(s, NOTE::KEYRECORDID), err::None);
    ui.on("UpdateNotes").type("?NOTE:HEADING", "New").press("OK");
    EXPECT_EQ(run(ChangeRecord), RequestCompleted);
    EXPECT_EQ(stored().back().HEADING, "New");

    ASSERT_EQ(get(s, NOTE::KEYRECORDID), err::None);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    EXPECT_EQ(run(DeleteRecord), RequestCompleted);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().front().HEADING, "Keep");
}

TEST(EditCurrency, AmountsAsTheListsShowMoney)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"1234.5", "Amount", "1,234.50"}, {"-0.25", "Amount", "-0.25"}, {"0", "Amount", "0.00"},
        {"12.3456", "@n9.4", "12.3456"}};
    for (auto [amount, style, shown] : cases)
        EXPECT_EQ(EDITCURRENCY(Decimal(amount), style, ""), shown) << amount << " " << style;
}

} // namespace
} // namespace tespr
