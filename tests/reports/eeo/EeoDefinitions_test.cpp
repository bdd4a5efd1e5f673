// The EEO definitions: the dispatcher's parameter lines and the report each type runs, the form's type rules,
// its refusal of an EEO-1 definition without dates and the fields it packs into the row, and the list's
// Print running the dispatcher.
#include "tests/reports/eeo/EeoFixture.h"

#include "platform/window/Window.h"

namespace tespr::eeotests {

struct EeoDefinitions : EeoCompany {
    struct Call {
        std::string procedure, filter, pdf;
    };
    std::vector<Call> calls;
    EeoDefinitions()
    {
        for (const char* report : {"PRINTEEO", "PRINTEEOS", "PRINTEEOE", "PRINTEEO1"})
            spyProcedure(s, report, [this, report](Session& x) {
                calls.push_back({report, x.REPORTFILTER, x.PDFFILENAME});
                ui.answerPreview(false);   // the real report runs to its preview, closed unprinted
            });
    }
    std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        for (const auto& l : eeoRun(s).lines)
            if (!l.empty())
                out.push_back(l);
        return out;
    }
    PRLIMITS stored(const std::string& title)
    {
        for (auto& d : walk<PRLIMITS>(s, PRLIM::KEYLIMITID))
            if (clip(d.ReportTitle.view()) == title)
                return d;
        throw std::runtime_error("no definition " + title);
    }
};

TEST_F(EeoDefinitions, DispatcherLinesAndReports)
{
    struct Case {
        const char* type;
        std::function<void(PRLIMITS&)> edit;
        std::vector<std::string> lines;
        const char* report;
    };
    const std::string title = "Report Title: February utilization";
    const Case cases[] = {
        {"C", [](PRLIMITS& d) { d.SELECTEDDATES = 0; }, {title, "Base Report On Certified Codes"}, "PRINTEEO"},
        {"U", [](PRLIMITS& d) { d.SELECTEDDATES = 0; d.SELECTEDJOBS = 1; d.JobFrom = d.JobTo = "CIVIC"; },
         {title, "Job CIVIC", "Base Report On Certified Codes"}, "PRINTEEO"},
        {"S", [](PRLIMITS& d) { d.SELECTEDJOBS = 1; d.JobFrom = "CIVIC"; d.JobTo = "LAKEPS"; },
         {title, "Jobs: CIVIC to LAKEPS", "Dates: 02/01/25 TO 02/28/25", "Separate Overtime from Regular Hours",
          "Base Report On Certified Codes"},
         "PRINTEEOS"},
        {"E", [](PRLIMITS& d) { d.SELECTEDDATES = 0; d.REPORTBASEDON = "W"; d.SELECTEDWCID = 1; d.WCIDFrom = d.WCIDTo = "5606"; },
         {title, "Base Report On Workers Comp Codes", "Work Comp Code: 5606"}, "PRINTEEOE"},
        {"1", [](PRLIMITS& d) { d.SELECTEDCERTID = 2; }, {title, "Dates: 02/01/25 TO 02/28/25", "Base Report On Certified Codes", "Certified Codes:"},
         "PRINTEEO1"},
        {"X", [](PRLIMITS& d) { d.SELECTEDDATES = 0; }, {title, "Base Report On Certified Codes"}, ""},
    };
    for (const Case& k : cases) {
        calls.clear();
        const ULong id = definition(k.type, k.edit);
        print(id);
        EXPECT_EQ(lines(), k.lines) << k.type;
        if (*k.report) {
            ASSERT_EQ(calls.size(), 1u) << k.type;
            EXPECT_EQ(calls[0].procedure, k.report);
            EXPECT_EQ(calls[0].filter, std::to_string(id));
            EXPECT_EQ(std::filesystem::path(calls[0].pdf).filename(), "Utilitzation Report.pdf");
        } else {
            EXPECT_TRUE(calls.empty()) << "an unknown type prints nothing";
        }
    }
    // A List selection's members, cut to ten characters.
    const ULong listed = definition("C", [](PRLIMITS& d) { d.SELECTEDJOBS = 2; d.SELECTEDDATES = 0; });
    addListMember(c, listed, "JobID", 0, "CIVIC");
    addListMember(c, listed, "JobID", 0, "LAKEPS");
    print(listed);
    EXPECT_EQ(lines().at(1), "Jobs: CIVIC LAKEPS");
    EXPECT_EQ(eeoRun(s).jobs, (std::vector<std::string>{"CIVIC", "LAKEPS"}));
}

TEST_F(EeoDefinitions, FormTypeRulesAndPackedFields)
{
    ui.on("UpdateEEOLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Utilization Report  (New)");
            EXPECT_EQ(w.control("?PRLIM:ORIENTATION").display(), "L");
            EXPECT_TRUE(w.control("?PRLIM:INCLUDEPERSONALDATA").disabled);
            EXPECT_TRUE(w.control("?EEO1Group").hidden);
        })
        .type("?PRLIM:ReportTitle", "EEO-1 2025")
        .choose("?PRLIM:REPORTTYPE", "E")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?PRLIM:ORIENTATION").disabled);
            EXPECT_FALSE(w.control("?PRLIM:INCLUDEPERSONALDATA").disabled);
        })
        .choose("?PRLIM:INCLUDEPERSONALDATA", "2")
        .choose("?PRLIM:REPORTTYPE", "1")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?EEO1Group").hidden);
            EXPECT_TRUE(w.control("?SSNGroup").hidden);
            EXPECT_TRUE(w.control("?GoalsGroup").hidden);
            EXPECT_TRUE(w.control("?PRLIM:ORIENTATION").disabled);
        })
        .type("?CountyName", "San Bernardino Cty")
        .type("?DunsNumber", "987654321")
        .type("?OfficialName", "Dana Whitfield")
        .type("?OfficialTitle", "Controller")
        .press("?OK")
        .choose("?PRLIM:SELECTEDDATES", "1")
        .type("?PRLIM:DATEFROM", "2/1/25")
        .type("?PRLIM:DATETO", "2/28/25")
        .press("?OK");
    ui.expectMessage("Please Set Date Range", "You must set a date range for this report.");
    s.GLOBALREQUEST = InsertRecord;
    clear(On<PRLIMITS>(s));
    UpdateEEOLimits(s);
    ui.done();
    const PRLIMITS d = stored("EEO-1 2025");
    EXPECT_EQ(clip(d.Report.view()), "EEO");
    EXPECT_EQ(clip(d.REPORTTYPE.view()), "1");
    EXPECT_EQ(d.INCLUDEPERSONALDATA, 2);
    EXPECT_EQ(unpackEeoFields(d).county, "San Bernardino Cty") << "18 characters stored whole";
    EXPECT_EQ(clip(d.CostCodeTo.view()), "987654321") << "the Dun & Bradstreet number kept";
    EXPECT_EQ(clip(d.NameFrom.view()), padTo("Dana Whitfield", 25) + "Controller");
}

TEST_F(EeoDefinitions, ListPrintRunsTheDispatcher)
{
    const ULong id = definition("S");
    ui.on("BrowseEEOLimits").pick("February utilization").press("?Print").press("Close");
    s.GLOBALREQUEST = 0;
    BrowseEEOLimits(s);
    ui.done();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].procedure, "PRINTEEOS");
    EXPECT_EQ(calls[0].filter, std::to_string(id));
}

} // namespace tespr::eeotests
