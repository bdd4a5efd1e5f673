// The posting mark: which clerk of a company is posting or printing pay right now. Others see it as the
// NET:Activity text of that clerk's NETUSER row; the test of the other rows and the setting of one's own
// are one short transaction on NETUSER. The company's mark also stands in the database's lock table under
// the clerk's session, taken in the same step: so two clerks never both pass (even one whose row is
// missing), and the mark of a session that died (a killed process) is known as such and cleared by the
// next clerk instead of blocking the company for good.
#pragma once

#include <string>
#include <optional>
#include <string>
#include <string_view>

namespace tespr {

class Session;

inline constexpr const char* postingTimesheetsActivity = "posting Payroll Timesheets";
inline constexpr const char* printingPaychecksActivity = "printing Paychecks";

// Another clerk of the company whose mark stands: the user's initials and what they are doing.
struct PostingBusy {
    std::string user;
    std::string activity;
};

// What setting the mark came to.
struct PostingMark {
    std::optional<PostingBusy> busy;   // another live clerk holds a mark: nothing was set
    bool started = true;               // false: NETUSER could not be locked (a station is just marking)
    bool saved = true;                 // false: the own row could not be written (missing, or a file error)
};

// Tests the other clerks' rows of the company and the company's mark and, when nobody is busy, clears the
// posting alert of the company ("0") and marks the own row with `activity`. Payroll activities left by
// sessions that died are blanked on the way. Shows nothing; the caller tells the clerk.
PostingMark markPosting(Session& s, std::string_view activity);
// Blanks the payroll activities the company's NETUSER rows show when no live session holds the company's
// mark: what a killed run left. Run by each session as it signs on; shows nothing.
void clearDeadPostingMarks(Session& s);
// Blanks the own row's activity and lets the lock-table mark go. A status code (a failed write).
int releasePosting(Session& s);

// The posting alert file ("NetNotify.ini" in the suite's control folder).
std::string postingAlertFile(Session& s);

// "Right now Ann L. is posting Payroll Timesheets.|You may post when they are finished." (a busy clerk
// without a row is "another user"); `then` is the last line, what the clerk may do afterwards.
std::string busyText(Session& s, const PostingBusy& busy,
                     std::string_view then = "You may post when they are finished.");

} // namespace tespr
