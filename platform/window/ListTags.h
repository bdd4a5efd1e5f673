// Tags on a detail list: its first column shows whether the row in the buffer is tagged, the "&Tag" button
// flips the highlighted row (a left click in that column flips the row clicked), and the group buttons tag
// every row the caller names or none. Tags are record numbers in a set the caller keeps (a print reads it).
// The highlight stays where it was.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tespr {

class DetailList;
class WindowManager;

struct TagButtons {
    std::string tag, tagAll, untagAll;      // the buttons' uses
    std::string tagAllText;                 // the "tag all" button's text
};

// `id` answers the record number of the row in the buffer; `every` those of every row of the list.
void addTagging(WindowManager& w, DetailList& list, std::set<unsigned long>& queue, std::function<unsigned long()> id,
                std::function<std::vector<unsigned long>()> every, const TagButtons& b);

} // namespace tespr
