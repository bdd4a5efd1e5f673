#include "suite/tesdata/PRCPRINT.h"

#include <limits>
#include <optional>
#include <vector>

#include "platform/data/Database.h"
#include "platform/data/File.h"
#include "platform/data/RecordSchema.h"

namespace tespr {
TESPR_SCHEMA(PRCPRINT, PRCP);

namespace {
// Records that wait to be written while a batch is open: one commit per group.
constexpr std::size_t groupSize = 256;
struct WaitingPrintRecords {
    int batches = 0;
    std::vector<PRCPRINT> rows;
};

// Writes the waiting records in one SQLite transaction. A record refused leaves the others stored, as a
// write of its own would.
int writeWaiting(DataSession& s)
{
    auto& w = s.slot<WaitingPrintRecords>();
    if (w.rows.empty())
        return err::None;
    std::vector<PRCPRINT> rows;
    rows.swap(w.rows);
    std::optional<Batch> batch;
    if (Database* db = s.database())
        batch.emplace(*db);
    int first = err::None;
    Alias<PRCPRINT> a(s);
    for (const PRCPRINT& r : rows) {
        a = r;
        if (int rc = add(a); rc && !first)
            first = rc;
    }
    if (batch)
        if (int rc = batch->end(); rc && !first)
            first = rc;
    return first;
}

// A job is its session's connection: unique among the live sessions of every process.
std::string jobOf(DataSession& s)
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
int removeEndedJobs(DataSession& s, Database& db, const std::string& mine)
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

int emptyPrintJob(DataSession& s)
{
    // Waiting records are this job's too: they go unwritten.
    s.slot<WaitingPrintRecords>().rows.clear();
    const std::string job = jobOf(s);
    return detail::verb<PRCPRINT>(s, [&](Database& db) {
        if (int rc = removeJob(db, job))
            return rc;
        return removeEndedJobs(s, db, job);
    });
}

int addPrintRecord(DataSession& s)
{
    auto& PRCP = s.buffer<PRCPRINT>();
    PRCP.RecordID = 0;
    PRCP.PrintJob = jobOf(s);
    auto& w = s.slot<WaitingPrintRecords>();
    if (w.batches == 0)
        return add<PRCPRINT>(s);
    w.rows.push_back(PRCP);
    return w.rows.size() < groupSize ? err::None : writeWaiting(s);
}

PrintRecordBatch::PrintRecordBatch(DataSession& s) : s_(&s) { ++s.slot<WaitingPrintRecords>().batches; }

int PrintRecordBatch::close()
{
    if (!s_)
        return err::None;
    DataSession& s = *s_;
    s_ = nullptr;
    auto& w = s.slot<WaitingPrintRecords>();
    return --w.batches == 0 ? writeWaiting(s) : err::None;
}

View<PRCPRINT> walkPrintJob(DataSession& s)
{
    writeWaiting(s);
    return walk(s, PRCP::KEYPRINTJOB).where(&PRCPRINT::PrintJob, Condition::Eq, jobOf(s));
}
}
