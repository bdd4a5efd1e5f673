#include "suite/tesdata/PRCPRINT.h"

#include <limits>
#include <vector>

#include "platform/data/Database.h"
#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRCPRINT, PRCP);

namespace {
// A job is its session's connection: unique among the live sessions of every process.
std::string jobOf(Session& s)
{
    Database* db = s.database();
    return db ? db->owner() : std::string();
}

int removeJob(Database& db, const std::string& job)
{
    return db.removeWhere(schemaOf<PRCPRINT>(), {Condition{columnOf(&PRCPRINT::PrintJob), Condition::Eq, job}});
}

// The jobs of sessions that ended or were killed are nobody's any more; without this they would stay for
// good. One read per job: the walk jumps from each job to the next.
int removeEndedJobs(Session& s, Database& db, const std::string& mine)
{
    Alias<PRCPRINT> a(s);
    std::vector<std::string> ended;
    setAt(a, PRCP::KEYPRINTJOB);
    while (next(a) == err::None) {
        const std::string job = a.PrintJob.str();
        if (job != mine && !db.sessionAlive(job))
            ended.push_back(job);
        a.RecordID = std::numeric_limits<Long>::max();
        setAt(a, PRCP::KEYPRINTJOB);
    }
    for (const std::string& job : ended)
        if (int rc = removeJob(db, job))
            return rc;
    return err::None;
}
}

int emptyPrintJob(Session& s)
{
    const std::string job = jobOf(s);
    return detail::verb<PRCPRINT>(s, [&](Database& db) {
        if (int rc = removeJob(db, job))
            return rc;
        return removeEndedJobs(s, db, job);
    });
}

int addPrintRecord(Session& s)
{
    auto& PRCP = s.buffer<PRCPRINT>();
    PRCP.RecordID = 0;
    PRCP.PrintJob = jobOf(s);
    return add<PRCPRINT>(s);
}

View<PRCPRINT> walkPrintJob(Session& s)
{
    return walk(s, PRCP::KEYPRINTJOB).where(&PRCPRINT::PrintJob, Condition::Eq, jobOf(s));
}
}
