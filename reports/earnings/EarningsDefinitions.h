// The earnings family of saved definitions ("Earnings Detail" rows of PRLIMITS): its browse, form and
// dispatcher, the earnings detail repair the browse starts, and the payroll summary by hour class. What the
// other procedures of this folder call of them.
#pragma once

#include <cstdint>

namespace tespr {

class Session;
struct DefinitionFamily;

const DefinitionFamily& earningsFamily();

// The list of earnings definitions; Shift+F6 in it starts the earnings detail repair.
void BrowseEarningsDetailLimits(Session& s);
// The form of one earnings definition, opened by the list with the request in GLOBALREQUEST.
void UpdateEarningsDetailLimits(Session& s);
// Prints the definition in the PRLIMITS buffer (its id in DECIMALVARIABLE) through the report of its
// format: "M" the payroll summary, "A" the transaction distribution, any other the earnings report.
void PRINTPREARNINGSSERVER(Session& s);

// The earnings detail repair: every taxable other-pay line posted with an amount of zero offered one by
// one in FixPRDetail; an amount entered goes into the line and is added to its check's gross pay, both in
// one transaction. Only a payroll administrator may run it; each repaired line is on the user log.
void RepairEarningsDetail(Session& s);
// The window of one line: the check as the walk left it in the PRTRANS buffer, the new amount into the
// PRDETAIL buffer's Amount. Writes nothing.
void FixPRDetail(Session& s);
// Whether the repair goes on after the window: "Next" sets it to 0, anything else leaves it at 1.
struct RepairWalk {
    std::uint8_t RepairWalkStopped = 1;
};
RepairWalk& repairWalk(Session& s);

// The payroll summary by hour class of the earnings definition whose id is DECIMALVARIABLE.
void PrintQVLEarnings(Session& s);

} // namespace tespr
