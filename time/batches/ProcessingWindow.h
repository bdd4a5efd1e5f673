// The payroll processing window as its commands see it: the batch list and the four entry lists with the
// rows they were filled from, the entry tags, and the window's own moves (reload, the standard Add, Change
// and Delete of a list through its form). Shared by the window's file and the files of its commands.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/ListRows.h"
#include "platform/window/MultiTag.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "time/batches/BatchWork.h"

namespace tespr {

// The forms of the window's Run, by number.
enum ProcessingForm { BatchForm = 1, TimesheetForm = 2, JobTimesheetForm = 3, VoidForm = 4, HandcheckForm = 5 };

struct ProcessingWindow {
    ProcessingWindow(Session& s, WindowManager& w);
    ~ProcessingWindow();

    Session& s;
    WindowManager& w;
    ListRows batches;
    ListRows employees, jobs, handchecks, voids;
    std::vector<PRBATCH> batchRows;            // by the batch list's row number
    std::vector<PRTIMHD> entryRows;            // the highlighted batch's entries, in timesheet order
    std::vector<std::string> entryNames;       // their employees' names, read once per fill
    std::vector<std::string> entryFlags;       // "TND" of their lines, blank where a kind is missing
    std::vector<PRTIMHDJ> jobRows;
    // Per tagged list (employee, handcheck, void): the entry row behind each list row.
    std::vector<std::size_t> listed[3];
    std::unique_ptr<MultiTag> employeeTags, handcheckTags, voidTags;
    std::vector<std::uint32_t> tagCopy;        // TAGQUE kept while another procedure uses it
    std::uint16_t shownBatch = 0;              // the batch whose entries the lists show
    BatchWindowLink link;

    EntryTab tabInView();
    ListRows& list(EntryTab tab);
    MultiTag* tags(EntryTab tab);              // none for the job list
    // The highlighted batch read again into the PRBATCH buffer (blank with none); false when none.
    bool refreshBatch();
    // The highlighted entry of a list read again into its buffer (PRTIMHD, or PRTIMHDJ for the job list).
    bool refreshEntry(EntryTab tab);
    // The batch list read again from the file, the highlight kept on the same batch where it can be.
    void fillBatches();
    // The entry lists of the highlighted batch; a new batch drops the entry tags.
    void fillEntries();
    void fillEntryList(EntryTab tab);
    void refreshAll();
    // The standard actions: the row refreshed, the form run with the request, the lists reloaded.
    void standardAdd(ProcessingForm form);
    void standardChange(ProcessingForm form, EntryTab tab);
    void standardChangeBatch();
    void afterForm();
    void keepTags();
    void restoreTags();
    void beepIfSet();
};

// The Add, Change and Delete buttons and the other commands of the window, wired in its file.
void InsertTimesheet(ProcessingWindow& pw);
void ChangeTimesheet(ProcessingWindow& pw);
void ChangeJobTimesheet(ProcessingWindow& pw);
void ImportEntries(ProcessingWindow& pw, bool handchecks);
void ExportEntries(ProcessingWindow& pw);
void InsertHandcheck(ProcessingWindow& pw);
void ChangeHandcheck(ProcessingWindow& pw);
void InsertVoid(ProcessingWindow& pw);
void ChangeVoid(ProcessingWindow& pw);
void DeleteFromList(ProcessingWindow& pw, EntryTab tab);
void DeleteBatchRow(ProcessingWindow& pw);
void TagHighlightedBatch(ProcessingWindow& pw);
void ChangeDatesInTaggedBatches(ProcessingWindow& pw);
void ProofListTaggedBatches(ProcessingWindow& pw);
void CopyOrMoveSelected(ProcessingWindow& pw, const std::string& kind);
void PasteEntries(ProcessingWindow& pw);
// The selection of a Copy or Move: the tagged entries of the list in view, else its highlighted one.
void CollectSelectedEntries(ProcessingWindow& pw);

} // namespace tespr
