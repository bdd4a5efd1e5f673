// The timesheet and handcheck imports' procedures in the procedure table, and its per-session values.
#include "core/library/Library.h"
#include "interfaces/imports/Imports.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"

namespace tespr {

// The error list lives in the session's own slot, so clearing or filling it leaves other sessions'
// lists alone.
ImportModule& importModule(Session& s) { return s.slot<ImportModule>(); }

// Answers a copy: a caller may keep or walk it while the session's list is cleared or added to.
std::vector<ImportError> importErrors(Session& s) { return importModule(s).ErrQue; }

void clearImportErrors(Session& s) { importModule(s).ErrQue.clear(); }

void noteImportError(Session& s, std::uint16_t record, std::string_view description)
{
    // The record number has 16 bits, and a description longer than 50 characters loses its end.
    importModule(s).ErrQue.push_back({record, cutTo(description, 50)});
}

// Each procedure goes through noArguments, so one that needs a value must get it from the session.
void registerImportExports(ExportTable& table)
{
    table.add("IMPORTTIMEBROWSE@F", noArguments(ImportTimeBrowse));
    table.add("GETPERIODENDDATE@F", noArguments(GetPeriodEndDate));
    table.add("PRINTERRQ@F", noArguments(PrintErrQ));
    table.add("UPDATETIMEIMPORT@F", noArguments(UpdateTimeImport));
    table.add("UPDATETRANSLATETABLE@F", noArguments(UpdateTranslateTable));
    table.add("IMPORTCHECKBROWSE@F", noArguments(ImportCheckBrowse));
    table.add("UPDATECHECKIMPORT@F", noArguments(UpdateCheckImport));
    table.addInternal("BrowseErrQue", noArguments(BrowseErrQue));
    table.addInternal("UpdateTimeImportItem", noArguments(UpdateTimeImportItem));
    table.addInternal("UpdateTimeImportItem2", noArguments(UpdateTimeImportItem2));
    table.addInternal("ImportEmployeeInfo", noArguments(ImportEmployeeInfo));
}

} // namespace tespr
