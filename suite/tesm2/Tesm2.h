// The TESM2 sibling library as the payroll library meets it: its start and stop entries, and stand-ins for
// the paycheck setup procedures the payroll setup window opens (the check format picker, the direct deposit
// settings and the check designer's report manager).
#pragma once

#include <string>
#include <vector>

namespace tespr {

class ErrorClass;
class IniManager;
class Session;

void TESM2_INIT(ErrorClass* errors, IniManager* ini);
void TESM2_KILL();

// The payroll check formats the picker offers, in its order: the code stored in SYS:PRCheckFormat and
// what the picker says of it.
struct CheckFormat {
    const char* code;
    const char* description;
};
const std::vector<CheckFormat>& payrollCheckFormats();
// The employee-label and ID-card stocks the picker offers for the module letters "EL".
const std::vector<CheckFormat>& employeeLabelStocks();

// Picks a check format. FULLNAME holds the module's two letters and the current code ("PR9085") when it is
// called; it leaves the chosen code in FULLNAME, or blanks when nothing was chosen.
void SELECTCHECKFORMAT(Session& s);

// The windows of the direct deposit settings and of the designed checks; the payroll library relies on
// nothing they return. Each opening is noted in Tesm2Openings.
void UPDATEDIRECTDEPOSITSETTINGS(Session& s);
void REPORTMANAGERCHECKSONLY(Session& s);
struct Tesm2Openings {
    std::vector<std::string> procedures;
};

} // namespace tespr
