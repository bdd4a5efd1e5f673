// The "Quarter End" family's definition as its reports read it, and the copy of the state settings a session keeps for the dispatcher.
#include "reports/quarter_end/QuarterEndLimits.h"

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"

namespace tespr {

int QuarterEndLimits::stateFormat() const
{
    const std::string text = trim(row.REPORTTYPE.view());
    if (text.empty() || !numeric(text))
        return 0;
    return int(val(text).toInt());
}

std::string QuarterEndLimits::state() const { return clip(row.StateID.view()); }

std::vector<std::string> QuarterEndLimits::localities() const
{
    std::vector<std::string> out;
    const std::string text(row.W2Filename.view());
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos)
            comma = text.size();
        if (std::string id = trim(std::string_view(text).substr(at, comma - at)); !id.empty())
            out.push_back(std::move(id));
        at = comma + 1;
    }
    return out;
}

std::string QuarterEndLimits::nameFrom() const { return clip(row.NameFrom.view()); }
std::string QuarterEndLimits::nameTo() const { return clip(row.NameTo.view()); }
std::string QuarterEndLimits::wageFile() const { return clip(row.Filename.view()); }

QuarterEndDefinitions& quarterEndDefinitions(Session& s) { return s.slot<QuarterEndDefinitions>(); }

void takeStateSettingsSnapshot(Session& s)
{
    auto& snapshot = quarterEndDefinitions(s).StateSettingsSnapshot;
    snapshot.clear();
    Alias<PRSTATE> state(s);
    setStored(On<PRSTATE>(state));
    while (next(state) == err::None)
        snapshot.push_back(state);
}

} // namespace tespr
