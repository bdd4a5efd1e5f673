// Which posted checks and transactions a void may still name, and the check list's merge of suffixed check
// numbers. Every void window offers through these and checks again through them when it saves, so that two
// clerks cannot void one check or one transaction twice.
#include <algorithm>
#include <limits>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "time/handchecks/HandChecks.h"

namespace tespr {

namespace {

// Claims are stored and looked up under this one form; a number compared without it could miss a
// claim that differs only in case or padding.
std::string checkKey(std::string_view checkNo) { return upper(clip(left(checkNo))); }

// The first n characters after the leading blanks.
std::string head(std::string_view v, std::size_t n)
{
    const auto start = v.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    return std::string(v.substr(start, n));
}

} // namespace

// An employee whose record can't be read counts as not hidden, and a user with the EXECPR right
// gets the answer without a read.
bool hiddenExecutive(Session& s, UShort employee)
{
    if (userRights(s).EXECPR != 0)
        return false;
    Alias<PREMP> e(s);
    e.EmployeeID = employee;
    return get(e, PRE::KEYEMPLOYEEID) == err::None && e.Executive == 1;
}

// Walks every timesheet header once, so a caller testing many transactions should build the claims
// once and pass them on. An empty skipBatch leaves out no batch, and skipBatch bears only on 'S'
// headers: a 'V' header of that batch still claims its check.
VoidClaims voidClaims(Session& s, std::uint32_t skipHeader, const std::string& skipBatch)
{
    VoidClaims out;
    Alias<PRTIMHD> h(s);
    set(h.fileBuffer(), PRTH::KEYTIMESHEETID.index);
    while (next(h) == err::None) {
        if (h.TimesheetID == skipHeader)
            continue;
        if (h.TYPE == "V")
            out.checks.emplace(h.EmployeeID, checkKey(h.CheckNo.view()));
        else if (h.TYPE == "S" && !(skipBatch.size() && clip(h.BatchID.str()) == skipBatch))
            out.transactions.insert(h.VoidTransID);
    }
    return out;
}

bool voidable(Session& s, const PRTRANS& t, const VoidClaims& claims)
{
    if (t.Voided != 0 || claims.transactions.count(ULong(t.TransID)))
        return false;
    // A transaction without a check number can be claimed only by its id; otherwise one claim on a
    // blank number would block all such transactions of the employee.
    if (!clip(t.CheckNo.str()).empty() && claims.checks.count({t.EmployeeID, checkKey(t.CheckNo.view())}))
        return false;
    return !hiddenExecutive(s, t.EmployeeID);
}

// One transaction that can't be voided refuses the whole check, and a check with no transactions
// is refused too.
bool checkVoidable(Session& s, std::uint16_t employee, const std::string& checkNo, const VoidClaims& claims)
{
    Alias<PRTRANS> t(s);
    t.EmployeeID = employee;
    t.CheckNo = checkNo;
    setAt(t.fileBuffer(), PRTR::KEYEMPLOYEECHECK.index);
    bool any = false;
    // The walk starts at the check's place in the key and ends at the first row of another
    // employee or number.
    while (next(t) == err::None && t.EmployeeID == employee && checkKey(t.CheckNo.view()) == checkKey(checkNo)) {
        if (!voidable(s, t, claims))
            return false;
        any = true;
    }
    return any;
}

void mergeCheckNumber(std::vector<VoidCheckRow>& rows, const std::string& checkNo, Date checkDate)
{
    const std::size_t colon = checkNo.find(':');
    // For 1234:A the colon is at 4 and d is 5, so d - 1 characters give 1234 and d + 1 give
    // 1234:A.
    const std::size_t d = colon == std::string::npos ? 0 : colon + 1;    // from 1; 0 = none
    for (auto& row : rows) {
        if (clip(row.checkNo) == clip(checkNo))
            return;
        if (d == 0 || head(row.checkNo, d - 1) != head(checkNo, d - 1))
            continue;
        const std::string mine = head(row.checkNo, d + 1), theirs = head(checkNo, d + 1);
        if (row.checkNo.find(':') == std::string::npos || mine < theirs) {
            // Only the number changes; the row keeps its place and its date.
            row.checkNo = checkNo;      // a later suffix of the same check stands for it
            return;
        }
        if (mine > theirs)
            return;
    }
    rows.push_back({checkNo, checkDate});
}

std::optional<std::uint32_t> checkNumberAsTimesheetId(Session& s, const std::string& checkNo, std::uint32_t own)
{
    const std::string n = clip(left(checkNo));
    // Ten digits at most keep stoull from overflowing, yet 4294967296 still passes here and is
    // stopped by the range test below.
    if (n.empty() || n.size() > 10 || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const unsigned long long value = std::stoull(n);
    if (value == 0 || value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    const auto id = static_cast<std::uint32_t>(value);
    // The caller's own id is accepted although its header may already be on file.
    if (id != own && exists(s, PRTH::KEYTIMESHEETID, id))
        return std::nullopt;
    return id;
}

} // namespace tespr
