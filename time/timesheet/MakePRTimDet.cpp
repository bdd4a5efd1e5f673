// The grid written back as lines: in one transaction the held lines are deleted, one line per row and day
// with hours or equipment units is added, and the batch's input-order counter is advanced on a fresh read
// of the batch (only that field), so two clerks in one batch never repeat an input order nor undo each
// other's batch changes. Any failure rolls all of it back and keeps the grid; a held line someone else
// changed or deleted meanwhile rolls it back too, and the grid is built again from the file.
#include <algorithm>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/GridQueue.h"

namespace tespr {

namespace {

// The lines a queue becomes, without ids or input orders yet.
std::vector<PRTIMDET> gridLines(const GridQueue& q, Date end, UShort batchId)
{
    std::vector<PRTIMDET> out;
    const int n = q.days();
    for (const GridRow& r : q.rows) {
        for (int d = 0; d < n; ++d) {
            if (r.reg[d].isZero() && r.ovt[d].isZero() && r.prem[d].isZero() && r.units[d].isZero())
                continue;
            PRTIMDET l{};
            const PRTIMDET& k = r.line;
            l.TIMESHEETID = k.TIMESHEETID;
            l.EMPLOYEEID = k.EMPLOYEEID;
            l.BatchID = batchId;
            l.RecordType = k.RecordType;
            l.DETAILTYPE = k.DETAILTYPE;
            l.Billable = k.Billable;
            l.Description = k.Description;
            l.GLAccount = k.GLAccount;
            l.JobID = k.JobID;
            l.CostCode = k.CostCode;
            l.ChangeOrder = k.ChangeOrder;
            l.CODID = k.CODID;
            l.EquipmentID = k.EquipmentID;
            l.CostCategory = k.CostCategory;
            l.EqLogID = k.EqLogID;
            l.EqLogHours = k.EqLogHours;
            l.CertID = k.CertID;
            l.WCID = k.WCID;
            l.WCState = k.WCState;
            l.WCEMPLRRATE = k.WCEMPLRRATE;
            l.WCEMPLERATE = k.WCEMPLERATE;
            l.LiabID = k.LiabID;
            l.LBState = k.LBState;
            l.LBEMPLRRATE = k.LBEMPLRRATE;
            l.LBEMPLERATE = k.LBEMPLERATE;
            l.State = k.State;
            l.UnempState = k.UnempState;
            l.UnempEmplrRate = k.UnempEmplrRate;
            l.UnempEmpleRate = k.UnempEmpleRate;
            l.Locality = k.Locality;
            l.Locality2 = k.Locality2;
            l.FRTable = k.FRTable;
            l.REGRATE = k.REGRATE;
            l.OVTRATE = k.OVTRATE;
            l.PREMIUMRATE = k.PREMIUMRATE;
            l.EquipmentUsed = k.EquipmentUsed;
            l.EQUIPMENTRATE = k.EQUIPMENTRATE;
            l.EQUIPMENTDETAILTYPE = k.EQUIPMENTDETAILTYPE;
            l.EquipmentAccount = k.EquipmentAccount;
            l.EquipmentJob = k.EquipmentJob;
            l.EquipmentCostCode = k.EquipmentCostCode;
            l.EquipmentLocation = k.EquipmentLocation;
            l.METER = k.METER;
            l.Shift = k.Shift;
            l.BILLTOCUST = k.BILLTOCUST;
            l.BillingCraftCode = k.BillingCraftCode;
            l.Date_ = gridDay(end, n, d + 1);
            l.REGHOURS = r.reg[d];
            l.OVTHOURS = r.ovt[d];
            l.PREMIUMHOURS = r.prem[d];
            l.InputOrder = r.inputOrder[d];
            l.RegEarnings = lineMoney(r.reg[d], k.REGRATE);
            l.OvtEarnings = lineMoney(r.ovt[d], k.OVTRATE);
            l.PremiumEarnings = lineMoney(r.prem[d], k.PREMIUMRATE);
            // Units are kept on every line; they are charged only for equipment used.
            l.EQUIPMENTUNITS = r.units[d];
            if (!k.EquipmentUsed.str().empty())
                l.EQUIPMENTCHARGE = lineMoney(r.units[d], k.EQUIPMENTRATE);
            out.push_back(l);
        }
    }
    return out;
}

Decimal earnings(const PRTIMDET& l) { return l.RegEarnings.value() + l.OvtEarnings.value() + l.PremiumEarnings.value(); }

// A spread salary adds up to the target exactly: when every row is paid the target's rate, the rounding
// remainder goes to the last line, whatever its size.
void settleTarget(const GridQueue& q, const PRTIMHD& header, std::vector<PRTIMDET>& lines)
{
    const Decimal target = header.TARGETSALARY.value();
    if (target.isZero() || lines.empty())
        return;
    Decimal hours, total;
    for (const auto& l : lines) {
        hours += l.REGHOURS.value() + l.OVTHOURS.value() + l.PREMIUMHOURS.value();
        total += earnings(l);
    }
    if (hours.isZero())
        return;
    const double rate = div(target, hours, 10).toDouble();
    const bool targetRate = std::all_of(q.rows.begin(), q.rows.end(), [rate](const GridRow& r) {
        return r.line.REGRATE == rate && r.line.OVTRATE == rate && r.line.PREMIUMRATE == rate;
    });
    const Decimal rest = target - total;
    if (!targetRate || rest.isZero())
        return;
    // The last line with hours: a units-only day carries no earnings to adjust.
    auto last = std::find_if(lines.rbegin(), lines.rend(), [](const PRTIMDET& l) {
        return !(l.REGHOURS.value().isZero() && l.OVTHOURS.value().isZero() && l.PREMIUMHOURS.value().isZero());
    });
    if (!last->RegEarnings.value().isZero() || (last->OvtEarnings.value().isZero() && last->PremiumEarnings.value().isZero()))
        last->RegEarnings = last->RegEarnings.value() + rest;
    else if (!last->OvtEarnings.value().isZero())
        last->OvtEarnings = last->OvtEarnings.value() + rest;
    else
        last->PremiumEarnings = last->PremiumEarnings.value() + rest;
}

struct WriteFailed {
    std::string what;
};
struct HeldLineChanged {};
void must(int rc, const char* what)
{
    if (rc != err::None)
        throw WriteFailed{what};
}

} // namespace

bool MakePRTimDet(Session& s, GridQueue& q, const PRTIMHD& header, UShort batchId)
{
    if (q.mode == 0)
        return true;
    std::vector<PRTIMDET> lines = gridLines(q, header.ENDDATE, batchId);
    settleTarget(q, header, lines);

    Transaction t(*s.database());
    if (t.begin({schemaOf<PRTIMDET>().table, schemaOf<PRBATCH>().table}) != err::None) {
        message(s, "Another user is saving lines of this batch.  The grid is kept; try again in a moment.",
                "Grid Not Saved", Icon::Exclamation);
        return false;
    }
    Short counter = 0;
    try {
        Alias<PRTIMDET> a(s);
        for (std::size_t i = 0; i < q.held.size(); ++i) {
            a.DetailID = q.held[i];
            const int rc = get(a, PRTD::KEYDETAILID);
            // A line another user changed or deleted since the grid was built is theirs to keep: writing
            // the grid over it would silently undo their work.
            if (rc == err::RecordNotFound)
                throw HeldLineChanged{};
            must(rc, "Reading PRTimDet");
            if (i < q.heldImages.size() &&
                schemaOf<PRTIMDET>().toImage(&static_cast<const PRTIMDET&>(a)) != q.heldImages[i])
                throw HeldLineChanged{};
            must(del(a), "Deleting PRTimDet");
        }
        Alias<PRBATCH> b(s);
        b.BatchID = batchId;
        must(get(b, PRB::KEYBATCHID), "Reading PRBatch");
        counter = b.GRIDLINECOUNTER;
        const Short before = counter;
        for (auto& l : lines) {
            if (l.InputOrder == 0)
                l.InputOrder = ++counter;
            static_cast<PRTIMDET&>(a) = l;
            a.DetailID = 0;   // the file numbers it
            must(add(a), "Inserting PRTimDet");
        }
        if (counter != before) {
            b.GRIDLINECOUNTER = counter;
            must(put(b), "Saving PRBatch");
        }
        must(t.commit(), "Committing");
    } catch (const HeldLineChanged&) {
        t.rollback();
        message(s, "Another user changed this timesheet's hours while you were editing them.  Your grid "
                   "changes were not saved; the grid is built again from the file.",
                "Record Changed", Icon::Exclamation);
        const int days = q.days();
        const bool sorted = q.sortedByDistribution;
        q.rows.clear();
        q.held.clear();
        q.heldImages.clear();
        q.current = 0;
        q.mode = 0;
        MakeTempQ(s, q, header, days, sorted);
        return false;
    } catch (const WriteFailed& f) {
        const std::string text = errorText(s);
        t.rollback();
        message(s, text + "|" + f.what + "|The timesheet's lines are as they were; the grid is kept.",
                "Grid Not Saved", Icon::Exclamation);
        return false;
    }
    if (auto& buffer = s.buffer<PRBATCH>(); buffer.BatchID == batchId)
        buffer.GRIDLINECOUNTER = counter;
    q.rows.clear();
    q.held.clear();
    q.heldImages.clear();
    q.current = 0;
    q.mode = 0;
    return true;
}

GridSums gridSums(const GridQueue& q)
{
    GridSums out;
    for (const GridRow& r : q.rows)
        for (int d = 0; d < q.days(); ++d) {
            out.reg += r.reg[d];
            out.ovt += r.ovt[d];
            out.prem += r.prem[d];
            out.earnings += lineMoney(r.reg[d], r.line.REGRATE) + lineMoney(r.ovt[d], r.line.OVTRATE) +
                            lineMoney(r.prem[d], r.line.PREMIUMRATE);
        }
    return out;
}

} // namespace tespr
