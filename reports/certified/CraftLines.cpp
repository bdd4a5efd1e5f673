// The export writers of the certified payroll report: entered once per process by the writers' own
// registration, chosen per run by the definition's export kind.
#include "reports/certified/CraftLines.h"

#include <map>
#include <mutex>

#include "platform/session/Session.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr::certified {

namespace {

struct Writers {
    std::mutex mutex;
    std::map<ExportKind, CraftLineWriterMaker> makers;
};
Writers& writers()
{
    static Writers w;
    return w;
}

// A session's own maker, in place of the process's writers.
struct SessionWriter {
    CraftLineWriterMaker make;
};

} // namespace

void registerCraftLineWriter(ExportKind kind, CraftLineWriterMaker make)
{
    std::lock_guard lock(writers().mutex);
    writers().makers[kind] = std::move(make);
}

void setSessionCraftLineWriter(Session& s, CraftLineWriterMaker make) { s.slot<SessionWriter>().make = std::move(make); }

std::unique_ptr<CraftLineWriter> craftLineWriter(Session& s, const PRLIMITS& definition)
{
    if (auto& own = s.slot<SessionWriter>().make)
        return own(s, definition);
    const auto kind = static_cast<ExportKind>(definition.MATERIAL);
    if (kind == ExportKind::None)
        return nullptr;
    CraftLineWriterMaker make;
    {
        std::lock_guard lock(writers().mutex);
        auto it = writers().makers.find(kind);
        if (it == writers().makers.end())
            return nullptr;
        make = it->second;
    }
    return make(s, definition);
}

} // namespace tespr::certified
