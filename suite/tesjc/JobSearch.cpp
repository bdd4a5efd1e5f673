// The job-name search of the job-cost module, as payroll's job fields use it.
#include <cmath>

#include "platform/data/Records.h"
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

} // namespace tespr
