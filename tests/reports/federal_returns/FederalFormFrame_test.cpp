// The federal form print frame: the form prints once whatever the walk of the saved definitions met (none,
// one, forty), a cancel prints nothing, a run that printed nothing answers 2, "VoucherOnly" is taken and
// cleared, the PDF is named under the company folder and made from the previewer's button, and an e-mail
// request left by the caller sends nothing.
#include "reports/federal_returns/FederalFormFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/definitions/Definitions.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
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
        report::reportState(s).pdfWriter = [](Session&, const report::Report&, const std::vector<std::string>& files,
                                              const report::PdfRequest& want) -> std::optional<std::string> {
            std::vector<report::PageMetafile> pages;
            for (auto& f : files)
                pages.push_back(*report::readMetafile(f));
            return report::writePdf(pages, want.fileName) ? std::optional(want.fileName) : std::nullopt;
        };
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

} // namespace
} // namespace tespr
