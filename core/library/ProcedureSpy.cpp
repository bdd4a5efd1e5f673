// A test's look at a call between subsystems that still lets the real procedure do its work: the note
// sees the session as the caller left it, then the table's own procedure runs.
#include <stdexcept>

#include "core/library/Library.h"

namespace tespr {

void spyProcedure(Session& s, std::string name, std::function<void(Session&)> note)
{
    const ExportProc* real = ExportTable::instance().findProcedure(name);
    if (!real)
        throw std::logic_error("no procedure " + name + " in the procedure table to watch");
    overrideProcedure(s, name, [proc = *real, note = std::move(note)](Session& x, const std::vector<ExportValue>& args) {
        note(x);
        return proc(x, args);
    });
}

} // namespace tespr
