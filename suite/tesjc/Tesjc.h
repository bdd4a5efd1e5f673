// Start and stop entries of the TESJC library, and the job-name search its job fields offer: the list of
// every job's id and name, and the picker of one of the jobs a search found.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Str.h"

namespace tespr {

class ErrorClass;
class IniManager;
class Session;

void TESJC_INIT(ErrorClass* errors, IniManager* ini);
void TESJC_KILL();

// The session's job list the name search reads (JOBSEARCHQ), filled by FILLJOBSEARCHQ.
struct JobSearchEntry {
    Str<10> JOBID;
    Str<60> JOBNAME;
};
struct JobSearchList {
    std::vector<JobSearchEntry> JOBSEARCHQ;
};
// The job library's pickers, opened with GLOBALREQUEST 4; GLOBALRESPONSE 1 with the choice, or 2.
// The cost codes of the job in JOBFIELD, the chosen one left in the JCCOST buffer; REPORTFILTER
// "TimesheetsFiltered" lists labour codes only ("Timesheets" all).
void BROWSEJCCOST(Session& s);
// The change-order items of the job in JOBFIELD, opened on the item in TEST: a pick answers the item in
// TEST, its change-order number in JOBFIELD and its cost code in REPORTFILTER; a close answers TEST 0.
void LOOKUPCHANGEORDER(Session& s);

// Fills the session's JOBSEARCHQ with every job, in job id order.
void FILLJOBSEARCHQ(Session& s);
// Shows `lines` (job id + " - " + job name) in the job-name picker at `position`, the screen point
// x + y / 1000; answers the line chosen, or nothing when the user closed the picker.
std::optional<std::string> SELECTJOBBYNAME(Session& s, const std::vector<std::string>& lines, double position);
// The job a typed text names, for the job fields of every form: the text itself when a job has that id;
// else the one job whose name holds the text (any case), or the job the user picks among several at
// `pickerAt` (blank when the picker is closed); else the text as typed.
std::string JOBFROMNAME(Session& s, const std::string& typed, double pickerAt);

} // namespace tespr
