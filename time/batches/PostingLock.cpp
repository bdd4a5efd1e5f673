// The posting mark of a clerk: NET:Activity for the others to read, a lock-table mark for liveness.
#include "time/batches/PostingLock.h"

#include <chrono>

#include "core/library/Library.h"
#include "platform/data/Database.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/data/Session.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

// Announces a clerk's posting to the others of the same company and finds out whether one of them
// is already at work. markPosting reads the other clerks' NETUSER rows inside a transaction, then
// takes its own lock-table mark and writes its activity; releasePosting undoes both. The two
// records check each other: a payroll activity whose lock-table mark can be taken belongs to a
// session that has ended. A caller told busy or not started holds nothing to release.
constexpr const char* markKind = "posting";

std::string markName(std::string_view company, std::string_view user)
{
    // Marking and unmarking must both build the name here, or they would not meet: company "Acme "
    // and user "jb" give "ACME|JB" however they were typed.
    return upper(clip(company)) + "|" + upper(clip(user));
}

// Activities written only through this mark: one of them without a live holder was left by a dead session.
bool payrollActivity(std::string_view activity)
{
    return clip(activity) == postingTimesheetsActivity || clip(activity) == printingPaychecksActivity;
}

} // namespace

std::filesystem::path postingAlertFile(Session& s)
{
    const std::string& folder = suiteSettings(s).INIPATH;
    return (folder.empty() ? s.currentFolder : toLocalPath(folder, s.currentFolder)) / "NetNotify.ini";
}

std::string busyText(Session& s, const PostingBusy& busy)
{
    Alias<USERFILE> u(s);
    u.USERID = busy.user;
    get(u, USR::KEYUSERID);
    const std::string last = clip(u.LastName.view());
    return "Right now " + clip(u.FirstName.view()) + " " + last.substr(0, 1) + ". is " + clip(busy.activity) +
           ".|" + "You may post when they are finished.";
}

PostingMark markPosting(Session& s, std::string_view activity)
{
    PostingMark result;
    Database& db = *s.database();
    Transaction t(db);
    // The scan and the write of this clerk's own activity share one transaction, so that two
    // stations do not both find nobody posting.
    if (t.begin({schemaOf<NETUSER>().table}, std::chrono::seconds(5)) != err::None) {
        result.started = false;
        return result;
    }
    const std::string company = clip(s.COMPANYID);
    const std::string me = clip(s.USERID);

    Alias<NETUSER> net(s);
    set(net.fileBuffer(), -1);
    while (next(net) == err::None) {
        const std::string user = clip(net.UserID.view());
        if (equalNoCase(user, me) || !equalNoCase(clip(net.CompanyID.view()), company) ||
            clip(net.Activity.view()).empty())
            continue;
        // A payroll mark whose session is gone: taking its lock-table mark succeeds only then.
        if (payrollActivity(net.Activity.view()) && db.mark(markKind, markName(company, user)) == err::None) {
            db.unmark(markKind, markName(company, user));
            net.Activity = "";
            put(net);
            continue;
        }
        result.busy = PostingBusy{user, clip(net.Activity.view())};
        // Committed although the answer is busy, because rows of ended sessions may have been
        // cleared earlier in the walk and that clearing should stay.
        t.commit();
        return result;
    }
    // The same user in another live session already posting.
    if (db.mark(markKind, markName(company, me)) != err::None) {
        result.busy = PostingBusy{me, postingTimesheetsActivity};
        t.commit();
        return result;
    }

    IniFile(postingAlertFile(s)).write("Posting Alert", company, "0");

    net.UserID = me;
    net.CompanyID = company;
    result.saved = get(net, NET::KEYUSERCOMPANY) == err::None;
    if (result.saved) {
        net.Activity = std::string(activity);
        result.saved = put(net) == err::None;
    }
    if (t.commit() != err::None) {
        // The activity was not kept, so the lock-table mark must not stay behind; it would make
        // this clerk's next attempt look busy.
        db.unmark(markKind, markName(company, me));
        result.started = false;
    }
    return result;
}

int releasePosting(Session& s)
{
    Alias<NETUSER> net(s);
    net.UserID = clip(s.USERID);
    net.CompanyID = clip(s.COMPANYID);
    int rc = get(net, NET::KEYUSERCOMPANY);
    if (rc == err::None) {
        net.Activity = "";
        rc = put(net);
    }
    // Done even when the row could not be read or written, and after the activity is cleared: an
    // activity still standing without its mark reads as left by an ended session.
    s.database()->unmark(markKind, markName(s.COMPANYID, s.USERID));
    return rc;
}

} // namespace tespr
