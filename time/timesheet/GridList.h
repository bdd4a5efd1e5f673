// How a grid queue shows in a list: the columns of a grid of 7 or 14 days and one row's texts (three
// stacked lines per cell). The form's Weekly and Bi-Weekly lists and the test box share them.
#pragma once

#include <vector>

#include "platform/window/ListRows.h"
#include "time/timesheet/GridQueue.h"

namespace tespr {

std::vector<ListRows::Column> gridListColumns(int days);
ListRows::Row gridListRow(const GridRow& r, int days);

} // namespace tespr
