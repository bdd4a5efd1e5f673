// The start and stop entries of the sibling libraries the payroll library starts. Until their own code
// lands here they only note each call (entry name and the two managers passed), so the order and the
// arguments the library hands over can be checked.
#pragma once

#include <string>
#include <vector>

namespace tespr {

class ErrorClass;
class IniManager;

struct SiblingCall {
    std::string entry;  // "TESMISC:INIT", "TESGL:KILL", ...
    const ErrorClass* errors = nullptr;
    const IniManager* ini = nullptr;
};

void recordSiblingCall(std::string entry, const ErrorClass* errors = nullptr, const IniManager* ini = nullptr);
std::vector<SiblingCall> siblingCalls();
void clearSiblingCalls();

void TESMISC_INIT(ErrorClass* errors, IniManager* ini);
void TESMISC_KILL();

} // namespace tespr
