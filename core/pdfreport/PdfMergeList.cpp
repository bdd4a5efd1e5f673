/*
 * Joins PDF files into one between a Start and a Finish. AddFile opens a file once as a trial and
 * queues it in FNQ if that works; Merge opens the queued files again, appends them to the first
 * and saves the result. Finish can delete the inputs, using added_, which also holds files that
 * failed to open.
 */
#include "core/pdfreport/PdfReport.h"
#include "platform/runtime/Strings.h"

#include "platform/runtime/Paths.h"

namespace tespr {

namespace {
} // namespace

void PdfMergeList::Start(bool addBookmarks)
{
    FNQ.clear();
    added_.clear();
    DONEINIT = true;
    ADDBOOKMARKS = addBookmarks;
}

int PdfMergeList::AddFile(const std::string& fileName, const std::string& password, const std::string& bookmark,
                          bool passwordOmitted, bool bookmarkOmitted)
{
    if (!DONEINIT) {
        message_ = "the merge list is not started";
        return -1;
    }
    PdfDocumentEditor editor;
    editor.currentFolder = currentFolder;
    std::error_code ec;
    // The error code form answers false instead of throwing. A missing file is not noted for
    // deletion.
    if (!std::filesystem::is_regular_file(editor.localPath(fileName), ec)) {
        message_ = "no file " + trim(fileName);
        return -1;
    }
    Entry e;
    e.PDFFILENAME = trim(fileName, 260);
    // Finish deletes it even when it cannot be opened, so that no intermediate file outlives the run.
    added_.push_back(e.PDFFILENAME);
    e.PDFPASSOMITTED = passwordOmitted;
    if (!passwordOmitted)
        e.PDFPASSWORD = trim(password, 128);
    if (!bookmarkOmitted)
        e.PDFBOOKMARK = trim(bookmark, 128);
    editor.Init(true, false);
    int r = editor.Open(false, passwordOmitted, e.PDFPASSWORD, e.PDFFILENAME);
    if (r == 0) {
        e.PDFPAGECOUNT = editor.GetPageCount();
        FNQ.push_back(std::move(e));
    } else {
        message_ = editor.lastMessage();
    }
    return r;
}

int PdfMergeList::Merge(const std::string& outputName)
{
    if (!DONEINIT || FNQ.empty()) {
        message_ = "nothing to merge";
        return -1;
    }
    PdfBookmarkList marks;
    marks.Reset(2, 0, 0, 0, 0, 0);
    // Every joined document stays open until the result is saved: the kit copies their pages then.
    std::vector<std::unique_ptr<PdfDocumentEditor>> editors;
    // This is the page where the next file begins in the result: files of 3, 5 and 2 pages begin
    // at 1, 4 and 9.
    int offset = 1;
    for (const auto& e : FNQ) {
        auto ed = std::make_unique<PdfDocumentEditor>();
        ed->currentFolder = currentFolder;
        ed->Init(true, false);
        if (ed->Open(false, e.PDFPASSOMITTED, e.PDFPASSWORD, e.PDFFILENAME) != 0) {
            message_ = ed->lastMessage();
            return -1;
        }
        // The first file is the target itself, so insertion starts with the second. The -1 values
        // stand for the end of the target and the last page of the source.
        if (!editors.empty() && editors.front()->InsertPages(*ed, -1, 1, -1) != 0) {
            message_ = editors.front()->lastMessage();
            return -1;
        }
        if (ADDBOOKMARKS && !e.PDFBOOKMARK.empty())
            marks.Add(e.PDFBOOKMARK, 1, offset);
        offset += ed->GetPageCount();
        editors.push_back(std::move(ed));
    }
    auto& first = *editors.front();
    first.shell = nullptr;
    int r = first.Optimize(true, true, true);
    // Each step runs if the one before succeeded, so the message below belongs to the step that
    // failed. The count is tested because applying an empty list answers -1.
    if (r == 0 && ADDBOOKMARKS && marks.Count() > 0)
        r = marks.Apply(first);
    if (r == 0)
        r = first.Save(false, -1, 2, true, outputName);
    if (r != 0)
        message_ = first.lastMessage();
    return r;
}

void PdfMergeList::Finish(bool deleteFiles)
{
    if (!DONEINIT)
        return;
    if (deleteFiles) {
        // This editor opens nothing; it serves to resolve names. They were stored as given, so
        // currentFolder must be the same as during AddFile.
        PdfDocumentEditor paths;
        paths.currentFolder = currentFolder;
        for (const auto& name : added_) {
            std::error_code ec;
            // A file that cannot be deleted is passed over, so the others still go.
            std::filesystem::remove(paths.localPath(name), ec);
        }
    }
    FNQ.clear();
    added_.clear();
    DONEINIT = false;
}

} // namespace tespr
