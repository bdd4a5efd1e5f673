#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <gtest/gtest.h>

#include "platform/pdfkit/PartJoin.h"
#include "platform/pdfkit/PdfKit.h"
#include "tests/platform/pdfkit/Tools.h"

namespace tespr::pdf {
namespace {

using test::pageTexts;
using test::TempDir;
namespace fs = std::filesystem;

// How many page objects a file holds, in its tree or not.
long pageObjects(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::regex page("/Type\\s*/Page(?![A-Za-z])");
    return std::distance(std::sregex_iterator(text.begin(), text.end(), page), std::sregex_iterator());
}

// A small file written by hand, with its three pages ("Page 1" ...) under a page tree of two levels, in a
// flat tree whose pages inherit their size and font from it, or in a flat tree of pages that each link to
// the next one.
enum class Shape { Nested, Inherited, Linked };

fs::path handMadePdf(const fs::path& file, Shape shape)
{
    const bool nested = shape == Shape::Nested, inherits = shape == Shape::Inherited;
    auto page = [&](int n) {
        return "<< /Type /Page /Parent " + std::string(nested && n < 3 ? "3" : "2") + " 0 R /Contents " +
               std::to_string(7 + n) + " 0 R" +
               (inherits ? "" : " /MediaBox [0 0 300 400] /Resources << /Font << /F1 7 0 R >> >>") +
               (shape == Shape::Linked ? " /Annots [<< /Type /Annot /Subtype /Link /Rect [0 0 50 50] /Dest [" +
                                             std::to_string(4 + n % 3) + " 0 R /Fit] >>]"
                                       : "") +
               " >>";
    };
    auto content = [](int n) {
        const std::string text = "BT /F1 12 Tf 40 300 Td (Page " + std::to_string(n) + ") Tj ET";
        return "<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream";
    };
    const std::string inherited = inherits ? " /MediaBox [0 0 300 400] /Resources << /Font << /F1 7 0 R >> >>" : "";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        nested ? "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 3 >>"
               : "<< /Type /Pages /Kids [4 0 R 5 0 R 6 0 R] /Count 3" + inherited + " >>",
        nested ? "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 >>" : "<< >>",
        page(1), page(2), page(3),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        content(1), content(2), content(3)};
    std::string out = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t at : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", at);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    std::ofstream(file, std::ios::binary) << out;
    return file;
}

std::string pageSize(const fs::path& file)
{
    const std::string info = test::runTool({"pdfinfo", file.string()}).out;
    std::smatch m;
    return std::regex_search(info, m, std::regex("Page size: +([0-9.]+ x [0-9.]+)")) ? m[1].str() : "";
}

// What a one-page file shows, whatever its objects' numbers: the page's size, its content stream decoded,
// and its fonts (name, type, embedding) as poppler lists them.
std::string pageShown(const fs::path& file)
{
    std::smatch m;
    const std::string pages = test::runTool({"qpdf", "--show-pages", file.string()}).out;
    if (!std::regex_search(pages, m, std::regex("content:\\s+([0-9]+) 0 R")))
        return "no content in " + pages;
    const std::string content =
        test::runTool({"qpdf", "--show-object=" + m[1].str(), "--filtered-stream-data", file.string()}).out;
    std::string fonts;
    const std::string listed = test::runTool({"pdffonts", file.string()}).out;
    // The columns before the object's number.
    const std::regex row("(.*\\s(yes|no) +(yes|no) +(yes|no)) +[0-9]+ +[0-9]+ *");
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, m, row))
            fonts += m[1].str() + "\n";
    return pageSize(file) + "\n" + content + "\n" + fonts;
}

// The job file of a check run is cairo's runs joined, a shape the cutter copies by its objects' bytes.
TEST(PageCutter, CutsEachPageOfAJoinedJobAsWritePagesDoes)
{
    TempDir dir;
    PartJoin join;
    ASSERT_TRUE(join.append(test::cairoPdf({"Check 1", "Check 2", "Check 3"})));
    ASSERT_TRUE(join.append(test::cairoPdf({"Check 4", "Check 5"})));
    const fs::path job = dir / "job.pdf";
    ASSERT_TRUE(join.save(job).ok());

    PdfDocument whole;
    ASSERT_TRUE(whole.open(job).ok());
    PageCutter cutter;
    ASSERT_TRUE(cutter.open(job).ok());
    ASSERT_EQ(cutter.pageCount(), 5);
    // Out of order and across the runs, as writers of separate stretches cut.
    for (int page : {4, 1, 5, 3, 2}) {
        SCOPED_TRACE(page);
        const fs::path cut = dir / ("cut" + std::to_string(page) + ".pdf");
        const fs::path model = dir / ("model" + std::to_string(page) + ".pdf");
        ASSERT_TRUE(cutter.writePage(page, cut, std::nullopt).ok());
        ASSERT_TRUE(writePages(whole, page, page, model, std::nullopt).ok());
        EXPECT_EQ(pageTexts(cut), std::vector<std::string>{"Check " + std::to_string(page)});
        EXPECT_TRUE(test::qpdfCheck(cut));
        EXPECT_EQ(pageObjects(cut), 1);
        const std::string shown = pageShown(cut);
        EXPECT_EQ(shown, pageShown(model));
        EXPECT_NE(shown.find("BT"), std::string::npos) << shown;
        EXPECT_NE(shown.find("yes yes yes"), std::string::npos) << shown;
    }

    // A cut is readable by all, as the kit's other files; one over an earlier file replaces it whole; a
    // folder that is not there takes nothing; no temporary file is left beside the cuts.
    EXPECT_EQ(fs::status(dir / "cut1.pdf").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(cutter.writePage(1, dir / "cut4.pdf", std::nullopt).ok());
    EXPECT_EQ(pageTexts(dir / "cut4.pdf"), std::vector<std::string>{"Check 1"});
    EXPECT_FALSE(cutter.writePage(1, dir / "missing" / "cut.pdf", std::nullopt).ok());
    EXPECT_FALSE(fs::exists(dir / "missing"));
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();

    const fs::path locked = dir / "locked.pdf";
    ASSERT_TRUE(cutter.writePage(2, locked, std::string("s3cret")).ok());
    EXPECT_NE(test::runTool({"pdftotext", locked.string(), "-"}).exitCode, 0);
    EXPECT_EQ(pageTexts(locked, "s3cret"), std::vector<std::string>{"Check 2"});
    EXPECT_NE(test::runTool({"qpdf", "--show-encryption", "--password=s3cret", locked.string()}).out.find("AESv3"),
              std::string::npos);

    EXPECT_EQ(cutter.writePage(6, dir / "none.pdf", std::nullopt).code, Error::PageRange);
    EXPECT_EQ(cutter.writePage(0, dir / "none.pdf", std::nullopt).code, Error::PageRange);
    EXPECT_FALSE(fs::exists(dir / "none.pdf"));
}

// Pages the cutter cannot copy by their objects' bytes alone (a nested tree, attributes inherited, a link
// to another page) come out whole all the same.
TEST(PageCutter, ANestedTreeInheritedAttributesOrLinksBetweenPagesAreReadWhole)
{
    TempDir dir;
    for (Shape shape : {Shape::Nested, Shape::Inherited, Shape::Linked}) {
        SCOPED_TRACE(int(shape));
        const fs::path file = handMadePdf(dir / "hand.pdf", shape);
        PageCutter cutter;
        ASSERT_TRUE(cutter.open(file).ok());
        ASSERT_EQ(cutter.pageCount(), 3);
        for (int page = 1; page <= 3; ++page) {
            const std::string number = std::to_string(page);
            const fs::path cut = dir / ("p" + number + ".pdf");
            ASSERT_TRUE(cutter.writePage(page, cut, std::nullopt).ok());
            EXPECT_EQ(pageTexts(cut), std::vector<std::string>{"Page " + std::to_string(page)});
            EXPECT_EQ(pageSize(cut), "300 x 400");
            EXPECT_TRUE(test::qpdfCheck(cut));
            EXPECT_EQ(pageObjects(cut), 1);
        }
    }

    PageCutter none;
    EXPECT_EQ(none.open(dir / "missing.pdf").code, Error::FileNotFound);
    EXPECT_EQ(none.pageCount(), -1);
    std::ofstream(dir / "junk.pdf") << "not a PDF";
    EXPECT_FALSE(none.open(dir / "junk.pdf").ok());
}

} // namespace
} // namespace tespr::pdf
