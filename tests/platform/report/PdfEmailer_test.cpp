// The e-mail dialog a report's PDF is sent from, against a mail server on loopback: what the report
// proposes is shown, Send delivers the PDF whole, Cancel sends nothing, bad texts are refused with a message
// and a server that says no is told and may be answered by another try.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/report/Frame.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "tests/platform/report/TestFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/net/LoopbackServers.h"
#include "tests/support/net/MimeReader.h"

using namespace tespr;
using namespace tespr::report;
using tespr::report::test::ScratchDir;

namespace {

std::string shown(Window& w, const char* use) { return clip(w.control(use).display()); }

// A server's refusal comes with the client's own words: those messages are kept, not scripted.
struct MailUi : ScriptUi {
    std::vector<std::string> notSent;
    int message(const MessageBox& box) override
    {
        // Only a refusal that came from a delivery attempt is kept here. The message about a
        // missing mail server has the same caption but another opening, so it goes on to ScriptUi
        // and must be expected by the test.
        if (box.caption == "E-mail Not Sent" && box.text.starts_with("The report could not be e-mailed.|")) {
            notSent.push_back(box.text);
            return 1;
        }
        return ScriptUi::message(box);
    }
};

// Joins a session, a scripted dialog and a local mail server. emailReport prints pages, pdfWriter
// turns their metafiles into a PDF, the dialog hands it to the session's mailer, and the test
// reads the outcome from server.messages(). Tests that call CPCSPDFEmailer directly start at the
// dialog with a PDF of their own. The script must be given to ui before either call, since the
// dialog runs inside it.
struct PdfEmailer : ::testing::Test {
    ScratchDir dir;
    testnet::SmtpTestServer server{{.refusedRecipients = {"gone@example.com"}}};
    Session s;
    MailUi ui;
    Report report{Paper::letter(), Rect{500, 500, 7500, 10000}};
    int id = 0;

    PdfEmailer()
    {
        s.setUi(ui);
        s.setClock(std::make_shared<FixedClock>(Date::fromYmd(2026, 12, 16), Time::fromHms(9, 30)));
        // The mailer is built on the session's clock, so the fixed clock has to be set first.
        s.setMailer(makeSmtpMailer(s.sharedClock()));
        s.currentFolder = dir.path();
        setPrinter(s, std::make_shared<RecordingPrinter>());
        report.addBand("DETAIL", BandKind::Detail, 1000).text("ID", {0, 0, 1000, 200}, id, "@n5");
        reportState(s).pdfWriter = [](Session&, const Report&, const std::vector<std::string>& files,
                                      const PdfRequest& want) -> std::optional<std::string> {
            std::vector<PageMetafile> pages;
            for (auto& f : files)
                pages.push_back(*readMetafile(f));
            // A name with a folder in it is used as it stands, while a bare "Register.pdf" is
            // placed under want.folder. The path actually written is returned, or nothing when
            // writing fails.
            const auto named = std::filesystem::path(want.fileName);
            const auto file = (named.has_parent_path() ? named : want.folder / named).string();
            return writePdf(pages, file) ? std::optional(file) : std::nullopt;
        };
        setFrameServices({.mail = [this](Session&) {
            return MailSetup{.server = {.server = "127.0.0.1", .port = server.port(),
                                        .security = SmtpSecurity::PlainLoopback},
                             .from = {"Pat Payroll", "pat@tessaro.example"},
                             .signature = "Pat Payroll\r\nTessaro Builders"};
        }});
    }
    // The services are not tied to a session and would outlast the test, while their mail callback
    // holds a pointer to this fixture and reads its server's port.
    ~PdfEmailer() override { setFrameServices({}); }

    // A report of 12 lines previewed, "Email Report (pdf)" pressed; the dialog does what the test scripted.
    FrameResult emailReport(FrameOptions options = {})
    {
        // These settings replace whatever the caller passed. The title matters beyond the heading:
        // it names the PDF when the session gives no file name. The record count matches the
        // twelve lines printed below.
        options.title = "Register";
        options.askPreview = false;
        options.records = 12;
        ui.answerPreview(false, {.email = true});
        ReportFrame frame(s, report, std::move(options));
        for (id = 1; id <= 12; ++id) {
            frame.record();
            frame.print("DETAIL");
        }
        return frame.finish();
    }
};

TEST_F(PdfEmailer, EveryReportsPdfGoesFromTheDialogAndASecondTryFollowsARefusal)
{
    s.PDFFILENAME = dir.file("Register.pdf");
    mailGlobals(s) = {"gone@example.com", "Ann Smith", "Check register"};
    // No report message is given, so the sender's signature fills the message box. The script
    // waits for the refusal before typing the new address; otherwise the second try could begin
    // while the first was still under way. The dialog must stay open in between, with its other
    // texts kept.
    ui.on("CPCSPDFEmailer")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?From"), "Pat Payroll <pat@tessaro.example>");
            EXPECT_EQ(shown(w, "?ToAddress"), "gone@example.com");
            EXPECT_EQ(shown(w, "?ToName"), "Ann Smith");
            EXPECT_EQ(shown(w, "?Subject"), "Check register");
            EXPECT_EQ(shown(w, "?Message"), "Pat Payroll\r\nTessaro Builders");
        })
        .press("?Send")
        .idleUntil([this] { return !ui.notSent.empty(); })   // the server refuses the recipient
        .type("?ToAddress", "ann.smith+pay@example.com")
        .press("?Send")
        .idle();
    EXPECT_EQ(emailReport(), FrameResult::Completed);
    ui.done();

    // The refused try leaves one message on screen and nothing in the server's box, so the single
    // mail found there is the second try.
    ASSERT_EQ(ui.notSent.size(), 1u);
    auto sent = server.messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].recipients, std::vector<std::string>{"ann.smith+pay@example.com"});
    EXPECT_EQ(sent[0].mailFrom, "pat@tessaro.example");
    auto mime = testnet::parseMime(sent[0].data);
    EXPECT_EQ(testnet::decodeHeader(mime.header("subject")), "Check register");
    EXPECT_NE(testnet::decodeHeader(mime.header("to")).find("Ann Smith"), std::string::npos);
    const testnet::MimePart *pdf = nullptr, *text = nullptr;
    for (const auto& p : mime.parts)
        (p.type() == "application/pdf" ? pdf : text) = &p;
    ASSERT_NE(pdf, nullptr);
    ASSERT_NE(text, nullptr);
    // Comparing with the file on disk shows that the attachment came through the mail encoding
    // without a byte lost or changed.
    EXPECT_EQ(pdf->body, tespr::testing::fileBytes(s.PDFFILENAME));
    EXPECT_EQ(pdf->body.rfind("%PDF", 0), 0u);
    EXPECT_EQ(text->body, "Pat Payroll\r\nTessaro Builders");
}

TEST_F(PdfEmailer, CancelSendsNothingAndKeepsTheClerksPdf)
{
    // The report's own texts stand in for the session's.
    s.PDFFILENAME = dir.file("Stubs.pdf");
    ui.on("CPCSPDFEmailer")
        .check([](Window& w) {
            // The placeholder "..." is shown as given although Send would refuse it; the address
            // is not checked before then, and Cancel gets by without a valid one. The message text
            // given by the report takes the place of the signature.
            EXPECT_EQ(shown(w, "?ToAddress"), "...");
            EXPECT_EQ(shown(w, "?Subject"), "Historical check stub information");
            EXPECT_EQ(shown(w, "?Message"), "See the attached report");
            EXPECT_EQ(w.control("?Attachment").text, "Attachment: Stubs.pdf");
        })
        .press("?Cancel");
    // Cancelling the mail does not count against the report, which still ends as Completed.
    EXPECT_EQ(emailReport({.email = MailTexts{"...", "", "Historical check stub information", "See the attached report"}}),
              FrameResult::Completed);
    ui.done();
    EXPECT_TRUE(server.messages().empty());
    EXPECT_TRUE(std::filesystem::exists(s.PDFFILENAME));
}

TEST_F(PdfEmailer, AReportThatNamesNoPdfIsMailedUnderItsTitleAndLeavesNoFileBehind)
{
    s.PDFFILENAME.clear();
    mailGlobals(s) = {"ann@example.com", "Ann Smith", "Register"};
    // The caption is copied out while the dialog is open, because the window is only at hand
    // inside the check.
    std::string attached;
    ui.on("CPCSPDFEmailer")
        .check([&](Window& w) { attached = w.control("?Attachment").text; })
        .press("?Send")
        .idle();
    EXPECT_EQ(emailReport(), FrameResult::Completed);
    ui.done();
    EXPECT_EQ(attached, "Attachment: Register.pdf");
    auto sent = server.messages();
    ASSERT_EQ(sent.size(), 1u);
    auto mime = testnet::parseMime(sent[0].data);
    bool pdf = false;
    for (const auto& p : mime.parts)
        pdf = pdf || (p.type() == "application/pdf" && p.body.rfind("%PDF", 0) == 0);
    EXPECT_TRUE(pdf);
    // With no file name from the clerk, the PDF exists only to be mailed. It must be gone from the
    // PDF folder, and no other .pdf may remain anywhere under the temporary folder.
    EXPECT_FALSE(std::filesystem::exists(pdfFolder(s) + "/Register.pdf"));
    for (const auto& e : std::filesystem::recursive_directory_iterator(processTempFolder()))
        EXPECT_NE(e.path().extension(), ".pdf") << e.path();
}

TEST_F(PdfEmailer, TextsThatWouldBreakTheMessageAreRefusedWithAClearMessage)
{
    const std::string pdf = dir.file("Stubs.pdf");
    std::ofstream(pdf) << "%PDF-1.4\n";
    // Each case spoils one control and leaves the others valid, so the expected message can only
    // come from that control. Line breaks matter because a mail header ends at one: "Ann", a break
    // and "Bcc: ..." would add a recipient line of its own. "ann@example" fails although it has an
    // @, as its domain has no dot.
    struct Case {
        const char* control;
        const char* typed;
        const char* caption;
        std::string text;
    } cases[] = {
        {"?ToAddress", "...", "Invalid Email Address", "The 'To' address is not a valid email address:|..."},
        {"?ToAddress", "ann@example", "Invalid Email Address", "The 'To' address is not a valid email address:|ann@example"},
        {"?ToAddress", "ann smith@example.com", "Invalid Email Address",
         "The 'To' address is not a valid email address:|ann smith@example.com"},
        {"?ToName", "Ann\r\nBcc: eve@evil.example", "Invalid Field Contents",
         "Addresses, names and the subject cannot hold line breaks."},
        {"?Subject", "Stubs\nBcc: eve@evil.example", "Invalid Field Contents",
         "Addresses, names and the subject cannot hold line breaks."},
        {"?From", "Pat Payroll <email address here>", "Invalid FROM Address",
         "The 'From:' value must contain a valid email address."},
    };
    // A refusal must leave the dialog open with the focus on the faulty control, so the script
    // still needs Cancel to end it. The call then returns false, as nothing was sent.
    for (const auto& c : cases) {
        ui.on("CPCSPDFEmailer").type(c.control, c.typed).press("?Send").expectFocus(c.control).press("?Cancel");
        ui.expectMessage(c.caption, c.text);
        EXPECT_FALSE(CPCSPDFEmailer(s, 2, pdf, "ann@example.com", "Ann Smith", "Stubs", "")) << c.typed;
        ui.done();
    }
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(PdfEmailer, WithoutAMailServerTheClerkIsToldAndNothingIsSent)
{
    // Replaces the fixture's working setup with an empty one, which names no server. The texts
    // passed below are valid, so the missing server is the only thing left to stop Send.
    setFrameServices({.mail = [](Session&) { return MailSetup{}; }});
    const std::string pdf = dir.file("Stubs.pdf");
    std::ofstream(pdf) << "%PDF-1.4\n";
    ui.on("CPCSPDFEmailer").press("?Send").press("?Cancel");
    ui.expectMessage("E-mail Not Sent", "No mail server is set up.|Enter the server under Email Server Setup, then send again.");
    EXPECT_FALSE(CPCSPDFEmailer(s, 2, pdf, "ann@example.com", "Ann Smith", "Stubs", ""));
    ui.done();
    EXPECT_TRUE(server.messages().empty());
}

} // namespace
