// A family of saved definitions that exists only for the tests and the window crawler: it declares itself
// on the shared frame as every report family does, in one small file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/Definitions.h"

namespace tespr {

class ExportTable;

namespace testfamily {

const DefinitionFamily& family();
void BrowseTestLimits(Session& s);
void UpdateTestLimits(Session& s);
void PRINTTESTSERVER(Session& s);

// What the dispatcher was asked to print: "<format> <id> <preview switch> <PDF file>" per run.
struct Printed {
    std::vector<std::string> runs;
};
Printed& printed(Session& s);

// BROWSETESTLIMITS@F and PRINTTESTSERVER@F; safe to call more than once.
void registerTestFamilyExports(ExportTable& table);
// Whether the test family registers `exportName` (no program the clerk uses has it).
bool isTestFamilyExport(std::string_view exportName);

} // namespace testfamily
} // namespace tespr
