// What the certified payroll's export writers (the CSV file, the eCPR and the TransXML files) share: the
// export folder a definition names, the company record, the way a written file reaches the clerk, and for
// the XML files the safe file name, the check that every text is one XML 1.0 can carry, and the one way an
// XML file is written (whole, never over another file of the same run, over an earlier one only when the
// clerk says so).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Date.h"
#include "reports/certified/CraftLines.h"

#include <pugixml.hpp>

namespace tespr {

class Session;
struct SYSTEMS;

namespace certified {

// The writers of the three export kinds, entered by the folder's registration.
std::unique_ptr<CraftLineWriter> makeCsvWriter(Session& s, const PRLIMITS& definition);
std::unique_ptr<CraftLineWriter> makeEcprWriter(Session& s, const PRLIMITS& definition);
std::unique_ptr<CraftLineWriter> makeTransXmlWriter(Session& s, const PRLIMITS& definition);

// The company record (the first of SYSTEMS), cleared when there is none.
SYSTEMS exportCompany(Session& s);

// The folder a definition names for its exports (the session's current folder when blank), resolved as a
// clerk's path; refused when it leads outside what the clerk may write or is no folder.
struct ExportFolder {
    std::filesystem::path path;
    std::string refusal;
    explicit operator bool() const { return refusal.empty(); }
};
ExportFolder exportFolder(Session& s, std::string_view typed);

// The social security number as nine digits, zero-filled (12345678 is "012345678").
std::string nineDigitSsn(long ssn);
// 2021-01-09.
std::string isoDate(Date d);

// The written file to the clerk's text viewer, started with the file as its one argument (a served
// session offers it to the browser instead).
void showExportFile(Session& s, const std::filesystem::path& file);

// A user's text as part of a file name: letters, digits, '-' and '_' kept, every other character '_', so
// no separator, no ".." and no character a file system refuses can reach the name.
std::string fileNamePart(std::string_view text);

// The first text or attribute of the document that XML 1.0 cannot carry (malformed UTF-8, a control
// character other than tab, line feed and carriage return, U+FFFE, U+FFFF), named as "element" or
// "element@attribute"; blank when every text is fine.
std::string unwritableXmlText(const pugi::xml_document& doc);

// A child element holding a text value without its trailing blanks; tabs and line breaks become blanks, so
// that every element stays on its line. An empty value gives an empty element.
pugi::xml_node addText(pugi::xml_node parent, const char* name, std::string_view value = {});

// The XML files of one run. Each file is serialized whole (UTF-8, two blanks per level, CR LF, an empty
// element with its start and end tag) and written all or nothing. A name another file of this run took
// (two jobs with one Project ID in a week) gets "_2", "_3" ... before ".xml"; a file left by an earlier run
// is replaced only when the clerk says so. What was renamed is told once at the end of the run.
class XmlRunFiles {
public:
    // `stem` is the file's name without ".xml", already made of safe parts. Answers the file written, or an
    // empty path (not written: the clerk was told why, or kept an earlier file).
    std::filesystem::path write(Session& s, const std::filesystem::path& folder, const std::string& stem,
                                const pugi::xml_document& doc, bool attributesOnOwnLines);
    // The file of one job and week in the definition's export folder, named by the last four characters of
    // the employer id, the job's Project ID and the week's date as `weekText` writes it, then offered to the
    // viewer. A folder that cannot take it is told (" Creating File") and the run goes on.
    void writeWeek(Session& s, std::string_view folderText, const CertifiedWeek& week, const std::string& weekText,
                   const pugi::xml_document& doc, bool attributesOnOwnLines);
    // The note of the files written under another name, if any.
    void tellRenamed(Session& s) const;

private:
    std::set<std::filesystem::path> written_;
    std::vector<std::string> renamed_;
};

// What both XML writers share: one document per job and week, begun by the week's header with its XML
// declaration, written whole by the week's footer, the renamed files told once at the end of the run.
class XmlWeekWriter : public CraftLineWriter {
public:
    int weekFooter(Session& s, const CertifiedWeek& week) override;
    void close(Session& s) override { files_.tellRenamed(s); }

protected:
    XmlWeekWriter(const PRLIMITS& definition, bool standalone, bool attributesOnOwnLines);
    // A new document with its declaration (version 1.0, UTF-8, standalone when the format says so).
    pugi::xml_document& startDocument();
    // The week's end as the file's name writes it.
    virtual std::string weekText(Date periodEnd) const = 0;

    std::optional<pugi::xml_document> doc_;   // the week's document, from its header to its footer
    pugi::xml_node employees_;                // the week's employees element, once opened

private:
    std::string folderText_;
    bool standalone_, attributesOnOwnLines_;
    XmlRunFiles files_;
};

} // namespace certified
} // namespace tespr
