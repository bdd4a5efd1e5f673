// The employee form's Attachments tab and the buttons of its list tabs that no list carries out: files
// attached to the employee (a row each, with a stored copy), the notes and history prints, the W-2 view of
// the federal tab, and help by tab.
#include <filesystem>

#include "core/library/Library.h"
#include "employees/master/EmployeeForm.h"
#include "employees/master/Employees.h"
#include "platform/data/Session.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ListRows.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

struct AttachmentList {
    AttachmentList(WindowManager& w)
        : rows(w, "?IMAGELIST", {{.header = "Description"}, {.header = "Type"}, {.header = "Date", .picture = "@d2"}})
    {
    }
    ListRows rows;
    std::vector<ULong> ids;   // the IMAGES row of each list row, in the order added
};

namespace {

const char* const attachFilter =
    "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc|Spreadsheets|*.xl*|"
    "Web Pages|*.htm*;*.php";

const char* const helpTopics[tabCount] = {
    "pr_general_tab", "pr_personal_tab", "pr_rates_tab", "pr_deductions_tab", "pr_federal_tab", "pr_state_tab",
    "pr_local_tab", "pr_expirations_user_tab", "pr_dependents_tab", "pr_history_notes_tab"};

std::filesystem::path attachmentSettingsFile(Session& s)
{
    const std::string& folder = employeeSettings(s).INIPATH;
    return (folder.empty() ? s.currentFolder : std::filesystem::path(folder)) / "ZWSetup.ini";
}

// The name after the path's last separator; the whole path when it has none.
std::string fileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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
        paths.push_back((std::filesystem::path(parts[0]) / parts[i]).string());
    return paths;
}

std::vector<std::string> pickFiles(EmployeeForm& f)
{
    Session& s = f.s;
    auto& SYS = s.buffer<SYSTEMS>();
    if (SYS.COMPANYNAME.view().empty()) {
        clear(On<SYSTEMS>(s));
        setStored(On<SYSTEMS>(s));
        next(On<SYSTEMS>(s));
    }
    // The dialog starts in the company's attachment folder; the session's current folder stays where it is.
    FileDialog d{.title = "Select one or more files to Attach", .fileName = SYS.AttachmentFolder.str(),
                 .filter = attachFilter, .keepFolder = true, .multiple = true};
    const auto answer = chooseFile(s, d);
    if (!answer || answer->empty())
        return {};
    return chosenPaths(*answer);
}

void attachOne(EmployeeForm& f, const std::string& path, bool fileNameCaption)
{
    Session& s = f.s;
    auto& IMG = s.buffer<IMAGES>();
    clear(On<IMAGES>(s));
    IMG.Type = "PREmp";
    IMG.NUMERICID = f.PRE.EmployeeID;
    IMG.FILENAME = path;
    const std::string caption = fileNameCaption
        ? fileNameOf(path) : "Employee (" + std::to_string(f.PRE.EmployeeID) + ") " + clip(f.PRE.FullName.view());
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
        return;
    }
    STOREIMAGEFILE(s);
}

} // namespace

std::string attachmentType(std::string_view path)
{
    const std::string name = fileNameOf(std::string(path));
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

void buildAttachmentsTab(EmployeeForm& f)
{
    FormWindow& w = f.w;
    f.attachments = std::make_shared<AttachmentList>(w);
    f.attachments->rows.control().dropId = "~FILE";
    w.onDrop("?IMAGELIST", [&f](const UiEvent& e) { addAttachments(f, e.files); });
    w.after(EventKind::NewSelection, "?IMAGELIST", [&f](const UiEvent&) {
        previewAttachment(f);
        return Proceed;
    });
    w.image("?IMAGE", "").hide();
    w.button("?INSERTIMAGE", "Add", [&f] { addAttachments(f, {}); });
    w.button("?DELETEIMAGE", "Delete", [&f] { deleteAttachment(f); });
}

void reloadAttachments(EmployeeForm& f)
{
    auto& list = *f.attachments;
    list.rows.clear();
    list.ids.clear();
    const Long id = f.PRE.EmployeeID;
    if (id != 0)
        forEachRow(f.s, IMG::KEYTYPENUMERICID, "PREmp", [&](const IMAGES& r) {
            if (r.NUMERICID != id || r.Type != "PREmp")
                return;
            list.rows.add({.values = {r.CAPTION.str(), r.IMAGETYPE.str(), std::int64_t(r.FILEDATE.dayNumber())}});
            list.ids.push_back(r.RECORDID);
        });
    list.rows.show();
    previewAttachment(f);
}

void previewAttachment(EmployeeForm& f)
{
    Session& s = f.s;
    auto& picture = f.w.window().control("?IMAGE");
    picture.hide();
    f.previewCopy.reset();
    auto& list = *f.attachments;
    const auto row = list.rows.selected();
    if (list.rows.empty() || !row || *row >= list.ids.size())
        return;
    Alias<IMAGES> img(s);
    img.RECORDID = list.ids[*row];
    if (get(img, IMG::KEYRECORDID) != err::None)
        return;
    constexpr std::pair<const char*, const char*> kinds[] = {
        {"PDF", "~pdf.gif"}, {"DOC", "~worddoc.gif"}, {"XL", "~xldoc.gif"},   {"PPT", "~ppdoc.gif"},
        {"TXT", "~textfile.gif"}, {"WebPage", "~web.gif"}, {"Other", "~OtherFile.gif"}};
    const std::string type = clip(img.IMAGETYPE.view());
    std::string shown;
    for (auto& [kind, icon] : kinds)
        if (type == kind)
            shown = icon;
    if (shown.empty()) {
        // A picture: its own file while it is there, else the copy the store kept.
        std::error_code ec;
        const std::string file = img.FILENAME.str();
        if (!file.empty() && std::filesystem::exists(file, ec)) {
            shown = file;
        } else {
            s.buffer<IMAGES>() = img;
            f.previewCopy.reset(EXTRACTIMAGEFILE(s));
            shown = f.previewCopy.path().empty() ? std::string("~nophoto.gif") : f.previewCopy.path();
        }
    }
    picture.text = shown;
    picture.show();
}

void addAttachments(EmployeeForm& f, const std::vector<std::string>& dropped)
{
    Session& s = f.s;
    std::vector<std::string> files;
    if (!dropped.empty()) {
        // Each dropped path is one file, commas and all.
        const std::string which = dropped.size() > 1 ? "these files" : "this file";
        if (message(s, "Would you like to attach " + which + "|to this employee?", "Attach?", Icon::Question,
                    "&Yes|&No") != 1)
            return;
        files = dropped;
    } else {
        files = pickFiles(f);
    }
    if (files.empty())
        return;
    IniFile ini(attachmentSettingsFile(s));
    const bool fileNameCaption = ini.getString("Norvane Tessaro", "AttachmentCaption", "F") == "F";
    s.ui().setCursor(Cursor::Wait);
    for (const auto& path : files)
        attachOne(f, path, fileNameCaption);
    reloadAttachments(f);
    if (!f.attachments->rows.empty())
        f.attachments->rows.select(f.attachments->rows.size() - 1);
    previewAttachment(f);
    weighTabCaptions(f);
    s.ui().setCursor(Cursor::Arrow);
}

void deleteAttachment(EmployeeForm& f)
{
    Session& s = f.s;
    auto& list = *f.attachments;
    const auto row = list.rows.selected();
    if (list.rows.empty() || !row)
        return;
    auto& IMG = s.buffer<IMAGES>();
    IMG.RECORDID = list.ids.at(*row);
    if (get(s, IMG::KEYRECORDID) != err::None)
        return;
    if (message(s, "Are you sure you want to delete the highlighted attachment?", "Confirm Delete", Icon::Question,
                "&Yes|&No") != 1)
        return;
    // The row goes first: a stored copy whose row could not be deleted stays with it.
    if (del(On<IMAGES>(s)) != err::None) {
        message(s, errorText(s) + " Deleting Images", "", Icon::Exclamation);
        return;
    }
    REMOVEIMAGEFILE(s);
    reloadAttachments(f);
    list.rows.selectFirst();
    previewAttachment(f);
    weighTabCaptions(f);
}

void showTabHelp(EmployeeForm& f)
{
    const int tab = f.sheet->selected;
    if (tab >= 1 && tab <= tabCount)
        f.w.window().helpFile = std::string("html/PR_Employees.htm#") + helpTopics[tab - 1];
    f.w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1});
}

void addListTabCommands(EmployeeForm& f)
{
    FormWindow& w = f.w;
    Session& s = f.s;
    for (auto [use, kind] : {std::pair{"?PRINTNOTES", "Employee"}, {"?PRINTDEPENDENTS", "EmployeeD"},
                             {"?PRINTHISTORY", "EmployeeH"}})
        w.after(EventKind::Accepted, use, [&s, &f, kind](const UiEvent&) {
            if (!haveProcedure(s, "LIMITPRINTNOTES@F"))
                return Proceed;
            dataArguments(s).JOBFIELD = kind;
            s.REPORTFILTER = std::to_string(f.PRE.EmployeeID);
            callProcedure(s, "LIMITPRINTNOTES@F");
            return Proceed;
        });
}

} // namespace tespr
