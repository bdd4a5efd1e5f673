// The notes of a job or cost code marked to pop up: every line form that takes a job or cost code, and the
// job timesheet form, show them the same way.
#include <string>
#include <string_view>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/NOTES.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

bool popsUp(const NOTES& n) { return n.REMINDTYPE == 3 || n.REMINDTYPE == 4; }

void show(Session& s, const NOTES& n, const char* caption)
{
    message(s, std::string(clipView(n.HEADING.view())) + "|" + wrapImportantNote(n.NOTE.view()),
            caption, std::string("~bell.ico"));
}

} // namespace

std::string wrapImportantNote(std::string_view text)
{
    std::string out(clipView(text));
    for (std::size_t at = 49; at < out.size();) {
        const auto blank = out.find(' ', at);
        if (blank == std::string::npos)
            break;
        out[blank] = '|';
        at = blank + 50;
    }
    return out;
}

void ShowImportantNotes(Session& s, std::string_view job, std::string_view costCode)
{
    const std::string jobId(clipView(job));
    if (jobId.empty())
        return;
    if (costCode.empty()) {
        for (auto& n : walk<NOTES>(s, NOTE::KEYJOBID).where(&NOTES::JobID, Condition::Eq, jobId))
            if (popsUp(n))
                show(s, n, "Important Job Note");
        return;
    }
    // Cost-code notes are kept by entity: the job without its trailing blanks, then the cost code.
    const std::string entity = jobId + std::string(costCode);
    for (auto& n : walk<NOTES>(s, NOTE::KEYENTITYID)
                       .where(&NOTES::Filename, Condition::Eq, std::string("JCCost"))
                       .where(&NOTES::ENTITYID, Condition::Eq, entity))
        if (popsUp(n))
            show(s, n, "Important Cost Code Note");
}

} // namespace tespr
