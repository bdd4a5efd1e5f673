// The export files' common rules of the certified payroll (see the header).
#include "reports/certified/EcprFiles.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/data/Records.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/session/ClerkFiles.h"
#include "reports/certified/Certified.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::certified {

namespace fs = std::filesystem;

SYSTEMS exportCompany(Session& s)
{
    Alias<SYSTEMS> a(s);
    setStored(On<SYSTEMS>(a));
    if (next(a) != err::None)
        clear(a);
    return a;
}

ExportFolder exportFolder(Session& s, std::string_view typed)
{
    const std::string named = clip(typed);
    const ClerkPath where = resolveClerkPath(s, named.empty() ? std::string_view(".") : std::string_view(named));
    if (!where)
        return {{}, where.refusal};
    std::error_code ec;
    if (!fs::is_directory(where.path, ec))
        return {{}, "The export folder " + (named.empty() ? where.path.string() : named) + " does not exist."};
    return {where.path, {}};
}

std::string nineDigitSsn(long ssn)
{
    std::string digits = std::to_string(ssn < 0 ? -static_cast<long long>(ssn) : static_cast<long long>(ssn));
    if (digits.size() > 9)
        digits = digits.substr(digits.size() - 9);
    return std::string(9 - digits.size(), '0') + digits;
}

std::string isoDate(Date d)
{
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return out;
}

void showExportFile(Session& s, const fs::path& file)
{
    // An argument list, never a command line: nothing in a folder or Project ID can run as a command.
    s.shell().run("xdg-open", {file.string()}, false);
}

std::string fileNamePart(std::string_view text)
{
    std::string out;
    for (char c : text) {
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_';
        out += safe ? c : '_';
    }
    return out;
}

namespace ecprfiles {

// Whether the text is well-formed UTF-8 of characters XML 1.0 allows.
bool xmlCarries(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0;
        std::size_t n = 0;
        if (b < 0x80) {
            cp = b;
            n = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            n = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            n = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            n = 4;
        } else {
            return false;
        }
        if (i + n > text.size())
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        if ((cp < 0x20 && cp != 0x09 && cp != 0x0A && cp != 0x0D) || cp == 0xFFFE || cp == 0xFFFF)
            return false;
        i += n;
    }
    return true;
}

std::string firstUnwritable(const pugi::xml_node& node)
{
    for (const pugi::xml_attribute& a : node.attributes())
        if (!xmlCarries(a.value()))
            return std::string(node.name()) + "@" + a.name();
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            if (!xmlCarries(child.value()))
                return node.name();
        } else if (std::string found = firstUnwritable(child); !found.empty()) {
            return found;
        }
    }
    return {};
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

} // namespace ecprfiles

std::string unwritableXmlText(const pugi::xml_document& doc) { return ecprfiles::firstUnwritable(doc); }

pugi::xml_node addText(pugi::xml_node parent, const char* name, std::string_view value)
{
    pugi::xml_node n = parent.append_child(name);
    std::string text = clip(value);
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    text = clip(text);
    if (!text.empty())
        n.append_child(pugi::node_pcdata).set_value(text.c_str());
    return n;
}

void XmlRunFiles::writeWeek(Session& s, std::string_view folderText, const CertifiedWeek& week,
                            const std::string& weekText, const pugi::xml_document& doc, bool attributesOnOwnLines)
{
    const ExportFolder folder = exportFolder(s, folderText);
    if (!folder) {
        message(s, folder.refusal + " Creating File", "", Icon::Exclamation);
        return;
    }
    const std::string fein = clip(week.company.FedTaxID.view());
    const std::string stem = fileNamePart(fein.size() > 4 ? fein.substr(fein.size() - 4) : fein) + "_" +
                             fileNamePart(clip(week.job.ProjectID.view())) + "_" + weekText;
    if (const auto file = write(s, folder.path, stem, doc, attributesOnOwnLines); !file.empty())
        showExportFile(s, file);
}

fs::path XmlRunFiles::write(Session& s, const fs::path& folder, const std::string& stem, const pugi::xml_document& doc,
                            bool attributesOnOwnLines)
{
    fs::path target = folder / (stem + ".xml");
    const std::string firstName = target.filename().string();
    for (int n = 2; written_.count(target); ++n)
        target = folder / (stem + "_" + std::to_string(n) + ".xml");

    if (const std::string bad = unwritableXmlText(doc); !bad.empty()) {
        message(s, "The XML file " + target.filename().string() + " was not written: the value of " + bad +
                       " holds a character that XML cannot carry.",
                "Creating File", Icon::Exclamation);
        return {};
    }
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec)) &&
        message(s, "The file " + target.string() + " already exists.|Do you want to replace it?", "Replace File?",
                Icon::Question, "&Yes|&No", 2) != 1)
        return {};

    ecprfiles::StringWriter out;
    unsigned flags = pugi::format_indent | pugi::format_no_empty_element_tags;
    if (attributesOnOwnLines)
        flags |= pugi::format_indent_attributes;
    doc.save(out, "  ", flags, pugi::encoding_utf8);
    // One line per element, each ended by CR LF, none longer than the line writer's 1,024 characters.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < out.text.size()) {
        std::size_t end = out.text.find('\n', at);
        if (end == std::string::npos)
            end = out.text.size();
        lines.push_back(clip(std::string_view(out.text).substr(at, end - at)));
        at = end + 1;
    }
    if (!mayReplaceFile(s, target))
        return {};
    if (const int failed = writeClerkTextFile(s, target, lines)) {
        message(s, std::string(std::strerror(failed)) + " Creating File", "", Icon::Exclamation);
        return {};
    }
    written_.insert(target);
    if (target.filename().string() != firstName)
        renamed_.push_back(firstName + " as " + target.filename().string());
    return target;
}

XmlWeekWriter::XmlWeekWriter(const PRLIMITS& definition, bool standalone, bool attributesOnOwnLines)
    : folderText_(CertifiedLimits(definition).exportFolder()), standalone_(standalone),
      attributesOnOwnLines_(attributesOnOwnLines)
{
}

pugi::xml_document& XmlWeekWriter::startDocument()
{
    doc_.emplace();
    employees_ = {};
    pugi::xml_node decl = doc_->append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    if (standalone_)
        decl.append_attribute("standalone") = "yes";
    return *doc_;
}

int XmlWeekWriter::weekFooter(Session& s, const CertifiedWeek& week)
{
    if (!doc_)
        return 0;
    files_.writeWeek(s, folderText_, week, weekText(week.periodEnd()), *doc_, attributesOnOwnLines_);
    doc_.reset();
    employees_ = {};
    return 0;
}

void XmlRunFiles::tellRenamed(Session& s) const
{
    if (renamed_.empty())
        return;
    std::string text = "Two or more jobs of this run share a Project ID in the same week.  So that no file replaces "
                       "another, these files were written under other names:||";
    for (const std::string& r : renamed_)
        text += r + "|";
    message(s, text, "XML Files Renamed", Icon::Exclamation);
}

} // namespace tespr::certified
