/*
 * Takes PdfDocument through opening, copying pages, encryption, bookmarks, settings and
 * optimizing, and covers mergeFiles, splitFile and Permissions as well. Most of it starts from a
 * five-page file whose pages read "Page 1" to "Page 5", so extracted text tells which pages
 * arrived and in what order. Changes are made in memory and reach the disk with save; the file is
 * then checked with outside tools, with qpdf directly or by opening it again. A document must be
 * opened or created first, or its calls answer NoDocument.
 */
#include <fstream>
#include <iterator>
#include <memory>
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/pdfkit/PdfKit.h"
#include "tests/platform/pdfkit/Tools.h"

namespace tespr::pdf {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

using test::pageTexts;

// Gives the text expected of the listed pages: labels({2, 4}) is "Page 2", "Page 4". The fixture's
// file is made from the same function, so the two cannot drift apart.
std::vector<std::string> labels(std::initializer_list<int> pages)
{
    std::vector<std::string> r;
    for (int p : pages)
        r.push_back("Page " + std::to_string(p));
    return r;
}

class PdfDocumentTest : public ::testing::Test {
protected:
    // Has to be declared before five, whose initialiser already writes into it.
    TempDir dir;
    fs::path five = test::makeTextPdf(dir / "five.pdf", labels({1, 2, 3, 4, 5}));
};

TEST_F(PdfDocumentTest, InsertPagesCopiesTheRangeWhereAsked)
{
    struct Case {
        // Page numbers count from 1. A before of -1 appends after the last page, otherwise the
        // copy goes in front of that page; a last of -1 runs to the source's end, so 3 to -1
        // copies pages 3, 4 and 5.
        int before, first, last;
        Error result;
        std::vector<std::string> pages;   // of the target after the copy; the target starts as "A", "B"
    };
    const Case cases[] = {
        {-1, 3, -1, Error::None, {"A", "B", "Page 3", "Page 4", "Page 5"}},
        {1, 2, 2, Error::None, {"Page 2", "A", "B"}},
        {2, 1, 2, Error::None, {"A", "Page 1", "Page 2", "B"}},   // before the last page
        {-1, 3, 2, Error::PageRange, {"A", "B"}},
        {-1, 4, 6, Error::PageRange, {"A", "B"}},
        {-1, 0, 1, Error::PageRange, {"A", "B"}},
        {0, 1, 1, Error::PageRange, {"A", "B"}},
        {3, 1, 1, Error::PageRange, {"A", "B"}},
    };
    const fs::path ab = test::makeTextPdf(dir / "ab.pdf", {"A", "B"});
    // Opened once for all cases, so a copy must leave the source's pages as they were for the next
    // one.
    PdfDocument source;
    ASSERT_TRUE(source.open(five).ok());
    EXPECT_EQ(source.pageCount(), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "before " << c.before << " pages " << c.first << "-" << c.last);
        // Every case starts from a fresh "A", "B"; otherwise pages inserted earlier would shift
        // the numbers.
        PdfDocument target;
        ASSERT_TRUE(target.open(ab).ok());
        EXPECT_EQ(target.insertPages(source, c.before, c.first, c.last).code, c.result);
        const fs::path out = dir / "out.pdf";
        // Refused cases are saved too: their target must still be a valid file with just "A" and
        // "B".
        ASSERT_TRUE(target.save(out).ok());
        EXPECT_TRUE(test::qpdfCheck(out));
        EXPECT_EQ(pageTexts(out), c.pages);
    }
}

TEST_F(PdfDocumentTest, APageCopiedIntoANewDocumentOutlivesItsSource)
{
    PdfDocument single;
    ASSERT_TRUE(single.create().ok());
    {
        // The source is gone at the end of this block, before the save below. The copied page must
        // therefore keep hold of all that it still needs from there.
        PdfDocument source;
        ASSERT_TRUE(source.open(five).ok());
        ASSERT_TRUE(single.insertPages(source, -1, 4, 4).ok());
    }
    const fs::path out = dir / "Paycheck #1042.pdf";
    ASSERT_TRUE(single.save(out).ok());
    EXPECT_EQ(pageTexts(out), labels({4}));
    EXPECT_TRUE(test::qpdfCheck(out));
}

TEST_F(PdfDocumentTest, MergeJoinsFilesInOrder)
{
    const fs::path two = test::makeTextPdf(dir / "two.pdf", {"Second 1", "Second 2"});
    const fs::path out = dir / "merged.pdf";
    // One inner brace for each input file; the output has 5 + 2 pages in the order of the list.
    ASSERT_TRUE(mergeFiles({{five}, {two}}, out).ok());
    EXPECT_EQ(test::npages(out), 7);
    EXPECT_TRUE(test::qpdfCheck(out));
    auto expected = labels({1, 2, 3, 4, 5});
    expected.insert(expected.end(), {"Second 1", "Second 2"});
    EXPECT_EQ(pageTexts(out), expected);

    // The first input is good and the second missing, and even so no partly merged file may
    // appear.
    EXPECT_EQ(mergeFiles({{five}, {dir / "missing.pdf"}}, dir / "failed.pdf").code, Error::FileNotFound);
    EXPECT_FALSE(fs::exists(dir / "failed.pdf"));
    EXPECT_EQ(mergeFiles({}, dir / "failed.pdf").code, Error::InvalidArgument);
}

TEST_F(PdfDocumentTest, SplitWritesOneFilePerPageOrRange)
{
    auto pageFile = [&](int p) {
        const std::string number = std::to_string(p);
        return dir / ("p" + number + ".pdf");
    };
    // perPage turns the naming function into the list splitFile takes, here five outputs of one
    // page each; the next call spells such a list out by hand.
    ASSERT_TRUE(splitFile(five, {}, perPage(5, pageFile)).ok());
    for (int p = 1; p <= 5; ++p)
        EXPECT_EQ(pageTexts(pageFile(p)), labels({p}));

    ASSERT_TRUE(splitFile(five, {}, {{{1, 2}, dir / "r1.pdf"}, {{3, 5}, dir / "r2.pdf"}}).ok());
    EXPECT_EQ(pageTexts(dir / "r1.pdf"), labels({1, 2}));
    EXPECT_EQ(pageTexts(dir / "r2.pdf"), labels({3, 4, 5}));

    // A bad range anywhere writes nothing at all.
    EXPECT_EQ(splitFile(five, {}, {{{1, 1}, dir / "x1.pdf"}, {{5, 6}, dir / "x2.pdf"}}).code, Error::PageRange);
    // The range 1 to 1 was good and came first. Its file is still missing, so the ranges have to
    // be checked before the first file is written.
    EXPECT_FALSE(fs::exists(dir / "x1.pdf"));
}

TEST_F(PdfDocumentTest, EncryptionIsAesAndOpensOnlyWithAPassword)
{
    struct Case {
        int bits;
        const char* method;
    };
    for (Case c : {Case{128, "AESv2"}, Case{256, "AESv3"}}) {
        SCOPED_TRACE(c.bits);
        const fs::path out = dir / ("voucher" + std::to_string(c.bits) + ".pdf");
        PdfDocument doc;
        ASSERT_TRUE(doc.open(five).ok());
        // All bits but the lowest two are set in -4, which allows everything; printing and copying
        // are then taken away, so the listing below must show a mix of allowed and not allowed.
        Permissions perms = Permissions::fromFlags(-4);
        perms.print = false;
        perms.copy = false;
        ASSERT_TRUE(doc.encrypt({.userPassword = "4711", .ownerPassword = "boss", .permissions = perms,
                                 .keyBits = c.bits})
                        .ok());
        ASSERT_TRUE(doc.save(out).ok());

        // For this option qpdf's exit code is the answer: 0 means that a password is needed to
        // open the file.
        EXPECT_EQ(test::runTool({"qpdf", "--requires-password", out.string()}).exitCode, 0);
        const std::string shown = test::runTool({"qpdf", "--show-encryption", "--password=4711", out.string()}).out;
        EXPECT_NE(shown.find(std::string("stream encryption method: ") + c.method), std::string::npos) << shown;
        EXPECT_NE(shown.find("print low resolution: not allowed"), std::string::npos) << shown;
        EXPECT_NE(shown.find("extract for any purpose: not allowed"), std::string::npos) << shown;
        // Still allowed, which shows that only the two permissions switched off above were
        // withdrawn.
        EXPECT_NE(shown.find("modify annotations: allowed"), std::string::npos) << shown;
        EXPECT_TRUE(test::qpdfCheck(out, "4711"));
        EXPECT_EQ(pageTexts(out, "4711"), labels({1, 2, 3, 4, 5}));

        PdfDocument reopened;
        // No password and a wrong one give the same code, and neither leaves a document open.
        EXPECT_EQ(reopened.open(out).code, Error::Password);
        EXPECT_EQ(reopened.open(out, "wrong").code, Error::Password);
        EXPECT_FALSE(reopened.isOpen());
        ASSERT_TRUE(reopened.open(out, "4711").ok());
        EXPECT_EQ(reopened.pageCount(), 5);
        // The user password opens the file but does not give the owner's rights; the owner
        // password does.
        EXPECT_FALSE(reopened.ownerAccess());
        // Opens over a document that is already open, without closing it first.
        ASSERT_TRUE(reopened.open(out, "boss").ok());
        EXPECT_TRUE(reopened.ownerAccess());

        // Saving a protected file again keeps it protected.
        const fs::path again = dir / "again.pdf";
        ASSERT_TRUE(reopened.save(again).ok());
        EXPECT_EQ(test::runTool({"qpdf", "--requires-password", again.string()}).exitCode, 0);
    }

    PdfDocument doc;
    ASSERT_TRUE(doc.open(five).ok());
    // Key lengths of 128 and 256 are accepted above; 40 is refused as Unsupported.
    EXPECT_EQ(doc.encrypt({.userPassword = "x", .ownerPassword = "", .permissions = {}, .keyBits = 40}).code,
              Error::Unsupported);
}

TEST_F(PdfDocumentTest, AFileCanBeProtectedInPlace)
{
    PdfDocument doc;
    ASSERT_TRUE(doc.open(five).ok());
    ASSERT_TRUE(doc.encrypt({.userPassword = "secret", .ownerPassword = "", .keyBits = 128}).ok());
    // The target is the file the document was opened from. qpdf reads objects from its source
    // while it writes, so the old file must stay whole until the new one is finished; reading all
    // five pages back below shows that it did.
    ASSERT_TRUE(doc.save(five).ok());
    EXPECT_EQ(test::runTool({"qpdf", "--requires-password", five.string()}).exitCode, 0);
    EXPECT_EQ(pageTexts(five, "secret"), labels({1, 2, 3, 4, 5}));
    EXPECT_TRUE(test::qpdfCheck(five, "secret"));
}

TEST(Permissions, FlagsRoundTrip)
{
    const Permissions all = Permissions::fromFlags(-4);
    EXPECT_TRUE(all.print && all.printHighQuality && all.modify && all.copy && all.annotate && all.fillForms &&
                all.extractForAccessibility && all.assemble);
    // The way back gives -4 again, so the bits that belong to no permission are kept set.
    EXPECT_EQ(all.flags(), -4);
    Permissions some;
    some.modify = false;
    some.printHighQuality = false;
    // Modifying is the bit worth 8 and high-quality printing the one worth 2048, so the result is
    // -4 - 8 - 2048 = -2060. It also shows that a default Permissions allows everything, as only
    // these two were switched off.
    EXPECT_EQ(some.flags(), -4 & ~8 & ~2048);
    EXPECT_EQ(Permissions::fromFlags(some.flags()).flags(), some.flags());
}

TEST_F(PdfDocumentTest, BookmarksNestAndReadBack)
{
    PdfDocument doc;
    ASSERT_TRUE(doc.open(five).ok());
    // Three levels deep (Federal, Taxes, Medicare), with an open entry, a bold one, a fit to width
    // and a title outside ASCII, so that each of these has to survive being written and read.
    const std::vector<Bookmark> tree{
        {.title = "Federal", .dest = {.page = 1}, .open = true,
         .children = {{.title = "Wages", .dest = {.page = 2, .fit = Fit::Width, .top = 700}},
                      {.title = "Taxes", .dest = {.page = 3}, .bold = true,
                       .children = {{.title = "Medicare", .dest = {.page = 4}}}}}},
        {.title = "État", .dest = {.page = 5}},
    };
    ASSERT_TRUE(doc.setBookmarks(tree).ok());
    const fs::path out = dir / "marked.pdf";
    ASSERT_TRUE(doc.save(out).ok());
    EXPECT_TRUE(test::qpdfCheck(out));

    // A second document reads the outline from the file, so nothing is answered from the first
    // one's memory.
    PdfDocument back;
    ASSERT_TRUE(back.open(out).ok());
    auto read = back.bookmarks();
    // Sizes are asserted before the entries are used, as indexing past the end of a vector is
    // undefined.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].title, "Federal");
    EXPECT_TRUE(read[0].open);
    ASSERT_EQ(read[0].children.size(), 2u);
    EXPECT_EQ(read[0].children[0].title, "Wages");
    EXPECT_EQ(read[0].children[0].dest.page, 2);
    EXPECT_EQ(read[0].children[0].dest.fit, Fit::Width);
    EXPECT_TRUE(read[0].children[1].bold);
    ASSERT_EQ(read[0].children[1].children.size(), 1u);
    EXPECT_EQ(read[0].children[1].children[0].title, "Medicare");
    EXPECT_EQ(read[0].children[1].children[0].dest.page, 4);
    EXPECT_EQ(read[1].title, "État");
    EXPECT_EQ(read[1].dest.page, 5);

    // Replacing the outline drops the old one; a page outside the document is refused.
    ASSERT_TRUE(back.setBookmarks({{.title = "Only", .dest = {.page = 1}}}).ok());
    EXPECT_EQ(back.bookmarks().size(), 1u);
    // The parent's page is good and only the child's page 6 is outside the five, so the check has
    // to go down the whole tree.
    EXPECT_EQ(back.setBookmarks({{.title = "Far", .dest = {.page = 1}, .children = {{.title = "x", .dest = {.page = 6}}}}})
                  .code,
              Error::PageRange);
    // Still the one entry set before: the tree is checked before the old outline is dropped.
    EXPECT_EQ(back.bookmarks().size(), 1u);
}

TEST_F(PdfDocumentTest, DocumentSettingsReachTheFile)
{
    PdfDocument doc;
    ASSERT_TRUE(doc.open(five).ok());
    ASSERT_TRUE(doc.setInfo(InfoItem::Title, "Paycheck").ok());
    ASSERT_TRUE(doc.setInfo(InfoItem::Creator, "Norvane Tessaro").ok());
    // The high hexadecimal digit is the major version and the low one the minor, so 0x16 is 1.6,
    // as pdfinfo reports below.
    ASSERT_TRUE(doc.setSpecVersion(0x16).ok());
    // 21 * 16 is 0x150, which by the same packing would be version 21.0.
    EXPECT_EQ(doc.setSpecVersion(21 * 16).code, Error::InvalidArgument);
    ASSERT_TRUE(doc.setPageLayout(PageLayout::OneColumn).ok());
    ASSERT_TRUE(doc.setPageMode(PageMode::UseOutlines).ok());
    // The preferences are bit flags joined with |. The refused 64 comes after this call and must
    // not disturb it, as the saved file shows.
    ASSERT_TRUE(doc.setViewerPreferences(DisplayDocTitle | FitWindow).ok());
    EXPECT_EQ(doc.setViewerPreferences(64).code, Error::InvalidArgument);
    // What was set can be read back at once, before any save.
    EXPECT_EQ(doc.info(InfoItem::Title), "Paycheck");
    const fs::path out = dir / "settings.pdf";
    ASSERT_TRUE(doc.save(out).ok());

    const std::string info = test::runTool({"pdfinfo", out.string()}).out;
    EXPECT_NE(info.find("Title:           Paycheck"), std::string::npos) << info;
    EXPECT_NE(info.find("Creator:         Norvane Tessaro"), std::string::npos) << info;
    EXPECT_NE(info.find("PDF version:     1.6"), std::string::npos) << info;

    // Layout, mode and viewer preferences are read from the catalog's own keys.
    QPDF q;
    q.processFile(out.c_str());
    QPDFObjectHandle root = q.getRoot();
    EXPECT_EQ(root.getKey("/PageLayout").getName(), "/OneColumn");
    EXPECT_EQ(root.getKey("/PageMode").getName(), "/UseOutlines");
    EXPECT_TRUE(root.getKey("/ViewerPreferences").getKey("/DisplayDocTitle").getBoolValue());
    EXPECT_TRUE(root.getKey("/ViewerPreferences").getKey("/FitWindow").getBoolValue());
    // A preference that was not asked for leaves its key out altogether, instead of writing it as
    // false.
    EXPECT_FALSE(root.getKey("/ViewerPreferences").hasKey("/HideToolbar"));
}

TEST_F(PdfDocumentTest, OptimizeDropsNamedDestinationsKeepingLinksAndDropsUnusedFonts)
{
    PdfDocument doc;
    ASSERT_TRUE(doc.open(five).ok());
    // Saved first so that qpdf can open the file and add by hand what optimize should remove.
    ASSERT_TRUE(doc.save(dir / "plain.pdf").ok());
    std::string usedFont;
    {
        // Give the file a named destination and a font no page uses.
        QPDF q;
        q.processFile((dir / "plain.pdf").c_str());
        QPDFObjectHandle page = q.getAllPages().at(0);
        auto dests = QPDFObjectHandle::newDictionary();
        // A destination is an array of the page and how to show it. Under /Dests it gets the name
        // /Start, and the link on the last page refers to it by that name alone.
        dests.replaceKey("/Start", QPDFObjectHandle::newArray({page, QPDFObjectHandle::newName("/Fit")}));
        q.getRoot().replaceKey("/Dests", dests);
        auto link = q.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] "
                                                                 "/Dest /Start >>"));
        QPDFObjectHandle last = q.getAllPages().at(4);
        last.replaceKey("/Annots", QPDFObjectHandle::newArray({link}));
        auto resources = page.getKey("/Resources");
        if (!resources.getKey("/Font").isDictionary())
            resources.replaceKey("/Font", QPDFObjectHandle::newDictionary());
        // qpdf's handles share the object they point to, so replacing keys here changes the page's
        // own font dictionary.
        auto fonts = resources.getKey("/Font");
        ASSERT_FALSE(fonts.getKeys().empty());
        // Key names include their slash and come sorted, and the first serves as the used font.
        // Were it /F1, the last key added below would be /F, which a bare text search would find
        // inside "/F1 12 Tf".
        usedFont = *fonts.getKeys().begin();
        fonts.replaceKey("/Unused", QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"));
        // A name the content holds only as the start of a longer one is no use of it.
        fonts.replaceKey(usedFont.substr(0, usedFont.size() - 1),
                         QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"));
        const std::string name = (dir / "extra.pdf").string();
        // Goes to a new name because q still reads from plain.pdf while it writes.
        QPDFWriter w(q, name.c_str());
        w.write();
    }
    PdfDocument extra;
    ASSERT_TRUE(extra.open(dir / "extra.pdf").ok());
    // Default options already drop unused fonts and named destinations; the effect is looked at in
    // the saved file.
    ASSERT_TRUE(extra.optimize({}).ok());
    ASSERT_TRUE(extra.save(dir / "optimized.pdf").ok());
    EXPECT_TRUE(test::qpdfCheck(dir / "optimized.pdf"));
    EXPECT_EQ(pageTexts(dir / "optimized.pdf"), labels({1, 2, 3, 4, 5}));

    QPDF q;
    q.processFile((dir / "optimized.pdf").c_str());
    EXPECT_FALSE(q.getRoot().hasKey("/Dests"));
    QPDFObjectHandle first = q.getAllPages().at(0);
    auto fonts = first.getKey("/Resources").getKey("/Font");
    ASSERT_TRUE(fonts.isDictionary());
    EXPECT_FALSE(fonts.hasKey("/Unused"));
    EXPECT_FALSE(fonts.hasKey(usedFont.substr(0, usedFont.size() - 1)));
    // The counterpart to the two checks above: the font the text is set in must stay.
    EXPECT_TRUE(fonts.hasKey(usedFont));
    // Pages whose every resource is used keep them all.
    for (QPDFObjectHandle page : q.getAllPages())
        EXPECT_FALSE(page.getKey("/Resources").getKey("/Font").getKeys().empty());
    // The link that named its target now holds the target itself.
    QPDFObjectHandle last = q.getAllPages().at(4);
    QPDFObjectHandle dest = last.getKey("/Annots").getArrayItem(0).getKey("/Dest");
    ASSERT_TRUE(dest.isArray());
    // Compares object numbers, so the link has to lead to the page itself in this file and not to
    // a copy of it.
    EXPECT_EQ(dest.getArrayItem(0).getObjGen(), first.getObjGen());
}

TEST_F(PdfDocumentTest, BadFilesGiveErrorsNotCrashes)
{
    // The file's bytes, of which half.pdf below gets the first half: a real PDF that breaks off,
    // without the end where a reader looks for the cross-references.
    const std::string real = [&] {
        std::ifstream in(five, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty.pdf", ""},
        {"garbage.pdf", "this is not a PDF at all\n"},
        {"header-only.pdf", "%PDF-1.4\n%%EOF\n"},
        {"no-pages.pdf", "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n"},
        {"half.pdf", real.substr(0, real.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Binary mode writes the bytes unchanged, and the temporary stream is closed before open
        // reads the file.
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        PdfDocument doc;
        Status s = doc.open(dir / c.name);
        // Either outcome passes, but it must be consistent: a failure brings a message, no open
        // document and a page count of -1.
        if (s.ok()) {
            // A damaged file that qpdf can rebuild may open; every further step still answers.
            EXPECT_GE(doc.pageCount(), -1);
            // Saving a rebuilt document may fail as well, but then it has to say why.
            Status saved = doc.save(dir / "resaved.pdf");
            EXPECT_TRUE(saved.ok() || !saved.message.empty());
        } else {
            EXPECT_FALSE(s.message.empty());
            EXPECT_FALSE(doc.isOpen());
            EXPECT_EQ(doc.pageCount(), -1);
        }
    }
    PdfDocument doc;
    EXPECT_EQ(doc.open(dir / "missing.pdf").code, Error::FileNotFound);
    EXPECT_EQ(doc.open(dir / "garbage.pdf").code, Error::Corrupt);
    // Both opens above failed, so the document is still empty; saving and setting information
    // answer NoDocument.
    EXPECT_EQ(doc.save(dir / "x.pdf").code, Error::NoDocument);
    EXPECT_EQ(doc.setInfo(InfoItem::Title, "x").code, Error::NoDocument);
}

// A document opened from bytes keeps them: pages copied out of it are written after the caller and the
// source document have let go of them. Bytes that are no PDF fail as a file would.
TEST_F(PdfDocumentTest, OpensFromBytesItKeepsUntilCopiedPagesAreSaved)
{
    PdfDocument out;
    ASSERT_TRUE(out.create().ok());
    {
        std::ifstream in(five, std::ios::binary);
        // The document gets a shared pointer, so the string can live on after this block drops its
        // own reference.
        auto bytes = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                         std::istreambuf_iterator<char>());
        PdfDocument source;
        ASSERT_TRUE(source.open(bytes, "five in memory").ok());
        EXPECT_EQ(source.pageCount(), 5);
        ASSERT_TRUE(out.insertPages(source, -1, 2, 2).ok());
        // Two copies, each appended at the end, so the result holds pages 2 and 4 in that order.
        ASSERT_TRUE(out.insertPages(source, -1, 4, 4).ok());
    }
    ASSERT_TRUE(out.save(dir / "two.pdf").ok());
    EXPECT_EQ(pageTexts(dir / "two.pdf"), labels({2, 4}));

    PdfDocument doc;
    // A PDF header alone is not enough: without objects the bytes are Corrupt.
    EXPECT_EQ(doc.open(std::make_shared<const std::string>("%PDF-1.4 no objects"), "junk").code, Error::Corrupt);
    // The pointer is valid but the string is empty, and that counts as a file not found and not as
    // a corrupt one.
    EXPECT_EQ(doc.open(std::make_shared<const std::string>(), "nothing").code, Error::FileNotFound);
    EXPECT_FALSE(doc.isOpen());
}

} // namespace
} // namespace tespr::pdf
