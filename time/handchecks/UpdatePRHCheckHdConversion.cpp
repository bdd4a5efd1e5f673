// A timesheet of the batch made into a handwritten check when the form opens on it, in one transaction with
// the claim on its stored header: a failure leaves the timesheet and its lines as they were. The conversion is the form's work until its OK: the
// form given up, or its clerk killed, leaves the timesheet as it was, its lines with the ids they had.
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

const std::vector<std::string>& conversionFiles()
{
    static const std::vector<std::string> files = {schemaOf<PRTIMHD>().table, schemaOf<PRTIMDET>().table,
                                                   schemaOf<PRHCKDET>().table};
    return files;
}

} // namespace

void convertTimesheet(HandCheckForm& f)
{
    Session& s = f.s;
    PRTIMHD& PRTH = f.PRTH;
    f.convertedFromTimesheet = true;
    f.w.window().control("?Cancel").disable();
    PRTH.TYPE = "H";
    PRTH.FICAMATCH = 1;

    Transaction t(*s.database());
    if (t.begin(conversionFiles()) != err::None) {
        message(s, "Another user is changing this timesheet.  It was not converted; try again in a moment.",
                "Timesheet Not Converted", Icon::Exclamation);
        f.w.close(RequestCancelled);
        return;
    }
    const Long id = Long(PRTH.TimesheetID);
    // The conversion is claimed on the stored header, under the transaction: a second clerk opening the
    // same timesheet finds a handcheck (this clerk's, until his OK or Cancel), never a timesheet to convert
    // again over this one's work.
    Alias<PRTIMHD> stored(s);
    stored.TimesheetID = PRTH.TimesheetID;
    if (get(stored, PRTH::KEYTIMESHEETID) != err::None || stored.TYPE != "T") {
        t.rollback();
        message(s, "Another user is converting this timesheet to a handcheck.  It was not converted here.",
                "Timesheet Not Converted", Icon::Exclamation);
        f.w.close(RequestCancelled);
        return;
    }
    try {
        stored.TYPE = "H";
        stored.FICAMATCH = 1;
        must(put(stored), " Saving PRTimHd");
        for (const PRTIMDET& line : checkLines(s, id)) {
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
        // The form's own save starts from the header as claimed.
        if (f.watchHeader)
            f.watchHeader();
    } catch (const ConversionFailed& e) {
        const std::string text = errorText(s) + e.action;
        t.rollback();
        message(s, text + "|The timesheet was not converted.", "Timesheet Not Converted", Icon::Exclamation);
        f.w.close(RequestCancelled);
    }
}

} // namespace tespr
