// Windows path names taken apart and joined again, with the C runtime's split and merge rules: the
// drive is a letter and a colon, the folder runs to the last backslash (or slash), the extension starts
// at the last dot of the last element.
#include "core/library/Library.h"

#include <cctype>

#include "platform/runtime/Str.h"

namespace tespr {

namespace {

// Splits a path into drive, folder, name and extension, and joins the parts again. Split resets
// the object, fills the parts and records in FLAGS which are present; each setter replaces one
// part and its own flag, and Merge reads the parts without consulting FLAGS.
constexpr std::size_t kMaxPath = 260;
constexpr std::size_t kMaxPart = 255;

std::string_view trim(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

} // namespace

std::uint16_t PathNameClass::Split(std::string_view path, bool isFolder)
{
    Clear();
    std::string p(trim(utf8Left(path, kMaxPath)));
    if (isFolder && !p.empty() && !isSeparator(p.back()))
        p += '\\';

    std::string_view rest = p;
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        DRIVE = rest.substr(0, 2);
        rest.remove_prefix(2);
    }
    std::size_t lastSep = rest.find_last_of("\\/");
    if (lastSep != std::string_view::npos) {
        DIRECTORY = utf8Left(rest.substr(0, lastSep + 1), kMaxPart);
        rest.remove_prefix(lastSep + 1);
    }
    // The folder is already removed, so a dot in a folder name is not taken for an extension. The
    // dot stays with EXT: a.b.c gives a.b and .c, and .cfg gives an empty name.
    std::size_t dot = rest.find_last_of('.');
    if (dot != std::string_view::npos) {
        EXT = utf8Left(rest.substr(dot), kMaxPart);
        rest = rest.substr(0, dot);
    }
    NAME = utf8Left(rest, kMaxPart);
    if (rest.find_first_of("*?") != std::string_view::npos || EXT.find_first_of("*?") != std::string::npos)
        FLAGS |= Wildcards;

    // Cutting a long folder can lose its closing separator, which is put back here.
    if (!DIRECTORY.empty() && !isSeparator(DIRECTORY.back()))
        DIRECTORY += '\\';
    setFlag(HasDrv, !DRIVE.empty());
    setFlag(HasDir, !DIRECTORY.empty());
    setFlag(HasName, !NAME.empty());
    setFlag(HasExt, !EXT.empty());
    return FLAGS;
}

// Adds a backslash or dot only where a non-empty part lacks it, so empty parts leave no stray
// separators.
std::string PathNameClass::Merge() const
{
    std::string out = DRIVE;
    out += DIRECTORY;
    if (!DIRECTORY.empty() && !isSeparator(DIRECTORY.back()))
        out += '\\';
    out += NAME;
    if (!EXT.empty() && EXT.front() != '.')
        out += '.';
    out += EXT;
    return std::string(utf8Left(out, kMaxPath - 1));
}

// Returns 255 and changes nothing when the text is refused, else 0. Blank text clears the drive,
// and C:\PAY stores just C:.
std::uint8_t PathNameClass::SetDrive(std::string_view text)
{
    if (!trim(text).empty() &&
        !(text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':'))
        return 255;
    DRIVE = trim(text).empty() ? std::string() : std::string(text.substr(0, 2));
    setFlag(HasDrv, !DRIVE.empty());
    return 0;
}

std::uint8_t PathNameClass::SetDirectory(std::string_view text)
{
    std::string_view t = trim(text);
    if (!t.empty() && !((t.front() == '.' || t.front() == '\\') && t.back() == '\\'))
        return 255;
    DIRECTORY = utf8Left(t, kMaxPart);
    setFlag(HasDir, !DIRECTORY.empty());
    return 0;
}

std::uint8_t PathNameClass::SetName(std::string_view text)
{
    NAME = utf8Left(trim(text), kMaxPart);
    setFlag(HasName, !NAME.empty());
    return 0;
}

std::uint8_t PathNameClass::SetExtension(std::string_view text)
{
    std::string_view t = trim(text);
    if (!t.empty() && t.front() != '.')
        return 255;
    EXT = utf8Left(t, kMaxPart);
    setFlag(HasExt, !EXT.empty());
    return 0;
}

void PathNameClass::Clear()
{
    FLAGS = 0;
    DRIVE.clear();
    DIRECTORY.clear();
    NAME.clear();
    EXT.clear();
}

} // namespace tespr
