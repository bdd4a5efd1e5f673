// Tax tables: what the rest of the library and the host reach directly. Other subsystems open the tax
// tables' windows through the procedure table (core/library/Library.h) by their export names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The federal values file and its update, which the company payroll setup shares.
#include "setup/taxtables/FederalTaxes.h"

namespace tespr {

class Session;
class ExportTable;
struct PRTIMDET;

// Enters the tax tables' exported procedures in the table.
void registerTaxTableExports(ExportTable& table);

// The name a picked state or province code fills in (the states, "Overseas", the provinces); blank for a
// code without one.
std::string stateNameOf(std::string_view code);

// The form on one locality, opened with the state in the PRSTATE buffer.
void UpdatePRLocal(Session& s);
// The states whose localities the locality picker (BROWSEPRLOCAL) lists at its next opening; empty = every
// state. The picker takes the list and leaves it empty, so that it limits only the opening it was set for.
std::vector<std::string>& localityPickerStates(Session& s);
// Forms of one compensation or liability rate row of a state, with the row in the buffer (for an insert,
// the state already in its STATEID).
void UpdatePRStWC(Session& s);
void UpdatePRStLiab(Session& s);
// One state tax table (PRTAXTBL buffer, owner the state in the PRSTATE buffer); request in GLOBALREQUEST.
void UpdatePRTaxTbl(Session& s);

// The state rates a timesheet line carries: compensation by (WCState, WCID) from PRSTWC, liability by
// (LBState, LiabID) from PRSTLIAB, unemployment from the PRSTATE row of a state the caller names.
struct StateRateRead {
    // The line routines read through the file's buffer and leave it on the row read (the state picker and
    // the form read it next); a save or a form with lists on these files reads through a private buffer.
    bool fileBuffer = false;
    // A code not on file sets the line's pair to 0 instead of keeping it.
    bool zeroWhenMissing = false;
};
struct StateRateResult {
    bool found = false;
    bool changed = false;   // the line's pair now differs from what it was
};
StateRateResult readCompensationRates(Session& s, PRTIMDET& line, StateRateRead how = {});
StateRateResult readLiabilityRates(Session& s, PRTIMDET& line, StateRateRead how = {});
StateRateResult readUnemploymentRates(Session& s, PRTIMDET& line, std::string_view state, StateRateRead how = {});

// GLO:PAYROLLTYPE of the session: 1 = railroad payroll.
int& payrollTypeGlobal(Session& s);

} // namespace tespr
