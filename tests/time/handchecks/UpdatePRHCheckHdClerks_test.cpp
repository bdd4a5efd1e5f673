// The handwritten check form with more than one clerk: two adding checks in one batch for the same employee
// and with the same check number, and a clerk whose process dies with a new check open.
#include "tests/time/handchecks/HandCheckFixture.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptedClerk.h"

namespace tespr {

namespace {

using HandCheckClerks = HandCheckFixture;

TEST_F(HandCheckClerks, TheSecondToSaveTheSameEmployeeOrNumberIsStopped)
{
    hire(8, "Moe", "Bo Moe");
    Session other;
    ASSERT_EQ(other.openCompany(c.folder()), 0);
    ScriptUi otherUi;
    other.setUi(otherUi);
    other.setClock(clock);
    other.USERID = "KM";
    setPrinter(other, std::make_shared<report::RecordingPrinter>());

    // Both clerks take employee 7 and check 1234; the other one saves first.
    ui.expectMessage("Duplicate Employee",
                     "A handcheck for Employee 7 has already been entered|in this batch. Please enter another employee.");
    ui.expectMessage("Duplicate Check Number Warning",
                     "Check Number 1234 has already been entered on the handcheck of|Employee 7 in batch 1.  |Are you "
                     "sure you want to use this check number?",
                     2);
    ui.on("UpdatePRHCheckHd")
        .type("?ENTEREDEMPLOYEE", "7")
        .type("?PRTH:CHECKNO", "1234")
        .focus("?PRTH:CHECKDATE")
        .focus("?PRTH:ENDDATE")
        .call([&] {
            otherUi.on("UpdatePRHCheckHd")
                .type("?ENTEREDEMPLOYEE", "7")
                .type("?PRTH:CHECKNO", "1234")
                .focus("?PRTH:CHECKDATE")
                .focus("?PRTH:ENDDATE")
                .press("?OK");
            EXPECT_EQ(run(InsertRecord, &other, &otherUi), RequestCompleted);
        })
        .press("?OK")
        .check([](Window& w) { EXPECT_EQ(w.control("?ENTEREDEMPLOYEE").value.get(), ""); })
        .expectFocus("?ENTEREDEMPLOYEE")
        .type("?ENTEREDEMPLOYEE", "8")
        .press("?OK")
        .check([](Window& w) { EXPECT_EQ(w.control("?PRTH:CHECKNO").value.get(), ""); })
        .type("?PRTH:CHECKNO", "1235")
        .press("?OK");
    EXPECT_EQ(run(InsertRecord), RequestCompleted);

    std::vector<std::pair<UShort, std::string>> saved;
    for (auto& h : headers())
        saved.emplace_back(h.EmployeeID, clip(h.CheckNo.str()));
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<std::pair<UShort, std::string>>{{7, "1234"}, {8, "1235"}}));
    other.closeCompany();
}

TEST_F(HandCheckClerks, ANewCheckOfAKilledClerkIsGoneWithItsLinesAtTheNextOpen)
{
    // A saved check of another employee keeps its rows throughout.
    const ULong kept = storedCheck("100");
    c.add(PRHCKDET{.TIMESHEETID = Long(kept), .EmployeeID = 7, .DESCRIPTION = "Union dues", .AMOUNT = Decimal(5)});
    hire(8, "Moe", "Bo Moe");
    const bool killed = testing::killedWhenReady([&](const std::function<void()>& ready) {
        testing::ScriptedClerk clerk(c.folder(), "KM");
        Session& x = clerk.s;
        ScriptUi& u = clerk.ui;
        x.setClock(clock);
        setPrinter(x, std::make_shared<report::RecordingPrinter>());
        enterDistribution({"500"}, &u);
        enterDeduction("10", &u);
        u.on("UpdatePRHCheckHd")
            .type("?ENTEREDEMPLOYEE", "8")
            .press("?INSERT:2")
            .press("?INSERT")
            .check([&](Window& w) {
                if (w.control("?BROWSE:6").rows.size() == 1 && w.control("?BROWSE:2").rows.size() == 1)
                    ready();
            });
        run(InsertRecord, &x, &u);
    });
    ASSERT_TRUE(killed);
    {
        // The next session to open finds neither the dead clerk's header nor its lines.
        TestCompany next(c.folder(), false);
        EXPECT_EQ(next.count<PRTIMHD>(), 1);
        EXPECT_EQ(next.count<PRTIMDET>(), 1);
        EXPECT_EQ(next.count<PRHCKDET>(), 1);
    }
    // The next check has a number of its own and opens with no lines.
    ULong next = 0;
    ui.on("UpdatePRHCheckHd")
        .check([&](Window& w) {
            next = s.buffer<PRTIMHD>().TimesheetID;
            EXPECT_TRUE(w.control("?BROWSE:6").rows.empty());
            EXPECT_TRUE(w.control("?BROWSE:2").rows.empty());
        })
        .press("?Cancel");
    run(InsertRecord);
    EXPECT_GT(next, kept + 1) << "the dead clerk's check had the number after the saved one";
    const auto h = headers();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].TimesheetID, kept);
    const auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].TIMESHEETID, Long(kept));
    const auto d = checkDeductions();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].TIMESHEETID, Long(kept));
}

// Two clerks open one timesheet as a handwritten check, the second from a list read before the first one's
// form converted it: the conversion is claimed on the stored header, so the second is told and converts
// nothing over the first one's work; when both give up, the timesheet and its lines are as they were.
TEST_F(HandCheckClerks, ATimesheetTwoClerksOpenAsACheckIsConvertedOnceAndGivenBackWhole)
{
    const Long id = convertibleTimesheet();
    const auto before = lines();
    testing::ScriptedClerk second(c.folder(), "KM");
    second.s.setClock(clock);
    setPrinter(second.s, std::make_shared<report::RecordingPrinter>());
    load(ULong(id), &second.s);     // still a timesheet when the second clerk's list was read
    second.ui.on("UpdatePRHCheckHd");   // opens, tells and closes by itself: the clerk does nothing in it
    second.ui.expectMessage("Timesheet Not Converted",
                            "Another user is converting this timesheet to a handcheck.  It was not converted here.");
    load(ULong(id));
    ui.on("UpdatePRHCheckHd")
        .call([&] {
            EXPECT_EQ(headers()[0].TYPE, "H") << "claimed on the stored header";
            EXPECT_EQ(run(ChangeRecord, &second.s, &second.ui), RequestCancelled);
        })
        .close();
    run(ChangeRecord);
    std::vector<std::string> now, then;
    for (auto& l : lines())
        now.push_back(toImage(l));
    for (auto& l : before)
        then.push_back(toImage(l));
    EXPECT_EQ(now, then);
    EXPECT_TRUE(checkDeductions().empty());
    EXPECT_EQ(headers()[0].TYPE, "T");
}

// A clerk killed while the form has a timesheet made into a check: the conversion goes with the rest of the
// window's unsaved work, for the session open all along and for a new one.
TEST_F(HandCheckClerks, ATimesheetAKilledClerkWasConvertingStaysATimesheet)
{
    const Long id = convertibleTimesheet();
    const auto before = lines();
    const bool killed = testing::killedWhenReady([&](const std::function<void()>& ready) {
        testing::ScriptedClerk clerk(c.folder(), "KM");
        Session& x = clerk.s;
        ScriptUi& u = clerk.ui;
        x.setClock(clock);
        setPrinter(x, std::make_shared<report::RecordingPrinter>());
        load(ULong(id), &x);
        u.on("UpdatePRHCheckHd").check([&](Window& w) {
            if (w.control("?BROWSE:6").rows.size() == 1 && w.control("?BROWSE:2").rows.size() == 1)
                ready();
        });
        run(ChangeRecord, &x, &u);
    });
    ASSERT_TRUE(killed);
    auto asBefore = [&](TestCompany* in) {
        std::vector<std::string> now, then;
        for (auto& l : in ? walk<PRTIMDET>(in->session(), PRTD::KEYDETAILID) : walk<PRTIMDET>(s, PRTD::KEYDETAILID))
            now.push_back(toImage(static_cast<const PRTIMDET&>(l)));
        for (auto& l : before)
            then.push_back(toImage(l));
        EXPECT_EQ(now, then);
    };
    asBefore(nullptr);
    EXPECT_TRUE(checkDeductions().empty());
    EXPECT_EQ(headers()[0].TYPE, "T");
    TestCompany next(c.folder(), false);
    asBefore(&next);
    EXPECT_EQ(next.count<PRHCKDET>(), 0);
}

} // namespace

} // namespace tespr
