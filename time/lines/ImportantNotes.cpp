// The notes of a job or cost code marked to pop up: every line form that takes a job or cost code, and the
// job timesheet form, show them the same way.
#include <string>
#include <string_view>

#include "platform/data/Records.h"
#include "platform/data/Session.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Window.h"
#include "suite/tesdata/NOTES.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

bool popsUp(const NOTES& n) { return n.REMINDTYPE == 3 || n.REMINDTYPE == 4; }

// The note broken into lines of about 50 characters: the first blank at or after each 50th character.
std::string brokenIntoLines(std::string text)
{
    for (std::size_t at = 49; at < text.size();) {
        const auto blank = text.find(' ', at);
        if (blank == std::string::npos)
            break;
        text[blank] = '|';
        at = blank + 50;
    }
    return text;
}

void show(Session& s, const NOTES& n, const char* caption)
{
    message(s, std::string(clipView(n.HEADING.view())) + "|" + brokenIntoLines(std::string(clipView(n.NOTE.view()))),
            caption, std::string("~bell.ico"));
}

} // namespace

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
