// A timesheet of the batch made into a handwritten check when the form opens on it, and put back when the
// window closes before the check is saved. Each runs in one transaction: a failure leaves the timesheet's
// lines as they were, and the lines put back keep the ids they had.
#include "time/handchecks/HandCheckForm.h"

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

struct ConversionFailed {
    std::string action;
};
void must(int rc, const char* action)
{
    if (rc != err::None)
        throw ConversionFailed{action};
}

const std::vector<std::string>& lineFiles()
{
    static const std::vector<std::string> files = {schemaOf<PRTIMDET>().table, schemaOf<PRHCKDET>().table};
    return files;
}

} // namespace

void convertTimesheet(HandCheckForm& f)
{
    Session& s = f.s;
    PRTIMHD& PRTH = f.PRTH;
    f.conversionPending = true;
    f.convertedFromTimesheet = true;
    f.savedLines.clear();
    f.madeDeductionRows.clear();
    f.w.window().control("?Cancel").disable();
    PRTH.TYPE = "H";
    PRTH.FICAMATCH = 1;

    Transaction t(*s.database());
    if (t.begin(lineFiles()) != err::None) {
        message(s, "Another user is changing this timesheet.  It was not converted; try again in a moment.",
                "Timesheet Not Converted", Icon::Exclamation);
        f.conversionPending = false;
        f.w.close(RequestCancelled);
        return;
    }
    const Long id = Long(PRTH.TimesheetID);
    std::vector<PRTIMDET> kept;
    std::vector<ULong> made;
    try {
        for (const PRTIMDET& line : checkLines(s, id)) {
            kept.push_back(line);
            Alias<PRTIMDET> d(s);
            d.DetailID = line.DetailID;
            must(get(d, PRTD::KEYDETAILID), " Saving PRTimDet");
            if (line.RecordType == 5) {
                Alias<PRHCKDET> row(s);
                clear(row);
                row.TIMESHEETID = id;
                row.EmployeeID = PRTH.EmployeeID;
                row.DESCRIPTION = line.Description.str();
                row.AMOUNT = line.AMOUNT.value();
                row.DEDNUMBER = line.DEDNUMBER;
                must(add(row), " Inserting PRHCkDet");
                made.push_back(row.RECORDID);
                must(del(d), " Deleting PRTimDet");
                continue;
            }
            if (line.RecordType == 1) {
                d.RegEarnings = lineMoney(line.REGHOURS.value(), line.REGRATE);
                d.OvtEarnings = lineMoney(line.OVTHOURS.value(), line.OVTRATE);
                d.PremiumEarnings = lineMoney(line.PREMIUMHOURS.value(), line.PREMIUMRATE);
                d.AMOUNT = d.RegEarnings.value() + d.OvtEarnings.value() + d.PremiumEarnings.value();
            }
            if (line.RecordType == 4)
                d.NONTAXABLE = 1;
            d.RecordType = 2;
            must(put(d), " Saving PRTimDet");
        }
        must(t.commit(), " Saving PRTimDet");
    } catch (const ConversionFailed& e) {
        const std::string text = errorText(s) + e.action;
        t.rollback();
        message(s, text + "|The timesheet was not converted.", "Timesheet Not Converted", Icon::Exclamation);
        f.conversionPending = false;
        f.w.close(RequestCancelled);
        return;
    }
    f.savedLines = std::move(kept);
    f.madeDeductionRows = std::move(made);
}

void undoConversion(HandCheckForm& f)
{
    Session& s = f.s;
    const Long id = Long(f.PRTH.TimesheetID);
    Transaction t(*s.database());
    try {
        must(t.begin(lineFiles()), " Deleting PRTimDet");
        for (const PRTIMDET& line : checkLines(s, id)) {
            Alias<PRTIMDET> d(s);
            d.DetailID = line.DetailID;
            must(get(d, PRTD::KEYDETAILID), " Deleting PRTimDet");
            must(del(d), " Deleting PRTimDet");
        }
        for (const PRTIMDET& line : f.savedLines) {
            Alias<PRTIMDET> d(s);
            d = line;
            must(add(d), " Inserting PRTimDet");
        }
        for (ULong recordId : f.madeDeductionRows) {
            Alias<PRHCKDET> row(s);
            row.RECORDID = recordId;
            if (get(row, PRHCD::KEYRECORDID) == err::None)
                must(del(row), " Deleting PRHCkDet");
        }
        must(t.commit(), " Inserting PRTimDet");
    } catch (const ConversionFailed& e) {
        const std::string text = errorText(s) + e.action;
        if (t.active())
            t.rollback();
        message(s, text + "|The timesheet's lines were not put back.", "Timesheet Not Restored", Icon::Exclamation);
        return;
    }
    f.savedLines.clear();
    f.madeDeductionRows.clear();
    f.conversionPending = false;
}

} // namespace tespr
