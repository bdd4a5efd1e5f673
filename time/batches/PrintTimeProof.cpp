// The proof listing of the batches tagged in the processing window, with the saved definition whose id is
// in REPORTFILTER: every unposted timesheet, handwritten check and voided check of each batch with its
// lines, the batch's totals and check sums, then the closing checks. It reads and never writes.
#include <algorithm>
#include <array>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "core/definitions/Definitions.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "setup/paytables/PayTables.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "time/batches/BatchWork.h"
#include "time/batches/ProofListing.h"

namespace tespr {

namespace proof {

using report::ReportFrame;

namespace {

// Prints the proof listing in one pass over the tagged batches: run sets up the report, begin
// takes over the settings, and printBatch prints each batch by timesheet or by job. Both ways get
// their data from readSheet, which turns a header and its filtered lines into a Sheet, with
// buildLine preparing each line. What is printed goes through accumulate into the employee and
// batch totals, which endBatch prints and then clears. Bands take their values from members such
// as td_, th_ and eu_, so these must be set before the print call.
const std::string kPremiumWarning =
    "* System not set up to track premium hours, however, premium earnings have been entered on this proof "
    "listing.  Please remedy this.";

// A job, cost-code or account text as a number for the check sums: its digits only; a value past 32 bits
// stays at the largest 32-bit number.
std::uint32_t numericValue(std::string_view text)
{
    // A 64-bit sum is enough, because v is at most 4294967295 before each step. "24-101" gives
    // 24101, text without digits gives 0, and "5000000000" passes the limit on its last digit and
    // gives 4294967295.
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            continue;
        v = v * 10 + std::uint64_t(c - '0');
        if (v > std::numeric_limits<std::uint32_t>::max())
            return std::numeric_limits<std::uint32_t>::max();
    }
    return std::uint32_t(v);
}

// Last, first and middle name run together without blanks, and without a "JR." (or else "SR.") in it.
std::string sortName(const std::string& last, const std::string& first, const std::string& middle)
{
    std::string t = clip(last) + clip(first) + clip(middle);
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    const std::string up = upper(t);
    // Searched in the upper-case copy but erased from the mixed-case text, at the same position.
    // "Smith Jr." and "Al" run together as "SmithJr.Al" and come out as "SmithAl". The period is
    // part of the match, so "Jr" without it stays.
    auto at = up.find("JR.");
    if (at == std::string::npos)
        at = up.find("SR.");
    if (at != std::string::npos)
        t.erase(at, 3);
    return cutTo(t, 50);
}

} // namespace

void ProofListing::begin()
{
    // Copied out of the PRLIMITS buffer, so this has to run while the buffer holds the chosen
    // definition; run therefore calls begin from inside the report body.
    def_ = s_.buffer<PRLIMITS>();
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    const bool haveSystem = next(sys) == err::None;
    if (!haveSystem)
        clear(On<SYSTEMS>(sys));
    companyName_ = clip(sys.COMPANYNAME.view());
    railroad_ = sys.PAYROLLTYPE == 1;
    generic_ = genericVariant(s_) != 0;
    seesExecutives_ = userRights(s_).EXECPR != 0;
    // Rates and amounts follow the user's wage-rate right, as every window that shows rates does.
    seesRates_ = mayViewWageRates(s_);
    // The added "A" matches the way buildLine writes a G/L account, so that printSheet can compare
    // the two texts directly.
    vacationAccount_ = clip(sys.VacationPay.view()) + "A";
    sickAccount_ = clip(sys.SickPay.view()) + "A";
    pensionAccount_ = clip(sys.PensionPay.view()) + "A";
    vacationTitle_ = clip(sys.VacationTitle.view());
    sickTitle_ = clip(sys.SickTitle.view());
    pensionTitle_ = clip(sys.PensionTitle.view());

    settings_.premium = sys.TRACKPREMIUM != 0;
    // Several definition fields steer something other than their names say: INCLUDEOTHER set to 1
    // hides amounts, PRIORYEAR turns on the standard deductions, LOCALTAX the missing employees,
    // and OTHERINCOME, read in readSheet, sorts lines by date. A user without the wage-rate right
    // has the amounts hidden whatever the definition says.
    settings_.hideAmounts = !seesRates_ || def_.INCLUDEOTHER == 1;
    const std::string order = clip(def_.PRINTORDER.view());
    settings_.printOrder = order.empty() ? 'E' : char(std::toupper(static_cast<unsigned char>(order[0])));
    settings_.standardDeductions = def_.PRIORYEAR == 1;
    settings_.missingEmployees = def_.LOCALTAX == 1;
    settings_.regularHourLimit = int(Decimal(sys.REGULARHOURLIMIT).toInt());
    settings_.runDate = s_.clock().today();

    configureBands();
    buildLimitLines();
}

void ProofListing::run()
{
    prepareDispatch(s_, "Timesheet Proof Listing.pdf");
    // A REPORTFILTER that is not a whole number becomes 0, and the definition is then looked for
    // under that number.
    const std::uint32_t wanted = std::uint32_t(wholeNumber(clip(s_.REPORTFILTER)).value_or(0));
    Alias<USERFILE> user(s_);
    user.USERID = s_.USERID;
    std::optional<report::UserReportFont> font;
    if (get(user, USR::KEYUSERID) == err::None)
        font = report::UserReportFont{clip(user.ReportFontName.view()), int(user.ReportFontSize)};
    auto& PRLIM = s_.buffer<PRLIMITS>();
    const bool preview = definitionPrinting(s_).PRINTPREVIEW != 0;
    report::runReport(
        s_, r_,
        {.title = "PrintTimeProof", .askPreview = false, .preview = preview, .recordsPerTick = 25,
         .emptyCheck = [this] { return static_cast<long long>(records<PRTIMHD>(s_)); },
         .offerExport = false, .userFont = font},
        report::primaryFile<PRLIMITS>(s_, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        [this](ReportFrame& f) {
            begin();
            for (std::uint32_t tag : postingGlobals(s_).TAGQUE) {
                // Asked between batches; a cancelled listing returns here and so leaves out the
                // closing checks as well.
                if (f.cancelled())
                    return;
                printBatch(f, tag);
            }
            checks_.printEnd(f);
        });
    s_.GLOBALRESPONSE = 1;
}

void ProofListing::printBatch(ReportFrame& f, std::uint32_t tag)
{
    // Cut to 16 bits, the same narrowing the posting applies to a tag.
    batchNo_ = static_cast<std::uint16_t>(tag);
    Alias<PRBATCH> batch(s_);
    batch.BatchID = batchNo_;
    batchDescription_ = get(batch, PRB::KEYBATCHID) == err::None ? clip(batch.Description.view()) : std::string();
    f.print("PRBATCH");
    f.print("SPACE");

    // Reset at the start of each batch, so a timesheet number counts as a duplicate only within
    // its own batch. The hour, gross and check-sum totals are not among these, because endBatch
    // clears them after printing.
    empty_ = true;
    hasVoid_ = false;
    seen_.clear();
    totalChecks_ = 0;
    totalNet_ = totalFed_ = totalState_ = Decimal();
    if (settings_.printOrder == 'J')
        printByJob(f);
    else
        printByTimesheet(f);
    endBatch(f);
}

void ProofListing::endBatch(ReportFrame& f)
{
    // Tells a batch with nothing to total from one with figures. When no header was admitted,
    // EMPTYBATCH prints; when headers were read but nothing came of them, OUTOFLIMITS. A batch
    // that shows only voided checks gets neither, since a void adds nothing to these totals
    // although it was printed.
    const bool nothing = totalReg_.isZero() && totalOvt_.isZero() && totalPrem_.isZero() && totalGross_.isZero() &&
                         hashJob_.isZero() && hashAccount_.isZero();
    if (empty_) {
        f.print("EMPTYBATCH");
        f.print("SPACE");
    } else if (nothing && !hasVoid_) {
        f.print("OUTOFLIMITS");
        f.print("SPACE");
    } else if (nothing) {
        f.print("SPACE");
    } else {
        // Worked out just before the band that shows it; accumulate keeps only the three separate
        // hour totals.
        totalHours_ = totalReg_ + totalOvt_ + totalPrem_;
        f.print(settings_.premium ? "BATCHTOTALSPREM" : "BATCHTOTALS");
        f.print("SPACE");
    }
    totalReg_ = totalOvt_ = totalPrem_ = totalHours_ = totalGross_ = Decimal();
    hashJob_ = hashCostCodes_ = hashAccount_ = Decimal();
}

// ---- Reading one timesheet ----

// The header's employee, or none when the listing leaves the header out: its employee is outside the range
// or an executive this user may not see.
std::optional<SheetEmployee> ProofListing::admittedEmployee(const PRTIMHD& h)
{
    if (def_.SELECTEDEMPLOYEES == 1 && (h.EmployeeID < def_.EMPLOYEEFROM || h.EmployeeID > def_.EMPLOYEETO))
        return std::nullopt;
    Alias<PREMP> emp(s_);
    emp.EmployeeID = h.EmployeeID;
    SheetEmployee who;
    // An employee who is not on file is still admitted, with blank names, so that his timesheet is
    // listed and readSheet can report the failed read. The executive test needs the record and so
    // applies only when it was found.
    who.found = get(emp, PRE::KEYEMPLOYEEID) == err::None;
    if (!seesExecutives_ && who.found && emp.Executive == 1)
        return std::nullopt;
    if (who.found) {
        who.FULLNAME = clip(emp.FullName.view());
        who.LASTNAME = clip(emp.LastName.view());
        who.FIRSTNAME = clip(emp.FirstName.view());
        who.MIDDLE = clip(emp.Middle.view());
        who.PAYPERIODS = int(Decimal(emp.PayPeriods).toInt());
    }
    who.SORTNAME = sortName(who.LASTNAME, who.FIRSTNAME, who.MIDDLE);
    return who;
}

bool ProofListing::readSheet(const PRTIMHD& h, Sheet& sheet, bool count)
{
    const auto who = admittedEmployee(h);
    return who && readSheet(h, *who, sheet, count);
}

// Reads the header into `sheet`; false when the listing leaves it out. `count` is set on the one reading
// of each header that adds it to the batch's figures; a second reading of it (the job order's) only looks.
bool ProofListing::readSheet(const PRTIMHD& h, const SheetEmployee& who, Sheet& sheet, bool count)
{
    // Only a counting read marks the batch as not empty and looks for duplicates. A second look at
    // a sheet already listed would otherwise report it as its own duplicate.
    if (count) {
        empty_ = false;
        if (seen_.count(h.TimesheetID)) {
            checks_.addError("Duplicate PRTH:TimesheetID");
            return false;
        }
    }
    sheet.entry = TimesheetEntry{};
    sheet.lines.clear();
    sheet.used.clear();
    TimesheetEntry& e = sheet.entry;
    e.TIMESHEETID = h.TimesheetID;
    e.EMPLOYEEID = h.EmployeeID;
    e.FULLNAME = who.FULLNAME;
    e.LASTNAME = who.LASTNAME;
    e.FIRSTNAME = who.FIRSTNAME;
    e.MIDDLE = who.MIDDLE;
    e.PAYPERIODS = who.PAYPERIODS;
    if (!who.found)
        checks_.addError("Get PREmp");
    e.SORTNAME = who.SORTNAME;

    const std::string type = clip(h.TYPE.view());
    bool content = false;
    // Shared by handwritten checks and timesheets. A line that passes the filter goes to the
    // caller's function first, which may add it to the entry, and then to buildLine, which also
    // collects the equipment used. A sheet whose lines all fail keeps content false and is left
    // out.
    auto lines = [&](auto&& each) {
        for (auto& l : walk(s_, PRTD::KEYTIMESHEETID).where(&PRTIMDET::TIMESHEETID, Condition::Eq, Long(h.TimesheetID))) {
            const PRTIMDET line = l;
            if (!linePasses(line, h.EmployeeID))
                continue;
            content = true;
            each(line);
            sheet.lines.push_back(buildLine(line, &sheet.used));
        }
    };
    if (type == "H") {
        // Added on the counting read alone, or a check read again for the job order would enter
        // the batch's check totals twice.
        if (count) {
            ++totalChecks_;
            totalFed_ += h.FEDERAL;
            totalNet_ += h.NETPAY;
            totalState_ += h.STATE;
        }
        e.TYPE = HandcheckEntryType;
        e.CHECKNO = clip(h.CheckNo.view());
        e.CHECKDATE = h.CHECKDATE;
        e.PERIODENDDATE = h.ENDDATE;
        e.FEDTAX = h.FEDERAL, e.SSTAX = h.SOCSEC, e.MCTAX = h.MEDICARE, e.STATETAX = h.STATE;
        e.LOCALTAX = h.LOCAL, e.SDI = h.SDI, e.NETPAY = h.NETPAY, e.TIER2 = h.TIER2;
        lines([&](const PRTIMDET& line) {
            (line.NONTAXABLE ? e.NONTAX : e.TAXABLE) += line.AMOUNT;
            e.REGHOURS += line.REGHOURS;
            e.OVTHOURS += line.OVTHOURS;
            e.PREMIUMHOURS += line.PREMIUMHOURS;
        });
        for (auto& d : walk(s_, PRHCD::KEYTIMESHEETID).where(&PRHCKDET::TIMESHEETID, Condition::Eq, Long(h.TimesheetID)))
            e.TOTALDED += d.AMOUNT;
    } else if (type == "V") {
        // A voided check has no lines of its own here, so it counts as content at once. Its
        // figures are summed from the posted transactions with the same employee and check number:
        // two postings with net pay 300 and 200 give NETPAY 500 and NUMOFPOSTINGS 2. The period
        // end becomes the latest one found.
        hasVoid_ = true;
        content = true;
        e.TYPE = VoidEntryType;
        e.CHECKNO = clip(h.CheckNo.view());
        for (auto& t : walk(s_, PRTR::KEYEMPLOYEECHECK)
                           .where(&PRTRANS::EmployeeID, Condition::Eq, h.EmployeeID)
                           .where(&PRTRANS::CheckNo, Condition::Eq, e.CHECKNO)) {
            e.CHECKDATE = t.CheckDate;
            if (t.PeriodEndDate.dayNumber() > e.PERIODENDDATE.dayNumber())
                e.PERIODENDDATE = t.PeriodEndDate;
            ++e.NUMOFPOSTINGS;
            e.NETPAY += t.NetPay;
            e.TAXABLE += t.GrossPay;
            e.NONTAX += t.NonTaxPay;
            e.FEDTAX += t.Federal;
            e.SSTAX += t.SSWithheld;
            e.MCTAX += t.MCWithheld;
            e.STATETAX += t.State;
            e.LOCALTAX += t.Local;
            e.SDI += t.SDIWithheld;
            const Long trans = t.TransID;
            for (auto& d : walk(s_, PRTRD::KEYTRANSID).where(&PRTDED::TransID, Condition::Eq, trans))
                e.TOTALDED += d.AMOUNT;
        }
    } else {
        e.TYPE = TimesheetEntryType;
        lines([](const PRTIMDET&) {});
    }
    std::stable_sort(sheet.used.begin(), sheet.used.end(),
                     [](const auto& a, const auto& b) { return a.DATE.dayNumber() < b.DATE.dayNumber(); });
    const bool byDate = def_.OTHERINCOME == 1;
    // A stable sort, so lines with the same date or the same input order stay as the timesheet key
    // delivered them. The positions after this sort are also what printByJob stores as a line's
    // place.
    std::stable_sort(sheet.lines.begin(), sheet.lines.end(), [byDate](const LineEntry& a, const LineEntry& b) {
        return byDate ? a.DATE.dayNumber() < b.DATE.dayNumber() : a.INPUTORDER < b.INPUTORDER;
    });
    // Entered at the end, once the sheet is known to be listed; a sheet left out for want of
    // passing lines does not make a later one a duplicate.
    if (content && count)
        seen_.insert(e.TIMESHEETID);
    return content;
}

// The listed timesheet again, found by its number (unique), for a second look.
bool ProofListing::readSheet(std::uint32_t timesheet, Sheet& sheet)
{
    Alias<PRTIMHD> h(s_);
    h.TimesheetID = timesheet;
    // Passes false for count, so reading the sheet again changes neither the totals nor the
    // duplicate check.
    return get(h, PRTH::KEYTIMESHEETID) == err::None && readSheet(h, sheet, false);
}

bool ProofListing::linePasses(const PRTIMDET& line, std::uint16_t employee)
{
    if (def_.SELECTEDEMPLOYEES == 1 && (employee < def_.EMPLOYEEFROM || employee > def_.EMPLOYEETO))
        return false;
    if (def_.SELECTEDEMPLOYEES == 2 && !inDefinitionList(s_, def_.LimitID, "EmployeeID", long(employee)))
        return false;
    // Ranges compare the field's whole width, so a blank value falls below any lower bound.
    auto outside = [](std::string_view v, std::string_view from, std::string_view to, std::size_t n) {
        // Both sides are padded to the same width, which makes this a comparison of text and not
        // of numbers. With an upper bound of "100", the value "1005" is outside, because its
        // fourth character is greater than the blank in the bound. Values equal to a bound are
        // inside.
        const std::string value = padTo(v, n);
        return value < padTo(from, n) || value > padTo(to, n);
    };
    if (def_.SELECTEDACCOUNTS == 1 && outside(line.GLAccount.view(), def_.AccountFrom.view(), def_.AccountTo.view(), 12))
        return false;
    if (def_.SELECTEDJOBS == 1 && outside(line.JobID.view(), def_.JobFrom.view(), def_.JobTo.view(), 10))
        return false;
    if (def_.SELECTEDEQUIPMENT == 1 &&
        outside(line.EquipmentID.view(), def_.EquipmentFrom.view(), def_.EquipmentTo.view(), 10))
        return false;
    if (def_.SELECTEDDATES == 1 && (line.Date_.dayNumber() < def_.DATEFROM.dayNumber() ||
                                    line.Date_.dayNumber() > def_.DATETO.dayNumber()))
        return false;
    // INCLUDEGL covers the lines with neither a job nor equipment. A line that has both needs
    // INCLUDEJOBS and INCLUDEEQUIPMENT switched on, since either one at 0 drops it.
    const bool hasJob = !clip(line.JobID.view()).empty(), hasEquipment = !clip(line.EquipmentID.view()).empty();
    if (def_.INCLUDEGL == 0 && !hasJob && !hasEquipment)
        return false;
    if (def_.INCLUDEJOBS == 0 && hasJob)
        return false;
    if (def_.INCLUDEEQUIPMENT == 0 && hasEquipment)
        return false;
    return true;
}

LineEntry ProofListing::buildLine(const PRTIMDET& line, std::vector<EquipmentEntry>* used)
{
    const bool jobOrder = settings_.printOrder == 'J';
    LineEntry d;
    d.TIMESHEETID = std::uint32_t(line.TIMESHEETID);
    d.DATE = line.Date_;
    d.REGHOURS = line.REGHOURS;
    d.OVTHOURS = line.OVTHOURS;
    d.PREMIUMHOURS = line.PREMIUMHOURS;
    d.REGRATE = line.REGRATE, d.OVTRATE = line.OVTRATE, d.PREMIUMRATE = line.PREMIUMRATE;
    // Record type 1 gets its pay from the three earnings fields; the others carry it in AMOUNT.
    d.GROSSPAY = line.RecordType == 1 ? Decimal(line.RegEarnings) + line.OvtEarnings + line.PremiumEarnings
                                      : Decimal(line.AMOUNT);

    const std::string detailType = clip(line.DETAILTYPE.view());
    const std::string job = clip(line.JobID.view()), account = clip(line.GLAccount.view());
    const std::string equipment = clip(line.EquipmentID.view());
    if (detailType == "G/L Account") {
        // The ten blanks put the account where a job number would otherwise stand. Account "5100"
        // becomes ten blanks and "5100A"; printSheet strips the blanks again before comparing.
        d.JOBACCOUNT = std::string(10, ' ') + account + "A";
        d.ACCOUNTNUMBER = numericValue(account);
    } else if (detailType == "Equipment") {
        d.JOBACCOUNT = equipment + std::string(5, ' ') + clip(line.CostCategory.view());
    } else if (detailType == "Job") {
        d.JOBACCOUNT = job + "  " + clip(line.CostCode.view()) + "  " + clip(line.ChangeOrder.view());
        d.JOBNUMBER = numericValue(job);
        d.COSTCODE = numericValue(line.CostCode.view());
    } else {
        d.JOBACCOUNT = "Invalid Account";
    }
    d.JOBACCOUNT = cutTo(d.JOBACCOUNT, 80);

    Alias<JCHEADER> jobRow(s_);
    jobRow.JOBID = job;
    // Looked up once and used twice: for ACCOUNTTYPE on job lines and for JOBNAME below, where a
    // job number without a record reads "Not Found".
    const bool jobFound = !job.empty() && get(jobRow, JCH::KEYJOBID) == err::None;

    const int type = line.RecordType;
    if (type == 1 || type == 2) {
        // In job order these lines keep a blank ACCOUNTTYPE, so the account, equipment and job
        // descriptions are not looked up for it.
        if (!jobOrder) {
            if (detailType == "Job") {
                d.ACCOUNTTYPE = jobFound ? clip(jobRow.JOBNAME.view()) : std::string();
            } else if (detailType == "Equipment") {
                Alias<EQHEADER> eq(s_);
                eq.EquipmentID = equipment;
                if (get(eq, EQH::KEYEQUIPMENTID) == err::None)
                    d.ACCOUNTTYPE = clip(eq.Description.view());
            } else if (detailType == "G/L Account") {
                Alias<GLMASTER> gl(s_);
                gl.Account = account;
                if (get(gl, GLM::KEYACCOUNT) == err::None)
                    d.ACCOUNTTYPE = clip(gl.Description.view());
            }
        }
    } else if (type >= 3 && type <= 6) {
        d.REGRATE = d.OVTRATE = d.PREMIUMRATE = 0;
        const Decimal total = d.REGHOURS + d.OVTHOURS + d.PREMIUMHOURS;
        // Skips deductions and avoids a division by zero. A gross of 500 with 40 regular and 10
        // overtime hours gives 500 / 50 = 10 as both REGRATE and OVTRATE, while PREMIUMRATE stays
        // 0 because it has no hours.
        if (type != 5 && !total.isZero()) {
            // Every class with hours gets the gross spread over all the hours.
            const double each = (d.GROSSPAY / total).toDouble();
            if (!d.REGHOURS.isZero()) d.REGRATE = each;
            if (!d.OVTHOURS.isZero()) d.OVTRATE = each;
            if (!d.PREMIUMHOURS.isZero()) d.PREMIUMRATE = each;
        }
        const std::string indent = jobOrder && !d.REGHOURS.isZero() ? std::string(16, ' ') : std::string();
        const std::string description = clip(line.Description.view());
        if (type == 3 || type == 4)
            d.ACCOUNTTYPE = indent + description;
        else if (type == 5) {
            d.ACCOUNTTYPE = "Deduction" + (description.empty() ? std::string() : " (" + description + ")");
            // Shown as a negative amount. The totals do not subtract it: accumulate leaves record
            // type 5 out of the gross, and printByJob does the same by the word "Deduction" that
            // opens ACCOUNTTYPE, so that wording must match in both places.
            d.GROSSPAY = -d.GROSSPAY;
        } else {
            d.ACCOUNTTYPE = indent + "Salary";
        }
    }
    d.ACCOUNTTYPE = cutTo(d.ACCOUNTTYPE, 35);

    // Non-taxable pay shows this note in place of the table, certificate, compensation and
    // locality details, which are filled only for the other lines.
    if (type == 4 || (type == 2 && line.NONTAXABLE)) {
        d.NONTAXSTRING = "(Other Non-Taxable Pay)";
    } else {
        d.FRTABLE = line.FRTable ? std::to_string(line.FRTable) : std::string();
        d.CERTID = clip(line.CertID.view());
        d.WCID = clip(line.WCID.view());
        d.WCEMPLRRATE = line.WCEMPLRRATE;
        d.LOCALITY = clip(line.Locality.view());
    }
    d.JOBID = job;
    d.JOBNAME = job.empty() ? "Non-Job Entries" : jobFound ? clip(jobRow.JOBNAME.view()) : "Not Found";
    d.INPUTORDER = line.InputOrder;
    d.RECORDTYPE = type;
    d.DETAILID = line.DetailID;

    // Needs both an equipment number and a charge that is not zero. The second reading in job
    // order passes a null list and so collects no equipment.
    if (used && !clip(line.EquipmentUsed.view()).empty() && !Decimal(line.EQUIPMENTCHARGE).isZero()) {
        EquipmentEntry u;
        u.TIMESHEETID = std::uint32_t(line.TIMESHEETID);
        u.ID = clip(line.EquipmentUsed.view());
        Alias<EQHEADER> eq(s_);
        eq.EquipmentID = u.ID;
        if (get(eq, EQH::KEYEQUIPMENTID) == err::None)
            u.DESCRIPTION = clip(eq.Description.view());
        u.HOURS = line.EQUIPMENTUNITS;
        u.DATE = line.Date_;
        u.RATE = Decimal::fromDouble(line.EQUIPMENTRATE, 2);
        u.CHARGE = line.EQUIPMENTCHARGE;
        const std::string kind = clip(line.EQUIPMENTDETAILTYPE.view());
        // The distribution text depends on the kind of charge; a kind other than these two leaves
        // it blank. A job, cost code or account that is not on file still shows its number, with
        // an empty name.
        if (kind == "Job") {
            const std::string eqJob = clip(line.EquipmentJob.view()), code = clip(line.EquipmentCostCode.view());
            Alias<JCHEADER> j(s_);
            j.JOBID = eqJob;
            const std::string name = get(j, JCH::KEYJOBID) == err::None ? clip(cutTo(clip(j.JOBNAME.view()), 20)) : "";
            Alias<JCCOST> cost(s_);
            cost.JOBID = eqJob;
            cost.COSTCODE = code;
            const std::string costName =
                get(cost, JCC::KEYJOBCODETYPE, 2) == err::None ? clip(cost.DESCRIPTION.view()) : std::string();
            u.DISTRIBUTION = "Job (" + eqJob + ") " + name + "; Code (" + code + ") " + costName;
        } else if (kind == "G/L Account") {
            const std::string eqAccount = clip(line.EquipmentAccount.view());
            Alias<GLMASTER> gl(s_);
            gl.Account = eqAccount;
            const std::string description = get(gl, GLM::KEYACCOUNT) == err::None ? clip(gl.Description.view()) : "";
            u.DISTRIBUTION = "Account (" + eqAccount + ") " + description;
        }
        u.DISTRIBUTION = cutTo(u.DISTRIBUTION, 100);
        used->push_back(std::move(u));
    }
    return d;
}

// ---- Printing one batch ----

void ProofListing::accumulate(const TimesheetEntry& entry, const LineEntry& line)
{
    // Called once for each printed line, by printSheet or by printByJob. Hours of deduction lines
    // are added like the others; only their amount is kept out of the gross.
    empReg_ += line.REGHOURS, empOvt_ += line.OVTHOURS, empPrem_ += line.PREMIUMHOURS;
    totalReg_ += line.REGHOURS, totalOvt_ += line.OVTHOURS, totalPrem_ += line.PREMIUMHOURS;
    if (line.RECORDTYPE != 5) {
        empGross_ += line.GROSSPAY;
        totalGross_ += line.GROSSPAY;
    }
    // These sums add up job, account and cost-code numbers merely as a check on the keying: jobs
    // 101 and 205 give 306. Lines without such a number leave the sum alone.
    hashJob_ += Decimal(line.JOBNUMBER);
    hashAccount_ += Decimal(line.ACCOUNTNUMBER);
    hashCostCodes_ += Decimal(line.COSTCODE);
    checks_.grow(entry, line);
    if (!settings_.premium && !line.PREMIUMHOURS.isZero())
        checks_.addError(kPremiumWarning);
}

// The timesheets in the order they print, one read at a time: by number and by employee along the keys
// that order them (ties in the order they were keyed, as in the batch); by name, which no key orders, from
// a sorted list of each timesheet's name, number and the few employee fields it shows.
void ProofListing::printByTimesheet(ReportFrame& f)
{
    Sheet sheet;
    auto one = [&](const PRTIMHD& h) {
        if (readSheet(h, sheet, true))
            printSheet(f, sheet);
    };
    const std::string batch = std::to_string(batchNo_);
    if (settings_.printOrder == 'N' || settings_.printOrder == 'I') {
        // Both keys begin with the batch and already hold the rows in printing order, so each
        // sheet can be read, printed and dropped before the next one.
        const auto key = settings_.printOrder == 'N' ? PRTH::KEYBATCHTIMESHEETID : PRTH::KEYBATCHEMPLOYEE;
        for (auto& row : walk(s_, key).where(&PRTIMHD::BatchID, Condition::Eq, batch)) {
            const PRTIMHD h = row;
            one(h);
        }
        return;
    }
    // The header and the employee read for the sort are kept with it: the printing reads neither again,
    // out of the file's order.
    struct Named {
        PRTIMHD header;
        SheetEmployee who;
    };
    std::vector<Named> order;
    for (auto& row : walk(s_, PRTH::KEYBATCHID).where(&PRTIMHD::BatchID, Condition::Eq, batch)) {
        const PRTIMHD h = row;
        // Headers that are not admitted drop out before the sort, so the reading below can use the
        // overload that takes the employee as given.
        if (auto who = admittedEmployee(h))
            order.push_back({h, std::move(*who)});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Named& a, const Named& b) { return a.who.SORTNAME < b.who.SORTNAME; });
    for (const Named& n : order)
        if (readSheet(n.header, n.who, sheet, true))
            printSheet(f, sheet);
}

void ProofListing::printSheet(ReportFrame& f, const Sheet& sheet)
{
    const TimesheetEntry& e = sheet.entry;
    // Cleared for each sheet, also for a void, whose employee totals would otherwise repeat those
    // of the sheet before.
    empReg_ = empOvt_ = empPrem_ = empTotal_ = empGross_ = Decimal();
    current(e);
    if (e.TYPE == VoidEntryType) {
        f.print("VOIDCHECK" + sfx());
    } else {
        if (sheet.lines.empty())
            return;
        f.print(e.TYPE == HandcheckEntryType ? "HANDCHECK" + sfx() : std::string("EMPHEAD"));
        f.print("TIMESHEETHEAD" + sfx());
        for (const LineEntry& line : sheet.lines) {
            td_ = line;
            // Fills a blank description on the printed copy only; the line in the sheet is not
            // changed. An account "5100" set up for vacation pay is held as "5100A", which equals
            // the trimmed JOBACCOUNT, and the vacation title is shown.
            if (clip(td_.ACCOUNTTYPE).empty()) {
                const std::string account = clip(left(td_.JOBACCOUNT));
                if (account == vacationAccount_)
                    td_.ACCOUNTTYPE = vacationTitle_;
                else if (account == sickAccount_)
                    td_.ACCOUNTTYPE = sickTitle_;
                else if (account == pensionAccount_)
                    td_.ACCOUNTTYPE = pensionTitle_;
            }
            f.print("TIMESHEETDETAIL" + sfx());
            accumulate(e, line);
        }
    }
    checks_.listed(e.EMPLOYEEID);
    for (const EquipmentEntry& u : sheet.used) {
        // Comparing addresses finds the first entry, so the heading prints once, and not at all
        // when no equipment was used.
        if (&u == &sheet.used.front())
            f.print("EQUIPMENTUSAGEHEAD");
        eu_ = u;
        f.print("EQUIPMENTUSAGEDETAIL");
    }
    if (!sheet.used.empty())
        f.print("SPACE");
    if (settings_.standardDeductions)
        checks_.printDeductions(f, e.EMPLOYEEID);
    empTotal_ = empReg_ + empOvt_ + empPrem_;
    f.print("EMPLOYEETOTALS");
    f.print("SPACE");
    f.print("THICKLINE");
    f.print("SPACE");
}

// In job order a check prints here without its lines; those of a handwritten check follow later
// among the jobs.
void ProofListing::printCheck(ReportFrame& f, const TimesheetEntry& e)
{
    current(e);
    f.print((e.TYPE == HandcheckEntryType ? "HANDCHECK" : "VOIDCHECK") + sfx());
    checks_.listed(e.EMPLOYEEID);
    f.print("SPACE");
    f.print("THICKLINE");
    f.print("SPACE");
}

// Handwritten checks, then voided checks, in the batch's order; then every line by job. Only a reference
// to each line is held (its job, timesheet, place and number); the lines and their timesheets are read
// again as they print.
void ProofListing::printByJob(ReportFrame& f)
{
    struct JobLine {
        std::string job;
        std::uint32_t timesheet, place, detail;
    };
    std::vector<JobLine> order;
    std::vector<std::uint32_t> voids;
    Sheet sheet;
    // The only counting pass over the batch. Handwritten checks print as they are met, voids wait
    // for the loop below, and each line leaves a reference for the sort.
    for (auto& row : walk(s_, PRTH::KEYBATCHID).where(&PRTIMHD::BatchID, Condition::Eq, std::to_string(batchNo_))) {
        const PRTIMHD h = row;
        if (!readSheet(h, sheet, true))
            continue;
        const TimesheetEntry& e = sheet.entry;
        if (e.TYPE == HandcheckEntryType)
            printCheck(f, e);
        else if (e.TYPE == VoidEntryType)
            voids.push_back(e.TIMESHEETID);
        for (std::size_t i = 0; i < sheet.lines.size(); ++i)
            order.push_back({sheet.lines[i].JOBID, e.TIMESHEETID, std::uint32_t(i), sheet.lines[i].DETAILID});
    }
    for (std::uint32_t id : voids)
        if (readSheet(id, sheet))
            printCheck(f, sheet.entry);

    std::sort(order.begin(), order.end(), [](const JobLine& a, const JobLine& b) {
        // Place comes last, so lines of one job and timesheet keep the order readSheet gave them
        // and no two references are equal, which is why a plain sort will do. Lines without a job
        // have an empty text and come first.
        return std::tie(a.job, a.timesheet, a.place) < std::tie(b.job, b.timesheet, b.place);
    });
    // Expects td_ to hold a line of the job being closed. The job totals are cleared here, ready
    // for the next one.
    auto jobTotals = [&] {
        f.print("JOBTOTALS" + sfx());
        jobReg_ = jobOvt_ = jobPrem_ = jobGross_ = Decimal();
        f.print("SPACE");
        f.print("THICKLINE");
        f.print("SPACE");
    };
    bool read = false;
    std::optional<LineEntry> previous;
    for (const JobLine& ref : order) {
        // Consecutive references often share a timesheet, so the sheet is read again only when the
        // number changes or the last read failed.
        if (!read || sheet.entry.TIMESHEETID != ref.timesheet)
            read = readSheet(ref.timesheet, sheet);
        Alias<PRTIMDET> detail(s_);
        detail.DetailID = ref.detail;
        // A line whose sheet or detail can no longer be read is passed over and stays out of every
        // total; previous keeps pointing to the last line really printed.
        if (!read || get(detail, PRTD::KEYDETAILID) != err::None)
            continue;
        const LineEntry line = buildLine(detail, nullptr);
        const TimesheetEntry& entry = sheet.entry;
        if (previous && previous->JOBID != line.JOBID) {
            // The totals band must show the finished job, so td_ goes back to its last line before
            // the new line takes over.
            td_ = *previous;
            jobTotals();
        }
        td_ = line;
        th_ = entry;
        if (!previous || previous->JOBID != line.JOBID)
            f.print("JOBHEAD" + sfx());
        f.print("JOBDETAIL" + sfx());
        jobReg_ += line.REGHOURS, jobOvt_ += line.OVTHOURS, jobPrem_ += line.PREMIUMHOURS;
        if (!left(line.ACCOUNTTYPE).starts_with("Deduction"))
            jobGross_ += line.GROSSPAY;
        accumulate(entry, line);
        checks_.listed(entry.EMPLOYEEID);
        previous = line;
    }
    // Closes the last job, which no later change of job would do; td_ still holds its last printed
    // line. With nothing printed there are no totals.
    if (previous)
        jobTotals();
}

} // namespace proof

void PrintTimeProof(Session& s)
{
    // It shows rates beside pay amounts to a clerk who may see them.
    FileRightScope rates(s, payAndRatesRights);
    // Created after the rights scope above, so it is destroyed first and the scope covers the
    // whole listing.
    proof::ProofListing listing(s);
    listing.run();
}

} // namespace tespr
