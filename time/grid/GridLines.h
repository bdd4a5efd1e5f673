// Weekly and bi-weekly timesheet lines: the grid line forms the timesheet form opens on the current row of
// its grid (time/timesheet/GridQueue.h, through Timesheet.h).
#pragma once

namespace tespr {

class ExportTable;
class Session;

void registerGridLineExports(ExportTable& table);

} // namespace tespr
