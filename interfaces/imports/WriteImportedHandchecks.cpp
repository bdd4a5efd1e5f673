// Writing previewed handchecks into the batch: each check a handwritten-check header ('H') with its pay
// distribution lines (PRTIMDET, record type 2) and its deduction lines (PRHCKDET), as the handcheck form
// keeps them. The whole import is one transaction: one line that cannot be written leaves nothing written.
#include "interfaces/imports/ImportRun.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

// A pay distribution line: the line's codes where it names them, else the employee's; the employee's rates;
// the state rates of its codes read by the line library, only for codes that are set.
int addDistributionLine(Session& s, const PREMP& e, const HandcheckDetail& d, std::uint16_t batch)
{
    const auto& PRTH = s.buffer<PRTIMHD>();
    auto& line = s.buffer<PRTIMDET>();
    // The buffer is reused for each line, so without clearing it the job or equipment of the
    // previous line would remain in this one.
    clear(On<PRTIMDET>(s));
    line.TIMESHEETID = Long(PRTH.TimesheetID);
    line.EMPLOYEEID = PRTH.EmployeeID;
    line.BatchID = batch;
    line.RecordType = 2;
    // 1 is a job and 3 is equipment; any other value becomes a ledger account line. The job or
    // equipment codes are copied only for their own type, whereas the account is copied for all of
    // them.
    line.DETAILTYPE = d.DQDTYPE == 1 ? "Job" : d.DQDTYPE == 3 ? "Equipment" : "G/L Account";
    if (d.DQDTYPE == 1) {
        line.JobID = d.DQJOBID;
        line.CostCode = d.DQCOSTCODE;
    } else if (d.DQDTYPE == 3) {
        line.EquipmentID = d.DQEQUIPMENT;
        line.CostCategory = d.DQCATEGORY;
    }
    line.GLAccount = d.DQGLACCOUNT;
    line.Date_ = d.DQDATE;
    line.REGHOURS = d.DQREGHRS;
    line.OVTHOURS = d.DQOVTHRS;
    line.PREMIUMHOURS = d.DQPREMHRS;
    line.AMOUNT = d.DQAMOUNT;
    line.REGRATE = e.RegularRate;
    line.OVTRATE = e.OvertimeRate;
    line.PREMIUMRATE = e.PremiumRate;
    const auto either = [](const std::string& given, std::string_view fallback) {
        // Blanks count as not given, so a column of spaces in a fixed-position file also falls
        // back to the employee's code.
        return clip(given).empty() ? std::string(fallback) : given;
    };
    line.CertID = either(d.DQCERTID, e.Certified.view());
    line.WCID = either(cutTo(d.DQWCID, 8), e.WComp.view());
    line.WCState = either(d.DQWCSTATE, e.WCompState.view());
    line.LiabID = either(cutTo(d.DQLBID, 8), e.Liability.view());
    line.LBState = either(d.DQLBSTATE, e.LBState.view());
    line.State = either(d.DQSTATE, e.TaxState.view());
    line.UnempState = either(d.DQUNEMPSTATE, e.UnempState.view());
    line.Locality = either(d.DQLOCAL, e.DefaultLocality1.view());
    // Zero means the line names no fringe table, and the employee's default union takes its place.
    line.FRTable = d.DQFRINGETABLE != 0 ? UShort(d.DQFRINGETABLE) : e.DefaultUnion;
    LineRuleVariant rates;
    rates.skipBlankStateLookups = true;
    // Has to follow the assignments above, since the lookup works from the codes now on the line,
    // and precede the add, so that the rates are stored with it.
    LookupStateRates(s, line, rates);
    return add(On<PRTIMDET>(s));
}

} // namespace

// Writes the checks in the order of the preview, each header before its lines, because the lines
// carry the header's TimesheetID. A failed record is noted and the loop goes on, so one run
// reports as many faults of the file as it can. Whether to commit is decided at the end by the
// error list alone. The result is true only after a successful commit; on false the reasons are in
// the import errors.
bool WriteImportedHandchecks(Session& s, const HandcheckPreview& preview, std::uint16_t batch)
{
    // Must come first: an error left from an earlier run would make the test before the commit
    // roll back a good import.
    clearImportErrors(s);
    const auto fail = [&](std::uint32_t record, const std::string& text) { addImportError(s, record, text); };
    Transaction t(*s.database());
    if (begin<PRTIMHD, PRTIMDET, PRHCKDET>(s, t) != err::None) {
        // Record number 0 is used for failures that belong to no single record of the file.
        fail(0, "Another user is writing timesheets; try again");
        return false;
    }
    auto& PRTH = s.buffer<PRTIMHD>();
    for (std::size_t i = 0; i < preview.checks.size(); ++i) {
        const HandcheckHeader& h = preview.checks[i];
        Alias<PREMP> e(s);
        clear(e);
        e.EmployeeID = h.IQEMPLOYEEID;
        // The employee supplies the rates and default codes for the lines, so without one the
        // whole check is passed over, its lines included.
        if (get(e, PRE::KEYEMPLOYEEID) != err::None) {
            fail(h.IQRECNO, "Employee: " + std::to_string(h.IQEMPLOYEEID));
            continue;
        }
        clear(On<PRTIMHD>(s));
        PRTH.EmployeeID = h.IQEMPLOYEEID;
        PRTH.BatchID = std::to_string(batch);
        PRTH.TYPE = "H";
        PRTH.CheckNo = h.IQCHECKNO;
        PRTH.CHECKDATE = h.IQCHECKDATE;
        PRTH.ENDDATE = h.IQENDDATE;
        PRTH.NETPAY = h.IQNETPAY;
        PRTH.FEDERAL = h.IQFEDTAX;
        PRTH.STATE = h.IQSTATETAX;
        PRTH.LOCAL = h.IQLOCALTAX;
        PRTH.SOCSEC = h.IQSOCIALSECURITY;
        PRTH.MEDICARE = h.IQMEDICARE;
        PRTH.SDI = h.IQDISABILITY;
        // The file's flag is a character: '1' sets the match, and anything else, a blank included,
        // stores 0.
        PRTH.FICAMATCH = h.IQFORCEFICAMATCH == '1' ? 1 : 0;
        if (int rc = add(On<PRTIMHD>(s)); rc != err::None) {
            fail(h.IQRECNO, "PRTimHd Write Error " + std::to_string(rc));
            // The lines are skipped because they would have no stored header to point to.
            continue;
        }
        // checks and lines run in parallel: lines[i] holds the lines of checks[i], so the preview
        // must keep one entry in lines for each check, even an empty one.
        for (const HandcheckDetail& d : preview.lines[i]) {
            // Only 'D' marks a deduction; each other type is written as a pay distribution line.
            if (d.DQTYPE != 'D') {
                if (int rc = addDistributionLine(s, e, d, batch); rc != err::None)
                    fail(d.DQRECNO, "PRTimDet Write Error " + std::to_string(rc));
                continue;
            }
            // A deduction taken off the check in the file must not vanish from it.
            Alias<PRDED> ded(s);
            clear(ded);
            ded.DEDNUMBER = UShort(d.DQDEDUCTION);
            if (get(ded, PRD::KEYDEDNUMBER) != err::None) {
                fail(d.DQRECNO, "Unknown Deduction: " + std::to_string(d.DQDEDUCTION));
                continue;
            }
            auto& PRHCD = s.buffer<PRHCKDET>();
            clear(On<PRHCKDET>(s));
            // The header's buffer still holds the check just added, and its id and employee tie
            // the deduction to that check.
            PRHCD.TIMESHEETID = Long(PRTH.TimesheetID);
            PRHCD.EmployeeID = PRTH.EmployeeID;
            PRHCD.DESCRIPTION = ded.DESCRIPTION.view();
            PRHCD.AMOUNT = d.DQAMOUNT;
            PRHCD.DEDNUMBER = UShort(d.DQDEDUCTION);
            if (int rc = add(On<PRHCKDET>(s)); rc != err::None)
                fail(d.DQRECNO, "PRHCkDet Write Error " + std::to_string(rc));
        }
    }
    // One noted error is enough to undo everything, including the checks written without trouble.
    // If the second of three checks names an unknown employee, the first and third are written and
    // then rolled back.
    if (!importErrors(s).empty()) {
        t.rollback();
        return false;
    }
    // A failed commit is rolled back too and reported under record 0, so the caller finds a reason
    // for this failure as well.
    if (t.commit() != err::None) {
        t.rollback();
        fail(0, "The handchecks could not be saved");
        return false;
    }
    return true;
}

} // namespace tespr
