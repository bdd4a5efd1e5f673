// The dispatcher: Print Labels runs the stock's layout (ID cards on 8371), the data boxes choose one of the
// four lists, each with its PDF file under the data path (the full listing runs for real); a stock without
// a layout is told to the clerk.
#include <gtest/gtest.h>

#include <optional>

#include "platform/window/ScriptUi.h"
#include "platform/window/Window.h"
#include "tests/reports/employee_lists/EmployeeListFixture.h"

namespace tespr::employeelisttests {
namespace {

using employeelists::ListSection;
using employeelists::setSection;

struct Dispatch : ::testing::Test, ListCompany {
    std::vector<std::string> ran;
    std::string pdf, filter;
    Dispatch()
    {
        s.DATAPATH = c.folder().string();
        for (const char* p : {"PRAVERY5160@F", "PRAVERY4143@F", "PRAVERY5161@F", "PRAVERY5366@F", "PRAVERY5385@F", "PRINTIDCARDS@F",
                              "PRINTEMPLOYEELISTADDRESSONLY@F",
                              "PRINTEMPLOYEELISTNAMEANDNUMBER@F", "PRINTEMPLOYEELISTPHONE@F"})
            overrideProcedure(s, p, noArguments([this, p](Session& x) {
                                  ran.push_back(p);
                                  EXPECT_EQ(x.EMAILME, 0);
                                  pdf = x.PDFFILENAME;
                                  filter = x.REPORTFILTER;
                              }));
    }
    std::string dispatch(const std::function<void(PRLIMITS&)>& limits)
    {
        ran.clear();
        pdf.clear();
        s.EMAILME = 1;
        s.REPORTFILTER.clear();
        load(definition(limits));
        PRINTEMPLOYEELISTSERVER(s);
        return ran.empty() ? std::string() : ran.back();
    }
    // The same for a definition the real full listing prints: the caller names it in REPORTFILTER, as the
    // browse does; the listing's preview, or nothing when it did not run.
    std::optional<PreviewShown> listing(const std::function<void(PRLIMITS&)>& limits)
    {
        ran.clear();
        s.EMAILME = 1;
        const ULong id = definition(limits);
        load(id);
        s.REPORTFILTER = std::to_string(id);
        const std::size_t before = ui.previews.size();
        ui.answerPreview(false);
        PRINTEMPLOYEELISTSERVER(s);
        ui.done();
        if (!ran.empty() || ui.previews.size() == before)
            return std::nullopt;
        return ui.previews.back();
    }
    static void noBoxes(PRLIMITS& d)
    {
        for (int k = 0; k < employeelists::kSections; ++k)
            setSection(d, ListSection(k), false);
    }
};

TEST_F(Dispatch, TheDataBoxesChooseTheList)
{
    struct Case {
        const char* what;
        std::function<void(PRLIMITS&)> boxes;
        const char* report;
    };
    const std::vector<Case> cases{
        {"a new definition", [](PRLIMITS&) {}, "PRINTEMPLOYEELIST@F"},
        {"no box (Dependents' byte still 'N')", noBoxes, "PRINTEMPLOYEELISTNAMEANDNUMBER@F"},
        {"address alone", [](PRLIMITS& d) { noBoxes(d), d.INCLUDEADDRESSINFO = 1; }, "PRINTEMPLOYEELISTADDRESSONLY@F"},
        {"phone alone", [](PRLIMITS& d) { noBoxes(d), d.SELECTEDCERTID = 1; }, "PRINTEMPLOYEELISTPHONE@F"},
        {"address and phone", [](PRLIMITS& d) { noBoxes(d), d.SELECTEDCERTID = 1, d.INCLUDEADDRESSINFO = 1; },
         "PRINTEMPLOYEELIST@F"},
        {"documents alone", [](PRLIMITS& d) { noBoxes(d), d.STATEFEDERAL = "1"; }, "PRINTEMPLOYEELIST@F"},
        {"dependents alone", [](PRLIMITS& d) { noBoxes(d), d.REPORTBASEDON = "1"; }, "PRINTEMPLOYEELIST@F"},
        {"direct deposit alone", [](PRLIMITS& d) { noBoxes(d), d.INCLUDEUNIONFRINGES = 1; }, "PRINTEMPLOYEELIST@F"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        report::reportState(s).PdfRequested = true;
        if (std::string(k.report) == "PRINTEMPLOYEELIST@F") {
            const auto shown = listing(k.boxes);
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->title, "Employee List");   // as the list's header prints it
            EXPECT_GE(shown->pages, 1u);
            pdf = s.PDFFILENAME;
            EXPECT_EQ(s.GLOBALRESPONSE, 1);
        } else {
            EXPECT_EQ(dispatch(k.boxes), k.report);
        }
        EXPECT_EQ(std::filesystem::path(pdf).filename(), "Employee Listing.pdf");
        EXPECT_EQ(s.EMAILME, 0);
        EXPECT_FALSE(report::reportState(s).PdfRequested);
    }
}

TEST_F(Dispatch, PrintLabelsRunsTheStocksLayoutAndRotaryCardsAndIdCardsGetTheDefinition)
{
    for (const auto& [stock, report, file, filtered] :
         {std::tuple{"5160", "PRAVERY5160@F", "Employee Labels.pdf", false},
          std::tuple{"5161", "PRAVERY5161@F", "Employee Labels.pdf", false},
          std::tuple{"5366", "PRAVERY5366@F", "Employee Labels.pdf", false},
          std::tuple{"4143", "PRAVERY4143@F", "Employee Labels.pdf", false},
          std::tuple{"5385", "PRAVERY5385@F", "Employee Labels.pdf", true},
          std::tuple{"8371", "PRINTIDCARDS@F", "Employee ID Cards.pdf", true}}) {
        SCOPED_TRACE(stock);
        EXPECT_EQ(dispatch([stock = stock](PRLIMITS& d) { d.PRIORYEAR = 1, d.LABELFORMAT = stock; }), report);
        EXPECT_EQ(std::filesystem::path(pdf).filename(), file);
        EXPECT_EQ(filter, filtered ? std::to_string(s.buffer<PRLIMITS>().LimitID) : std::string());
    }
}

TEST_F(Dispatch, AStockWithoutALayoutIsToldAndPrintsNothing)
{
    for (const char* stock : {"9999", ""}) {
        SCOPED_TRACE(stock);
        ui.expectMessage("Label Format",
                         std::string("There is no label layout for the label format ") + (*stock ? stock : "(none)") +
                             ".|Choose a label format with \"Select Label Format\".");
        EXPECT_EQ(dispatch([stock](PRLIMITS& d) { d.PRIORYEAR = 1, d.LABELFORMAT = stock; }), "");
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
        ui.done();
    }
}

// The list of definitions shows this family's alone and prints the highlighted one through the dispatcher.
TEST_F(Dispatch, TheBrowsePrintsTheHighlightedDefinition)
{
    const ULong id = definition([](PRLIMITS& d) { noBoxes(d), d.ReportTitle = "Names only"; });
    PRLIMITS other{};
    other.Report = "Earnings Detail", other.ReportTitle = "Not an employee list";
    c.add(other);
    ui.on("BrowseEmployeeListLimits")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Employee Listings");
            ASSERT_EQ(w.control("?Browse:1").rows.size(), 1u);
        })
        .press("?Print")
        .press("?Close");
    BrowseEmployeeListLimits(s);
    ui.done();
    EXPECT_EQ(ran, (std::vector<std::string>{"PRINTEMPLOYEELISTNAMEANDNUMBER@F"}));
    EXPECT_EQ(filter, std::to_string(id));
}

} // namespace
} // namespace tespr::employeelisttests
