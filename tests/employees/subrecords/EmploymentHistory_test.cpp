// The history form: automatic entries shown but never changed or deleted, a new entry's defaults, the OSHA
// tab and its selectors, and Form 301 printed from the stored row by the OSHA report itself, handed the
// row's id and the paper for that call alone, with no report definition stored, writing only the history
// row.
#include <memory>
#include <stdexcept>

#include "DepositAndHistoryTest.h"
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Clock.h"
#include "platform/session/Session.h"
#include "reports/osha/Osha.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {
namespace {

const char* paperQuestion = "Print on Letter (8\u00bd x 11) or Legal (8\u00bd x 14)|paper size?";

// A printer that is not there: the job fails as the system's printing fails.
struct MissingPrinter : report::Printer {
    bool print(const std::vector<std::string>&, const report::PrintJob&) override { throw std::runtime_error("no printer"); }
};

struct EmploymentHistory : DepositAndHistoryTest {
    // The OSHA report the form's button prints with, printing straight to a recording printer.
    EmploymentHistory()
    {
        static const bool registered = (registerOshaExports(ExportTable::instance()), true);
        (void)registered;
        report::setPrinter(s, printer);
        definitionPrinting(s).PRINTPREVIEW = 0;
    }
    PREMPHST entry(ULong id, std::string type, std::string caseNo = {})
    {
        return c.add(PREMPHST{.EMPLOYEEID = 7, .RECORDID = id, .Date_ = Date::fromYmd(2026, 3, 2), .Type = type,
                              .Description = "Raise", .CaseNo = caseNo});
    }
    // Puts the stored entry into the form's buffer, as the employee form's list does.
    void load(ULong id)
    {
        auto& PREH = s.buffer<PREMPHST>();
        PREH.RECORDID = id;
        ASSERT_EQ(get(s, PREH::KEYRECORDID), err::None);
    }
    // What each Form 301 print was handed, and how many definitions were on file when it started.
    struct Form301Call {
        OSHAForm301Hand hand;
        std::int64_t definitions = 0;
    };
    std::vector<Form301Call> form301Calls;
    void recordForm301Calls()
    {
        spyProcedure(s, "PRINTOSHAFORM301@F", [this](Session& session) {
            EXPECT_TRUE(oshaForm301Hand(session).has_value());
            form301Calls.push_back({oshaForm301Hand(session).value_or(OSHAForm301Hand{}), records<PRLIMITS>(session)});
        });
    }
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
    PREMPHST storedEntry(ULong id)
    {
        Alias<PREMPHST> a(s);
        a.RECORDID = id;
        EXPECT_EQ(get(a, PREH::KEYRECORDID), err::None);
        return a;
    }
};

TEST_F(EmploymentHistory, RecordMatchesItsLayout)
{
    EXPECT_EQ(recordSize<PREMPHST>(), 2450u);
    EXPECT_EQ(recordSize<PRLIMITS>(), 706u);
}

TEST_F(EmploymentHistory, AutomaticEntriesAreForDisplayOnly)
{
    entry(5, "Auto");
    load(5);
    ui.on("UpdatePREmpHst")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?OK").hidden);
            EXPECT_EQ(w.control("?Cancel").text, "Close");
            EXPECT_TRUE(w.control("?OSHATab").hidden);
            EXPECT_TRUE(w.control("?PREH:Description").readOnly);
        })
        .press("Close");
    ui.expectMessage("History Record", "Information is for display only, changes will not be saved");
    EXPECT_EQ(run(UpdatePREmpHst, ChangeRecord), RequestCancelled);

    // Viewed, both tabs show and OK writes nothing.
    load(5);
    ui.on("UpdatePREmpHst")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_FALSE(w.control("?OSHATab").hidden);
        })
        .press("Cancel");
    run(UpdatePREmpHst, ViewRecord);

    // The form itself refuses the delete: no confirmation is asked and the entry stays.
    load(5);
    ui.expectMessage("Cannot Delete", "This entry was written automatically and cannot be deleted.");
    EXPECT_EQ(run(UpdatePREmpHst, DeleteRecord), RequestCancelled);
    EXPECT_EQ(c.count<PREMPHST>(), 1);
    EXPECT_EQ(storedEntry(5).Description, "Raise");

    // A hand-made entry goes after the confirmation.
    entry(6, "Review");
    load(6);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    EXPECT_EQ(run(UpdatePREmpHst, DeleteRecord), RequestCompleted);
    EXPECT_EQ(c.count<PREMPHST>(), 1);
}

TEST_F(EmploymentHistory, ANewEntryIsDatedTodayAndSigned)
{
    s.setClock(std::make_shared<FixedClock>(Date::fromYmd(2026, 12, 16)));
    ui.on("UpdatePREmpHst")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a History Record  (New)");
            EXPECT_EQ(w.control("?Sheet").selected, 1);
        })
        .type("?PREH:Type", "Review")
        .press("OK");
    EXPECT_EQ(run(UpdatePREmpHst, InsertRecord), RequestCompleted);
    Alias<PREMPHST> a(s);
    ASSERT_EQ(first(a, PREH::KEYRECORDID), err::None);
    EXPECT_EQ(a.EMPLOYEEID, 7);
    EXPECT_EQ(a.Date_, Date::fromYmd(2026, 12, 16));
    EXPECT_EQ(a.COMPLETIONDATE, Date::fromYmd(2026, 12, 16));
    EXPECT_EQ(a.USERID, "JQ");
    EXPECT_EQ(a.Type, "Review");
}

TEST_F(EmploymentHistory, ACaseOpensOnItsTabAndKeepsItsSelectors)
{
    entry(9, "Injury", "2026-004");
    load(9);
    ui.on("UpdatePREmpHst")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a History Record  (Ann Lee)");
            EXPECT_EQ(w.control("?Sheet").selected, 2);
        })
        .choose("?Classification", "2")
        .choose("?InjuryType", "H")
        .press("?PREH:DEATHDATE:Calendar")
        .press("OK");
    ui.answerCalendar(Date::fromYmd(2026, 4, 1));
    EXPECT_EQ(run(UpdatePREmpHst, ChangeRecord), RequestCompleted);
    auto h = storedEntry(9);
    EXPECT_EQ(h.Classification, 2);
    EXPECT_EQ(h.InjuryType, "H");
    EXPECT_EQ(h.DEATHDATE, Date::fromYmd(2026, 4, 1));

    // Opened again, the selectors show what is stored; left alone, OK keeps it.
    load(9);
    ui.on("UpdatePREmpHst")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?Classification").value.get(), "2");
            EXPECT_EQ(w.control("?InjuryType").value.get(), "H");
        })
        .press("OK");
    run(UpdatePREmpHst, ChangeRecord);
    EXPECT_EQ(storedEntry(9).Classification, 2);
}

TEST_F(EmploymentHistory, Form301PrintsTheStoredEntryWithoutADefinition)
{
    recordForm301Calls();
    entry(9, "Injury", "2026-004");
    load(9);
    PRE.FullName = "Ann Lee-Marsh";          // pending in the employee form; the print must not store it
    s.DECIMALVARIABLE = Decimal::parse("33.3").value();
    ui.on("UpdatePREmpHst")
        .type("?PREH:Location", "Yard 3")
        .press("Print OSHA Form 301")
        .type("?PREH:Location", "Yard 4")
        .press("Print OSHA Form 301")
        .press("Cancel");
    ui.expectMessage("Please Select Paper Size", paperQuestion, 1);
    ui.expectMessage("Please Select Paper Size", paperQuestion, 2);
    run(UpdatePREmpHst, ChangeRecord);

    ASSERT_EQ(form301Calls.size(), 2u);
    for (auto& call : form301Calls) {
        EXPECT_EQ(call.hand.historyRecord, 9u);
        EXPECT_EQ(call.definitions, 0);      // nothing another user could see
    }
    EXPECT_EQ(form301Calls[0].hand.orientation, "N");
    EXPECT_EQ(form301Calls[1].hand.orientation, "W");
    EXPECT_FALSE(oshaForm301Hand(s).has_value());
    // Each print is the one case, on letter and then on legal paper.
    ASSERT_EQ(printer->jobs.size(), 2u);
    for (const auto& [job, height] : {std::pair{0, 11000}, std::pair{1, 14000}}) {
        ASSERT_EQ(printer->jobs[job].pages.size(), 1u);
        EXPECT_EQ(printer->jobs[job].pages[0].height, height);
        EXPECT_NE(printer->jobs[job].pages[0].findText("2026-004"), nullptr);
    }
    // Cancel does not undo what the print stored; the employee record was not written.
    EXPECT_EQ(storedEntry(9).Location, "Yard 4");
    EXPECT_EQ(stored().FullName, "Ann Lee");
    EXPECT_EQ(s.DECIMALVARIABLE, Decimal::parse("33.3").value());
}

TEST_F(EmploymentHistory, Form301HandOverEndsWithAFailedPrint)
{
    entry(9, "Injury", "2026-004");
    load(9);
    int calls = 0;
    spyProcedure(s, "PRINTOSHAFORM301@F", [&](Session& session) {
        ++calls;
        EXPECT_TRUE(oshaForm301Hand(session).has_value());
    });
    report::setPrinter(s, std::make_shared<MissingPrinter>());
    ui.on("UpdatePREmpHst").press("Print OSHA Form 301").press("OK");
    ui.expectMessage("Please Select Paper Size", paperQuestion, 1);
    ui.expectMessage("Print OSHA Form 301", "OSHA Form 301 could not be printed: no printer");
    EXPECT_EQ(run(UpdatePREmpHst, ChangeRecord), RequestCompleted);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(oshaForm301Hand(s).has_value());
    EXPECT_EQ(c.count<PRLIMITS>(), 0);
}

TEST_F(EmploymentHistory, Form301StopsWhenTheEntryCannotBeSaved)
{
    recordForm301Calls();
    entry(9, "Injury", "2026-004");
    load(9);
    ui.on("UpdatePREmpHst")
        .call([&] {
            Alias<PREMPHST> other(s);          // another user deletes the entry meanwhile
            other.RECORDID = 9;
            ASSERT_EQ(get(other, PREH::KEYRECORDID), err::None);
            ASSERT_EQ(del(other), err::None);
        })
        .press("Print OSHA Form 301")
        .press("Cancel");
    ui.expectMessage("Please Select Paper Size", paperQuestion, 1);
    ui.expectMessage("", "Record Not Available Saving PREmpHst");
    run(UpdatePREmpHst, ChangeRecord);
    EXPECT_TRUE(form301Calls.empty());
}

TEST_F(EmploymentHistory, Form301CancelledAtThePaperPrintsNothing)
{
    recordForm301Calls();
    entry(9, "Review");
    load(9);
    ui.on("UpdatePREmpHst")
        .choose("?Sheet", "?OSHATab")
        .press("Print OSHA Form 301")
        .press("Print OSHA Form 301")
        .press("OK");
    ui.expectMessage("Please Select Paper Size", paperQuestion, 3);    // Cancel: nothing written or called
    ui.expectMessage("Please Select Paper Size", paperQuestion, 1);
    // A review is no case: the report itself finds nothing to print.
    ui.expectMessage("NOTE...", "Nothing to Print.");
    run(UpdatePREmpHst, ChangeRecord);
    ASSERT_EQ(form301Calls.size(), 1u);
    EXPECT_EQ(form301Calls[0].hand.historyRecord, 9u);
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(EmploymentHistory, ChangesNeedTheEmployeeRight)
{
    entry(9, "Review");
    PRE.Executive = 1;
    load(9);
    ui.expectMessage("Access Denied", "User JQ is not authorized to change this executive payroll record.");
    EXPECT_EQ(run(UpdatePREmpHst, ChangeRecord), RequestCancelled);
    ui.expectMessage("Access Denied", "User JQ is not authorized to change this executive payroll record.");
    EXPECT_EQ(run(UpdatePREmpHst, DeleteRecord), RequestCancelled);
    EXPECT_EQ(c.count<PREMPHST>(), 1);
    ui.on("UpdatePREmpHst").press("Cancel");
    run(UpdatePREmpHst, ViewRecord);
}

} // namespace
} // namespace tespr
