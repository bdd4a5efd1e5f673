// The timesheet's attachments: the Attachments tab's list and picture, files added by the dialog or
// dropped while the tab is shown (each dropped path whole), deleted with their stored copies, and those of
// an abandoned timesheet removed.
#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/DetailList.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/timesheet/TimesheetForm.h"

namespace tespr {

namespace {

// Ties stored files to a timesheet through IMAGES rows that carry this kind and the TimesheetID as
// their key. The tab has to be built first, because previewing, adding and deleting all go through
// f.attachments. Adding and deleting both end by refreshing the list, redrawing the preview and
// weighing the tab, so list, picture and tab agree. Removing a whole timesheet's attachments works
// on the rows alone and needs no open form.
constexpr const char* timesheetImageKind = "PRTimHd";

// The highlighted attachment into the IMAGES buffer.
bool loadHighlighted(DetailList& list)
{
    // False when nothing is highlighted or the row cannot be loaded; callers read the IMAGES
    // buffer only after true.
    const auto row = list.list().selectedRow();
    return row && list.list().source().load(*row);
}

// Employee 1234 named Ann Lee gives "Timesheet for Emp. (1234) A. Lee". The name is read through
// an alias, not through the session's PREMP buffer.
std::string attachmentCaption(TimesheetForm& f, const std::string& path, bool fileNameCaption)
{
    if (fileNameCaption)
        return attachmentFileName(path);
    Alias<PREMP> e(f.s);
    e.EmployeeID = f.PRTH.EmployeeID;
    // A failed read blanks both names, so the caption still carries the number but no leftover
    // name.
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        e.FirstName = e.LastName = "";
    const std::string first = clip(e.FirstName.view());
    return "Timesheet for Emp. (" + std::to_string(f.PRTH.EmployeeID) + ") " + sub(first, 1, 1) + ". " +
           clip(e.LastName.view());
}

} // namespace

struct TimesheetAttachmentsTab {
    std::shared_ptr<DetailList> list;
    ExtractedCopy previewCopy;     // a stored picture written out for the preview
};

namespace {

// The picture is hidden and the previous written-out copy let go before anything is looked up, so
// each early return leaves no picture of another attachment on screen.
void previewTimesheetAttachment(TimesheetForm& f)
{
    auto& tab = *f.attachments;
    auto& picture = f.w.window().control("?IMAGE");
    picture.hide();
    tab.previewCopy.reset();
    if (!loadHighlighted(*tab.list))
        return;
    const std::string shown = attachmentPreview(f.s, f.s.buffer<IMAGES>().RECORDID, tab.previewCopy);
    if (shown.empty())
        return;
    picture.text = shown;
    picture.show();
}

void deleteTimesheetAttachment(TimesheetForm& f)
{
    Session& s = f.s;
    DetailList& list = *f.attachments->list;
    // Deleting works on the row in the IMAGES buffer, so the highlighted one must be loaded before
    // the question is asked.
    if (list.list().page().empty() || !loadHighlighted(list))
        return;
    if (!deleteAttachmentAsked(s, Icon::Hand))
        return;
    // The list is refreshed first because the preview follows whatever row is highlighted after
    // the deletion.
    list.refresh();
    previewTimesheetAttachment(f);
    weighAttachmentsTab(f);
}

} // namespace

void buildTimesheetAttachmentsTab(TimesheetForm& f)
{
    Session& s = f.s;
    Window& win = f.w.window();
    auto& IMG = s.buffer<IMAGES>();
    PRTIMHD& PRTH = f.PRTH;
    f.attachments = std::make_shared<TimesheetAttachmentsTab>();
    win.inside(f.tabs[AttachmentsTab - 1]);
    f.w.prompt("Use the Add button or Drag files from File Explorer", "?ATTACHMENTS:PROMPT");
    std::vector<DetailButton> buttons;
    // A viewed timesheet gets no Change here, and no Delete or Add further down.
    if (f.request != ViewRecord)
        buttons = {{"Change", "?CHANGEIMAGE"}};
    // Both keys together limit the list to this timesheet's rows. The parent key reads TimesheetID
    // from the form's header each time it is called, not once while the tab is built.
    f.attachments->list = std::make_shared<DetailList>(
        f.w, IMG, IMG::KEYTYPENUMERICID,
        DetailSetup{.name = "IMAGELIST",
                    .keys = {fixedKey(IMG.Type, timesheetImageKind),
                             parentKey(IMG.NUMERICID, [&PRTH] { return std::to_string(PRTH.TimesheetID); })},
                    .form = tableProcedure("UPDATEIMAGES@F"),
                    .buttons = std::move(buttons),
                    .withParent = false},
        std::vector<BrowseColumn>{{"Caption", IMG.CAPTION, {}, 50}, {"Date", IMG.FILEDATE, "@d01b"},
                                  {"Type", IMG.IMAGETYPE, {}, 10}});
    DetailList& list = *f.attachments->list;
    list.list().incrementalLocator();
    f.w.after(EventKind::NewSelection, list.control().use, [&f](const UiEvent&) {
        previewTimesheetAttachment(f);
        return Proceed;
    });
    // Weighing on each fill keeps the tab's look in step with changes made through the list's own
    // Change form too.
    list.list().onFilled([&f] { weighAttachmentsTab(f); });
    f.w.image("?IMAGE", "").hide();
    if (f.request != ViewRecord) {
        f.w.button("?DELETEIMAGE", "&Delete", [&f] { deleteTimesheetAttachment(f); });
        f.w.button("?INSERTIMAGE", "&Add", [&f] { addTimesheetAttachments(f, {}); });
    }
    win.inside(nullptr);
}

// Only controls that exist at the time of the call get a handler, so this runs after the form's
// controls are built. The tab is checked again at the drop itself.
void takeDroppedFilesAnywhere(TimesheetForm& f)
{
    for (const Control& c : f.w.window().controls())
        if (!c.use.empty())
            f.w.onDrop(c.use, [&f](const UiEvent& e) {
                if (f.sheet->selected == AttachmentsTab && !e.files.empty())
                    addTimesheetAttachments(f, e.files);
            });
}

// Has to be called whenever the selected tab changes, since the drop id stays on the controls
// until it is set again.
void acceptDroppedFiles(TimesheetForm& f)
{
    const bool shown = f.sheet->selected == AttachmentsTab;
    for (Control& c : f.w.window().controls())
        c.dropId = shown ? "~FILE" : "";
}

// Bold (700) when at least one attachment exists, normal (400) otherwise. Tabs count from 1 and
// the array from 0, so tab 8 is element 7.
void weighAttachmentsTab(TimesheetForm& f)
{
    f.tabs[AttachmentsTab - 1]->weight =
        exists(f.s, IMG::KEYTYPENUMERICID, timesheetImageKind, Long(f.PRTH.TimesheetID)) ? 700 : 400;
}

// The Add button passes an empty list, a drop passes its paths; attachmentFilesToAdd turns either
// into the files to attach, and none ends it here.
void addTimesheetAttachments(TimesheetForm& f, const std::vector<std::string>& dropped)
{
    Session& s = f.s;
    const std::vector<std::string> files = attachmentFilesToAdd(s, dropped, "timesheet");
    if (files.empty())
        return;
    // Asked once, so all files of one add get the same kind of caption.
    const bool fileNameCaption = attachmentCaptionIsFileName(s, suiteSettings(s).INIPATH);
    s.ui().setCursor(Cursor::Wait);
    for (const auto& path : files)
        attachFile(s, timesheetImageKind, Long(f.PRTH.TimesheetID), path, attachmentCaption(f, path, fileNameCaption));
    DetailList& list = *f.attachments->list;
    list.refresh();
    // Moves the highlight to the last row of the page, which the preview below then shows.
    if (!list.list().page().empty())
        list.list().resetTo(list.list().page().back());
    previewTimesheetAttachment(f);
    weighAttachmentsTab(f);
    s.ui().setCursor(Cursor::Arrow);
}

// Collect the numbers before the header is deleted: its rows go with it, and afterwards nothing
// would tell which stored copies were theirs.
std::vector<ULong> timesheetAttachmentIds(Session& s, Long timesheetId)
{
    std::vector<ULong> ids;
    for (auto& i : walk<IMAGES>(s, IMG::KEYTYPENUMERICID)
                       .where(&IMAGES::Type, Condition::Eq, std::string(timesheetImageKind))
                       .where(&IMAGES::NUMERICID, Condition::Eq, timesheetId))
        ids.push_back(i.RECORDID);
    return ids;
}

// REMOVEIMAGEFILE takes its record from the IMAGES buffer, so each round clears the buffer and
// sets only the number. The caller's record is kept aside and put back at the end.
void removeAttachmentCopies(Session& s, const std::vector<ULong>& ids)
{
    const IMAGES kept = s.buffer<IMAGES>();
    for (ULong id : ids) {
        s.buffer<IMAGES>() = IMAGES{};
        s.buffer<IMAGES>().RECORDID = id;
        REMOVEIMAGEFILE(s);
    }
    s.buffer<IMAGES>() = kept;
}

// Does nothing for a timesheet without a number. If the transaction cannot begin, rows and stored
// copies both stay.
void removeTimesheetAttachments(Session& s, Long timesheetId)
{
    if (timesheetId == 0)
        return;
    const auto ids = timesheetAttachmentIds(s, timesheetId);
    if (ids.empty())
        return;
    std::vector<ULong> gone;
    Transaction t(*s.database());
    if (t.begin({schemaOf<IMAGES>().table}) != err::None)
        return;
    for (ULong id : ids) {
        Alias<IMAGES> a(s);
        a.RECORDID = id;
        // Only rows both found and deleted are noted; one that fails keeps its stored copy while
        // the others go on.
        if (get(a, IMG::KEYRECORDID) == err::None && del(a) == err::None)
            gone.push_back(id);
    }
    // The stored copies go once their rows are surely gone.
    if (t.commit() == err::None)
        removeAttachmentCopies(s, gone);
}

} // namespace tespr
