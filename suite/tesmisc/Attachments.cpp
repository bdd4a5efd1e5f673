#include "suite/tesmisc/Tesmisc.h"

#include <filesystem>

#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace fs = std::filesystem;

namespace {

const char* const attachFilter =
    "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc|Spreadsheets|*.xl*|"
    "Web Pages|*.htm*;*.php";

// What the file dialog answered: one path, or the folder and then the names.
std::vector<std::string> chosenPaths(const std::string& answer)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const auto bar = answer.find('|', from);
        parts.push_back(answer.substr(from, bar - from));
        if (bar == std::string::npos)
            break;
        from = bar + 1;
    }
    if (parts.size() == 1)
        return parts;
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < parts.size(); ++i)
        paths.push_back((fs::path(parts[0]) / parts[i]).string());
    return paths;
}

} // namespace

void ExtractedCopy::reset(std::string path)
{
    if (!path_.empty()) {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    path_ = std::move(path);
}

std::string attachmentFileName(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string attachmentType(std::string_view path)
{
    const std::string name = attachmentFileName(path);
    const auto dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : upper(name.substr(dot + 1, 10));
    const std::string two = ext.substr(0, 2);
    if (two == "PD")
        return "PDF";
    if (two == "TI" || two == "BM" || two == "JP" || two == "GI")
        return "Bitmap";
    if (two == "DO")
        return "DOC";
    if (two == "PP")
        return "PPT";
    if (two == "TX")
        return "TXT";
    if (two == "XL")
        return "XL";
    if (two == "HT")
        return "WebPage";
    return "Other";
}

std::vector<std::string> chooseAttachmentFiles(Session& s)
{
    auto& SYS = s.buffer<SYSTEMS>();
    if (SYS.COMPANYNAME.view().empty()) {
        clear(On<SYSTEMS>(s));
        setStored(On<SYSTEMS>(s));
        next(On<SYSTEMS>(s));
    }
    // The company's attachment folder is a clerk's path: a stored name against the company folder, and one
    // leading where none may is told and not opened.
    std::string start;
    if (const std::string folder = clip(SYS.AttachmentFolder.view()); !folder.empty()) {
        if (const ClerkPath where = resolveStoredPath(s, folder))
            start = where.path.string();
        else
            message(s, where.refusal + "|The attachment folder is not opened.", "Attachment Folder",
                    Icon::Exclamation);
    }
    FileDialog d{.title = "Select one or more files to Attach", .fileName = start, .filter = attachFilter,
                 .keepFolder = true, .multiple = true};
    const auto answer = chooseFile(s, d);
    if (!answer || answer->empty())
        return {};
    return chosenPaths(*answer);
}

std::vector<std::string> attachmentFilesToAdd(Session& s, const std::vector<std::string>& dropped,
                                              std::string_view owner)
{
    if (dropped.empty())
        return chooseAttachmentFiles(s);
    // A dropped file is a clerk's path like a chosen one: a single one leading where none may is refused whole.
    for (const std::string& file : dropped)
        if (const ClerkPath confined = resolveClerkPath(s, file); !confined) {
            message(s, confined.refusal, "File Not Allowed", Icon::Exclamation);
            return {};
        }
    const std::string which = dropped.size() > 1 ? "these files" : "this file";
    if (message(s, "Would you like to attach " + which + "|to this " + std::string(owner) + "?", "Attach?",
                Icon::Question, "&Yes|&No") != 1)
        return {};
    return dropped;
}

bool deleteAttachmentAsked(Session& s, Icon failureIcon)
{
    if (message(s, "Are you sure you want to delete the highlighted attachment?", "Confirm Delete", Icon::Question,
                "&Yes|&No") != 1)
        return false;
    // The row goes first: a stored copy whose row could not be deleted stays with it.
    if (del(On<IMAGES>(s)) != err::None) {
        message(s, errorText(s) + " Deleting Images", "", failureIcon);
        return false;
    }
    REMOVEIMAGEFILE(s);
    return true;
}

bool attachmentCaptionIsFileName(Session& s, const std::string& folder)
{
    const IniFile ini((folder.empty() ? s.currentFolder : fs::path(folder)) / "ZWSetup.ini");
    return ini.getString("Norvane Tessaro", "AttachmentCaption", "F") == "F";
}

bool attachFile(Session& s, std::string_view ownerType, long ownerId, const std::string& path,
                std::string_view caption)
{
    auto& IMG = s.buffer<IMAGES>();
    // The row names a file of the company relative to it, as keptPath says, so that it goes with the company;
    // one that would still be cut is refused before anything is written.
    const KeptPath kept = keptPath(s, path, IMG.FILENAME.capacity, "the attachment's file name");
    if (!kept) {
        message(s, kept.refusal, "Attachment Not Stored", Icon::Exclamation);
        return false;
    }
    clear(On<IMAGES>(s));
    IMG.Type = std::string(ownerType);
    IMG.NUMERICID = ownerId;
    IMG.FILENAME = kept.kept;
    IMG.CAPTION = std::string(utf8Left(caption, 50));
    IMG.IMAGETYPE = attachmentType(path);
    IMG.FILEDATE = GETFILEDATE(s, path);
    IMG.FILETIME = GETFILETIME(s, path);
    if (IMG.FILEDATE.dayNumber() == 0)
        IMG.FILEDATE = s.clock().today();
    if (IMG.FILETIME.isNull())
        IMG.FILETIME = s.clock().clock();
    // The file is stored only with its row: a copy no row names could never be found or removed.
    if (add(On<IMAGES>(s)) != err::None) {
        message(s, "Error Inserting Images", "", Icon::Exclamation);
        return false;
    }
    STOREIMAGEFILE(s);
    return true;
}

std::string attachmentPreview(Session& s, unsigned long recordId, ExtractedCopy& copy)
{
    copy.reset();
    Alias<IMAGES> img(s);
    img.RECORDID = recordId;
    if (get(img, IMG::KEYRECORDID) != err::None)
        return {};
    constexpr std::pair<const char*, const char*> kinds[] = {
        {"PDF", "~pdf.gif"}, {"DOC", "~worddoc.gif"}, {"XL", "~xldoc.gif"},   {"PPT", "~ppdoc.gif"},
        {"TXT", "~textfile.gif"}, {"WebPage", "~web.gif"}, {"Other", "~OtherFile.gif"}};
    const std::string type = clip(img.IMAGETYPE.view());
    for (auto& [kind, icon] : kinds)
        if (type == kind)
            return icon;
    // A picture: its own file while it is there and a clerk's path reaches it (a stored name against the
    // company folder), else the copy the store kept.
    std::error_code ec;
    if (const std::string file = clip(img.FILENAME.view()); !file.empty())
        if (const ClerkPath where = resolveStoredPath(s, file);
            where && fs::is_regular_file(where.path, ec))
            return where.path.string();
    s.buffer<IMAGES>() = img;
    copy.reset(EXTRACTIMAGEFILE(s));
    return copy.path().empty() ? std::string("~nophoto.gif") : copy.path();
}

} // namespace tespr
