// The certified definition list on the job company: its print (the week rule stored first, the dispatcher by
// report type with its PDF name, the report run to its printed pages), the empty list, a duplicate without benefit programs, and the envelope for
// a job's governing authority.
#include "suite/tesdata/APLIMITS.h"
#include "tests/reports/certified/CertifiedFixture.h"

namespace tespr {
namespace {

using namespace testing::jobs;

struct CertifiedList : CertifiedCompany {
    ULong program(ULong definition, const char* name)
    {
        return c.add(APLIMITS{.REPORT = "CertifiedReportBenefitProgram", .VendorFrom = static_cast<Long>(definition),
                              .LienCPFilename = name})
            .LIMITID;
    }
};

TEST_F(CertifiedList, PrintStoresAWeekShorterThanSevenDaysAsItsLastDate)
{
    struct Case {
        Date from, to;
        Date printedFrom;
    };
    const Date feb1 = Date::fromYmd(2025, 2, 1), feb5 = Date::fromYmd(2025, 2, 5), feb8 = Date::fromYmd(2025, 2, 8);
    for (const Case& k : {Case{feb1, feb5, feb5}, Case{feb1, feb8, feb1}, Case{Date(), feb5, Date()},
                          Case{feb8, feb1, feb1}}) {
        SCOPED_TRACE(::tespr::format(k.from, "@d1") + " to " + ::tespr::format(k.to, "@d1"));
        for (auto& d : walk<PRLIMITS>(s, PRLIM::KEYLIMITID))
            if (clip(d.Report.view()) == "Certified") {
                Alias<PRLIMITS> gone(s);
                gone.LimitID = d.LimitID;
                ASSERT_EQ(get(gone, PRLIM::KEYLIMITID), err::None);
                ASSERT_EQ(del(gone), err::None);
            }
        const ULong id = definition("Week", [&](PRLIMITS& d) {
            d.DATEFROM = k.from;
            d.DATETO = k.to;
        });
        calls.clear();
        ui.on("BrowseCertifiedLimits").press("?PRINT").press("Close");
        if (k.printedFrom == Date())
            ui.expectMessage("Certification Report", "This report has no first Pay Period End Date.|Enter the date it "
                                                     "starts from and print it again.");
        else
            printsWithoutPreview();
        browse();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].filter, std::to_string(id));
        EXPECT_EQ(calls[0].from, k.printedFrom);
        EXPECT_EQ(row(id)->DATEFROM, k.printedFrom);
        EXPECT_EQ(row(id)->DATETO, k.to);
    }
}

TEST_F(CertifiedList, TheDispatcherRunsTheReportOfTheTypeWithItsPdfName)
{
    struct Case {
        const char* type;
        const char* procedure;
        const char* pdf;
        const char* job;
    };
    const char* land = "Certification Report";
    for (const Case& k : {Case{"C", "PRINTCERTIFIEDREPORTLAND@F", "Payroll Certification Report.pdf", land},
                          Case{"W", "PRINTCERTIFIEDREPORTLAND@F", "Payroll Certification Report.pdf", land},
                          Case{"", "PRINTCERTIFIEDREPORTLAND@F", "Payroll Certification Report.pdf", land},
                          Case{"M", "PRINTMONTHLYPROGRESSREPORT@F", "Monthly Progress Report.pdf", "Monthly Progress Report"}}) {
        SCOPED_TRACE(k.type);
        const ULong id = definition("Type", [&](PRLIMITS& d) { d.REPORTTYPE = k.type; });
        calls.clear();
        printer->jobs.clear();
        s.EMAILME = 1;
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.REPORTFILTER = std::to_string(id);
        printsWithoutPreview();
        PRINTCERTSERVER(s);
        ui.done();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].procedure, k.procedure);
        EXPECT_EQ(calls[0].pdf, (c.folder() / k.pdf).string());
        EXPECT_EQ(calls[0].emailMe, 0);
        // The report ran to its end: its pages were printed under its job name.
        ASSERT_EQ(printer->jobs.size(), 1u);
        EXPECT_EQ(printer->jobs[0].job.title, k.job);
        EXPECT_FALSE(printer->jobs[0].pages.empty());
    }
}

TEST_F(CertifiedList, AnEmptyListHasNothingToPrint)
{
    ui.expectMessage("No Report Format Selected",
                     "This report cannot be printed without first creating |a 'Report Format' with the desired report "
                     "limits.|Press the Insert button to create a report format.");
    ui.on("BrowseCertifiedLimits").press("?PRINT").press("Close");
    browse();
    EXPECT_TRUE(calls.empty());
}

TEST_F(CertifiedList, ADuplicateHasTheListsButNotTheBenefitPrograms)
{
    const ULong id = definition("Weekly");
    member(id, "JobID", californiaJob);
    program(id, "Carpenters Health Trust");
    ui.on("BrowseCertifiedLimits").pick("Weekly").press("?DUPLICATE").press("Close");
    browse();
    std::optional<PRLIMITS> copy;
    for (auto& d : walk<PRLIMITS>(s, PRLIM::KEYLIMITID))
        if (clip(d.ReportTitle.view()) == "Copy of Weekly")
            copy = d;
    ASSERT_TRUE(copy);
    EXPECT_EQ(members(copy->LimitID), 1);
    EXPECT_TRUE(benefitPrograms(s, copy->LimitID).empty());
    EXPECT_EQ(benefitPrograms(s, id).size(), 1u);
}

TEST_F(CertifiedList, ADeletedDefinitionTakesItsBenefitProgramsWithIt)
{
    const ULong id = definition("Gone");
    const ULong kept = definition("Kept");
    program(id, "Laborers Pension");
    program(kept, "Laborers Vacation");
    ui.on("BrowseCertifiedLimits").pick("Gone").press("?Delete").press("Close");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?");
    browse();
    EXPECT_FALSE(row(id));
    EXPECT_TRUE(benefitPrograms(s, id).empty());
    ASSERT_EQ(benefitPrograms(s, kept).size(), 1u);
    EXPECT_EQ(benefitPrograms(s, kept)[0].name, "Laborers Vacation");
}

TEST_F(CertifiedList, TheEnvelopeGoesToTheGoverningAuthorityOfThePickedJob)
{
    definition("Weekly");
    const char* proceed = "This process will print an envelope or label for |the Certified Payroll Governing Authority "
                          "for |the job you select. Do you wish to proceed?";
    // CIVIC has its authority's address; the envelope is asked for with the job's id at its full width.
    ui.expectMessage("Proceed with Job Selection?", proceed);
    ui.on("BROWSEJCHEADER").pick(californiaJob).press("?Select");
    // LAKEPS's authority has no address on file... but a name: it is asked for as well. A job whose authority
    // has no name is told.
    ui.expectMessage("Proceed with Job Selection?", proceed);
    ui.on("BROWSEJCHEADER").pick(nevadaJob).press("?Select");
    ui.expectMessage("Proceed with Job Selection?", proceed);
    ui.on("BROWSEJCHEADER").pick(nevadaJob).press("?Select");
    ui.expectMessage("No Address Found", "A mailing address for the Governing Authority|for Job LAKEPS has not yet "
                                         "been entered.|You may add the address using the Certification|tab in Job "
                                         "Setup.");
    // No ends it before the job list.
    ui.expectMessage("Proceed with Job Selection?", proceed, 2);
    ui.on("BrowseCertifiedLimits")
        .press("?BUTTON1")
        .press("?BUTTON1")
        .call([&] {
            Alias<JCHEADER> j(s);
            j.JOBID = nevadaJob;
            ASSERT_EQ(get(j, JCH::KEYJOBID), err::None);
            j.AuthorityName = "";
            ASSERT_EQ(put(j), err::None);
        })
        .press("?BUTTON1")
        .press("?BUTTON1")
        .press("Close");
    browse();
    EXPECT_EQ(miscRequests(s).asked,
              (std::vector<std::string>{"BROWSEENVELOPE JCHeaderC CIVIC     ", "BROWSEENVELOPE JCHeaderC LAKEPS    "}));
}

} // namespace
} // namespace tespr
