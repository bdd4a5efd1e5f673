/*
 * Notes each topic in the session's slot, then opens location and topic joined with no separator
 * between them.
 */
#include "suite/tesmisc/Tesmisc.h"

#include "platform/runtime/Shell.h"
#include "platform/session/Session.h"

namespace tespr {

void PLAYTRAINING(Session& s, std::string_view topic)
{
    auto& t = s.slot<TrainingRequests>();
    t.topics.emplace_back(topic);
    if (!t.location.empty())
        s.shell().open(t.location + std::string(topic));
}

} // namespace tespr
