// What goes before a timesheet entry is deleted from its batch: the links that let its lines pay sales
// commissions, its notes and attachments, the question, and the line in the user activity log. Shared by
// the entry deletes and the batch delete of the processing window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Str.h"

namespace tespr {

class Session;
struct PRTIMHD;
struct PRTIMDET;

// The question "Batch In Use" about another user's mark on the batch in the PRBATCH buffer (a tagged
// batch is never questioned). `plainText` empty: asked only when the holder is logged in to the company,
// with the holder named; otherwise asked whenever the mark is another user's, in these words. True when
// the command goes on.
bool goOnDespiteMark(Session& s, const std::string& plainText = {});

void beepIfWanted(Session& s);

// Commission rows that the line pays (only a commission line pays any) go back to unpaid.
void releaseLineCommissions(Session& s, const PRTIMDET& line);
// Every commission row the timesheet pays, whatever its line.
void releaseTimesheetCommissions(Session& s, std::uint32_t timesheetId);
// The timesheet's notes and attachment rows; answers the attachments whose stored files are to go once
// the rows are surely gone (removeAttachmentFiles).
std::vector<std::uint32_t> removeNotesAndAttachmentRows(Session& s, std::uint32_t timesheetId);
void removeAttachmentFiles(Session& s, const std::vector<std::uint32_t>& images);
// The lines of a timesheet, as stored now.
std::vector<PRTIMDET> timesheetLinesOf(Session& s, std::uint32_t timesheetId);

// "Deleted Timesheet for Employee (...)" in the user activity log.
void logDeletedHeader(Session& s, const PRTIMHD& h);

// Asks "Confirm Delete" about the entry in the PRTIMHD buffer: the long question (and the log row) for a
// handcheck whose instant check was printed. `plain` tells which was asked.
bool confirmEntryDelete(Session& s, bool* plain = nullptr);
bool instantCheckPrinted(const PRTIMHD& h);

} // namespace tespr
