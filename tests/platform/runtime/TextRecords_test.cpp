#include "platform/runtime/TextRecords.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

using namespace tespr;

namespace {

// A field between the guards that show a write stayed inside it.
std::string bracketed(std::string_view field)
{
    std::string r = "[";
    r += field;
    r += ']';
    return r;
}

} // namespace

TEST(TextRecords, FieldsAreCutByCharactersAndNeverSplitARecord)
{
    struct Case { const char* in; std::size_t width; const char* out; } cases[] = {
        {"Ann Lee", 10, "Ann Lee   "},
        {"Zo\xC3\xAB Lee", 3, "Zo\xC3\xAB"},                 // the accented letter kept whole, not half
        {"\xC3\x85ngstr\xC3\xB6m", 6, "\xC3\x85ngstr"},
        {"Bo\r\nMoe\tJr", 11, "Bo  Moe Jr "},                  // line breaks and tabs become blanks
        {"", 2, "  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixedField(c.in, c.width), c.out) << c.in;
    EXPECT_EQ(recordText("a\tb\nc\rd\x7f"), "a b c d ");
    EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBF" "7,01/06/2025"), "7,01/06/2025");
    EXPECT_EQ(withoutByteOrderMark("7,\xEF\xBB\xBF"), "7,\xEF\xBB\xBF");
}

// Government files hold upper-case ASCII: accented letters fold to their base letters, and what has none is
// blanked and named once, so the writer can list it.
TEST(TextRecords, AsciiCapitalsFoldAccentedLettersAndNameWhatHasNoLetter)
{
    struct Case { const char* in; const char* text; const char* unfolded; } cases[] = {
        {"Zo\xC3\xAB O'Brien-Pe\xC3\xB1" "a, Jr.", "ZOE O'BRIEN-PENA, JR.", ""},
        {"\xC3\x89lodie \xC3\x85str\xC3\xB6m", "ELODIE ASTROM", ""},            // É Å ö
        {"Stra\xC3\x9F" "e \xC3\x86sir \xC5\x92uvre", "STRASSE AESIR OEUVRE", ""},  // ß Æ Œ: two letters
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA \xC8\x98tefan \xC4\xB0lker", "LODZ STEFAN ILKER", ""},
        {"O\xE2\x80\x99Neil\xE2\x80\x94Smith", "O'NEIL-SMITH", ""},            // typographic apostrophe, dash
        {"Li \xE6\x9D\x8E \xE6\x9D\x8E", "LI    ", "\xE6\x9D\x8E"},              // no letter: blanked, named once
        {"A\xC3\x97" "B\xCE\xA9", "A B ", "\xC3\x97\xCE\xA9"},                    // × and Omega
        {"bad\xC3", "BAD ", "\xC3"},                                               // a broken byte is no letter
        {"tab\there", "TAB HERE", ""},
    };
    for (const Case& c : cases) {
        const AsciiText a = asciiCapitals(c.in);
        EXPECT_EQ(a.text, c.text) << c.in;
        EXPECT_EQ(a.unfolded, c.unfolded) << c.in;
        for (char ch : a.text)
            EXPECT_TRUE(static_cast<unsigned char>(ch) < 0x80 && !(ch >= 'a' && ch <= 'z')) << c.in;
    }
}

// The rules of RFC 4180 (section 2), each with the fields a reader must give.
// Digit fields are right-aligned and zero-filled; a number wider than its field keeps its last digits and
// says how wide it was, and nothing outside the field is touched.
TEST(TextRecords, DigitFieldsAreZeroFilledWithinTheirWidth)
{
    struct Case { unsigned long long value; std::size_t width; const char* out; std::size_t digits; } cases[] = {
        {0, 4, "0000", 1},
        {7, 1, "7", 1},
        {10, 3, "010", 2},
        {100, 3, "100", 3},
        {520000000, 11, "00520000000", 9},
        {123456789, 9, "123456789", 9},
        {1234567, 4, "4567", 7},
        {18446744073709551615ull, 20, "18446744073709551615", 20},
        {18446744073709551615ull, 22, "0018446744073709551615", 20},
    };
    for (const Case& c : cases) {
        std::string record = bracketed(std::string(c.width, '?'));
        EXPECT_EQ(putZeroFilled(record.data() + 1, c.width, c.value), c.digits) << c.value;
        EXPECT_EQ(record, bracketed(c.out)) << c.value;
    }
    EXPECT_EQ(zeroFilled(42, 5), "00042");
    EXPECT_EQ(zeroFilled(123456, 3), "123456");
    EXPECT_EQ(decimalDigits(9), 1u);
    EXPECT_EQ(decimalDigits(10), 2u);
}

// A text put into a field is what asciiCapitals (or asciiLetters) makes of it, cut or blank-filled to the
// field, and names what it could not fold, whether or not the value was plain ASCII.
TEST(TextRecords, TextFieldsHoldTheFoldedValue)
{
    struct Case { const char* in; std::size_t width; bool capitals; const char* out; const char* unfolded; } cases[] = {
        {"Oak street", 12, true, "OAK STREET  ", ""},
        {"Oak street", 3, true, "OAK", ""},
        {"a\tb\x7f", 4, true, "A B ", ""},
        {"jo@Example.com", 16, false, "jo@Example.com  ", ""},
        {"Pe\xC3\xB1" "a", 6, true, "PENA  ", ""},
        {"Stra\xC3\x9F" "e", 6, true, "STRASS", ""},
        {"Li \xE6\x9D\x8E", 6, true, "LI    ", "\xE6\x9D\x8E"},
        {"", 3, true, "   ", ""},
    };
    for (const Case& c : cases) {
        std::string record = bracketed(std::string(c.width, '?'));
        EXPECT_EQ(putAscii(record.data() + 1, c.width, c.in, c.capitals), c.unfolded) << c.in;
        EXPECT_EQ(record, bracketed(c.out)) << c.in;
    }
}

TEST(TextRecords, DelimitedRecordsAreReadByRfc4180)
{
    using Fields = std::vector<std::vector<std::string>>;
    struct Case { const char* rule; std::string in; Fields out; std::vector<std::uint32_t> lines; } cases[] = {
        {"2.1 CRLF ends a record", "aaa,bbb,ccc\r\nzzz,yyy,xxx\r\n", {{"aaa", "bbb", "ccc"}, {"zzz", "yyy", "xxx"}}, {1, 2}},
        {"2.2 the last record may lack its break", "aaa,bbb\r\nzzz,yyy", {{"aaa", "bbb"}, {"zzz", "yyy"}}, {1, 2}},
        {"LF alone and CR alone end records too", "a,b\nc,d\re,f", {{"a", "b"}, {"c", "d"}, {"e", "f"}}, {1, 2, 3}},
        {"2.4 empty fields count", "a,,c,\r\n", {{"a", "", "c", ""}}, {1}},
        {"2.5 quoted fields", "\"aaa\",\"bbb\",ccc\r\n", {{"aaa", "bbb", "ccc"}}, {1}},
        {"2.6 a quoted field holds commas and line breaks", "\"a,b\",\"x\r\ny\"\r\nnext,1\r\n",
         {{"a,b", "x\r\ny"}, {"next", "1"}}, {1, 3}},
        {"2.7 a doubled quote is one quote", "\"aaa\",\"b\"\"bb\",\"\"\"\"\r\n", {{"aaa", "b\"bb", "\""}}, {1}},
        {"an empty quoted field", "\"\",x\r\n", {{"", "x"}}, {1}},
        {"a quoted field keeps its blanks; an unquoted one loses them", " \" a \" , b \r\n", {{" a ", "b"}}, {1}},
        {"a byte-order mark is no part of the first field", "\xEF\xBB\xBF" "a,b\r\n", {{"a", "b"}}, {1}},
        {"blank records are left out, their lines still counted", "\r\na\r\n,\r\n\r\nb\r\n", {{"a"}, {"b"}}, {2, 5}},
        {"characters are kept whole", "Zo\xC3\xAB,\"\xC3\x85,x\"\r\n", {{"Zo\xC3\xAB", "\xC3\x85,x"}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const auto got = readDelimitedRecords(c.in, ',');
        Fields fields;
        std::vector<std::uint32_t> lines;
        for (const auto& r : got) {
            EXPECT_EQ(r.error, "");
            fields.push_back(r.fields);
            lines.push_back(r.line);
        }
        EXPECT_EQ(fields, c.out);
        EXPECT_EQ(lines, c.lines);
    }
    const auto tabs = readDelimitedRecords("a\t\"b\tc\"\t d\n", '\t');
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].fields, (std::vector<std::string>{"a", "b\tc", "d"}));
}

// A record the rules cannot read is told with its line and why, and it takes nothing after its own line.
TEST(TextRecords, UnreadableRecordsAreToldNotSkipped)
{
    struct Case { std::string in; std::uint32_t badLine; std::string why; std::string text; std::vector<std::string> after; } cases[] = {
        {"ok,1\n\"open,2\nnext,3\n", 2, "A quote is never closed (line 2)", "\"open,2", {"next", "3"}},
        {"ok,1\r\n\"a\"b,2\r\nnext,3\r\n", 2, "Text follows a closing quote (line 2)", "\"a\"b,2", {"next", "3"}},
        {"\"x\ny\",1\n\"z\"q\nnext,3", 3, "Text follows a closing quote (line 3)", "\"z\"q", {"next", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const auto got = readDelimitedRecords(c.in, ',');
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[1].line, c.badLine);
        EXPECT_EQ(got[1].error, c.why);
        EXPECT_EQ(got[1].text, c.text);
        EXPECT_TRUE(got[1].fields.empty());
        EXPECT_EQ(got[2].fields, c.after);
        EXPECT_EQ(got[2].error, "");
    }
    // The last record's quote never closed: the line alone is refused, and nothing is lost silently.
    const auto last = readDelimitedRecords("a\n\"b,c", ',');
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[1].error, "A quote is never closed (line 2)");
}

// Every field quoted, inner quotes doubled: what the reader above gives back is what was written, and a
// line break inside a field never starts a new record.
TEST(TextRecords, QuotedRecordsReadBackAsWritten)
{
    const std::vector<std::string> fields{"O'Neil, \"Red\"", "", "1,234.50", "two\r\nlines"};
    const std::string line = quotedCsvRecord(fields);
    EXPECT_EQ(line, "\"O'Neil, \"\"Red\"\"\",\"\",\"1,234.50\",\"two  lines\"");
    const auto back = readDelimitedRecords(line + "\r\n" + line + "\r\n", ',');
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].fields, (std::vector<std::string>{"O'Neil, \"Red\"", "", "1,234.50", "two  lines"}));
}

TEST(TextRecords, AWrittenFileIsWholeOrLeavesTheOldOne)
{
    const auto folder = std::filesystem::temp_directory_path() / ("textrecords" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "out.csv";
    ASSERT_EQ(writeTextFile(file, {"a,b", "c"}), 0);
    ASSERT_EQ(writeTextFile(file, {"new"}), 0);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new\r\n");
    // A folder that is not there: the errno of the create, and nothing left behind.
    EXPECT_EQ(writeTextFile(folder / "missing" / "x.csv", {"x"}), ENOENT);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::remove_all(folder);
}

// A file of many records, written a record at a time and by whole lines (more than one write's worth of
// each), copied whole over a file that was there; the private file goes when its writer does.
TEST(TextRecords, AFileWrittenRecordByRecordIsCopiedWhole)
{
    const auto folder = std::filesystem::temp_directory_path() / ("textcopy" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::vector<std::string> lines;
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        lines.push_back(std::to_string(i) + std::string(std::size_t(i % 300), 'x'));
        expected += lines.back() + "\r\n";
    }
    std::filesystem::path kept;
    {
        TempTextFile work("records", ".txt");
        kept = work.path();
        for (const std::string& l : lines)
            work.add(l);
        ASSERT_EQ(work.finish(), 0);
        EXPECT_EQ(read(work.path()), expected);
        const auto target = folder / "copy.txt";
        ASSERT_EQ(writeTextFile(target, {"old"}), 0);
        ASSERT_EQ(copyWholeFile(work.path(), target), 0);
        EXPECT_EQ(read(target), expected);
        // A source that is not there: its errno, and the target as it was.
        EXPECT_EQ(copyWholeFile(folder / "missing.txt", target), ENOENT);
        EXPECT_EQ(read(target), expected);
        ASSERT_EQ(writeTextFile(folder / "lines.txt", lines), 0);
        EXPECT_EQ(read(folder / "lines.txt"), expected);
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
    std::filesystem::remove_all(folder);
}
