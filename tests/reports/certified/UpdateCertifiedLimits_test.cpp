// The certified definition form on the job company: a new definition's values, OK's two refusals and the
// week rule (and their order), the labels packed at their widths, what the report type and the selections
// show, the job, craft and cost-code lookups (a job by part of its name, a code not on file opening its
// picker, a blank accepted), "Load Defaults", another clerk's lock and change, "Save and &Print" and the
// export folder.
#include "suite/tesdata/JCHEADER.h"
#include "tests/reports/certified/CertifiedFixture.h"

namespace tespr {
namespace {

using namespace testing::jobs;

struct CertifiedForm : CertifiedCompany {
    static bool reachable(Window& w, const char* use) { return w.reachable(w.control(use)); }
};

TEST_F(CertifiedForm, ANewDefinitionIsACertificationReportOfTodayThatPrintsAddresses)
{
    const Date today = c.clock().today();
    ui.on("UpdateCertifiedLimits")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Certified Report  (New)");
            EXPECT_EQ(w.control("?PRLIM:INCLUDEADDRESSINFO").display(), w.control("?PRLIM:INCLUDEADDRESSINFO").onValue);
            // One week: no starting payroll number; no deduction columns but for a WH-347.
            EXPECT_TRUE(w.control("?PRLIM:W2YEAR").disabled);
            EXPECT_TRUE(w.control("?StandardDeductions").hidden);
            EXPECT_TRUE(w.control("?LOC:STATEMENTOFCOMPLIANCE").disabled);
        })
        .type("?PRLIM:ReportTitle", "Weekly CIVIC")
        .press("?OK");
    form(0, InsertRecord);
    std::optional<PRLIMITS> stored;
    for (auto& d : walk<PRLIMITS>(s, PRLIM::KEYLIMITID))
        if (clip(d.ReportTitle.view()) == "Weekly CIVIC")
            stored = d;
    ASSERT_TRUE(stored);
    EXPECT_EQ(clip(stored->Report.view()), "Certified");
    EXPECT_EQ(clip(stored->REPORTTYPE.view()), "C");
    EXPECT_EQ(clip(stored->USERID.view()), clerkUser);
    EXPECT_EQ(stored->DATEFROM, today);
    EXPECT_EQ(stored->DATETO, today);
    EXPECT_EQ(stored->MODIFYDATE, today);
    EXPECT_EQ(stored->INCLUDEADDRESSINFO, 0);
    EXPECT_EQ(stored->LABOR, 3);
    EXPECT_TRUE(CertifiedLimits(*stored).includeAddress());
}

TEST_F(CertifiedForm, OkRefusesARangeOfWeeksForMoreThanOneJobOrWithoutAPayrollNumber)
{
    struct Case {
        const char* type;
        int toDay;                  // From is 1 February
        int jobs;                   // 0 All, 1 Range, 2 List
        const char* from;
        const char* to;
        int payrollNumber;
        const char* refusal;        // caption, or blank when OK passes
    };
    const char* one = "Select Only One Job";
    const char* number = "Set Payroll Number";
    for (const Case& k : {Case{"C", 8, 0, "", "", 0, one}, Case{"C", 8, 1, "CIVIC", "LAKEPS", 5, one},
                          Case{"C", 8, 1, "CIVIC", "CIVIC", 0, number}, Case{"C", 8, 1, "CIVIC", "CIVIC", 12, ""},
                          Case{"C", 8, 2, "", "", 0, ""}, Case{"W", 8, 1, "CIVIC", "CIVIC", 0, ""},
                          Case{"M", 8, 0, "", "", 0, ""}, Case{"C", 1, 0, "", "", 0, ""}}) {
        SCOPED_TRACE(std::string(k.type) + " jobs " + std::to_string(k.jobs) + " " + k.from + "-" + k.to);
        const ULong id = definition("Range", [&](PRLIMITS& d) {
            d.REPORTTYPE = k.type;
            d.DATEFROM = Date::fromYmd(2025, 2, 1);
            d.DATETO = Date::fromYmd(2025, 2, k.toDay);
            d.SELECTEDJOBS = static_cast<Byte>(k.jobs);
            d.JobFrom = k.from;
            d.JobTo = k.to;
            d.W2YEAR = static_cast<UShort>(k.payrollNumber);
            d.MODIFYDATE = Date::fromYmd(2024, 12, 1);
        });
        auto& visit = ui.on("UpdateCertifiedLimits").press("?OK");
        if (*k.refusal) {
            ui.expectMessage(k.refusal, k.refusal == one
                                            ? "If the report is being printed for a range of Period Ending |Dates, it "
                                              "can only be printed for one job at a time. Please |select just one job."
                                            : "If the report is being printed for a range of Period Ending |Dates, you "
                                              "must supply the Payroll Number for the pay period.");
            visit.check([](Window& w) { EXPECT_EQ(trim(w.control("?PRLIM:DATETO").display()), "2/08/25"); }).press("?Cancel");
        }
        form(id);
        // A refused OK writes nothing; one that passes stamps the day.
        EXPECT_EQ(row(id)->MODIFYDATE, *k.refusal ? Date::fromYmd(2024, 12, 1) : c.clock().today());
    }
}

TEST_F(CertifiedForm, OkMakesARangeShorterThanAWeekItsLastDate)
{
    struct Case {
        Date from, to;
        Date storedFrom, storedTo;
    };
    const Date jan1 = Date::fromYmd(2025, 1, 1), jan5 = Date::fromYmd(2025, 1, 5), feb1 = Date::fromYmd(2025, 2, 1),
               feb8 = Date::fromYmd(2025, 2, 8);
    for (const Case& k : {Case{jan1, jan5, jan5, jan5}, Case{feb8, feb1, feb1, feb1}, Case{feb1, feb8, feb1, feb8},
                          Case{feb1, Date(), feb1, feb1}}) {
        SCOPED_TRACE(::tespr::format(k.from, "@d1") + " to " + ::tespr::format(k.to, "@d1"));
        // A WH-347 is not held to one job for a range of dates.
        const ULong id = definition("Dates", [&](PRLIMITS& d) {
            d.REPORTTYPE = "W";
            d.DATEFROM = k.from;
            d.DATETO = k.to;
        });
        ui.on("UpdateCertifiedLimits").press("?OK");
        form(id);
        EXPECT_EQ(row(id)->DATEFROM, k.storedFrom);
        EXPECT_EQ(row(id)->DATETO, k.storedTo);
    }
}

TEST_F(CertifiedForm, TheDatesFollowTheClerk)
{
    const ULong id = definition("Dates", [](PRLIMITS& d) {
        d.REPORTTYPE = "W";
        d.DATEFROM = Date();
        d.DATETO = Date();
    });
    ui.on("UpdateCertifiedLimits")
        .focus("?PRLIM:DATEFROM")
        .check([](Window& w) { EXPECT_EQ(trim(w.control("?PRLIM:DATEFROM").display()), "2/12/25"); })
        .type("?PRLIM:DATEFROM", "1/25/25")
        .check([](Window& w) {
            // A changed From is copied into To; one week leaves no starting payroll number.
            EXPECT_EQ(trim(w.control("?PRLIM:DATETO").display()), "1/25/25");
            EXPECT_TRUE(w.control("?PRLIM:W2YEAR").disabled);
        })
        .type("?PRLIM:DATETO", "2/8/25")
        .check([](Window& w) { EXPECT_FALSE(w.control("?PRLIM:W2YEAR").disabled); })
        .type("?PRLIM:W2YEAR", "7")
        .press("?OK");
    form(id);
    EXPECT_EQ(row(id)->DATEFROM, Date::fromYmd(2025, 1, 25));
    EXPECT_EQ(row(id)->DATETO, Date::fromYmd(2025, 2, 8));
    EXPECT_EQ(row(id)->W2YEAR, 7);
}

TEST_F(CertifiedForm, TheLabelsArePackedAtTheirWidthsAndTheStatementByItsText)
{
    const ULong id = definition("Labels", [](PRLIMITS& d) { d.LABOR = 0; });
    ui.on("UpdateCertifiedLimits")
        .check([](Window& w) {
            EXPECT_EQ(trim(w.control("?PRLIM:LABOR").display()), "3");
            EXPECT_TRUE(w.control("?LOC:STATEMENTOFCOMPLIANCE").disabled);
        })
        .type("?LOC:Caucasian", "White")
        .type("?LOC:Hispanic", "Hispanic or Latino")
        .type("?LOC:TwoOrMore", "Two or more")
        .type("?LOC:Other", "Other or not stated")
        .choose("?PRLIM:PRINTSTATEMENTOFCOMPLIANCE", "1")
        .check([](Window& w) { EXPECT_FALSE(w.control("?LOC:STATEMENTOFCOMPLIANCE").disabled); })
        .choose("?LOC:STATEMENTOFCOMPLIANCE", "DD Form 879")
        .press("?OK");
    form(id);
    const PRLIMITS d = *row(id);
    EXPECT_EQ(d.LABOR, 3);
    EXPECT_EQ(d.GENERAL, 1);
    EXPECT_EQ(d.FieldList.padded(), padTo("White", 20) + padTo("", 20) + padTo("Hispanic or Latino", 20) + padTo("", 40));
    EXPECT_EQ(d.NameFrom.padded(), padTo("", 20) + padTo("Two or more", 20) + "Other or n");
    const CertifiedLimits l(d);
    EXPECT_EQ(l.ethnicityLabel(EthnicityLabel::Other), "Other or n");
    EXPECT_EQ(l.ethnicityLabel(EthnicityLabel::Caucasian), "White");
    EXPECT_EQ(l.statementForm(), ComplianceForm::DD879);
    // The next opening shows them again.
    ui.on("UpdateCertifiedLimits")
        .check([](Window& w) {
            EXPECT_EQ(trim(w.control("?LOC:TwoOrMore").display()), "Two or more");
            EXPECT_EQ(w.control("?LOC:STATEMENTOFCOMPLIANCE").display(), "DD Form 879");
        })
        .press("?Cancel");
    form(id);
}

TEST_F(CertifiedForm, TheReportTypeAndTheSelectionsShowWhatTheyUse)
{
    const ULong id = definition("Type", [](PRLIMITS& d) {
        d.DATEFROM = Date::fromYmd(2025, 2, 1);
        d.SELECTEDJOBS = 1;
        d.JobFrom = d.JobTo = californiaJob;
        d.W2YEAR = 3;
    });
    const char* notMonthly[] = {"?PRLIM:INCLUDEUNIONFRINGES", "?PRLIM:PRINTSTATEMENTOFCOMPLIANCE", "?PRLIM:PRINTINACTIVE",
                                "?PRLIM:WCREPORTTYPE", "?PRLIM:INCLUDEFRINGES", "?PRLIM:INCLUDEDEDUCTIONSUMMARY",
                                "?PRLIM:DEFERREDCOMPENSATION", "?PRLIM:OTHERINCOME", "?PRLIM:INCLUDEADDRESS",
                                "?PRLIM:SELECTEDSTATE", "?PRLIM:INCLUDEOTHER", "?PRLIM:NONTAXDEDUCTIONS", "?PRLIM:W2YEAR"};
    ui.on("UpdateCertifiedLimits")
        .check([&](Window& w) {
            for (const char* use : notMonthly)
                EXPECT_FALSE(w.control(use).disabled) << use;
            EXPECT_FALSE(w.control("?PRLIM:JobFrom").hidden);
            EXPECT_TRUE(w.control("?EditList:JobID").hidden);
            EXPECT_TRUE(w.control("?PRLIM:CertIDFrom").hidden);
            EXPECT_TRUE(w.control("?EditList:CertifiedCraft").hidden);
        })
        .choose("?PRLIM:REPORTTYPE", "M")
        .check([&](Window& w) {
            for (const char* use : notMonthly)
                EXPECT_TRUE(w.control(use).disabled) << use;
            EXPECT_FALSE(w.control("?PRLIM:INCLUDEADDRESSINFO").disabled);
            EXPECT_TRUE(w.control("?StandardDeductions").hidden);
        })
        .choose("?PRLIM:REPORTTYPE", "W")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?StandardDeductions").hidden);
            EXPECT_FALSE(w.control("?PRLIM:W2YEAR").disabled);
        })
        .choose("?PRLIM:SELECTEDJOBS", "2")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?PRLIM:JobFrom").hidden);
            EXPECT_FALSE(w.control("?EditList:JobID").hidden);
        })
        .choose("?PRLIM:SELECTEDCERTID", "1")
        .check([](Window& w) { EXPECT_FALSE(w.control("?PRLIM:CertIDFrom").hidden); })
        .press("?Cancel");
    form(id);
}

TEST_F(CertifiedForm, RangeEndsAreLookedUpInTheirFiles)
{
    const ULong id = definition("Lookups", [](PRLIMITS& d) {
        d.SELECTEDJOBS = 1;
        d.SELECTEDCERTID = 1;
        d.SELECTEDCOSTCODES = 1;
    });
    auto& visit = ui.on("UpdateCertifiedLimits")
                      // Part of a job's name, in any case, names the one job that has it.
                      .type("?PRLIM:JobFrom", "pump st")
                      .check([](Window& w) { EXPECT_EQ(clip(w.control("?PRLIM:JobFrom").display()), nevadaJob); })
                      // A blank To takes its From when the clerk enters it.
                      .focus("?PRLIM:JobTo")
                      .check([](Window& w) { EXPECT_EQ(clip(w.control("?PRLIM:JobTo").display()), nevadaJob); })
                      // A craft not on file opens the craft picker; its pick replaces the value.
                      .type("?PRLIM:CertIDFrom", "XX");
    ui.on("BrowsePRCert").pick(laborerCraft).press("?Select");
    visit.check([](Window& w) { EXPECT_EQ(clip(w.control("?PRLIM:CertIDFrom").display()), laborerCraft); })
        // A cancelled picker keeps the cursor in the field.
        .type("?PRLIM:CostCodeFrom", "9999");
    ui.on("BROWSEJCCODE").press("?Close");
    visit.expectFocus("?PRLIM:CostCodeFrom").type("?PRLIM:CostCodeFrom", "").press("?OK");
    form(id);
    const PRLIMITS d = *row(id);
    EXPECT_EQ(clip(d.JobFrom.view()), nevadaJob);
    EXPECT_EQ(clip(d.JobTo.view()), nevadaJob);
    EXPECT_EQ(clip(d.CertIDFrom.view()), laborerCraft);
    EXPECT_EQ(clip(d.CostCodeFrom.view()), "");
}

TEST_F(CertifiedForm, LoadDefaultsKeepsTheTitleAndIdAndDropsTheListsAtOk)
{
    const ULong id = definition("Keep me", [](PRLIMITS& d) {
        d.REPORTTYPE = "W";
        d.SELECTEDJOBS = 2;
        d.MATERIAL = 2;
        d.DATEFROM = d.DATETO = Date::fromYmd(2025, 1, 25);
        d.FieldList = "White";
    });
    member(id, "JobID", californiaJob);
    member(id, "JobID", nevadaJob);
    ui.expectMessage("Confirm Loading Default Limits", "Are you sure you want to replace the displayed|limits with "
                                                       "default limits?");
    ui.on("UpdateCertifiedLimits")
        .press("?LoadDefaults")
        .check([](Window& w) {
            EXPECT_EQ(trim(w.control("?LOC:Caucasian").display()), "White");   // the labels shown stay
            EXPECT_EQ(trim(w.control("?PRLIM:DATEFROM").display()), "2/12/25");
        })
        .press("?OK");
    form(id);
    const PRLIMITS d = *row(id);
    EXPECT_EQ(d.LimitID, id);
    EXPECT_EQ(clip(d.ReportTitle.view()), "Keep me");
    EXPECT_EQ(clip(d.REPORTTYPE.view()), "C");
    EXPECT_EQ(d.SELECTEDJOBS, 0);
    EXPECT_EQ(d.MATERIAL, 0);
    EXPECT_EQ(d.DATEFROM, c.clock().today());
    EXPECT_EQ(d.DATETO, c.clock().today());
    EXPECT_EQ(clip(d.FieldList.view()), "White");
    EXPECT_EQ(members(id), 0);
}

TEST_F(CertifiedForm, AnotherClerksLockAndChangeAreKept)
{
    // Locked by its owner: the form only shows it.
    const ULong locked = definition("Theirs", [](PRLIMITS& d) { d.LOCKED = 1; }, "XYZ");
    ui.on("UpdateCertifiedLimits")
        .check([](Window& w) {
            for (const char* use : {"?PRLIM:REPORTTYPE", "?PRLIM:DATEFROM", "?PRLIM:SELECTEDJOBS", "?LOC:Caucasian",
                                    "?ExportFolder", "?LoadDefaults"})
                EXPECT_TRUE(w.control(use).disabled) << use;
        })
        .press("?OK");
    form(locked);
    EXPECT_EQ(row(locked)->MODIFYDATE, Date());

    // Changed by another clerk while this one had it open: his change is not overwritten.
    const ULong shared = definition("Shared");
    TestCompany other(c.folder(), false);
    ui.on("UpdateCertifiedLimits")
        .type("?PRLIM:ReportTitle", "Mine")
        .call([&] {
            Alias<PRLIMITS> d(other.session());
            d.LimitID = shared;
            ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
            d.ReportTitle = "His";
            ASSERT_EQ(put(d), err::None);
        })
        .press("?OK")
        .press("?Cancel");
    ui.expectMessage("Record Changed", "This record was changed by another user while you were changing it.  Its "
                                       "current contents are now shown; enter your changes again.");
    form(shared);
    EXPECT_EQ(clip(row(shared)->ReportTitle.view()), "His");
}

TEST_F(CertifiedForm, SaveAndPrintWritesTheWeekRuleAndHandsTheIdToTheDispatcher)
{
    const ULong id = definition("Print", [](PRLIMITS& d) {
        d.REPORTTYPE = "W";
        d.DATEFROM = Date::fromYmd(2025, 2, 3);
        d.DATETO = Date::fromYmd(2025, 2, 8);
    });
    s.EMAILME = 1;
    ui.on("UpdateCertifiedLimits").type("?LOC:Asian", "Asian American").press("?SaveAndPrint").press("?Cancel");
    printsWithoutPreview();
    form(id);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].procedure, "PRINTCERTIFIEDREPORTLAND@F");
    EXPECT_EQ(calls[0].filter, std::to_string(id));
    EXPECT_EQ(calls[0].type, "W");
    EXPECT_EQ(calls[0].from, Date::fromYmd(2025, 2, 8));
    EXPECT_EQ(calls[0].pdf, (c.folder() / "Payroll Certification Report.pdf").string());
    EXPECT_EQ(calls[0].emailMe, 0);
    EXPECT_EQ(row(id)->DATEFROM, Date::fromYmd(2025, 2, 8));
    // The report ran on the week rule to its end: printed, then the one week's payroll-number question.
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(prompts, std::vector<std::string>{"UPDATEPAYROLLNUMBER@F"});
    // The labels are packed by OK only.
    EXPECT_EQ(clip(row(id)->FieldList.view()), "");
}

// A new definition that "Save and Print" saved and printed stands after Cancel; what was typed after is not kept.
TEST_F(CertifiedForm, ANewDefinitionSavedAndPrintedStandsAfterCancel)
{
    ui.on("UpdateCertifiedLimits")
        .type("?PRLIM:ReportTitle", "Printed at once")
        .press("?SaveAndPrint")
        .type("?PRLIM:ReportTitle", "Typed after")
        .press("?Cancel");
    printsWithoutPreview();
    form(0, InsertRecord);
    ASSERT_EQ(calls.size(), 1u);
    const auto saved = definitionTitled(s, "Printed at once");
    ASSERT_TRUE(saved);
    EXPECT_EQ(calls[0].filter, std::to_string(saved->LimitID));
    EXPECT_FALSE(definitionTitled(s, "Typed after"));
}

TEST_F(CertifiedForm, TheExportFolderIsChosenWithTheFolderChooser)
{
    const ULong id = definition("Export", [](PRLIMITS& d) { d.MATERIAL = 1; });
    const std::string folder = (c.folder() / "exports").string();
    ui.answerFolder(folder + "/");
    ui.on("UpdateCertifiedLimits")
        .press("?ExportFolder")
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?ExportFolder").tip,
                      "Select destination folder for exported text file\n(Currently " + folder + ")");
        })
        .press("?OK");
    form(id);
    EXPECT_EQ(clip(row(id)->W2Filename.view()), folder);
    EXPECT_EQ(CertifiedLimits(*row(id)).exportFolder(), folder);
}

} // namespace
} // namespace tespr
