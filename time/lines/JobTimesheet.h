// The job timesheet's hold on its employees' timesheets: each line of a job timesheet belongs to the 'T'
// header of its employee in the job timesheet's batch. Every routine here works in one transaction over
// the headers and lines, so that two clerks never make two headers for one employee in one batch, and a
// failure leaves both files as they were (the user is told; the answer is false).
#pragma once

#include "platform/data/Schema.h"

#include <memory>
#include <string>

namespace tespr {

class FormRecord;
class Session;
struct PRTIMHDJ;

// Every line of the job timesheet (all dates) onto its employee's 'T' header of the batch, made when
// missing; the 'T' headers of the batch the lines left are removed when they hold no line any more.
bool AttachLinesToTimesheets(Session& s, const PRTIMHDJ& job);
// The row of the job line form (the PRTIMDET buffer, of the job timesheet in the PRTIMHDJ buffer): its save
// puts the line on its employee's 'T' header, made when missing, and removes the header it left when that is
// now empty, all in the transaction that writes the line, so that no line is ever stored without its
// timesheet, whenever the clerk's process ends.
std::unique_ptr<FormRecord> jobLineRecord(Session& s, std::unique_ptr<FormRecord> inner);
// After a line was deleted: its header goes when it is a 'T' header of the batch and now empty.
bool dropEmptyHeader(Session& s, const PRTIMHDJ& job, Long header);
// A new job timesheet's job, written to its reserved row (in the PRTIMHDJ buffer) in one transaction with
// the check that no other job timesheet of the batch has it; false (the user told) when one has.
bool claimJob(Session& s, const PRTIMHDJ& job);
// Removes the job timesheet's lines and the 'T' headers of the batch they leave empty; with the job
// timesheet's own row too when `withHeader`.
bool removeJobTimesheet(Session& s, const PRTIMHDJ& job, bool withHeader);

// "Friday, January 17, 2025": the job timesheet's date as its form and its line form show it.
std::string longTimesheetDate(Date d);

} // namespace tespr
