// The job-name search of the job-cost module, as payroll's job fields use it.
#include <cmath>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesjc/Tesjc.h"

namespace tespr {

void FILLJOBSEARCHQ(Session& s)
{
    auto& q = s.slot<JobSearchList>().JOBSEARCHQ;
    q.clear();
    for (auto& job : walk(s, JCH::KEYJOBID))
        q.push_back({job.JOBID.view(), job.JOBNAME.view()});
}

std::optional<std::string> SELECTJOBBYNAME(Session& s, const std::vector<std::string>& lines, double position)
{
    WindowManager w(s, "SELECTJOBBYNAME", "Select a Job");
    const int x = static_cast<int>(std::floor(position));
    w.window().at.x = x;
    w.window().at.y = static_cast<int>(std::lround((position - x) * 1000));
    ListRows list(w, "?Jobs", {{.header = "Job"}});
    for (auto& line : lines)
        list.add({.values = {line}});
    list.show();
    list.selectFirst();
    std::optional<std::string> chosen;
    w.button("?Select", "&Select", [&] {
        if (auto row = list.selected()) {
            chosen = lines[*row];
            w.close(RequestCompleted);
        }
    });
    w.button("?Close", "Close", [&w] { w.close(RequestCancelled); });
    w.run();
    return chosen;
}

std::string JOBFROMNAME(Session& s, const std::string& typed, double pickerAt)
{
    Alias<JCHEADER> job(s);
    job.JOBID = typed;
    if (typed.empty() || get(job, JCH::KEYJOBID) == err::None)
        return typed;       // an empty text would match every job: a blank job is left alone
    auto& jobs = s.slot<JobSearchList>().JOBSEARCHQ;
    if (jobs.empty())
        FILLJOBSEARCHQ(s);
    std::vector<std::string> lines;
    const std::string wanted = upper(typed);
    for (auto& j : jobs)
        if (upper(clip(j.JOBNAME.view())).find(wanted) != std::string::npos)
            lines.push_back(clip(j.JOBID.view()) + " - " + clip(j.JOBNAME.view()));
    if (lines.empty())
        return typed;
    std::string line = lines.front();
    if (lines.size() > 1) {
        auto chosen = SELECTJOBBYNAME(s, lines, pickerAt);
        line = chosen ? *chosen : std::string();
    }
    // The id is what stands before " - ": cutting at the id length would keep part of the name of a job
    // whose id is shorter, or of every job when no id length is set.
    line.erase(0, line.find_first_not_of(' '));
    return clip(line.substr(0, line.find(" - ")));
}

} // namespace tespr
