// The free-text search over employee names and addresses: the file is read once when the window opens,
// and every Go filters that in memory.
#include "employees/master/EmployeeList.h"

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/window/ListRows.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

namespace {

struct Candidate {
    std::int32_t id;
    std::string name;       // 60
    std::string address;    // 200
    std::string text;       // what the search looks in, upper-cased
};

// "12 Main St, Suite 4, Reno, NV 89501"; a blank first line leaves a leading ", ".
std::string addressLine(const PREMP& e)
{
    std::string line = e.Address1.str();
    for (const auto* part : {&e.Address2.str(), &e.City.str()})
        if (!part->empty())
            line = clip(line) + ", " + *part;
    if (!e.State.str().empty())
        line = clip(line) + ", " + e.State.str();
    return clip(line) + " " + e.Zip.str();
}

} // namespace

void SearchPREmp(Session& s)
{
    auto& state = employeeListState(s);
    std::vector<Candidate> candidates;
    for (auto& e : walk(s, PRE::KEYEMPLOYEENAME)) {
        if ((state.SearchShowActive == 0 && e.Status != 0) || (state.SearchShowInactive == 0 && e.Status == 0) ||
            e.EmployeeID == 0)
            continue;
        std::string address = cutTo(addressLine(e), 200);
        std::string name = e.FullName.str();
        candidates.push_back({e.EmployeeID, name, address, upper(clip(name) + " " + address)});
    }

    WindowManager w(s, "SearchPREmp", "Search the Employee File");
    w.keepsPlace();
    Str<20> SearchText;
    w.prompt("Search Text");
    w.entry("?SearchText", SearchText);
    ListRows shown(w, "?List", {{.header = "Employee ID", .picture = "@n_5b"}, {.header = "Employee Name"},
                                {.header = "Address"}});
    std::vector<std::size_t> rows;   // candidate of each shown row

    auto fill = [&] {
        shown.clear();
        rows.clear();
        // Leading blanks of the text count; trailing ones do not.
        const std::string wanted = upper(clip(SearchText.str()));
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            auto& c = candidates[i];
            if (!wanted.empty() && c.text.find(wanted) == std::string::npos)
                continue;
            shown.add({.values = {std::int64_t(c.id), c.name, c.address}});
            rows.push_back(i);
        }
        shown.show();
    };
    auto choose = [&] {
        if (auto r = shown.selected(); r && *r < rows.size())
            state.SearchEmployeeID = candidates[rows[*r]].id;
        w.close(RequestCompleted);
    };
    w.button("?Go", "Go", [&] {
        if (!SearchText.str().empty())
            autoEntry(s).remember("SearchPREmp", "?SearchText", SearchText.str());
        fill();
        shown.selectFirst();
        w.window().select("?List");
    });
    w.onAccepted("?SearchText", [&] { w.press("?Go"); return Proceed; }, false);
    w.before(EventKind::Accepted, "?List", [&](const UiEvent&) { choose(); return Refuse; });
    w.button("?OK", "OK", choose);
    w.before(EventKind::Selected, "?OK", [&](const UiEvent&) { choose(); return Refuse; });
    w.button("?Cancel", "Cancel", [&] { w.close(RequestCancelled); });
    fill();
    w.run();
}

} // namespace tespr
