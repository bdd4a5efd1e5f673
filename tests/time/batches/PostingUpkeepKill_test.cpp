// The upkeep after a posting (the repeating batch moving on, the job headers, the jobs' payroll dates) is
// kept or lost with the posting: a clerk killed (SIGKILL) between the posting and its upkeep, or inside the
// upkeep, leaves the repeating batch as it was, and the next posting takes it in full; one killed after
// the posting was kept finds the batch moved on to its next period. A reader open meanwhile sees the
// company as it was until the posting's commit.
#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/support/ChildProcess.h"
#include "tests/suite/posting/PayFixture.h"
#include "time/batches/BatchWork.h"

namespace tespr {
namespace {

constexpr int employees = 3;
const Date firstEnd = Date::fromYmd(2026, 1, 10);

// The clerk's Ui, which tells the test when the upkeep turns the cursor to busy after the posting wrote.
struct UpkeepUi : ScriptUi {
    std::function<void()> atUpkeep, atMessage;
    bool posted = false;
    int message(const MessageBox& box) override
    {
        if (atMessage)
            atMessage();
        return ScriptUi::message(box);
    }
    void setCursor(Cursor c) override
    {
        if (c == Cursor::Wait && posted && atUpkeep)
            std::exchange(atUpkeep, nullptr)();
        ScriptUi::setCursor(c);
    }
};

void clerkAtWork(TestCompany& c, ScriptUi& ui)
{
    Session& s = c.session();
    c.clock().set(Date::fromYmd(2026, 2, 2));
    s.setUi(ui);
    s.USERID = "JQ";
    s.COMPANYID = "DEMO";
    s.currentFolder = c.folder();
    suiteSettings(s).INIPATH = c.folder().string();
    s.buffer<PRBATCH>().BatchID = 1;
    postingGlobals(s).TAGQUE = {1};
}

// Weekly repeating batch 1 with a timesheet per employee, and the job its lines are charged to.
void seedRepeatingWeek(TestCompany& c)
{
    testing::seedWeek(c, employees, 3);
    c.add(USERFILE{.USERID = "JQ", .FirstName = "Jane", .LastName = "Quill", .ViewWageRates = 1,
                   .PostPayrollTimesheets = 1});
    c.add(NETUSER{.UserID = "JQ", .CompanyID = "DEMO"});
    Session& s = c.session();
    Alias<PRBATCH> b(s);
    b.BatchID = 1;
    ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
    b.REPEATING = 1;
    b.FREQUENCY = 7;
    ASSERT_EQ(put(b), err::None);
}

struct Found {
    std::int64_t posted;
    std::vector<Date> ends;   // the batch's timesheet end dates
    bool operator==(const Found&) const = default;
};

void PrintTo(const Found& f, std::ostream* out)
{
    *out << f.posted << " posted, ends";
    for (Date d : f.ends)
        *out << " " << d.year() << "-" << d.month() << "-" << d.day();
}

Found found(Session& s)
{
    Found f{records<PRTRANS>(s), {}};
    Alias<PRTIMHD> h(s);
    set(h.fileBuffer(), -1);
    while (next(h) == err::None)
        f.ends.push_back(h.ENDDATE);
    return f;
}

Found weeks(int posted, int moved) { return {posted, std::vector<Date>(employees, firstEnd + 7 * moved)}; }

TEST(PostingUpkeepKilled, LeavesTheRepeatingBatchPostedAndMovedOnOrNeither)
{
    for (const char* moment : {"upkeep", "kept"}) {
        SCOPED_TRACE(std::string("killed at ") + moment);
        TestCompany c;
        seedRepeatingWeek(c);
        const auto said = testing::killedAfterSaying([&](const std::function<void(const std::string&)>& say) {
            TestCompany child(c.folder(), false);
            UpkeepUi ui;
            clerkAtWork(child, ui);
            Session& s = child.session();
            postingGlobals(s).progress = [&](int, bool kept) {
                ui.posted = true;
                if (kept && std::string(moment) == "kept")
                    say("kept");
            };
            ui.atUpkeep = [&] {
                if (std::string(moment) == "upkeep")
                    say("upkeep");
            };
            BatchWindowLink window;
            PostTaggedBatches(s, window);
            ::_exit(2);
        });
        ASSERT_EQ(said, std::optional<std::string>(moment));

        TestCompany after(c.folder(), false);
        ScriptUi ui;
        clerkAtWork(after, ui);
        Session& s = after.session();
        EXPECT_EQ(found(s), std::string(moment) == "kept" ? weeks(employees, 1) : weeks(0, 0));
        // The next posting takes the batch (again) and moves it on.
        BatchWindowLink window;
        PostTaggedBatches(s, window);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(found(s), std::string(moment) == "kept" ? weeks(2 * employees, 2) : weeks(employees, 1));
    }
}

TEST(PostingUpkeepKilled, AReaderSeesTheCompanyAsItWasUntilTheCommit)
{
    TestCompany c;
    seedRepeatingWeek(c);
    TestCompany reader(c.folder(), false);
    const Found before = found(reader.session());
    ASSERT_EQ(before, weeks(0, 0));
    UpkeepUi ui;
    clerkAtWork(c, ui);
    Session& s = c.session();
    std::vector<Found> seen;
    postingGlobals(s).progress = [&](int, bool kept) {
        ui.posted = true;
        if (!kept)
            seen.push_back(found(reader.session()));
    };
    ui.atUpkeep = [&] { seen.push_back(found(reader.session())); };
    BatchWindowLink window;
    PostTaggedBatches(s, window);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(seen.size(), std::size_t(employees + 1));
    for (const Found& f : seen)
        EXPECT_EQ(f, before);
    EXPECT_EQ(found(reader.session()), weeks(employees, 1));
}

// What the upkeep tells the clerk waits until the posting is kept: while the message is up, another
// session already sees the posting and can write at once.
TEST(PostingUpkeep, TellsTheClerkOnlyOnceThePostingIsKept)
{
    TestCompany c;
    seedRepeatingWeek(c);
    TestCompany other(c.folder(), false);
    UpkeepUi ui;
    clerkAtWork(c, ui);
    Session& s = c.session();
    std::vector<Found> seen;
    std::vector<int> writes;
    ui.atMessage = [&] {
        seen.push_back(found(other.session()));
        Alias<USERFILE> u(other.session());
        u.USERID = "KB";
        writes.push_back(add(u));
    };
    ui.expectMessage("Repeating Batch", "told after the posting");
    auto& g = postingGlobals(s);
    g.upkeep = [](Session& in) {
        afterPostingUpkeep(in);
        tellAfterPosting(in, [&in] { message(in, "told after the posting", "Repeating Batch", Icon::Exclamation); });
    };
    payrollGlobals(s).POSTTYPE = 1;
    POSTINGCONTROL(s);
    ASSERT_EQ(payrollGlobals(s).POSTTYPE, 99);
    ui.done();
    EXPECT_EQ(seen, (std::vector<Found>{weeks(employees, 1)}));
    EXPECT_EQ(writes, (std::vector<int>{err::None}));
}

} // namespace
} // namespace tespr
