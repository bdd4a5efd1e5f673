// The weekly and the bi-weekly line forms of the timesheet form's grid: one form, seven or fourteen days.
#include "time/grid/GridLineForm.h"
#include "time/grid/GridLines.h"

namespace tespr {

void UpdatePRTempQ(Session& s) { GridLineForm(s, weeklyGridShape()).run(); }

void UpdatePRTempQ14(Session& s) { GridLineForm(s, biWeeklyGridShape()).run(); }

} // namespace tespr
