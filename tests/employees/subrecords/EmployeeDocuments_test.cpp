// The document form: a document's memo kept beside its fixed record, the captions of each request, the
// cancel question, the calendar buttons, and a view that changes nothing.
#include "DepositAndHistoryTest.h"
#include "suite/tesdata/EXPIRE.h"

namespace tespr {
namespace {

// Fixture for the document form's tests. loadFirst leaves a row in the session buffer for the form
// to work on, and storedDocument reads the file back afterwards for comparison.
struct EmployeeDocuments : DepositAndHistoryTest {
    void loadFirst()
    {
        ASSERT_EQ(first(s, EXP::KEYEMPLOYEEID), err::None);
    }
    EXPIRE storedDocument()
    {
        Alias<EXPIRE> a(s);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(first(a, EXP::KEYEMPLOYEEID), err::None);
        return a;
    }
};

TEST_F(EmployeeDocuments, ADocumentKeepsItsMemoBesideItsRecord)
{
    // 3000 + 1 + 28 = 3029 characters, far more than the fixed record holds, with a line break
    // that has to survive as well.
    const std::string memo = std::string(3000, 'm') + "\nrenewed at the county office";
    ui.on("UpdateDocuments")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding a Document  (New)"); })
        .type("?EXP:Document", "Forklift Licence")
        .type("?EXP:EFFECTIVEDATE", std::to_string(Date::fromYmd(2026, 1, 5).dayNumber()))
        .press("?EXP:EXPIREDATE:Calendar")
        .type("?EXP:Memo", memo)
        .press("OK");
    // The answer is queued before run, since the scripted press on the calendar button takes it
    // while the form is open.
    ui.answerCalendar(Date::fromYmd(2025, 12, 31));     // before the effective date: kept as entered
    EXPECT_EQ(run(UpdateDocuments, InsertRecord), RequestCompleted);
    auto d = storedDocument();
    // The script types no employee number, so the form has to supply the 7 itself.
    EXPECT_EQ(d.EMPLOYEEID, 7);
    EXPECT_EQ(d.Document, "Forklift Licence");
    EXPECT_EQ(d.EXPIREDATE, Date::fromYmd(2025, 12, 31));
    EXPECT_EQ(d.Memo_.str(), memo);
    // The fixed record is 107 bytes; the memo is not part of it.
    EXPECT_EQ(recordSize<EXPIRE>(), 107u);
    EXPECT_EQ(toImage(d).size(), 107u);
}

TEST_F(EmployeeDocuments, CancelAsksOnlyAfterAChange)
{
    c.add(EXPIRE{.EMPLOYEEID = 7, .Document = "Visa", .Memo_ = "first"});
    loadFirst();
    ui.on("UpdateDocuments")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Changing a Document  (Ann Lee)"); })
        .press("Cancel");
    // No message is expected here: an untouched form closes on the first Cancel.
    EXPECT_EQ(run(UpdateDocuments, ChangeRecord), RequestCancelled);

    loadFirst();
    ui.on("UpdateDocuments").type("?EXP:Memo", "second").press("Cancel").press("Cancel");
    // Answer 2 keeps the form open, which is why the script presses Cancel twice. Answer 1 to the
    // second question lets it close, and the stored memo stays "first".
    ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel and lose your changes?", 2);
    ui.expectMessage("Confirm Cancel", "Are you sure you want to cancel and lose your changes?", 1);
    EXPECT_EQ(run(UpdateDocuments, ChangeRecord), RequestCancelled);
    EXPECT_EQ(storedDocument().Memo_.str(), "first");
}

TEST_F(EmployeeDocuments, AViewedDocumentCannotChange)
{
    c.add(EXPIRE{.EMPLOYEEID = 7, .Document = "Visa", .Carrier = "Consulate", .PolicyNumber = "V-1"});
    loadFirst();
    ui.on("UpdateDocuments")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Viewing a Document");
            for (auto use : {"?EXP:Document", "?EXP:Carrier", "?EXP:PolicyNumber"})
                EXPECT_TRUE(w.control(use).readOnly) << use;
            EXPECT_TRUE(w.control("?EXP:EFFECTIVEDATE:Calendar").disabled);
            EXPECT_TRUE(w.control("?EXP:EXPIREDATE:Calendar").disabled);
        })
        .press("OK");
    // OK on a viewed document still reports RequestCancelled, as nothing was saved.
    EXPECT_EQ(run(UpdateDocuments, ViewRecord), RequestCancelled);
    EXPECT_EQ(storedDocument().Carrier, "Consulate");
}

TEST_F(EmployeeDocuments, ChangesNeedTheEmployeeRight)
{
    Alias<USERFILE> user(s);
    user.USERID = "JQ";
    // The whole user record is read first so that put changes just the one right.
    ASSERT_EQ(get(user, USR::KEYUSERID), err::None);
    user.EditEmployees = 0;
    ASSERT_EQ(put(user), err::None);
    // No form script is registered, because the refusal comes before any window opens.
    ui.expectMessage("Access Denied", "Your user access level is insufficient to make changes to the Employee File.");
    EXPECT_EQ(run(UpdateDocuments, InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<EXPIRE>(), 0);
}

} // namespace
} // namespace tespr
