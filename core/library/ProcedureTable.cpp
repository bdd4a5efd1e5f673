// How one subsystem calls another: by name through the table, so that a session may put its own
// procedure (a test's fake) in place of the process-wide one without touching any other session.
#include <map>
#include <stdexcept>

#include "core/library/Library.h"
#include "platform/session/Session.h"

namespace tespr {

namespace {
struct SessionProcedures {
    std::map<std::string, ExportProc, std::less<>> entries;
};
} // namespace

ExportValue callProcedure(Session& s, std::string_view name, const std::vector<ExportValue>& args)
{
    auto& own = s.slot<SessionProcedures>().entries;
    if (auto it = own.find(name); it != own.end())
        return it->second(s, args);
    if (const ExportProc* proc = ExportTable::instance().findProcedure(name))
        return (*proc)(s, args);
    throw std::logic_error("no procedure " + std::string(name) + " in the procedure table");
}

bool procedureExists(Session& s, std::string_view name)
{
    auto& own = s.slot<SessionProcedures>().entries;
    return own.find(name) != own.end() || ExportTable::instance().findProcedure(name);
}

std::function<void(Session&)> tableProcedure(std::string name)
{
    return [name = std::move(name)](Session& s) { callProcedure(s, name); };
}

void overrideProcedure(Session& s, std::string name, ExportProc proc)
{
    auto& own = s.slot<SessionProcedures>().entries;
    if (proc)
        own.insert_or_assign(std::move(name), std::move(proc));
    else
        own.erase(name);
}

} // namespace tespr
