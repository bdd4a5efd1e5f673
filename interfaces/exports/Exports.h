// Exports of tagged timesheet batches to outside payroll services. Every file is written whole through a
// private temporary file beside the target and renamed into place, so a reader never sees half a file and no
// fixed work file is shared between clerks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;
class ExportTable;
struct PRTIMDET;

// The ADP time export window; the tagged batches come from the batch window's tag queue.
void ExportADP(Session& s);

// One CSV field per RFC 4180: quoted only when it holds a comma, a quote, CR or LF, inner quotes doubled.
std::string csvField(std::string_view text);

// Writes `text` to `target` through an exclusive owner-only temporary file in the target's folder, renamed
// into place. Answers blank when written, else the reason; a temporary that could not be renamed is kept
// and named in the reason so that nothing written is lost.
std::string writeExportFile(const std::filesystem::path& target, std::string_view text);
// The first half of that: `text` in a written temporary beside `target`, not yet in place. Without a
// temporary, `error` is the errno of the step that failed: writing when `created`, else creating the file.
struct StagedExport {
    std::string temp;
    int error = 0;
    bool created = false;
};
StagedExport stageExportFile(const std::filesystem::path& target, std::string_view text);

// Writes the files (name and text) in `folder` as one: each staged beside its target, and only when all are
// written are they put in place. On a failure, `failed` says why, every target is as it was before and no
// temporary is left behind; a target that could not go back is named in `notRestored` with where its earlier
// file is kept.
struct WrittenTogether {
    std::string failed, notRestored;
};
WrittenTogether writeExportFilesTogether(const std::filesystem::path& folder,
                                         const std::vector<std::pair<std::string, const std::string*>>& files);

// ADP's file number of an employee: the external number cut or zero-padded to 6, else the employee number.
std::string adpFileNumber(std::string_view externalId, std::uint32_t employeeId);
// ADP's amount form: two places, no grouping, empty for zero; money amounts keep all their digits.
std::string adpAmount(const Decimal& value);

// The lines of the ADP file for the batches in `batches`, header first; empty when no line qualifies.
std::vector<std::string> adpLines(Session& s, const std::vector<std::uint32_t>& batches,
                                  std::string_view companyCode);

// The Paychex export window, and the four files it writes for the tagged batches.
void ExportPaychex(Session& s);
struct PaychexSettings {
    std::string companyId, division, branch;
};
struct PaychexFiles {
    std::string time, employees, deductions, deposits;
    int timesheets = 0;
    std::string error;      // a value too wide for its field, with the employee named; nothing to write then
};
PaychexFiles paychexFiles(Session& s, const std::vector<std::uint32_t>& batches, const PaychexSettings& settings);
// Paychex's employee number: the external number (else the employee number) right-aligned in 6.
std::string paychexEmployeeNumber(std::string_view externalId, std::uint32_t employeeId);

// The timesheet export window over the batch in the PRBATCH buffer, and one line of its file: the layout
// without job cost leaves out job, cost code, equipment, category and certified craft.
void ExportTimesheets(Session& s);
std::string timesheetExportLine(const PRTIMDET& line, std::string_view externalId, bool withJobCost);

void registerInterfaceExports(ExportTable& table);

} // namespace tespr
