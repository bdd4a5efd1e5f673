// The certified payroll CSV file read back by Python's csv module: the header's 41 columns, a line's text
// fields (a quote and a comma inside a name), the masked SSN and the plain numbers; the name the day's
// sequence gives, never one an earlier file of any date holds, with every earlier file left as it was;
// a folder that cannot take the file; the viewer started with the file as its one argument.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/certified/EcprFiles.h"
#include "tests/reports/certified/ExportLines.h"
#include "tests/support/FileBytes.h"

namespace tespr::certified_csv_test {
namespace {

namespace fs = std::filesystem;
namespace ex = testing::certified_exports;
namespace cert = tespr::certified;

// Gives the file the date of `d` (noon, this machine's time).
void dateFile(const fs::path& file, Date d)
{
    std::tm t{};
    t.tm_year = d.year() - 1900;
    t.tm_mon = d.month() - 1;
    t.tm_mday = d.day();
    t.tm_hour = 12;
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    utimbuf times{when, when};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
}

struct CsvExport : ::testing::Test, ex::LineRecords {
    TestCompany c;
    ScriptUi ui;
    Session& s = c.session();
    fs::path folder = c.folder() / "exports";

    CsvExport()
    {
        s.setUi(ui);
        fs::create_directories(folder);
        c.add(company);
        definition.MATERIAL = 1;
        definition.W2Filename = folder.string();
    }

    // One run: the writer opened, the lines handed over, closed. Answers the file written.
    fs::path run(const std::vector<cert::CraftLine>& lines)
    {
        auto writer = cert::makeCsvWriter(s, definition);
        EXPECT_EQ(writer->open(s), 0);
        const cert::CertifiedWeek w = week();
        for (const cert::CraftLine& l : lines)
            EXPECT_EQ(writer->craftLine(s, w, l), 0);
        const std::size_t runsBefore = c.shell().runs.size();
        writer->close(s);
        if (c.shell().runs.size() == runsBefore)
            return {};
        return c.shell().runs.back().args.at(0);
    }

    fs::path earlier(const std::string& name, Date d, const std::string& text = "kept")
    {
        const fs::path f = folder / name;
        std::ofstream(f) << text;
        dateFile(f, d);
        return f;
    }

    nlohmann::json readByPython(const fs::path& file)
    {
        const char* root = std::getenv("TESPR_SOURCE_DIR");
        const std::string script = std::string(root ? root : ".") + "/tests/reports/certified/read_csv.py";
        return nlohmann::json::parse(ex::commandOutput({"python3", script, file.string()}));
    }
};

TEST_F(CsvExport, LinesReadBackByCsvModule)
{
    cert::CraftLine second = line();
    const fs::path file = run({line(), second});
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file, folder / "123456789_001.csv");
    // The viewer gets the file as its one argument: no shell, no command text.
    EXPECT_EQ(c.shell().runs.back().program, "xdg-open");
    EXPECT_EQ(c.shell().runs.back().args.size(), 1u);

    const std::string bytes = testing::fileBytes(file);
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << "lines end with CR LF";
    EXPECT_EQ(bytes.find("\r\n"), 488u) << "the header line is 488 characters";

    const nlohmann::json rows = readByPython(file);
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string> header = rows[0];
    ASSERT_EQ(header.size(), 41u);
    EXPECT_EQ(header[0], "FirstName");
    EXPECT_EQ(header[6], "Day1RegHours");
    EXPECT_EQ(header[26], "Day7PremHours");
    EXPECT_EQ(header[40], "NetPay");

    const std::vector<std::string> row = rows[1];
    ASSERT_EQ(row.size(), 41u);
    struct Expected {
        int column;  // from 1, as the layout counts
        const char* value;
    };
    const Expected expected[] = {
        {1, "Dan"},      {2, ""},       {3, "O\"Brien, Jr"}, {4, "000-00-5678"}, {5, "CARP1"},
        {6, "Carpenter Journeyman"},    {7, "8"},            {8, "0"},           {9, "0"},
        {10, "7.5"},     {11, "2"},     {18, "1.25"},        {27, "0"},          {28, "27.125"},
        {29, "40.6875"}, {30, "54.25"}, {31, "15.5"},        {32, "8.5"},        {33, "0"},
        {39, "31"},      {40, "900.5"}, {41, "700.25"},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(row[e.column - 1], e.value) << "column " << e.column;
    EXPECT_EQ(rows[2], rows[1]);
    // Numbers stand bare, text in quotes.
    EXPECT_NE(bytes.find("\"Carpenter Journeyman\",8,0,0,7.5,2,0,"), std::string::npos);
}

TEST_F(CsvExport, SequenceNeverTakesAnEarlierFilesName)
{
    const Date today = c.clock().today();
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> files;   // name, days before today
        const char* expected;
    };
    const Case cases[] = {
        {"four of today", {{"123456789_001.csv", 0}, {"123456789_002.csv", 0}, {"123456789_003.csv", 0},
                           {"123456789_004.csv", 0}}, "123456789_005.csv"},
        {"yesterday's 009 only", {{"123456789_009.csv", 1}}, "123456789_001.csv"},
        {"yesterday's 001 and 002", {{"123456789_001.csv", 1}, {"123456789_002.csv", 1}}, "123456789_003.csv"},
        {"today's 001, last week's 002", {{"123456789_001.csv", 0}, {"123456789_002.csv", 7}}, "123456789_003.csv"},
        {"another employer's files", {{"987654321_001.csv", 0}, {"123456789_001.txt", 0}}, "123456789_001.csv"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::vector<fs::path> kept;
        for (const auto& [name, back] : k.files)
            kept.push_back(earlier(name, today - back));
        const fs::path file = run({line()});
        EXPECT_EQ(file.filename(), k.expected);
        for (const fs::path& f : kept)
            EXPECT_EQ(testing::fileBytes(f), "kept") << f;
    }
}

TEST_F(CsvExport, TwoRunsOfOneDayTakeConsecutiveNames)
{
    // Two definitions sharing the folder, one run each; the second opens while the first is still open.
    auto first = cert::makeCsvWriter(s, definition);
    auto second = cert::makeCsvWriter(s, definition);
    first->open(s);
    second->open(s);
    const cert::CertifiedWeek w = week();
    first->craftLine(s, w, line());
    first->close(s);
    second->close(s);
    ASSERT_EQ(c.shell().runs.size(), 2u);
    EXPECT_EQ(fs::path(c.shell().runs[0].args[0]).filename(), "123456789_001.csv");
    EXPECT_EQ(fs::path(c.shell().runs[1].args[0]).filename(), "123456789_002.csv");
}

TEST_F(CsvExport, FolderThatCannotTakeTheFileIsTold)
{
    definition.W2Filename = (folder / "missing").string();
    ui.expectMessage("", "The export folder " + (folder / "missing").string() + " does not exist. Creating XPTFile");
    EXPECT_TRUE(run({line()}).empty());
    ui.done();
    EXPECT_TRUE(fs::is_empty(folder));

    // Outside what a clerk may write: refused the same way, nothing written there.
    definition.W2Filename = "/etc";
    try {
        run({line()});
    } catch (const ScriptError&) {
        // The refusal's own words are the path layer's; that it was told is what counts here.
    }
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages.back().text.ends_with(" Creating XPTFile")) << ui.messages.back().text;
    EXPECT_FALSE(fs::exists("/etc/123456789_001.csv"));
}

} // namespace
} // namespace tespr::certified_csv_test
