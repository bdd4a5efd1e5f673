// The posting mark of a clerk: NET:Activity for the others to read, a lock-table mark for liveness.
#include "suite/posting/PostingLock.h"

#include <chrono>
#include <vector>

#include "platform/data/Database.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

// The company's one posting mark in the lock table, held by the session that posts or prints pay.
constexpr const char* markKind = "posting";

std::string markName(std::string_view company) { return upper(clip(company)); }

// Activities written only through this mark: one of them while nobody holds the mark was left by a
// session that died.
bool payrollActivity(std::string_view activity)
{
    return clip(activity) == postingTimesheetsActivity || clip(activity) == printingPaychecksActivity;
}

} // namespace

std::string postingAlertFile(Session& s)
{
    const std::string& folder = suiteSettings(s).INIPATH;
    return (folder.empty() ? s.currentFolder : toLocalPath(folder, s.currentFolder)) / "NetNotify.ini";
}

std::string busyText(Session& s, const PostingBusy& busy, std::string_view then)
{
    std::string who = "another user";
    if (!busy.user.empty()) {
        Alias<USERFILE> u(s);
        u.USERID = busy.user;
        get(u, USR::KEYUSERID);
        who = clip(u.FirstName.view()) + " " + clip(u.LastName.view()).substr(0, 1) + ".";
    }
    return "Right now " + who + " is " + clip(busy.activity) + ".|" + std::string(then);
}

PostingMark markPosting(Session& s, std::string_view activity)
{
    PostingMark result;
    Database& db = *s.database();
    Transaction t(db);
    if (t.begin({schemaOf<NETUSER>().table}, std::chrono::seconds(5)) != err::None) {
        result.started = false;
        return result;
    }
    const std::string company = clip(s.COMPANYID);
    const std::string me = clip(s.USERID);

    std::optional<PostingBusy> payroll;   // the first other clerk whose row shows a payroll mark
    std::vector<std::string> marked;
    Alias<NETUSER> net(s);
    set(net.fileBuffer(), -1);
    while (next(net) == err::None) {
        const std::string user = clip(net.UserID.view());
        const std::string doing = clip(net.Activity.view());
        if (equalNoCase(user, me) || !equalNoCase(clip(net.CompanyID.view()), company) || doing.empty())
            continue;
        if (!payrollActivity(doing)) {
            result.busy = PostingBusy{user, doing};
            t.commit();
            return result;
        }
        if (!payroll)
            payroll = PostingBusy{user, doing};
        marked.push_back(user);
    }
    if (db.mark(markKind, markName(company)) != err::None) {
        result.busy = payroll.value_or(PostingBusy{{}, postingTimesheetsActivity});
        t.commit();
        return result;
    }
    // Nobody alive holds the mark: the payroll marks the rows still show were left by sessions that died.
    for (const std::string& user : marked) {
        net.UserID = user;
        net.CompanyID = company;
        if (get(net, NET::KEYUSERCOMPANY) == err::None) {
            net.Activity = "";
            put(net);
        }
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
        db.unmark(markKind, markName(company));
        result.started = false;
    }
    return result;
}

void clearDeadPostingMarks(Session& s)
{
    Database* db = s.database();
    if (!db || db->inTransaction())
        return;
    const std::string company = clip(s.COMPANYID);
    Transaction t(*db);
    if (t.begin({schemaOf<NETUSER>().table}, std::chrono::seconds(5)) != err::None)
        return;
    if (db->mark(markKind, markName(company)) != err::None) {
        t.commit();   // a live session posts or prints: its mark stands
        return;
    }
    Alias<NETUSER> net(s);
    set(net.fileBuffer(), -1);
    while (next(net) == err::None) {
        if (!equalNoCase(clip(net.CompanyID.view()), company) || !payrollActivity(clip(net.Activity.view())))
            continue;
        net.Activity = "";
        put(net);
    }
    t.commit();
    db->unmark(markKind, markName(company));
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
    s.database()->unmark(markKind, markName(s.COMPANYID));
    return rc;
}

} // namespace tespr
