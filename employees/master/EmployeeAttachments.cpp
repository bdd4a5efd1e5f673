// The employee form's Attachments tab and the buttons of its list tabs that no list carries out: files
// attached to the employee (a row each, with a stored copy), the notes and history prints, the W-2 view of
// the federal tab, and help by tab.
#include <filesystem>

#include "core/library/Library.h"
#include "employees/master/EmployeeForm.h"
#include "employees/master/Employees.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

// The list and the record ids behind it, kept in step by position: ids[i] belongs to list row i.
// Preview and delete find the record by the selected row's position alone, so whatever fills or
// clears one must do the same to the other.
struct AttachmentList {
    AttachmentList(WindowManager& w)
        : rows(w, "?IMAGELIST", {{.header = "Description"}, {.header = "Type"}, {.header = "Date", .picture = "@d2"}})
    {
    }
    ListRows rows;
    std::vector<ULong> ids;   // the IMAGES row of each list row, in the order added
};

namespace {

// One help anchor per tab, in tab order, read with the 1-based tab number less one: tab 3 gives
// "pr_rates_tab". A tab that is inserted or moved needs its entry here moved with it.
const char* const helpTopics[tabCount] = {
    "pr_general_tab", "pr_personal_tab", "pr_rates_tab", "pr_deductions_tab", "pr_federal_tab", "pr_state_tab",
    "pr_local_tab", "pr_expirations_user_tab", "pr_dependents_tab", "pr_history_notes_tab"};

void attachOne(EmployeeForm& f, const std::string& path, bool fileNameCaption)
{
    const std::string caption = fileNameCaption
        ? attachmentFileName(path) : "Employee (" + std::to_string(f.PRE.EmployeeID) + ") " + clip(f.PRE.FullName.view());
    attachFile(f.s, "PREmp", f.PRE.EmployeeID, path, caption);
}

} // namespace

// The list is created before its handlers are registered because they reach it through
// f.attachments. They hold the form by reference, so the form must outlive the window's events.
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
    // The button passes no files, a drop passes its own; both take the same path from there.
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
            // Only the type is handed to forEachRow, so the employee's own rows are picked out
            // here, before either the list or ids grows.
            if (r.NUMERICID != id || r.Type != "PREmp")
                return;
            list.rows.add({.values = {r.CAPTION.str(), r.IMAGETYPE.str(), std::int64_t(r.FILEDATE.dayNumber())}});
            list.ids.push_back(r.RECORDID);
        });
    list.rows.show();
    previewAttachment(f);
}

// The old picture is hidden and its copy released before any early return, so an empty list or a
// missing selection never leaves the previous attachment on view.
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
    const std::string shown = attachmentPreview(s, list.ids[*row], f.previewCopy);
    if (shown.empty())
        return;
    picture.text = shown;
    picture.show();
}

void addAttachments(EmployeeForm& f, const std::vector<std::string>& dropped)
{
    Session& s = f.s;
    const std::vector<std::string> files = attachmentFilesToAdd(s, dropped, "employee");
    if (files.empty())
        return;
    // Read once, so all files of one batch are captioned the same way.
    const bool fileNameCaption = attachmentCaptionIsFileName(s, suiteSettings(s).INIPATH);
    s.ui().setCursor(Cursor::Wait);
    for (const auto& path : files)
        attachOne(f, path, fileNameCaption);
    reloadAttachments(f);
    // Reloading loses the selection, so the last row is selected and then previewed.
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
    // deleteAttachmentAsked is given no id, so the record must first be read into the session's
    // IMAGES buffer. A row that can no longer be read ends the command without a question.
    auto& IMG = s.buffer<IMAGES>();
    IMG.RECORDID = list.ids.at(*row);
    if (get(s, IMG::KEYRECORDID) != err::None)
        return;
    if (!deleteAttachmentAsked(s, Icon::Exclamation))
        return;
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
    // The window gets the F1 key in any case, after helpFile is set. A tab number outside 1 to
    // tabCount leaves helpFile as it was.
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
            // The print procedure gets its kind and employee through session fields, so both are
            // set before the call; employee 12 gives the filter "12".
            dataArguments(s).JOBFIELD = kind;
            s.REPORTFILTER = std::to_string(f.PRE.EmployeeID);
            callProcedure(s, "LIMITPRINTNOTES@F");
            return Proceed;
        });
}

} // namespace tespr
