// What the paycheck options window and the check run hand each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tespr {

class Session;
class WindowManager;
struct PaycheckRow;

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
// A run refused over one of the window's fields gives that field's use name in `refusedAt`.
AfterCheckRun runChecks(Session& s, CheckRunKind kind, std::string* refusedAt = nullptr);

// The host is closing every window of the session (the clerk signed out, the page is gone, the server is
// stopping) while a run stands: no one is left to answer its prompts, so it ends undone, as a run whose
// station died is (no question asked, nothing of its transaction kept).
bool hostClosesRun(Session& s);
// Makes a window of the run (a paper prompt, the reprint window) note the host's close-all for the run as it
// closes.
void endRunWhenHostCloses(WindowManager& w, Session& s);

// The reprint window after a run (the run's transaction is open).
void CheckReprintWindow(Session& s);

// What the two lists of the paycheck options window keep beside the queues of the check module: the
// counts, the posting month of the gray rule and what the window shows. One set per session.
struct PaycheckLists {
    std::uint32_t TOTALCHECKS = 0;
    std::uint32_t HIGHESTNUMBER = 0;
    std::uint8_t INCLUDEVOUCHERSINCOUNT = 0;
    int postingMonth = 0;          // month of the end of POSTINGFP; 0 when the period is missing
    bool paymentMarks = false;     // names carry "(Direct)" or "(Check)"
    bool executiveOmitted = false;
    bool messagesChanged = false;  // an employee's stub message was changed in the window
    bool viewOnly = false;         // the window was opened to view: the list marks no employee
    // The open window shows the queues again; none while no window is open.
    std::function<void()> shown;
};
PaycheckLists& paycheckLists(Session& s);

// Empties both queues and fills the unpaid queue with one row per employee who has a posted pay
// transaction without a check; marks those employees as waiting for pay.
void buildUnpaidList(Session& s);
// TOTALCHECKS and HIGHESTNUMBER from the list that prints and the first check number.
void recomputeCounts(Session& s);
// POSTINGFP changed: its description and month read again, pay rows the month blocks sent back, the
// unpaid rows coloured by the gray rule.
void applyPostingMonth(Session& s);

// A row whose taxes were worked out for posting in January ('J') while the posting month is December,
// or the other way round.
bool blockedRow(const PaycheckRow& row, int postingMonth);
// "January" or "December" for a row's mark.
std::string markMonth(const PaycheckRow& row);

// The moves between the lists. Adding a blocked row tells the clerk why and moves nothing. Each answers
// where the moved row stands now in the other queue.
std::optional<std::size_t> addToPayList(Session& s, std::size_t unpaidRow);
std::optional<std::size_t> removeFromPayList(Session& s, std::size_t payRow);
void addAllToPayList(Session& s);
void removeAllFromPayList(Session& s);
// Tag flips the unpaid row; tagAll sets or clears every row of both queues.
void toggleTag(Session& s, std::size_t unpaidRow);
void tagAll(Session& s, bool tagged);

// The highlighted unpaid row's message as typed in the window.
void changeMessage(Session& s, std::size_t unpaidRow, const std::string& message);
// As the window closes: the changed messages listed and, when the clerk agrees, saved to the employees.
void offerChangedMessages(Session& s);

} // namespace tespr
