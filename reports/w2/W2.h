// The W-2 reports and the electronic-file error list, as the procedure table enters them, and the error
// list that an electronic-file writer hands the list window and its report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Str.h"

namespace tespr {

class ExportTable;

// The electronic-file error list and its report.
void registerW2ErrorExports(ExportTable& table);

// The W-2 run, its definitions and the folder's other procedures (each unit adds its own line).
void registerW2Exports(ExportTable& table);

// One fault an electronic-file writer found, in the order found.
struct EFileError {
    std::uint32_t ERRNUM = 0;             // 1, 2, 3 ... within one run of the writer
    Str<9> ERRORSSN;                      // the employee's SSN, the employer's EIN, or nine "0"
    Str<100> REFERENCE;                   // the field with its positions: "City [Position 141 through 162]"
    Str<100> USERENTRY;                   // the value found, in square brackets
    Str<255> ERRORDESCRIPTION;
    std::uint32_t ERRRECORDNUMBER = 0;    // records in the file when the fault was found
    Str<2> RECORDINDICATORCODE;           // "RA", "RE", "RS", "RW" ...
};

// What BrowseW2Errors (BROWSEW2ERRORS@F) and PrintW2Errors (PRINTW2ERRORS@F) show: the session's slot of this
// type, which the writer that opens the window fills first, so the window and its report always show that
// writer's list and no other. REPORTFILTER names the writer's definition, as for every report.
struct EFileErrorListing {
    std::vector<EFileError> errors;
    // The file the list was made from; blank: the definition's W-2 file name.
    std::string generatedFrom;
    // The records the writer tested; none: the writer counted none and the line is left out.
    std::optional<std::uint32_t> recordsTested;
};

} // namespace tespr
