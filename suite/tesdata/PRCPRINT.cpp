#include "suite/tesdata/PRCPRINT.h"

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
}

int emptyPrintJob(Session& s)
{
    const std::string job = jobOf(s);
    return detail::verb<PRCPRINT>(s, [&](Database& db) {
        return db.removeWhere(schemaOf<PRCPRINT>(), {Condition{columnOf(&PRCPRINT::PrintJob), Condition::Eq, job}});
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
