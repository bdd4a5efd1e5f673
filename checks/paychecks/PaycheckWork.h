// What the paycheck options window and the check run hand each other.
#pragma once

namespace tespr {

class Session;

// The three runs the paycheck options window starts.
enum class CheckRunKind { Print, Preview, Alignment };

// What the window does after a run.
enum class AfterCheckRun {
    Stay,          // nothing changed (refused before anything began)
    RebuildLists,  // a preview or a cancelled run: build the unpaid list again
    Close,         // the checks were handed to posting
};

// The check run: settles the run, prints through PRINTCHECKSERVER, offers the reprint and hands the
// printed checks to the posting service.
AfterCheckRun runChecks(Session& s, CheckRunKind kind);

// The reprint window after a run (the run's transaction is open).
void CheckReprintWindow(Session& s);

} // namespace tespr
