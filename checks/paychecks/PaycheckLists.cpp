// The two lists of the paycheck options window: the unpaid employees and the paychecks to print, kept as
// the check module's queues so that the check run and the reprint window work on the same rows. One row
// per employee, sorted paper checks first, then vouchers, each by sort name.
#include <algorithm>
#include <set>

#include "checks/paychecks/PaycheckWork.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace {

constexpr std::int32_t grayText = 8421504;          // hex 808080
constexpr std::int32_t graySelectedText = 12632256; // hex C0C0C0

void colourByGrayRule(PaycheckRow& row, int month)
{
    const bool gray = blockedRow(row, month);
    for (auto* c : {&row.EMPIDColours, &row.FULLNAMEColours}) {
        c->NFG = gray ? grayText : -1;
        c->SFG = gray ? graySelectedText : -1;
        c->SBG = -1;
    }
}

void sortQueue(std::vector<PaycheckRow>& q)
{
    std::stable_sort(q.begin(), q.end(), [](const PaycheckRow& a, const PaycheckRow& b) {
        if (a.DD != b.DD)
            return a.DD < b.DD;
        return a.SORTNAME < b.SORTNAME;
    });
}

// Rows 1, 3, 5 ... take the green bar in the tag, id and name columns.
void shade(Session& s, std::vector<PaycheckRow>& q)
{
    const long bar = windowSettings(s).greenbar;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const std::int32_t bg = i % 2 == 0 ? static_cast<std::int32_t>(bar) : -1;
        q[i].TAGGEDColours.NBG = q[i].EMPIDColours.NBG = q[i].FULLNAMEColours.NBG = bg;
    }
}

void show(Session& s)
{
    if (auto& shown = paycheckLists(s).shown)
        shown();
}

std::size_t placeOf(const std::vector<PaycheckRow>& q, std::uint16_t employee)
{
    for (std::size_t i = 0; i < q.size(); ++i)
        if (q[i].EMPID == employee)
            return i;
    return 0;
}

std::string sortName(const PREMP& e)
{
    std::string name = clip(e.LastName.view()) + clip(e.FirstName.view()) + std::string(e.Middle.view());
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    const std::string upperName = upper(name);
    for (const char* suffix : {"JR.", "SR."}) {
        const auto at = upperName.find(suffix);
        if (at == std::string::npos)
            continue;
        const std::string kept = name.substr(at, 3);
        name.erase(at, 3);
        name += kept;
        break;
    }
    return cutTo(name, 50);
}

PaycheckRow rowOf(const PREMP& e, const PRTRANS& t, bool marks)
{
    PaycheckRow row;
    row.EMPID = e.EmployeeID;
    std::string name = clip(e.FirstName.view()) + " ";
    if (!clip(e.Middle.view()).empty())
        name += clip(e.Middle.view()).substr(0, 1) + ". ";
    name += clip(e.LastName.view());
    row.DISPLAYNAME = cutTo(name, 30);
    if (!clip(e.Suffix.view()).empty())
        name += ", " + clip(e.Suffix.view());
    const bool direct = e.DirectDeposit == 1 && e.DirectDepositFullAmt == 1;
    if (marks)
        name += direct ? "  (Direct)" : "  (Check)";
    row.FULLNAME = cutTo(name, 40);
    row.DD = marks && direct ? 1 : 0;
    row.SORTNAME = sortName(e);
    row.EMAIL = clip(e.Email.view());
    row.MESSAGE = clip(e.PaycheckMessage.view());
    row.PAYMONTH = clip(t.PayMonth.view());
    return row;
}

void blockedMessage(Session& s, const std::string& month)
{
    message(s,
            "Taxes for this employee were calculated based on YOUR INDICATION|that the check was to be posted to " +
                month + ". The check CANNOT |" + "be posted to the selected fiscal period. Please either change the|" +
                "fiscal period to " + month + " or void the timesheet and re-post it|" + "with the proper tax setting.",
            "Check Must Be Posted to " + month, Icon::Information);
}

} // namespace

PaycheckLists& paycheckLists(Session& s) { return s.slot<PaycheckLists>(); }

bool blockedRow(const PaycheckRow& row, int postingMonth)
{
    return (row.PAYMONTH == "J" && postingMonth == 12) || (row.PAYMONTH == "D" && postingMonth == 1);
}

std::string markMonth(const PaycheckRow& row) { return row.PAYMONTH == "J" ? "January" : "December"; }

void buildUnpaidList(Session& s)
{
    auto& m = checkModule(s);
    auto& l = paycheckLists(s);
    s.ui().setCursor(Cursor::Wait);
    l.paymentMarks = false;
    if (m.FORCEPAYCHECKS == 0) {
        Alias<PREMP> e(s);
        set(e.fileBuffer(), -1);
        while (next(e) == err::None)
            if (e.DirectDeposit == 1 && e.DirectDepositFullAmt == 1) {
                l.paymentMarks = true;
                break;
            }
    }
    m.unpaid.clear();
    m.pay.clear();
    l.executiveOmitted = false;

    const bool seesExecutives = userRights(s).EXECPR != 0;
    std::set<std::uint16_t> listed;
    Alias<PRTRANS> t(s);
    t.fileBuffer().prefix = {std::int64_t(0)};
    set(t.fileBuffer(), PRTR::KEYPAID.index);
    while (next(t) == err::None) {
        Alias<PREMP> e(s);
        e.EmployeeID = t.EmployeeID;
        if (get(e, PRE::KEYEMPLOYEEID) != err::None)
            continue;
        if (e.PendingPayFlag == 0 && !l.viewOnly) {
            e.PendingPayFlag = 1;
            put(e);     // a failed mark is not the clerk's concern here
        }
        if (e.Executive == 1 && !seesExecutives) {
            l.executiveOmitted = true;
            continue;
        }
        if (!listed.insert(e.EmployeeID).second)
            continue;
        PaycheckRow row = rowOf(e, t, l.paymentMarks);
        colourByGrayRule(row, l.postingMonth);
        m.unpaid.push_back(std::move(row));
    }
    sortQueue(m.unpaid);
    shade(s, m.unpaid);
    recomputeCounts(s);
    show(s);
    s.ui().setCursor(Cursor::Arrow);
}

void recomputeCounts(Session& s)
{
    auto& m = checkModule(s);
    auto& l = paycheckLists(s);
    const auto& q = m.SELECTEMPLOYEES ? m.pay : m.unpaid;
    l.TOTALCHECKS = static_cast<std::uint32_t>(
        std::count_if(q.begin(), q.end(), [&](const PaycheckRow& r) { return r.DD == 0 || l.INCLUDEVOUCHERSINCOUNT; }));
    const long long first = m.FIRSTCHECK.toInt();
    l.HIGHESTNUMBER = static_cast<std::uint32_t>(l.TOTALCHECKS ? first + l.TOTALCHECKS - 1 : first);
}

void applyPostingMonth(Session& s)
{
    auto& m = checkModule(s);
    auto& l = paycheckLists(s);
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = m.POSTINGFP;
    if (get(f, GLF::KEYFISCALPERIODDOWN) == err::None) {
        m.POSTINGFPDESC = clip(f.Description.view());
        l.postingMonth = f.EndDate.dayNumber() ? f.EndDate.month() : 0;
    } else {
        m.POSTINGFPDESC.clear();
        l.postingMonth = 0;
    }
    if (l.postingMonth == 1 || l.postingMonth == 12)
        for (std::size_t i = m.pay.size(); i-- > 0;)
            if (blockedRow(m.pay[i], l.postingMonth)) {
                m.unpaid.push_back(std::move(m.pay[i]));
                m.pay.erase(m.pay.begin() + static_cast<std::ptrdiff_t>(i));
            }
    for (auto& row : m.unpaid)
        colourByGrayRule(row, l.postingMonth);
    sortQueue(m.unpaid);
    shade(s, m.unpaid);
    shade(s, m.pay);
    recomputeCounts(s);
    show(s);
}

std::optional<std::size_t> addToPayList(Session& s, std::size_t unpaidRow)
{
    auto& m = checkModule(s);
    if (unpaidRow >= m.unpaid.size())
        return std::nullopt;
    if (blockedRow(m.unpaid[unpaidRow], paycheckLists(s).postingMonth)) {
        blockedMessage(s, markMonth(m.unpaid[unpaidRow]));
        return std::nullopt;
    }
    const std::uint16_t employee = m.unpaid[unpaidRow].EMPID;
    m.pay.push_back(std::move(m.unpaid[unpaidRow]));
    m.unpaid.erase(m.unpaid.begin() + static_cast<std::ptrdiff_t>(unpaidRow));
    sortQueue(m.pay);
    recomputeCounts(s);
    shade(s, m.pay);
    shade(s, m.unpaid);
    show(s);
    return placeOf(m.pay, employee);
}

std::optional<std::size_t> removeFromPayList(Session& s, std::size_t payRow)
{
    auto& m = checkModule(s);
    if (payRow >= m.pay.size())
        return std::nullopt;
    const std::uint16_t employee = m.pay[payRow].EMPID;
    m.unpaid.push_back(std::move(m.pay[payRow]));
    m.pay.erase(m.pay.begin() + static_cast<std::ptrdiff_t>(payRow));
    sortQueue(m.unpaid);
    shade(s, m.unpaid);
    shade(s, m.pay);
    recomputeCounts(s);
    show(s);
    return placeOf(m.unpaid, employee);
}

void addAllToPayList(Session& s)
{
    auto& m = checkModule(s);
    const int month = paycheckLists(s).postingMonth;
    const bool hadRows = !m.unpaid.empty();
    std::size_t blocked = 0, moved = 0;
    std::string lastMonth;
    for (std::size_t i = m.unpaid.size(); i-- > 0;) {
        if (blockedRow(m.unpaid[i], month)) {
            ++blocked;
            lastMonth = markMonth(m.unpaid[i]);
            continue;
        }
        m.pay.push_back(std::move(m.unpaid[i]));
        m.unpaid.erase(m.unpaid.begin() + static_cast<std::ptrdiff_t>(i));
        ++moved;
    }
    sortQueue(m.pay);
    recomputeCounts(s);
    shade(s, m.pay);
    shade(s, m.unpaid);
    show(s);
    if (!hadRows || blocked == 0)
        return;
    const std::string rest = "be posted to the selected fiscal period. Please either change the|fiscal period to " +
                             lastMonth + " or void the timesheets and re-post them|with the proper tax setting.";
    if (moved == 0)
        message(s,
                "Taxes for all employees were calculated based on YOUR INDICATION|that the checks were to be posted to " +
                    lastMonth + ". The checks CANNOT |" + rest,
                "Checks Must Be Posted to " + lastMonth, Icon::Exclamation);
    else
        message(s,
                "Taxes for some employees were calculated based on YOUR INDICATION|that the checks were to be posted to " +
                    lastMonth + ". These checks CANNOT|" + rest,
                "Some Checks Must Be Posted to " + lastMonth, Icon::Exclamation);
}

void removeAllFromPayList(Session& s)
{
    auto& m = checkModule(s);
    for (auto& row : m.pay)
        m.unpaid.push_back(std::move(row));
    m.pay.clear();
    sortQueue(m.unpaid);
    shade(s, m.unpaid);
    recomputeCounts(s);
    show(s);
}

void toggleTag(Session& s, std::size_t unpaidRow)
{
    auto& m = checkModule(s);
    if (unpaidRow >= m.unpaid.size())
        return;
    auto& row = m.unpaid[unpaidRow];
    row.TAGGED = row.TAGGED ? 0 : 1;
    row.TAGICON = row.TAGGED ? 2 : 1;
    show(s);
}

void tagAll(Session& s, bool tagged)
{
    auto& m = checkModule(s);
    for (auto* q : {&m.unpaid, &m.pay})
        for (auto& row : *q) {
            row.TAGGED = tagged ? 1 : 0;
            row.TAGICON = tagged ? 2 : 1;
        }
    show(s);
}

void changeMessage(Session& s, std::size_t unpaidRow, const std::string& text)
{
    auto& m = checkModule(s);
    if (unpaidRow >= m.unpaid.size())
        return;
    auto& row = m.unpaid[unpaidRow];
    row.MESSAGE = cutTo(text, 50);
    Alias<PREMP> e(s);
    e.EmployeeID = row.EMPID;
    if (get(e, PRE::KEYEMPLOYEEID) == err::None && clip(e.PaycheckMessage.view()) != clip(row.MESSAGE))
        paycheckLists(s).messagesChanged = true;
}

void offerChangedMessages(Session& s)
{
    auto& m = checkModule(s);
    if (!paycheckLists(s).messagesChanged)
        return;
    struct Change {
        std::uint16_t employee;
        std::string message;
    };
    std::vector<Change> changes;
    std::string lines;
    for (auto* q : {&m.pay, &m.unpaid})
        for (const auto& row : *q) {
            Alias<PREMP> e(s);
            e.EmployeeID = row.EMPID;
            if (get(e, PRE::KEYEMPLOYEEID) != err::None || clip(e.PaycheckMessage.view()) == clip(row.MESSAGE))
                continue;
            changes.push_back({row.EMPID, clip(row.MESSAGE)});
            const std::string line = clip(row.DISPLAYNAME) +
                                     (clip(row.MESSAGE).empty() ? ": Existing Message Removed|"
                                                                : ": " + clip(row.MESSAGE) + "|");
            lines = cutTo(lines + line, 1000);
        }
    if (changes.empty())
        return;
    const int answer = message(s,
                               "The following employee specific check stub messages have been changed|during this "
                               "session:||" + lines + "|" + "Do you wish to save these changes to the Employee Record file?",
                               "Save Changed Messages?", Icon::Question, "&Yes|&No");
    if (answer != 1)
        return;
    for (const auto& c : changes) {
        Alias<PREMP> e(s);
        e.EmployeeID = c.employee;
        if (get(e, PRE::KEYEMPLOYEEID) != err::None)
            continue;
        e.PaycheckMessage = c.message;
        put(e);     // a failed save shows nothing: the message stays as it was
    }
    paycheckLists(s).messagesChanged = false;
}

} // namespace tespr
