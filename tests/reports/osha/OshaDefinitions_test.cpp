// The OSHA definitions: a new one's values, what the report type shows, the print of each type from the
// list and the form, and another clerk's lock, which is never written over yet prints what the form shows.
#include "OshaCompany.h"
#include "platform/window/Window.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/reports/earnings/DefinitionRows.h"

namespace tespr::testing::osha {
namespace {

struct OshaDefinitions : ::testing::Test, OshaCompany {
    void form(ULong id, int request = ChangeRecord)
    {
        openDefinitionForm(s, id, request, UpdateOshaLimits);
        ui.done();
    }
    PRLIMITS stored(ULong id)
    {
        Alias<PRLIMITS> d(s);
        d.LimitID = id;
        EXPECT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
        return d;
    }
};

TEST_F(OshaDefinitions, ANewDefinitionIsThisYearsLogOnLetterPaper)
{
    ui.on("UpdateOshaLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding an OSHA Report  (New)");
            EXPECT_FALSE(w.control("?PRLIM:W2YEAR").hidden);
            EXPECT_TRUE(w.control("?PRLIM:DATEFROM").hidden);
            EXPECT_TRUE(w.control("?PRLIM:SELECTEDDATES").hidden);
        })
        .type("?PRLIM:ReportTitle", "Incidents")
        .choose("?PRLIM:REPORTTYPE", "301")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?PRLIM:W2YEAR").hidden);
            EXPECT_FALSE(w.control("?PRLIM:SELECTEDDATES").hidden);
            EXPECT_TRUE(w.control("?PRLIM:DATEFROM").disabled);   // until "Select Dates:" is ticked
        })
        .press("?OK");
    form(0, InsertRecord);
    Alias<PRLIMITS> d(s);
    setStored(On<PRLIMITS>(d));
    while (next(d) == err::None && clip(d.ReportTitle.view()) != "Incidents") {
    }
    ASSERT_EQ(clip(d.ReportTitle.view()), "Incidents");
    EXPECT_EQ(clip(d.Report.view()), "OSHA");
    EXPECT_EQ(clip(d.REPORTTYPE.view()), "301");
    EXPECT_EQ(d.W2YEAR, company.clock().today().year());
    EXPECT_EQ(clip(d.ORIENTATION.view()), "N");
    EXPECT_EQ(clip(d.USERID.view()), clerkUser);
}

TEST_F(OshaDefinitions, PrintRunsTheFormsOfTheType)
{
    // Form 300 on legal paper followed by its summary; a 301 with the summary ticked prints only Form 301.
    const auto log = definition("300", 'W', 2025, true);
    const auto incident = definition("301", 'N', 2025, true, true);
    // (paper sizes as long side by short side: the log is turned landscape)
    for (auto [id, pages] : {std::pair{log.LimitID, std::vector<int>{14000, 14000}}, {incident.LimitID, {11000}}}) {
        const auto d = stored(id);
        const auto jobs = print([&] { printOshaDefinition(s, d); });
        ASSERT_EQ(jobs.size(), pages.size());
        for (std::size_t j = 0; j < jobs.size(); ++j)
            EXPECT_EQ(std::max(jobs[j].pages[0].width, jobs[j].pages[0].height), pages[j]) << j;
        EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);  // a direct print applies to one run only
    }
}

TEST_F(OshaDefinitions, AnotherClerksLockIsNeverWrittenYetPrintsWhatTheFormShows)
{
    company.add(USERFILE{.USERID = "XYZ", .FirstName = "Xena"});
    auto d = definition("300", 'N', 2025);
    {
        Alias<PRLIMITS> row(s);
        row.LimitID = d.LimitID;
        ASSERT_EQ(get(row, PRLIM::KEYLIMITID), err::None);
        row.USERID = "XYZ";
        row.LOCKED = 1;
        ASSERT_EQ(put(row), err::None);
    }
    printer->jobs.clear();
    definitionPrinting(s).PRINTPREVIEW = 0;
    ui.on("UpdateOshaLimits")
        .check([](Window& w) {
            for (const char* use : {"?PRLIM:ReportTitle", "?PRLIM:REPORTTYPE", "?PRLIM:W2YEAR", "?PRLIM:ORIENTATION"})
                EXPECT_TRUE(w.control(use).disabled) << use;
            for (const char* use : {"?PRLIM:PRINTSTATEMENTOFCOMPLIANCE", "?PRLIM:PRIORYEAR", "?SaveAndPrint"})
                EXPECT_FALSE(w.control(use).disabled) << use;
        })
        .choose("?PRLIM:PRINTSTATEMENTOFCOMPLIANCE", "1")
        .press("?SaveAndPrint")
        .press("?Cancel");
    form(d.LimitID);
    // The log and the summary the form asked for printed; the stored definition is as its owner left it.
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_EQ(stored(d.LimitID).PRINTSTATEMENTOFCOMPLIANCE, 0);
    EXPECT_EQ(clip(stored(d.LimitID).USERID.view()), "XYZ");
}

} // namespace
} // namespace tespr::testing::osha
