// The employee's sub-records and prior figures as the rest of the library reaches them: the period-figure
// editors, opened by the employee form and the tax and deduction records through the procedure table, and
// the readers of one year's figures, for which a year with no row reads as zeros.
#pragma once

#include <cstdint>
#include <string_view>

namespace tespr {

class Decimal;
class ExportTable;
class Session;
struct PRPRIOR;
struct PRPRIORS;
struct PRPRIORL;
struct PRPRIORD;
struct PRPRIORF;

// Enters the period-figure editors in the procedure table.
void registerPriorFigureExports(ExportTable& table);

// The period-figure editors. Each reads GLOBALREQUEST (1 insert, 2 change, 3 delete: refused, 6 view), the
// employee in the PRE buffer and, to change or view, its row in its own buffer; it answers 1 (saved) or 2 in
// GLOBALRESPONSE. Changes need the employee right, and for an executive the executive right.
// The federal figures of a year (UPDATEPRPRIOR@F); saving raises the year's unemployment tax to its floor.
void UpdatePRPrior(Session& s);
// The state figures of a year (UPDATEPRPRIORS@F); a new row takes employee and state from the PRES buffer.
void UpdatePRPriorS(Session& s);
// The local figures of a year (UPDATEPRPRIORL@F); a new row is the PRE buffer's employee's in the PRLO
// buffer's locality, its calculated year figures the prior-year figures of the PREL buffer.
void UpdatePRPriorL(Session& s);
// A deduction's figures of a year (UPDATEPRPRIORD@F); a new row takes employee and deduction from the PRED
// buffer, and a save sets PRED:YEAR to the row's calculated year.
void UpdatePRPriorD(Session& s);
// A fringe's figures by year, read only (VIEWPRPRIORF@F): the fringe EmployeeModule::FringeID names, its
// description in the PRF buffer.
void ViewPRPriorF(Session& s);

// The year's unemployment tax figure raised, never lowered, to 0.6% of the year's gross user figure, at
// most 0.6% of the wage limit, rounded half away from zero to cents; nothing when the gross is zero.
void raiseFUTATax(PRPRIOR& PRP, const Decimal& wageLimit);

// One year's figures of the employee; a year with no row gives a row of zeros with its key fields set.
PRPRIOR priorFigures(Session& s, std::uint16_t employee, std::uint16_t year);
PRPRIORS priorStateFigures(Session& s, std::uint16_t employee, std::string_view state, std::uint16_t year);
PRPRIORL priorLocalFigures(Session& s, std::uint16_t employee, std::string_view locality, std::uint16_t year);
PRPRIORD priorDeductionFigures(Session& s, std::uint16_t employee, int dedNumber, std::uint16_t year);
PRPRIORF priorFringeFigures(Session& s, std::uint16_t employee, std::uint8_t fringe, std::uint16_t year);

} // namespace tespr
