// Where a list's page stands in the whole of its rows, for a front end that draws a scroll bar over them.
// Worked out on demand, once per page read (it takes a pass over the rows), so a session that never asks
// pays nothing.
#pragma once

#include <optional>

namespace tespr {

class Control;

struct ListPlace {
    int count = 0;      // rows in the whole list
    int first = 0;      // the place of the page's first row in it, from 1; 0 = the list is empty
    friend bool operator==(const ListPlace&, const ListPlace&) = default;
};

// The place of a list kept by a browse, as of its last reading; nothing for any other control or before
// the list was first read. On the thread that runs the list's window.
std::optional<ListPlace> listPlace(const Control& list);

} // namespace tespr
