// The posting service's entry: one posting is one transaction over every file it writes, so that a
// failure, a refusal or a killed process leaves all of it or none of it. POSTTYPE 99 answers a posting
// that was kept; anything else means nothing was posted, and the clerk has been told why.
#include "suite/posting/PostingSteps.h"

#include <exception>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/GLBAL.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

PostingGlobals& postingGlobals(Session& s) { return s.slot<PostingGlobals>(); }

const std::vector<std::string>& batchPostingFiles()
{
    // The timesheet headers take their lines, handwritten check rows, notes and attachments with them.
    static const std::vector<std::string> files = {
        schemaOf<PRTRANS>().table,  schemaOf<PRDETAIL>().table, schemaOf<PRTDED>().table,
        schemaOf<PRTFRNG>().table,  schemaOf<PRUNTRAN>().table, schemaOf<PRTIMHD>().table,
        schemaOf<PRTIMDET>().table, schemaOf<PRHCKDET>().table, schemaOf<NOTES>().table,
        schemaOf<IMAGES>().table,   schemaOf<PRBATCH>().table,  schemaOf<PREMP>().table,
        schemaOf<PREMPD>().table,   schemaOf<PRPRIOR>().table,  schemaOf<PRPRIORS>().table,
        schemaOf<PRPRIORD>().table, schemaOf<PRPRIORL>().table, schemaOf<GLTRANS>().table,
        schemaOf<GLBAL>().table,    schemaOf<JCCOST>().table,
    };
    return files;
}

const std::vector<std::string>& checkRunFiles()
{
    static const std::vector<std::string> files = {
        schemaOf<PREMP>().table,   schemaOf<PRTRANS>().table,  schemaOf<PRTDED>().table,
        schemaOf<PREMPD>().table,  schemaOf<PREMPS>().table,   schemaOf<PREMPL>().table,
        schemaOf<GLTRANS>().table, schemaOf<GLBAL>().table,    schemaOf<SYSTEMS>().table,
        "POSTLOG",                 schemaOf<PRPRIOR>().table,  schemaOf<PRPRIORS>().table,
        schemaOf<PRPRIORL>().table, schemaOf<PRPRIORD>().table, "PRCHIST",
        schemaOf<IMAGES>().table,   // the checks' PDFs, filed in the posting's write
    };
    return files;
}

void tellAfterPosting(Session& s, std::function<void()> tell)
{
    auto& g = postingGlobals(s);
    if (g.writing)
        g.told.push_back(std::move(tell));
    else
        tell();
}

namespace {

constexpr const char* failedCaption = "Payroll Posting Not Completed";

// Runs one posting inside `t`, which is open, and then the upkeep that goes with it; commits when it went
// through and rolls back otherwise.
bool runInside(Session& s, Transaction& t, bool (*posting)(Session&, PostingGlobals&, std::string&),
               std::string& failure, const std::function<void(Session&)>& upkeep = {})
{
    auto& g = postingGlobals(s);
    bool ok = false;
    g.writing = true;
    g.told.clear();
    try {
        ok = posting(s, g, failure);
        if (ok && upkeep)
            upkeep(s);
    } catch (const std::exception& e) {
        failure = std::string("The posting stopped: ") + e.what() + ". Nothing was posted.";
    }
    g.writing = false;
    auto told = std::move(g.told);
    g.told.clear();
    if (ok && t.commit() == err::None) {
        for (auto& tell : told)
            tell();
        return true;
    }
    if (ok)
        failure = "The posting could not be saved (" + errorText(s) + "); nothing was posted.";
    t.rollback();
    return false;
}

void postBatches(Session& s)
{
    auto& g = postingGlobals(s);
    if (g.TAGQUE.empty()) {
        message(s, "No batches are tagged for posting.", failedCaption, Icon::Exclamation);
        return;
    }
    const std::function<void(Session&)> upkeep = std::move(g.upkeep);
    g.upkeep = nullptr;
    // Every other clerk has let go of the payroll: the posting is one SQLite write, all or nothing.
    Transaction t(*s.database());
    if (t.beginWhole(batchPostingFiles(), std::chrono::seconds(5)) != err::None) {
        message(s, "The payroll files are in use at another station, so the posting could not start.|"
                   "Nothing was posted; please try again in a moment.",
                failedCaption, Icon::Exclamation);
        return;
    }
    std::string failure;
    if (!runInside(s, t, postTaggedBatches, failure, upkeep)) {
        message(s, failure, failedCaption, Icon::Exclamation);
        return;
    }
    payrollGlobals(s).POSTTYPE = 99;
    if (g.progress)
        g.progress(g.postedEmployees, true);
}

void postChecks(Session& s)
{
    auto& g = postingGlobals(s);
    Transaction own(*s.database());
    Transaction* t = g.checkRun;
    g.checkRun = nullptr;
    const std::function<void(Session&)> upkeep = std::move(g.upkeep);
    g.upkeep = nullptr;
    // A preview ends the run keeping nothing of it.
    if (s.DECIMALVARIABLE == Decimal(1)) {
        if (t && t->active())
            t->rollback();
        return;
    }
    if (!t || !t->active())
        t = &own;
    // The run's print records stand in its transaction already; the posting joins them in one SQLite
    // write, kept or lost with them.
    if (t->beginWhole(checkRunFiles(), std::chrono::seconds(5)) != err::None) {
        message(s, "The payroll files are in use at another station, so the checks could not be posted.",
                failedCaption, Icon::Exclamation);
        return;
    }
    std::string failure;
    if (runInside(s, *t, postPrintedChecks, failure, upkeep))
        payrollGlobals(s).POSTTYPE = 99;
    else
        message(s, failure, failedCaption, Icon::Exclamation);
}

} // namespace

void POSTINGCONTROL(Session& s)
{
    const int type = payrollGlobals(s).POSTTYPE;
    payrollGlobals(s).POSTTYPE = 0;
    switch (type) {
    case 1: postBatches(s); break;
    case 7: postChecks(s); break;
    default:
        message(s, "The posting service was asked for posting kind " + std::to_string(type) +
                       ", which it does not know; nothing was posted.",
                failedCaption, Icon::Exclamation);
        break;
    }
}

} // namespace tespr
