// Opening, cutting, joining and protecting PDF files.
#include <gtest/gtest.h>

#include <fstream>

#include <cairo.h>

#include "core/pdfreport/PdfReport.h"
#include "tests/core/pdfreport/PdfFixture.h"

namespace tespr::test {
namespace {

// The helpers hand out editors that have already been through Init and work in the fixture's
// folder, so tests can use bare file names.
struct Editor : PdfFixture, ::testing::Test {
    // A PDF whose pages show "<tag> page n".
    std::string make(const std::string& name, int pages, const std::string& tag = "Doc")
    {
        pdf::PageDocument doc;
        for (int p = 1; p <= pages; ++p) {
            std::string text = tag + " page " + std::to_string(p);
            // The text is captured by value, so the drawing callback stays valid after this round
            // of the loop has ended.
            doc.addPage(612, 792, [text](cairo_t* cr) {
                cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
                cairo_set_font_size(cr, 12);
                cairo_move_to(cr, 72, 72);
                cairo_show_text(cr, text.c_str());
            });
        }
        if (!doc.write(folder / name))
            throw std::runtime_error("no test PDF");
        // Returns the bare name rather than the path, so that a call can stand directly inside
        // open() or AddFile().
        return name;
    }
    // Answers null when the file cannot be opened. Without a password the second argument of Open
    // is true and the password is empty; with one, even an empty one, it is false.
    std::unique_ptr<PdfDocumentEditor> open(const std::string& name, std::optional<std::string> pw = {})
    {
        auto e = std::make_unique<PdfDocumentEditor>();
        e->currentFolder = folder;
        e->shell = shell.get();
        e->Init(true, false);
        if (e->Open(false, !pw, pw.value_or(""), name) != 0)
            return nullptr;
        return e;
    }
    std::unique_ptr<PdfDocumentEditor> empty()
    {
        auto e = std::make_unique<PdfDocumentEditor>();
        e->currentFolder = folder;
        e->Init(true, false);
        return e;
    }
    // Which pages of the file show which tag page, from the text of each page.
    std::vector<std::string> pageTags(const std::string& name)
    {
        std::vector<std::string> out;
        int n = pdfPages(path(name));
        for (int p = 1; p <= n; ++p) {
            // Reads one page at a time and keeps its first line. If there is no line break, find
            // gives npos and the whole text is kept.
            auto t = runTool({"pdftotext", "-f", std::to_string(p), "-l", std::to_string(p), path(name), "-"}).out;
            out.push_back(t.substr(0, t.find('\n')));
        }
        return out;
    }
};

TEST_F(Editor, InsertPagesChecksTheRangeAndPlacesThePages)
{
    auto src = open(make("src.pdf", 5, "S"));
    auto dst = open(make("dst.pdf", 2, "D"));
    ASSERT_TRUE(src && dst);
    struct Case {
        int before, first, last;
    };
    // In turn: last page before the first, page 0, a last page beyond the five of the source, and
    // insert positions 0 and 3, which lie outside the two pages of the target.
    for (auto c : {Case{-1, 3, 2}, Case{-1, 0, 1}, Case{-1, 2, 6}, Case{0, 1, 1}, Case{3, 1, 1}})
        EXPECT_EQ(dst->InsertPages(*src, c.before, c.first, c.last), -1) << c.before << " " << c.first << " " << c.last;
    // A last page of -1 means up to the end, so pages 3 to 5 are appended and the target has five
    // pages.
    ASSERT_EQ(dst->InsertPages(*src, -1, 3, -1), 0) << dst->lastMessage();
    ASSERT_EQ(dst->InsertPages(*src, 5, 1, 1), 0) << dst->lastMessage();   // before the last page
    // Two own pages, three appended and one inserted; the refused calls added nothing.
    EXPECT_EQ(dst->GetPageCount(), 6);
    ASSERT_EQ(dst->Save(false, -1, 2, true, "out.pdf"), 0);
    EXPECT_EQ(pageTags("out.pdf"),
              (std::vector<std::string>{"D page 1", "D page 2", "S page 3", "S page 4", "S page 1", "S page 5"}));
}

TEST_F(Editor, EncryptedFileNeedsItsPassword)
{
    auto src = open(make("run.pdf", 1));
    ASSERT_EQ(src->Encrypt("", "pw", -4, 128), 0) << src->lastMessage();
    ASSERT_EQ(src->Save(false, -1, 2, true, "voucher.pdf"), 0);
    EXPECT_EQ(runTool({"qpdf", "--requires-password", path("voucher.pdf")}).exitCode, 0);
    EXPECT_NE(runTool({"pdfinfo", "-upw", "pw", path("voucher.pdf")}).out.find("AES"), std::string::npos);

    EXPECT_EQ(open("voucher.pdf", std::string("wrong")), nullptr);
    EXPECT_EQ(open("voucher.pdf"), nullptr);
    // Blanks around the password are trimmed, so this one opens the file.
    auto ok = open("voucher.pdf", std::string(" pw "));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetPageCount(), 1);
    EXPECT_EQ(open("missing.pdf"), nullptr);

    auto plain = empty();
    EXPECT_EQ(plain->SetPermissions(128, -4), -1);   // no passwords given yet
    EXPECT_EQ(plain->SetSecurity(0, 0, 0, "o", "u"), 0);
}

TEST_F(Editor, SaveWithoutKeepingLetsGoAndShowOpensTheFile)
{
    auto e = open(make("a.pdf", 1));
    // The 1 asks for the saved file to be shown, and the false lets go of the document after
    // saving, where the other saves pass true.
    ASSERT_EQ(e->Save(false, 1, 2, false, "b.pdf"), 0);
    EXPECT_EQ(shell->opened, std::vector<std::string>{path("b.pdf")});
    EXPECT_EQ(e->GetPageCount(), -1);
    EXPECT_EQ(e->Save(false, -1, 2, true, "c.pdf"), -1);
    EXPECT_EQ(e->SetDocumentInfo(0, "x"), -1);
    // The file exists, yet even Open is refused until Init has been called again.
    EXPECT_EQ(e->Open(false, true, {}, "a.pdf"), -1);
    EXPECT_EQ(e->Init(true, false), 0);              // a new document after Init
    // A name made of blanks counts as no name.
    EXPECT_EQ(e->Save(false, -1, 2, true, "  "), -1);
}

TEST_F(Editor, DocumentSettingsReachTheFile)
{
    auto e = open(make("a.pdf", 1));
    EXPECT_EQ(e->SetDocumentInfo(0, "  Payroll Register "), 0);
    EXPECT_EQ(e->SetDocumentInfo(4, "Tessaro"), 0);
    // There is no document field with number 7; 0 and 4 end up as title and creator in the file.
    EXPECT_EQ(e->SetDocumentInfo(7, "x"), -1);
    EXPECT_EQ(e->SetSpecVersion(23), 0);      // 1.7
    EXPECT_EQ(e->SetPageLayout(99), -1);
    ASSERT_EQ(e->Save(false, -1, 2, true, "b.pdf"), 0);
    auto info = runTool({"pdfinfo", path("b.pdf")}).out;
    // The line break in the expected text proves that the trailing blank was trimmed as well.
    EXPECT_NE(info.find("Title:           Payroll Register\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Creator:         Tessaro"), std::string::npos);
    EXPECT_NE(info.find("PDF version:     1.7"), std::string::npos) << info;
}

TEST_F(Editor, MergeListJoinsFilesWithABookmarkEach)
{
    PdfMergeList m;
    m.currentFolder = folder;
    // The add is refused, but make() has already written a.pdf, which is added by name after
    // Start.
    EXPECT_EQ(m.AddFile(make("a.pdf", 2, "A"), {}, "First", true, false), -1);   // not started
    m.Start(true);
    EXPECT_EQ(m.AddFile("missing.pdf", {}, "x", true, false), -1);
    ASSERT_EQ(m.AddFile("a.pdf", {}, "First", true, false), 0);
    ASSERT_EQ(m.AddFile(make("b.pdf", 3, "B"), {}, "Second", true, false), 0);
    ASSERT_EQ(m.AddFile(make("c.pdf", 1, "C"), {}, "Third", true, false), 0);
    EXPECT_EQ(m.FNQ[1].PDFPAGECOUNT, 3);
    ASSERT_EQ(m.Merge("all.pdf"), 0) << m.lastMessage();
    EXPECT_EQ(pageTags("all.pdf"),
              (std::vector<std::string>{"A page 1", "A page 2", "B page 1", "B page 2", "B page 3", "C page 1"}));
    auto all = open("all.pdf");
    auto marks = all->document()->bookmarks();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].title, "First");
    // Bookmarks point at pages of the joined file, counted from 1: A fills pages 1 and 2, so B
    // starts on 3 and, with three pages, C on 6.
    EXPECT_EQ(marks[1].dest.page, 3);
    EXPECT_EQ(marks[2].dest.page, 6);

    // A file that is no PDF is refused, yet it was added, so Finish deletes it too.
    { std::ofstream(path("torn.pdf")) << "not a PDF"; }
    EXPECT_NE(m.AddFile("torn.pdf", {}, "Torn", true, false), 0);
    // The refused file is not listed for merging, although Finish knows about it.
    EXPECT_EQ(m.FNQ.size(), 3u);

    // Finish(true) deletes the source files; the merged result is not one of them and stays.
    m.Finish(true);
    EXPECT_FALSE(std::filesystem::exists(path("torn.pdf")));
    EXPECT_FALSE(std::filesystem::exists(path("b.pdf")));
    EXPECT_FALSE(std::filesystem::exists(path("a.pdf")));
    EXPECT_FALSE(std::filesystem::exists(path("c.pdf")));
    EXPECT_TRUE(std::filesystem::exists(path("all.pdf")));
    // The list is closed after Finish, so another merge is refused.
    EXPECT_EQ(m.Merge("again.pdf"), -1);
}

TEST_F(Editor, MergeOfOneFileAndAFailedMergeSavesNothing)
{
    PdfMergeList m;
    m.currentFolder = folder;
    m.Start(false);
    ASSERT_EQ(m.AddFile(make("a.pdf", 2), {}, {}, true, true), 0);
    ASSERT_EQ(m.Merge("one.pdf"), 0);
    EXPECT_EQ(pdfPages(path("one.pdf")), 2);
    // Started with false and given empty titles, the merge writes no bookmarks.
    EXPECT_TRUE(open("one.pdf")->document()->bookmarks().empty());

    ASSERT_EQ(m.AddFile(make("b.pdf", 1), {}, {}, true, true), 0);
    // AddFile accepted the file while it was there, so the loss comes to light in Merge, which
    // must then fail as a whole rather than save the pages it could read.
    std::filesystem::remove(path("b.pdf"));         // gone before the merge
    EXPECT_EQ(m.Merge("two.pdf"), -1);
    EXPECT_FALSE(std::filesystem::exists(path("two.pdf")));
}

} // namespace
} // namespace tespr::test
