// The grid build: the timesheet's hours lines of the period read into rows, one per distribution. The lines
// are only read: they stay in the file until the write-back replaces them, so nothing is lost when the
// session dies or the write-back fails, and a read that fails leaves no half-built grid behind.
#include <algorithm>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/EQCODE.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOD.h"
#include "suite/tesdata/JCCOH.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/timesheet/GridQueue.h"

namespace tespr {

// Turns a timesheet's hours lines into grid rows and gives each row the texts and rates the list
// shows. MakeTempQ walks the lines of one timesheet, uses sameDistribution to find the row a line
// belongs to and adds its figures to that row's day, then has SetTempQTexts fill the display
// fields. Everything is gathered in locals and moved into the queue at the end. MakePRTimDet
// deletes the held lines and compares their stored images, so a line added to a row must be
// recorded there too, or its hours would be in the file twice after the write-back.
bool sameDistribution(const PRTIMDET& a, const PRTIMDET& b)
{
    // Description and ChangeOrder are not compared: lines that differ only there share a row,
    // which keeps the values of the first one read. Rates must match exactly, so 20.00 and 20.01
    // make two rows.
    return a.RecordType == b.RecordType && a.DETAILTYPE == b.DETAILTYPE && a.Billable == b.Billable &&
           a.GLAccount == b.GLAccount && a.JobID == b.JobID && a.CostCode == b.CostCode && a.CODID == b.CODID &&
           a.EquipmentID == b.EquipmentID && a.CostCategory == b.CostCategory && a.EqLogID == b.EqLogID &&
           a.EqLogHours.value() == b.EqLogHours.value() && a.CertID == b.CertID && a.WCID == b.WCID &&
           a.WCState == b.WCState && a.WCEMPLRRATE == b.WCEMPLRRATE && a.WCEMPLERATE == b.WCEMPLERATE &&
           a.LiabID == b.LiabID && a.LBState == b.LBState && a.LBEMPLRRATE == b.LBEMPLRRATE &&
           a.LBEMPLERATE == b.LBEMPLERATE && a.State == b.State && a.UnempState == b.UnempState &&
           a.UnempEmplrRate == b.UnempEmplrRate && a.UnempEmpleRate == b.UnempEmpleRate &&
           a.Locality == b.Locality && a.Locality2 == b.Locality2 && a.FRTable == b.FRTable &&
           a.REGRATE == b.REGRATE && a.OVTRATE == b.OVTRATE && a.PREMIUMRATE == b.PREMIUMRATE &&
           a.EquipmentUsed == b.EquipmentUsed && a.EQUIPMENTRATE == b.EQUIPMENTRATE &&
           a.EQUIPMENTDETAILTYPE == b.EQUIPMENTDETAILTYPE && a.EquipmentAccount == b.EquipmentAccount &&
           a.EquipmentJob == b.EquipmentJob && a.EquipmentCostCode == b.EquipmentCostCode &&
           a.EquipmentLocation == b.EquipmentLocation && a.METER == b.METER && a.Shift == b.Shift &&
           a.BILLTOCUST == b.BILLTOCUST && a.BillingCraftCode == b.BillingCraftCode;
}

namespace {

std::string jobText(Session& s, const PRTIMDET& l, const std::string& changeOrder)
{
    Alias<JCHEADER> job(s);
    job.JOBID = l.JobID;
    const std::string name = get(job, JCH::KEYJOBID) == err::None ? job.JOBNAME.str() : std::string();
    Alias<JCCOST> code(s);
    code.JOBID = l.JobID;
    code.COSTCODE = l.CostCode;
    const std::string codeName = get(code, JCC::KEYJOBCODETYPE) == err::None ? code.DESCRIPTION.str() : std::string();
    // A job or cost code that is not on file contributes an empty name; its id is shown all the
    // same.
    std::string text =
        "Job " + l.JobID.str() + nameInParentheses(name) + ",  Code " + l.CostCode.str() + nameInParentheses(codeName);
    if (!changeOrder.empty())
        text += ", ChgOrd " + changeOrder;
    return text;
}

} // namespace

// A DETAILTYPE other than the three tested keeps the distribution text the row already had, which
// is empty for a row fresh from MakeTempQ.
void SetTempQTexts(Session& s, GridRow& row, bool seesPay)
{
    const PRTIMDET& l = row.line;
    if (l.DETAILTYPE == "G/L Account") {
        Alias<GLMASTER> gl(s);
        gl.Account = l.GLAccount;
        const std::string d = get(gl, GLM::KEYACCOUNT) == err::None ? gl.Description.str() : std::string();
        row.distribution = "GL Account " + l.GLAccount.str() + " (" + d + ")";
    } else if (l.DETAILTYPE == "Job") {
        row.distribution = jobText(s, l, l.ChangeOrder.str());
    } else if (l.DETAILTYPE == "Equipment") {
        Alias<EQHEADER> eq(s);
        eq.EquipmentID = l.EquipmentID;
        const std::string d = get(eq, EQH::KEYEQUIPMENTID) == err::None ? eq.Description.str() : std::string();
        Alias<EQCODE> cat(s);
        cat.CategoryID = l.CostCategory;
        const std::string c = get(cat, EQD::KEYCATEGORYID) == err::None ? cat.Description.str() : std::string();
        row.distribution = "Equip. " + l.EquipmentID.str() + " (" + d + "),  Cat. " + l.CostCategory.str() + " (" + c + ")";
    }
    // MakeTempQ sorts by this cut text, so rows alike in their first 100 characters count as equal
    // there.
    row.distribution = cutTo(row.distribution, 100);

    std::string t;
    if (!l.WCID.str().empty())
        t = "WComp: " + l.WCID.str();
    if (!l.LiabID.str().empty())
        t = clip(t) + "  Liab: " + l.LiabID.str();
    if (!l.CertID.str().empty())
        t = clip(t) + "  Cert: " + l.CertID.str();
    if (l.FRTable != 0)
        t = clip(t) + "  Frng: " + std::to_string(l.FRTable);
    row.distribution2 = t.empty() ? std::string() : "    " + t;
    row.distribution3 = l.EquipmentUsed.str().empty() ? std::string() : "    Equipment Used: " + l.EquipmentUsed.str();
    // Only the display rates are zeroed. The rates in row.line stay, as gridSums and the
    // write-back compute earnings from them.
    row.regRated = seesPay ? double(l.REGRATE) : 0;
    row.ovtRated = seesPay ? double(l.OVTRATE) : 0;
    row.premRated = seesPay ? double(l.PREMIUMRATE) : 0;
}

bool MakeTempQ(Session& s, GridQueue& q, const PRTIMHD& header, int days, bool sortByDistribution)
{
    // Pass 7 or 14 only: a row's arrays hold 14 days, and mode 1 is read back as 7 days by
    // q.days(). A grid already held in the same mode is kept with its edits, which is why
    // MakePRTimDet sets mode to 0 before it asks for a rebuild.
    const int mode = days == 14 ? 2 : 1;
    if (q.mode == mode)
        return true;
    const Long id = Long(header.TimesheetID);
    std::vector<GridRow> rows;
    std::vector<ULong> held;
    std::vector<std::string> images;
    Decimal hours;
    Alias<PRTIMDET> l(s);
    l.TIMESHEETID = id;
    setAt(l, PRTD::KEYTIMESHEETID);
    int rc;
    while ((rc = next(l)) == err::None && l.TIMESHEETID == id) {
        if (l.RecordType != 1)
            continue;
        // Days back from the period's end. With 14 days, a line dated on ENDDATE has offset 0 and
        // lands in index 13, one 13 days earlier lands in index 0, and offset 14 is outside the
        // grid.
        const int offset = header.ENDDATE - l.Date_;
        if (offset < 0 || offset >= days)
            continue;
        auto row = std::find_if(rows.begin(), rows.end(), [&](const GridRow& r) { return sameDistribution(r.line, l); });
        if (row == rows.end()) {
            GridRow r;
            r.line = static_cast<const PRTIMDET&>(l);
            // The write-back copies both ids from the row to every line it adds, so they are taken
            // from the header here.
            r.line.TIMESHEETID = id;
            r.line.EMPLOYEEID = header.EmployeeID;
            if (l.CODID != 0) {
                Alias<JCCOD> item(s);
                item.CODID = Long(l.CODID);
                if (get(item, COD::KEYCODID) == err::None) {
                    Alias<JCCOH> order(s);
                    order.COID = item.COID;
                    if (get(order, COH::KEYCOID) == err::None)
                        r.changeOrderDescription = cutTo(order.Description.view(), 40);
                }
            }
            rows.push_back(std::move(r));
            row = rows.end() - 1;
        }
        const int d = days - offset - 1;
        // Several lines of one distribution and day are summed into one cell, and come back as a
        // single line. The cell keeps the input order of the last one read.
        row->reg[d] += l.REGHOURS.value();
        row->ovt[d] += l.OVTHOURS.value();
        row->prem[d] += l.PREMIUMHOURS.value();
        row->units[d] += l.EQUIPMENTUNITS.value();
        row->date[d] = l.Date_;
        row->inputOrder[d] = l.InputOrder;
        hours += l.REGHOURS.value() + l.OVTHOURS.value() + l.PREMIUMHOURS.value();
        held.push_back(l.DetailID);
        images.push_back(schemaOf<PRTIMDET>().toImage(&static_cast<const PRTIMDET&>(l)));
    }
    // The loop also ends with err::None, on reaching the next timesheet's line, and with
    // RecordNotAvailable at the end of the file. Any other code means the rows may be incomplete,
    // so q is left untouched.
    if (rc != err::None && rc != err::RecordNotAvailable) {
        message(s, errorText(s) + "|MakeTempQ", "Grid Not Built", Icon::Exclamation);
        return false;
    }
    // A target salary is spread over the grid's hours; without hours there is nothing to spread it over.
    if (!header.TARGETSALARY.isZero() && !hours.isZero()) {
        // 1000.00 over 30 hours gives 33.3333333333 for regular, overtime and premium alike.
        // settleTarget repeats this division and compares the rates for equality before it adds
        // the missing cents, so both must keep the same ten places.
        const double rate = div(header.TARGETSALARY.value(), hours, 10).toDouble();
        for (auto& r : rows)
            r.line.REGRATE = r.line.OVTRATE = r.line.PREMIUMRATE = rate;
    }
    // The texts come before the sort, which needs them, and after the target rate, which the
    // display rates must show.
    for (auto& r : rows)
        SetTempQTexts(s, r, q.seesPay);
    if (sortByDistribution)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const GridRow& a, const GridRow& b) { return a.distribution < b.distribution; });
    // The sort moves rows only; held and heldImages stay in reading order and match each other by
    // index, not the rows.
    q.rows = std::move(rows);
    q.held = std::move(held);
    q.heldImages = std::move(images);
    q.sortedByDistribution = sortByDistribution;
    q.timesheetId = id;
    q.current = 0;
    q.mode = mode;
    return true;
}

} // namespace tespr
