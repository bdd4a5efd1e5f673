// The federal form print frame: the form prints once whatever the walk of the saved definitions met (none,
// one, forty), a cancel prints nothing, a run that printed nothing answers 2, "VoucherOnly" is taken and
// cleared, the PDF is named under the company folder and made from the previewer's button, and an e-mail
// request left by the caller sends nothing.
#include "reports/federal_returns/FederalFormFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/definitions/Definitions.h"
#include "core/pdfreport/PdfReport.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Walk.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/federal_returns/FormBoxes.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

struct FormFrame : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
    report::Report r{report::Paper::letter(), kFederalFormArea};
    int steps = 0;
    bool voucherOnly = false;

    FormFrame()
    {
        s.setUi(ui);
        report::setPrinter(s, printer);
        installPdfReports(s);   // the library's own PDF generator
        r.addBand("FORM", report::BandKind::Detail, 10500).text("?WORD", {0, 0, 2000, 200}, "Form 941");
        r.addBand("VOUCHER", report::BandKind::Detail, 10500).text("?WORD", {0, 0, 2000, 200}, "Voucher");
        c.add(SYSTEMS{});
    }

    void definitions(int n)
    {
        for (int i = 0; i < n; ++i)
            c.add(PRLIMITS{});
    }

    report::FrameResult run(bool printsAnything = true)
    {
        return printFederalForm(s, r, {.procedure = "Print941_2020", .pdfName = "Form 941.pdf", .voucherPdfName = "Form 941-V.pdf"},
                                [&](FederalFormRun& run) {
                                    ++steps;
                                    voucherOnly = run.voucherOnly;
                                    if (printsAnything)
                                        run.print(run.voucherOnly ? "VOUCHER" : "FORM");
                                });
    }
};

TEST_F(FormFrame, TheFormPrintsOnceWhateverTheWalkMeets)
{
    for (int rows : {0, 1, 40}) {
        SCOPED_TRACE(std::to_string(rows) + " definitions");
        definitions(rows - static_cast<int>(c.count<PRLIMITS>()));
        printer->jobs.clear();
        ui.progressShown.clear();
        steps = 0;
        definitionPrinting(s).PRINTPREVIEW = 0;
        EXPECT_EQ(run(), report::FrameResult::Completed);
        EXPECT_EQ(steps, 1);
        ASSERT_EQ(printer->jobs.size(), 1u);
        EXPECT_EQ(printer->jobs[0].pages.size(), 1u);
        EXPECT_EQ(printer->jobs[0].job.title, "Print941_2020");
        EXPECT_EQ(s.GLOBALRESPONSE, 1);
        ASSERT_FALSE(ui.progressShown.empty());
        EXPECT_EQ(ui.progressShown.front().first, "Printing Report");
    }
    ui.done();
}

TEST_F(FormFrame, AReadErrorEndsTheWalkAndTheFormStillPrints)
{
    definitionPrinting(s).PRINTPREVIEW = 0;
    int reads = 0;
    report::PrimaryFile failing{.name = "PRLimits",
                                .count = [] { return 3LL; },
                                .next = [&] { return ++reads == 1 ? err::None : err::FileLocked; }};
    ui.expectMessage("Record Retrieval Error",
                     "Error: (" + errorText(s) + ") attempting to access a record from the PRLimits file.  Returning to "
                     "previous window.");
    printFederalForm(s, r, {.procedure = "Print941_2020", .pdfName = "Form 941.pdf", .walk = failing},
                     [&](FederalFormRun& run) {
                         ++steps;
                         run.print("FORM");
                     });
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    ui.done();
}

TEST_F(FormFrame, ACancelledWalkPrintsNothingAndAnswersTwo)
{
    definitions(100);
    definitionPrinting(s).PRINTPREVIEW = 0;
    ui.cancelProgressAt(20);
    ui.expectMessage("Question", "Are you sure you want to CANCEL this Report?", 1);
    EXPECT_EQ(run(), report::FrameResult::Cancelled);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    ui.done();
}

TEST_F(FormFrame, ARunThatPrintedNothingSaysSoAndIsNoSuccess)
{
    definitions(1);
    ui.expectMessage("Nothing to Print...", "Your Limits have excluded the one record!");
    EXPECT_EQ(run(false), report::FrameResult::Empty);
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    ui.done();
}

TEST_F(FormFrame, TheVoucherAloneIsTakenFromTheFilterAndNamesThePdf)
{
    definitions(1);
    s.REPORTFILTER = "VoucherOnly";
    definitionPrinting(s).PRINTPREVIEW = 1;
    ui.answerPreview(false, {.pdf = true});
    const fs::path pdf = c.folder() / "Form 941-V.pdf";
    ui.answerFile(pdf.string());
    ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
    auto& generating = ui.on("GeneratePDF");   // the generator's status window: one page, then its end
    for (int tick = 0; tick < 2; ++tick)
        generating.call([this] { c.clock().advance(std::chrono::milliseconds(100)); });
    EXPECT_EQ(run(), report::FrameResult::Completed);
    EXPECT_TRUE(voucherOnly);
    EXPECT_EQ(s.REPORTFILTER, "");
    ASSERT_TRUE(fs::exists(pdf));
    const auto words = testing::forms::pdfWords(pdf.string());
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "Voucher");
    ui.done();
}

TEST_F(FormFrame, ThePdfIsNamedUnderTheCompanyFolderAndACallersEmailRequestSendsNothing)
{
    definitions(3);
    definitionPrinting(s).PRINTPREVIEW = 1;
    s.EMAILME = 1;   // left by the caller: only the previewer's own button sends the form
    std::string named;
    ui.answerPreview(false, {.pdf = true});
    ui.answerFile(std::nullopt);   // the clerk cancels the file dialog: no PDF
    printFederalForm(s, r, {.procedure = "Print941_2020", .pdfName = "Form 941.pdf"}, [&](FederalFormRun& run) {
        named = s.PDFFILENAME;
        EXPECT_EQ(s.EMAILME, 0);
        EXPECT_FALSE(run.voucherOnly);
        run.print("FORM");
    });
    EXPECT_EQ(fs::path(named), fs::path(s.DATAPATH) / "Form 941.pdf");
    EXPECT_FALSE(fs::exists(fs::path(s.DATAPATH) / "Form 941.pdf"));
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    ui.done();
}

TEST_F(FormFrame, ACoveragePrintWorksEachRecordAndIsAlwaysPreviewedWithoutPdf)
{
    definitionPrinting(s).PRINTPREVIEW = 0;
    c.add(SYSTEMS{});
    report::PrimaryFile companies = report::primaryFile<SYSTEMS>(s, SYS::KEYCOMPANYNAME);
    ui.answerPreview(false);
    printFederalForm(s, r, {.procedure = "PrintCoverageC", .coverage = true, .walk = companies},
                     [&](FederalFormRun& run) {
                         ++steps;
                         EXPECT_TRUE(run.preview);
                         run.print("FORM");
                     });
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(printer->jobs.empty());
    ASSERT_EQ(ui.previews.size(), 1u);
    EXPECT_FALSE(ui.previews[0].offered.pdf);
    EXPECT_FALSE(ui.previews[0].offered.email);
    EXPECT_EQ(ui.previews[0].pages, 2u);
    ui.done();
}

} // namespace
} // namespace tespr
