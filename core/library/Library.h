// The library core's services to the rest of the library: amounts in words, path names, the user activity
// log, and (with the library's start-up) the shared objects every procedure reaches.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/report/FrameTexts.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Clock;
class Session;

// The unit word of one digit with its leading blank (" One"), empty for 0 or anything else.
std::string UnitWord(int digit);
// One group of three digits with its scale word, left-justified ("Two Hundred Thirty Four Thousand ").
std::string HundredsGroupWords(int group, std::string_view threeDigits);
// A check amount in words, "and", the cents over 100, and " Dollars" when asked.
std::string AmountToWords(const Decimal& amount, bool withDollars);

// One Windows file path taken apart into drive, folder, name and extension.
class PathNameClass {
public:
    enum : std::uint16_t { Wildcards = 1, HasExt = 2, HasName = 4, HasDir = 8, HasDrv = 16 };

    std::uint16_t Split(std::string_view path, bool isFolder = false);
    std::string Merge() const;
    std::uint8_t SetDrive(std::string_view text);
    std::uint8_t SetDirectory(std::string_view text);
    std::uint8_t SetName(std::string_view text);
    std::uint8_t SetExtension(std::string_view text);
    const std::string& GetDrive() const { return DRIVE; }
    const std::string& GetDirectory() const { return DIRECTORY; }
    const std::string& GetName() const { return NAME; }
    const std::string& GetExtension() const { return EXT; }
    bool HasDrive() const { return !DRIVE.empty(); }
    bool HasDirectory() const { return !DIRECTORY.empty(); }
    bool HasExtension() const { return !EXT.empty(); }
    void Clear();

    std::uint16_t FLAGS = 0;
    std::string DRIVE;
    std::string DIRECTORY;
    std::string NAME;
    std::string EXT;

private:
    void setFlag(std::uint16_t bit, bool on) { FLAGS = on ? (FLAGS | bit) : (FLAGS & ~bit); }
};

// The texts of the report progress window and of the report questions, read from a settings section so
// that a site can reword them. Kept per session, so two reports on two threads never mix their texts.
using DisplayStrings = report::FrameTexts;

// Fills the session's display strings from section "DISPLAY STRINGS 2.0" of the settings file (a blank
// name means "WIN.INI"), with the defaults for missing keys.
void LoadDisplayStrings(Session& s, std::string_view previewText, std::string_view previewCaption,
                        std::string_view progressLine, std::string_view settingsFile);
// The same with the four texts named, for callers that list them in another order.
struct DisplayStringsRequest {
    std::string_view settingsFile;
    std::string_view progressLine;
    std::string_view previewCaption;
    std::string_view previewText;
};
void LoadDisplayStrings(Session& s, const DisplayStringsRequest& request);
DisplayStrings& displayStrings(Session& s);

// A new, empty page file for the report engine: the private temporary folder, the last four digits of
// the clock value, the page number in four digits, ".wmf". Created exclusively; a taken name gets a
// suffix rather than being truncated, so two reports at once never share a page file.
std::string MakeTempMetafileName(const Clock& clock, int page);

// Hands both of the above to every report frame; the library's load calls it.
void installReportServices();

// One row of the user activity log (USERLOG) when the company logs user activity (LOGUSERACTIVITY = 2):
// the user, today, now, the area and the sentence. A failing insert is reported and the action goes on.
void logActivity(Session& s, std::string_view area, std::string_view activity);

} // namespace tespr
