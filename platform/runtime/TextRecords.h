// Fields of the files written for other programs and texts read from them (CSV, fixed-width and
// tab-separated records): one rule for every exporter and importer, so that no record ever splits, no
// field is cut inside a character, and a byte-order mark is no part of the first field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tespr {

// The text with tabs, line breaks and other control characters replaced by blanks.
std::string recordText(std::string_view text);
// recordText, cut to `width` characters (never inside one) and filled with blanks to that width.
std::string fixedField(std::string_view text, std::size_t width);
// The digit fields of fixed-width records (amounts in cents, counts, SSNs), one formatter for every writer
// and no printf: the digits of `value` right-aligned in the `width` characters at `at`, zeros before them; a
// value with more digits than the field keeps its last ones. Answers how many digits the value has, so a
// writer that refuses a value too wide for its field can tell.
std::size_t putZeroFilled(char* at, std::size_t width, unsigned long long value);
// The same digits as a text of at least `width` characters: a wider value keeps all of its digits.
std::string zeroFilled(unsigned long long value, std::size_t width);
// How many decimal digits `value` has (0 has one).
std::size_t decimalDigits(unsigned long long value);

// A value of a government fixed-width file (EFW2, ICESA, the state wage files, the files for outside
// services), which holds upper-case ASCII: accented Latin letters become their base letters (É E, Ñ N, Å A,
// ß SS, Æ AE), typographic quotes, dashes and blanks their ASCII ones, control characters blanks. A
// character with no such letter becomes a blank and is named in `unfolded` (once, as found), for the file's
// error list: a file an agency reads never holds a byte it cannot.
struct AsciiText {
    std::string text;
    std::string unfolded;
};
AsciiText asciiCapitals(std::string_view utf8);
// The same folding, each letter keeping its case (an e-mail address).
AsciiText asciiLetters(std::string_view utf8);
// asciiCapitals (or asciiLetters, `capitals` false) of `utf8` put into the `width` characters at `at`, cut
// or filled with blanks; answers the characters it could not fold (AsciiText::unfolded). A plain ASCII value
// is written straight in, with no text made on the way.
std::string putAscii(char* at, std::size_t width, std::string_view utf8, bool capitals = true);

// A field of a fixed-width record (positions from 1, both ends included) whose value held characters
// asciiCapitals could not fold: the value as found and those characters.
struct UnfoldedField {
    int from = 0, to = 0;
    std::string value, characters;
};
// The field's words for a file's error list: "Position 11 through 30", and what was wrong.
std::string unfoldedPlace(const UnfoldedField& f);
std::string unfoldedDescription(const UnfoldedField& f);

// The text without the UTF-8 byte-order mark a spreadsheet may put first.
std::string_view withoutByteOrderMark(std::string_view text);

// One record of a comma-separated file with every field in double quotes, as RFC 4180 writes them: a quote
// inside a field doubled, tabs and line breaks blanked so that the record never splits.
std::string quotedCsvRecord(const std::vector<std::string>& fields);

// Writes `lines`, each ended by CRLF, as the whole of the file at `path`: through a new owner-only file beside
// it that is renamed into place, so that no reader sees half a file and a failed write leaves the file that
// was there. Answers 0, or the errno of the step that failed.
int writeTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines);
// The file at `from` copied as the whole of the file at `to`, in the same way (the kernel copies the bytes
// where it can). Answers 0 or an errno.
int copyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to);

// A text file of the process's own, made in its private temporary folder and written a record at a time,
// each ended by CRLF, in quarter megabytes: a file of many megabytes is never held whole in memory. It is
// removed when this ends, unless it was moved away.
class TempTextFile {
public:
    TempTextFile(std::string_view prefix, std::string_view extension);
    ~TempTextFile();
    TempTextFile(const TempTextFile&) = delete;
    TempTextFile& operator=(const TempTextFile&) = delete;

    void add(std::string_view record);
    // Everything added written and the file closed: 0, or the errno of the first write that failed.
    int finish();
    const std::filesystem::path& path() const { return path_; }

private:
    void flush();
    std::filesystem::path path_;
    int fd_ = -1;
    int failed_ = 0;
    std::string pending_;
};

// One record of a delimited file as RFC 4180 reads it.
struct DelimitedRecord {
    std::uint32_t line = 0;             // the line it starts on, from 1
    std::vector<std::string> fields;    // quotes removed; a field not quoted loses its outer blanks
    std::string error;                  // why the record cannot be read (naming its line); blank when it reads
    std::string text;                   // an unreadable record's line (its first 200 bytes)
};
// The records of a comma or tab file: a field in double quotes may hold the delimiter, a doubled quote and
// line breaks; records end at CRLF, LF or CR; a byte-order mark first is none. A record that cannot be read (a
// quote never closed, text after a closing quote) is kept with the reason and its line alone is left
// behind, so one broken record never swallows the rest. Records with no text at all are left out.
std::vector<DelimitedRecord> readDelimitedRecords(std::string_view text, char delimiter);

} // namespace tespr
