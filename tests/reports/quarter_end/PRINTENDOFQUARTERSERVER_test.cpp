// The quarter-end dispatcher: each kind and state format goes to its report with its PDF name and no e-mail
// asked for, Form 941 by the layout of its period; the employee-count heading by the count day; and the state settings after a report: a state gone comes
// back (and only it), nothing is touched when none has gone, nothing is written while another clerk holds
// the file.
#include "suite/tesdata/PRSTATE.h"
#include "tests/reports/quarter_end/QuarterEndDefinitionsFixture.h"

namespace tespr {
namespace {

TEST_F(QuarterDefinitions, EachKindAndFormatRunsItsReportWithItsPdfName)
{
    struct Case {
        const char* kind;
        const char* format;
        const char* procedure;     // blank: nothing runs
        const char* pdf;
    };
    for (const Case& k : {Case{"F", "1", "PRINTFEDENDOFQUARTER@F", "Federal Quarter End Report.pdf"},
                          Case{"L", "3", "PRINTLOCALENDOFQUARTER@F", "Local Quarter End Report.pdf"},
                          Case{"S", "1", "PRINTSTATEENDOFQUARTER@F", "State Quarter End Report.pdf"},
                          Case{"S", "2", "PRINTSTATEENDOFQUARTER2@F", "State Quarter End Report.pdf"},
                          Case{"S", "3", "PRINTSTATEENDOFQUARTER3@F", "State Quarter End Report.pdf"},
                          Case{"S", " 4", "PRINTSTATEENDOFQUARTER4@F", "State Quarter End Report.pdf"},
                          Case{"S", "5", "PRINTSTATEENDOFQUARTER5@F", "State Quarter End Report.pdf"},
                          Case{"S", "6", "", ""}, Case{"S", "x", "", ""}, Case{"X", "1", "", ""}}) {
        SCOPED_TRACE(std::string(k.kind) + " format " + k.format);
        const ULong id = definition("Run", k.kind, "ABC", 0, [&](PRLIMITS& d) { d.REPORTTYPE = k.format; });
        calls.clear();
        s.EMAILME = 1;
        s.PDFFILENAME = "elsewhere.pdf";
        dispatch(id);
        if (!*k.procedure) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].procedure, k.procedure);
        EXPECT_EQ(calls[0].filter, std::to_string(id));
        EXPECT_EQ(calls[0].kind, k.kind);
        EXPECT_EQ(calls[0].pdf, pdf(k.pdf));
        EXPECT_EQ(calls[0].emailMe, 0);
    }
}

TEST_F(QuarterDefinitions, Form941OpensInTheLayoutOfItsPeriodAndTheOtherReturnsTheirOwn)
{
    for (const char* r : kFederalReturns)
        standIn(r);
    struct Case {
        const char* kind;
        int year, quarter;
        const char* procedure;
    };
    for (const Case& k : {Case{"1", 2020, 1, "UPDATE941LIMITS@F"}, Case{"1", 2019, 4, "UPDATE941LIMITS@F"},
                          Case{"1", 2020, 2, "UPDATE941LIMITS_2020@F"}, Case{"1", 2021, 1, "UPDATE941LIMITS_2020@F"},
                          Case{"4", 2019, 1, "UPDATE944LIMITS@F"}, Case{"0", 2025, 4, "UPDATE940LIMITS@F"}}) {
        SCOPED_TRACE(std::string(k.kind) + " " + std::to_string(k.year) + " Q" + std::to_string(k.quarter));
        const ULong id = definition("Return", k.kind, "ABC", 0, [&](PRLIMITS& d) {
            d.W2YEAR = static_cast<UShort>(k.year);
            d.QUARTER = static_cast<Byte>(k.quarter);
        });
        calls.clear();
        s.PDFFILENAME = "kept.pdf";
        dispatch(id);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].procedure, k.procedure);
        // A return window is handed nothing of a report's.
        EXPECT_EQ(calls[0].pdf, "kept.pdf");
    }
}

TEST_F(QuarterDefinitions, TheEmployeeCountHeadingFollowsTheCountDay)
{
    struct Case {
        int day;
        const char* heading;    // of this dispatch
    };
    const std::string head = "Number of Employees Working on the ";
    for (const Case& k : {Case{1, "1st"}, Case{2, "2nd"}, Case{3, "3rd"}, Case{4, "4th"}, Case{11, "11th"},
                          Case{12, "12th"}, Case{13, "13th"}, Case{20, "20th"}, Case{21, "21st"}, Case{22, "22nd"},
                          Case{23, "23rd"}, Case{30, "30th"}, Case{31, "31st"},
                          // Day 0 counts on the 12th; a day past the month's leaves the heading of
                          // the dispatch before.
                          Case{0, "12th"}, Case{31, "31st"}, Case{32, "31st"}}) {
        SCOPED_TRACE(k.day);
        const ULong id = definition("Counts", "F", "ABC", 0, [&](PRLIMITS& d) { d.NONTAXDEDUCTIONS = Byte(k.day); });
        calls.clear();
        dispatch(id);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].heading, head + k.heading + " of the Month");
    }
}

// The report itself, on the quarter-end frame: it finds the definition the dispatcher was handed, and the
// heading of a definition whose count day is past the month's is the one the dispatch before it set.
TEST_F(QuarterDefinitions, TheReportsRunTakesTheDispatchedDefinitionAndHeading)
{
    struct Seen {
        ULong id;
        std::string heading;
    };
    std::vector<Seen> seen;
    overrideProcedure(s, "PRINTFEDENDOFQUARTER@F", noArguments([&](Session& x) {
        report::Report r{report::Paper::letter(), report::Rect{250, 250, 8000, 10500}};
        auto& line = r.addBand("DETAIL", report::BandKind::Detail, 167);
        line.text("?NAME", {0, 0, 3000, 167}, [] { return std::string("An employee"); });
        runQuarterEndReport(x, r, {.procedure = "PrintFedEndOfQuarter", .pdfName = "Federal Quarter End Report.pdf"},
                            [&](QuarterEndRun& run) {
                                seen.push_back({run.definition.LimitID, run.EmployeeCountHeading});
                                run.print(line);
                            });
    }));
    const ULong day22 = definition("Day 22", "F", "ABC", 0, [](PRLIMITS& d) { d.NONTAXDEDUCTIONS = 22; });
    // A day past the month's leaves the heading the dispatch before set (day 0 counts on the 12th).
    const ULong noDay = definition("Past the month", "F", "ABC", 0, [](PRLIMITS& d) { d.NONTAXDEDUCTIONS = 40; });
    for (ULong id : {day22, noDay}) {
        ui.answerPreview(false);
        dispatch(id);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, day22);
    EXPECT_EQ(seen[1].id, noDay);
    for (const Seen& x : seen)
        EXPECT_EQ(x.heading, "Number of Employees Working on the 22nd of the Month");
}

struct StateSettings : QuarterDefinitions {
    StateSettings()
    {
        ca = c.add(PRSTATE{.StateID = "CA", .StateName = "California", .TaxID = "CA-111"});
        orState = c.add(PRSTATE{.StateID = "OR", .StateName = "Oregon", .TaxID = "OR-222"});
        takeStateSettingsSnapshot(s);
    }
    std::optional<PRSTATE> state(const char* id)
    {
        Alias<PRSTATE> a(s);
        a.StateID = id;
        if (get(a, PRS::KEYSTATEID) != err::None)
            return std::nullopt;
        return static_cast<PRSTATE&>(a);
    }
    // What a report does to the file while it runs: one state removed, another changed.
    void damaging(const char* removed, const char* changed)
    {
        during = [=, this](Session&) {
            Alias<PRSTATE> a(s);
            a.StateID = removed;
            ASSERT_EQ(get(a, PRS::KEYSTATEID), err::None);
            ASSERT_EQ(del(a), err::None);
            if (!changed)
                return;
            a.StateID = changed;
            ASSERT_EQ(get(a, PRS::KEYSTATEID), err::None);
            a.TaxID = "CHANGED";
            ASSERT_EQ(put(a), err::None);
        };
    }
    PRSTATE ca, orState;
};

TEST_F(StateSettings, AStateGoneDuringAReportComesBackAndTheOthersKeepTheirChanges)
{
    const ULong id = definition("Standard", "S", "ABC", 0, [](PRLIMITS& d) { d.REPORTTYPE = "2"; });
    damaging("CA", "OR");
    ui.expectMessage("Damaged File Repaired, Please Report to Norvane",
                     "It has been determined that the State Settings file was damaged by|the printing of the "
                     "Earnings Register for State Tax Withholdings.|The State Settings file has been repaired, but "
                     "Norvane would like|to know about this so we can find and fix the underlying problem.|Please "
                     "call Norvane's support line and report this problem|at this time. If you are not able to do "
                     "so now, please make a print|screen copy of this message and report it when convenient.");
    dispatch(id);
    ASSERT_EQ(calls.size(), 1u);
    auto back = state("CA");
    ASSERT_TRUE(back);
    EXPECT_NE(back->RecordID, ca.RecordID);
    back->RecordID = ca.RecordID;
    EXPECT_EQ(toImage(*back), toImage(ca));
    // A change made since the list opened stands: the repair adds, it never writes over.
    EXPECT_EQ(clip(state("OR")->TaxID.view()), "CHANGED");
    EXPECT_EQ(c.count<PRSTATE>(), 2);
}

TEST_F(StateSettings, AReportThatLeavesEveryStateTouchesNothing)
{
    const ULong id = definition("Federal", "F");
    during = [this](Session&) { c.add(PRSTATE{.StateID = "NV", .StateName = "Nevada"}); };
    dispatch(id);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(c.count<PRSTATE>(), 3);
    EXPECT_EQ(toImage(*state("CA")), toImage(ca));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StateSettings, NothingIsWrittenWhileAnotherClerkHoldsTheStates)
{
    const ULong id = definition("Local", "L");
    damaging("OR", nullptr);
    TestCompany other(c.folder(), false);
    Transaction held(*other.session().database());
    quarterEndDefinitions(s).stateRepairWait = std::chrono::milliseconds(0);
    during = [&, damage = during](Session& x) {
        damage(x);
        ASSERT_EQ(held.begin({schemaOf<PRSTATE>().table}), err::None);
    };
    ui.expectMessage("State Settings Not Repaired",
                     "A state has gone from the State Settings file during the printing of the Local End of Quarter "
                     "Report.|Another user is working with the file, so it was not repaired.|Please check the states "
                     "in State Setup.");
    dispatch(id);
    ASSERT_TRUE(held.active());
    ASSERT_EQ(held.commit(), err::None);
    EXPECT_FALSE(state("OR"));
    EXPECT_EQ(c.count<PRSTATE>(), 1);
}

} // namespace
} // namespace tespr
