// Every locality of every state in code order, or of the states a caller named; the suite's locality picker.
#include <algorithm>

#include "setup/taxtables/Localities.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRLOCAL.h"

namespace tespr {

namespace {

struct LocalityPickerStates {
    std::vector<std::string> states;
};

} // namespace

std::vector<std::string>& localityPickerStates(Session& s) { return s.slot<LocalityPickerStates>().states; }

void BrowsePRLocal(Session& s)
{
    auto& PRLO = s.buffer<PRLOCAL>();
    std::vector<std::string> states;
    std::swap(states, localityPickerStates(s));
    for (auto& st : states)
        st = upper(clip(st));
    BrowseWindow w(s, "BrowsePRLocal", "Select Locality");
    w.picksOnly();
    w.help("BrowsePRLocal");
    w.keepsPlace();
    w.sendTo("Localities");
    w.list(PRLO, {{"Locality", PRLO.LocalID, "@s5"}, {"Locality Name", PRLO.LocalName, "@s20"},
                  {"State", PRLO.StateID, "@s2"}})
        .order(PRLO::KEYLOCALID)
        .stepLocator()
        .filter([&] {
            return states.empty() ||
                   std::find(states.begin(), states.end(), upper(clip(PRLO.StateID.view()))) != states.end();
        });

    const auto kept = PRLO;
    if (w.run() != RequestCompleted || w.request() != SelectRecord)
        PRLO = kept;
}

} // namespace tespr
