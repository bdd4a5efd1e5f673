// The electronic-file error list: the window shows the list its writer handed it, and the report prints it
// grouped by the record in error with the counts and the file in its footer, for the definition
// REPORTFILTER names.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/w2/W2.h"
#include "reports/w2/W2ErrorList.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {
namespace {

EFileError fault(std::uint32_t n, const char* ssn, const char* field, std::uint32_t record, const char* code)
{
    EFileError e;
    e.ERRNUM = n;
    e.ERRORSSN = ssn;
    e.REFERENCE = field;
    e.USERENTRY = "[ ]";
    e.ERRORDESCRIPTION = "Must NOT be blank.";
    e.ERRRECORDNUMBER = record;
    e.RECORDINDICATORCODE = code;
    return e;
}

struct W2Errors : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
    std::uint32_t definition = 0;

    W2Errors()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.currentFolder = c.folder();
        report::setPrinter(s, printer);
        c.add(SYSTEMS{.COMPANYNAME = "Tessaro Demo Builders"});
        definition = c.add(PRLIMITS{.Report = "W2", .W2Filename = "W2REPORT"}).LimitID;
        s.REPORTFILTER = std::to_string(definition);
        // An employer error, three on one wage record and one on the next.
        s.slot<EFileErrorListing>() = {.errors = {fault(1, "123456789", "City [Position 141 through 162]", 2, "RE"),
                                                  fault(2, "987654321", "First Name [Position 19 through 33]", 3, "RW"),
                                                  fault(3, "987654321", "Last Name [Position 49 through 68]", 3, "RW"),
                                                  fault(4, "987654321", "Suffix [Position 69 through 72]", 3, "RW"),
                                                  fault(5, "555443333", "First Name [Position 19 through 33]", 4, "RS")}};
    }

    std::vector<std::string> printedTexts()
    {
        std::vector<std::string> out;
        for (auto& job : printer->jobs)
            for (auto& page : job.pages)
                for (auto* t : page.texts())
                    out.push_back(t->text);
        return out;
    }
    long count(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::count(texts.begin(), texts.end(), text);
    }
};

TEST_F(W2Errors, TheWindowListsTheHandedErrorsAndPrintsThem)
{
    ui.on("BrowseW2Errors")
        .check([](Window& w) {
            const auto& rows = w.control("?List").rows;
            ASSERT_EQ(rows.size(), 5u);
            EXPECT_EQ(rows[0].at(1).text, "123-45-6789");
            EXPECT_EQ(rows[1].at(2).text, "First Name [Position 19 through 33]");
            EXPECT_EQ(rows[1].at(3).text, "[ ]");
        })
        .press("&Print")
        .press("&Close");
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 2);
    callProcedure(s, "BROWSEW2ERRORS@F");
    ui.done();
    EXPECT_EQ(printer->jobs.size(), 1u);
}

TEST_F(W2Errors, TheReportGroupsTheErrorsByRecordAndCountsThem)
{
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 2);
    callProcedure(s, "PRINTW2ERRORS@F");
    ui.done();
    const auto texts = printedTexts();
    // Three records in error: the employer's, and two wage records.
    EXPECT_EQ(count(texts, "Record Number:  2"), 1);
    EXPECT_EQ(count(texts, "Record Number:  3"), 1);
    EXPECT_EQ(count(texts, "Record Number:  4"), 1);
    EXPECT_EQ(count(texts, "Must NOT be blank."), 5);
    EXPECT_EQ(count(texts, "EIN:  123-45-6789"), 1);
    EXPECT_EQ(count(texts, "SSN:  987-65-4321"), 1);
    EXPECT_EQ(count(texts, "Code"), 3);
    // A code other than RA, RE and RW shows no number.
    for (auto& t : texts)
        EXPECT_EQ(t.find("555-44-3333"), std::string::npos) << t;
    EXPECT_EQ(count(texts, "Generated From: W2REPORT"), 1);
    EXPECT_EQ(count(texts, "3 Record(s) with Error(s)"), 1);
    EXPECT_EQ(count(texts, "5 Record(s) found"), 1);
    EXPECT_EQ(count(texts, "Magnetic Media Reporting Errors"), 1);
    EXPECT_EQ(count(texts, "Tessaro Demo Builders"), 1);
}

TEST_F(W2Errors, AWriterThatCountsItsRecordsNamesItsFileAndTheCount)
{
    auto& listing = s.slot<EFileErrorListing>();
    listing.generatedFrom = "/data/florida.txt";
    listing.recordsTested = 12;
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 2);
    callProcedure(s, "PRINTW2ERRORS@F");
    ui.done();
    const auto texts = printedTexts();
    EXPECT_EQ(count(texts, "Generated From: /data/florida.txt"), 1);
    EXPECT_EQ(count(texts, "12 Record(s) tested"), 1);
}

TEST_F(W2Errors, NothingPrintsForAnEmptyListOrADefinitionNotOnFile)
{
    for (auto [filter, empty] : {std::pair{std::string("999"), false}, {std::to_string(definition), true},
                                 {std::string("1 OR 1"), false}}) {
        SCOPED_TRACE(filter);
        s.REPORTFILTER = filter;
        if (empty)
            s.slot<EFileErrorListing>().errors.clear();
        ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 2);
        ui.expectMessage("NOTE...", "Nothing to Print.");
        callProcedure(s, "PRINTW2ERRORS@F");
        ui.done();
        EXPECT_TRUE(printer->jobs.empty());
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
    }
}

} // namespace
} // namespace tespr
