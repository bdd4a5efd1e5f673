// Tagging invoice commissions to timesheet lines. The row is always read afresh inside the transaction
// that writes it: the list a clerk looks at may be minutes old.
#include <string>
#include <vector>

#include "platform/data/PendingRows.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {

namespace {

// Every failed begin, put or commit here reports through this one message, so a caller that gets
// Failed or -1 need not show another.
void reportCommissionWrite(Session& s)
{
    message(s, errorText(s) + " Saving ARInvC", "File Error", Icon::Exclamation);
}

// Runs `change` on a fresh copy of the row inside one transaction over ARINVC. Taking a row another clerk's
// open line released is refused: the release is that line's pending work until its OK, and its Cancel
// gives the row back to it.
template <class Change>
CommissionTag changeCommission(Session& s, std::uint32_t commissionId, Change change, bool taking = false)
{
    // Opened before the row is read, so the checks and the write see the same row. An early return
    // leaves it uncommitted, which rolls it back.
    Transaction t(*s.database());
    if (begin<ARINVC>(s, t) != err::None) {
        reportCommissionWrite(s);
        return CommissionTag::Failed;
    }
    Alias<ARINVC> row(s);
    row.CommissionID = commissionId;
    if (get(row, ARIC::KEYCOMMISSIONID) != err::None)
        return CommissionTag::Missing;
    if (row.Paid == 1)
        return CommissionTag::Paid;
    if (taking && rowPendingElsewhere(*s.database(), schemaOf<ARINVC>().table, row.fileBuffer().current()))
        return CommissionTag::TakenElsewhere;
    // Must come before `change`, whose ownership tests would otherwise refuse a row over a tag
    // whose line is gone. The clearing reaches the file only when `change` answers Done; on
    // another answer the stale tag stays stored.
    dropStaleTag(s, row);
    const CommissionTag answer = change(static_cast<ARINVC&>(row));
    if (answer != CommissionTag::Done)
        return answer;
    if (put(row) != err::None || t.commit() != err::None) {
        reportCommissionWrite(s);
        return CommissionTag::Failed;
    }
    return CommissionTag::Done;
}

void untag(ARINVC& r)
{
    r.TIMHDID = 0;
    r.TIMDETID = 0;
    r.AMOUNTTOPAY = Decimal();
}

} // namespace

void dropStaleTag(Session& s, ARINVC& row)
{
    if (row.TIMHDID == 0 || row.Paid == 1)
        return;
    bool held = false;
    if (row.TIMDETID != 0) {
        Alias<PRTIMDET> line(s);
        line.DetailID = row.TIMDETID;
        held = get(line, PRTD::KEYDETAILID) == err::None && ULong(line.TIMESHEETID) == row.TIMHDID;
    } else {
        // With no line number on the row, the timesheet's existence alone keeps the tag.
        held = exists(s, PRTH::KEYTIMESHEETID, ULong(row.TIMHDID));
    }
    if (!held)
        untag(row);
}

Decimal openCommission(const ARINVC& row)
{
    return Decimal(row.COMMISSIONAMOUNT) - Decimal(row.RECONCILEDAMOUNT);
}

CommissionTag tagCommission(Session& s, std::uint32_t commissionId, std::uint32_t timesheetId,
                            std::uint32_t detailId, std::optional<Decimal> amount)
{
    return changeCommission(s, commissionId, [&](ARINVC& r) {
        if (r.TIMHDID != 0 && r.TIMHDID != timesheetId)
            return CommissionTag::TakenElsewhere;
        if (r.TIMHDID == timesheetId && r.TIMDETID != 0 && r.TIMDETID != detailId)
            return CommissionTag::TakenElsewhere;   // another line of this timesheet pays it
        r.TIMHDID = timesheetId;
        r.TIMDETID = detailId;
        // An explicit 0 is kept as 0; only a missing amount falls back to the open commission.
        r.AMOUNTTOPAY = amount ? *amount : openCommission(r);
        return CommissionTag::Done;
    }, /*taking=*/true);
}

// Compares the timesheet only, not the line, so a caller working for one line checks TIMDETID
// first, as RetrieveCommission does.
CommissionTag untagCommission(Session& s, std::uint32_t commissionId, std::uint32_t timesheetId)
{
    return changeCommission(s, commissionId, [&](ARINVC& r) {
        if (r.TIMHDID == 0)
            return CommissionTag::Unchanged;
        if (r.TIMHDID != timesheetId)
            return CommissionTag::TakenElsewhere;
        untag(r);
        return CommissionTag::Done;
    });
}

// Stores the amount without a range check; PartialCommission has tested it against 0 and the open
// commission before calling.
CommissionTag setCommissionAmount(Session& s, std::uint32_t commissionId, std::uint32_t timesheetId,
                                  Decimal amount)
{
    return changeCommission(s, commissionId, [&](ARINVC& r) {
        if (r.TIMHDID == 0)
            return CommissionTag::Unchanged;
        if (r.TIMHDID != timesheetId)
            return CommissionTag::TakenElsewhere;
        r.AMOUNTTOPAY = amount;
        return CommissionTag::Done;
    });
}

int releaseLineCommissions(Session& s, std::uint32_t timesheetId, std::uint32_t detailId, bool alsoUnlinked,
                           bool insideTransaction)
{
    // Free rows carry TIMHDID 0, so a zero timesheet would walk all of them as if it held them.
    if (timesheetId == 0)
        return 0;
    // Inside the caller's transaction this one is neither begun nor committed, and the caller's
    // commit decides whether the releases stand.
    Transaction t(*s.database());
    if (!insideTransaction && begin<ARINVC>(s, t) != err::None) {
        reportCommissionWrite(s);
        return -1;
    }
    // The rows are collected first because untagging changes TIMHDID, the key being walked;
    // writing during the walk would move rows out from under it.
    std::vector<ARINVC> rows;
    {
        Alias<ARINVC> a(s);
        a.fileBuffer().prefix = {View<ARINVC>::fieldValue(timesheetId)};
        set(a.fileBuffer(), ARIC::KEYTIMHDID.index);
        while (next(a) == err::None)
            if (a.Paid != 1 && (a.TIMDETID == detailId || (alsoUnlinked && a.TIMDETID == 0)))
                rows.push_back(static_cast<ARINVC&>(a));
    }
    int released = 0;
    for (const ARINVC& r : rows) {
        Alias<ARINVC> row(s);
        row.CommissionID = r.CommissionID;
        // A row that can no longer be read is skipped and not counted.
        if (get(row, ARIC::KEYCOMMISSIONID) != err::None)
            continue;
        untag(row);
        if (put(row) != err::None) {
            reportCommissionWrite(s);
            return -1;   // the transaction's end rolls back every row of this release
        }
        ++released;
    }
    if (!insideTransaction && t.commit() != err::None) {
        reportCommissionWrite(s);
        return -1;
    }
    return released;
}

Decimal lineCommissionAmount(Session& s, std::uint32_t timesheetId, std::uint32_t detailId)
{
    Decimal sum;
    if (timesheetId == 0)
        return sum;
    Alias<ARINVC> a(s);
    a.fileBuffer().prefix = {View<ARINVC>::fieldValue(timesheetId)};
    set(a.fileBuffer(), ARIC::KEYTIMHDID.index);
    while (next(a) == err::None)
        if (a.Paid != 1 && a.TIMDETID == detailId)
            sum += Decimal(a.AMOUNTTOPAY);
    return sum;
}

} // namespace tespr
