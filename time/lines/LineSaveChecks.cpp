// The checks of a timesheet line on its way to being saved, and the overtime and premium rates a typed
// regular rate gives. The checks talk to the user through the LineCheckWindow the form passes, so every
// line form runs the same checks.
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOD.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

// The call inside names the namespace because an unqualified ask would find this member, which
// hides the free function of the same name.
bool LineCheckWindow::ask(const std::string& text, const std::string& caption)
{
    return tespr::ask(s_, text, caption);
}

// The icon travels as a plain int, so callers write int(Icon::...) and the cast here turns it
// back.
void LineCheckWindow::tell(const std::string& text, const std::string& caption, int icon)
{
    message(s_, text, caption, Icon(icon));
}

namespace {

// Both bounds are exclusive: 0.15 counts as a factor, while 0.01 and 1.00 stand as typed rates.
// DeriveOvertimeRates multiplies a factor by ten, so 0.15 means one and a half times.
bool isFactor(double entry) { return entry > 0.01 && entry < 1.0; }

// Numbers inside the time-off questions: plain, without fixed decimals.
std::string questionNumber(const Decimal& v) { return v.round(2).normalized().toString(); }
std::string questionNumber(double v) { return questionNumber(Decimal::fromDouble(v, 2)); }

// Trims the padding the picture leaves on either side so the amount sits neatly inside a sentence.
// A value that formats to blanks alone gives an empty string.
std::string money(const Decimal& v, std::string_view picture)
{
    std::string t = format(v, picture);
    const auto b = t.find_first_not_of(' ');
    t = b == std::string::npos ? std::string() : t.substr(b);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

// One kind of time off as the checks need it: what a line must carry to charge it, and what the
// employee may take. The balance is compared with hours only when inHours is set, and an
// annualLimit of zero means no limit is checked.
struct TimeOffClass {
    std::string title;
    std::string account1, account2, costCode;
    bool inHours;
    double balance;
    Decimal annualLimit;
};

// Reads whichever employee is in the session's PREMP buffer, so that record must be the right one
// before the call. The order vacation, sick, pension is fixed: hoursTakenThisYear picks its field
// by the same index.
std::vector<TimeOffClass> timeOffClasses(Session& s)
{
    const auto& SYS = s.buffer<SYSTEMS>();
    const auto& PRE = s.buffer<PREMP>();
    // The annual limits are the employee's annual maximums; VACLIMIT and its kin cap the accrual instead.
    return {
        {SYS.VacationTitle.str(), SYS.VacationPay.str(), SYS.VacationPay2.str(), SYS.VacationPayCostCode.str(),
         PRE.VacType == "H", PRE.VacEarned, PRE.VacAnnualMax},
        {SYS.SickTitle.str(), SYS.SickPay.str(), SYS.SickPay2.str(), SYS.SickPayCostCode.str(), PRE.SickType == "H",
         PRE.SickEarned, PRE.SickAnnualMax},
        {SYS.PensionTitle.str(), SYS.PensionPay.str(), SYS.PensionPay2.str(), SYS.PensionPayCostCode.str(),
         PRE.PenType == "H", PRE.PenEarned, PRE.PenAnnualMax},
    };
}

// Here cls is the position in the list from timeOffClasses, and any value but 0 or 1 gives the
// pension hours. An employee with no record for the year counts as having taken nothing.
Decimal hoursTakenThisYear(Session& s, int cls, Date date)
{
    Alias<PRPRIOR> p(s);
    clear(p);
    p.EmployeeID = s.buffer<PREMP>().EmployeeID;
    // The year comes from the line's date, not today's: a line dated in December but entered in
    // January is measured against December's year.
    p.EarningsYear = UShort(date.year());
    if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
        return Decimal(0);
    switch (cls) {
    case 0: return p.YTDVacHours;
    case 1: return p.YTDSickHours;
    default: return p.YTDPenHours;
    }
}

// A G/L line charges the class through either of its two accounts, a job line through its cost
// code, and other detail types never do. The empty tests come first because a class with no
// account or code set up would otherwise match a line whose field is blank.
bool charges(const TimeOffClass& c, const PRTIMDET& line)
{
    if (line.DETAILTYPE == "G/L Account")
        return !line.GLAccount.empty() &&
               (line.GLAccount == std::string_view(c.account1) || line.GLAccount == std::string_view(c.account2));
    if (line.DETAILTYPE == "Job")
        return !line.CostCode.empty() && line.CostCode == std::string_view(c.costCode);
    return false;
}

// Puts the cursor on the field at fault and gives StayOpen, so a check can refuse in one
// statement. It shows no message; a caller that wants one calls tell first.
LineCheckResult refuse(LineCheckWindow& w, const char* control)
{
    w.focus(control);
    return LineCheckResult::StayOpen;
}

} // namespace

// The before argument is the field's value prior to the entry. Comparing with it keeps a rate that
// was merely passed through from being scaled or derived again, which would overwrite rates typed
// by hand.
void DeriveOvertimeRates(Session& s, PRTIMDET& line, LineField rateField, double before, const LineRuleVariant& v)
{
    auto& m = timesheetModule(s);
    switch (rateField) {
    case LineField::RegularRate:
        if (line.REGRATE == before)
            break;
        // Needs both the form's variant and the module's setting. With an employee rate of 20.00,
        // typing 0.12 gives 20 * 0.12 * 10 = 24.00. This branch leaves the overtime and premium
        // rates as they were.
        if (v.regularRateFactor && m.RegularRateAsFactor && isFactor(line.REGRATE)) {
            line.REGRATE = s.buffer<PREMP>().RegularRate * line.REGRATE * 10;
            break;
        }
        // A regular rate of 20.00 gives 30.00 overtime and 40.00 premium.
        line.OVTRATE = line.REGRATE * 1.5;
        line.PREMIUMRATE = line.REGRATE * 2.0;
        break;
    case LineField::OvertimeRate:
        // The factor works on the line's regular rate, not the employee's: at 20.00, typing 0.15
        // gives 30.00, while typing 28.00 stands as the rate itself.
        if (line.OVTRATE != before && isFactor(line.OVTRATE))
            line.OVTRATE = line.REGRATE * line.OVTRATE * 10;
        break;
    case LineField::PremiumRate:
        if (line.PREMIUMRATE != before && isFactor(line.PREMIUMRATE))
            line.PREMIUMRATE = line.REGRATE * line.PREMIUMRATE * 10;
        break;
    default:
        return;
    }
    // Reached for all three rate fields even when the rate did not change; other fields have
    // already returned above.
    AdjustTimesheetTotals(s, line, rateField);
}

// Returns false only when the job was refused and cleared. A blank job passes, since
// CheckLineDistribution decides whether one is required.
bool CheckLineJob(Session& s, PRTIMDET& line, LineCheckWindow& w)
{
    auto& PRE = s.buffer<PREMP>();
    const auto& PRTH = s.buffer<PRTIMHD>();
    // Done before the blank-job exit so that it happens for lines without a job too.
    // DeriveOvertimeRates and timeOffClasses read this same buffer and would otherwise work from
    // another employee's rate and balances.
    if (PRE.EmployeeID != PRTH.EmployeeID) {
        PRE.EmployeeID = PRTH.EmployeeID;
        get(s, PRE::KEYEMPLOYEEID);
    }
    if (line.JobID.empty())
        return true;
    auto& JCH = s.buffer<JCHEADER>();
    JCH.JOBID = line.JobID;
    if (get(s, JCH::KEYJOBID) == err::None) {
        const std::string job = line.JobID.str();
        bool refused = false;
        // Closed is tested first and cannot be overridden; an inactive job is left to the user's
        // answer. A job that is both gets only the closed message.
        if (JCH.Closed == 1) {
            w.tell("Job " + job + " is closed to new transactions, please select a different " + "Job ID.",
                   "Job is Closed", int(Icon::Exclamation));
            refused = true;
        } else if (JCH.Active == 0) {
            refused = !w.ask("Job " + job + " has been marked 'Inactive', are you sure you want to " +
                                 "assign this timesheet to this job",
                             "Assign to Inactive Job?");
        }
        if (refused) {
            line.JobID.clear();
            timesheetModule(s).skipNextJobDefault = true;
            w.focus("?PRTD:JobID");
            return false;
        }
    }
    // A cost code left from an earlier job survives only if the present job has it too. It is
    // dropped without a message, and the line still passes.
    if (!line.CostCode.empty()) {
        Alias<JCCOST> c(s);
        clear(c);
        c.JOBID = line.JobID;
        c.COSTCODE = line.CostCode;
        if (get(c, JCC::KEYJOBCODETYPE) != err::None)
            line.CostCode.clear();
    }
    return true;
}

// With usageLog the check covers the equipment used on the line, otherwise the equipment the line
// is charged to.
bool CheckLineEquipment(Session& s, PRTIMDET& line, LineCheckWindow& w, bool usageLog)
{
    // A reference, not a copy, so the clear at the end empties the very field that was checked.
    auto& equipment = usageLog ? line.EquipmentUsed : line.EquipmentID;
    if (equipment.empty())
        return true;
    Alias<EQHEADER> eq(s);
    clear(eq);
    eq.EquipmentID = equipment;
    // Equipment that is not found passes here; only a record that exists and is marked inactive
    // raises the question.
    if (get(eq, EQH::KEYEQUIPMENTID) != err::None || eq.Active != 0)
        return true;
    if (w.ask("Equipment " + equipment.str() + " has been marked 'Inactive', are you sure you want to " +
                  (usageLog ? "assign this log entry" : "assign this timesheet") + " to this piece of equipment",
              "Assign to Inactive Equipment?"))
        return true;
    equipment.clear();
    w.focus(usageLog ? "?PRTD:EquipmentUsed" : "?PRTD:EquipmentID");
    return false;
}

// The order matters: an inactive code is refused before it can be remembered or bring in its
// defaults.
bool CheckLineCostCode(Session& s, PRTIMDET& line, LineCheckWindow& w, const LineRuleVariant& v, bool remember,
                       bool existingLine)
{
    // Unlike the other cost code lookups here, this one uses the session's own JCCOST buffer, so
    // it changes what later readers of that buffer see. Clearing first keeps an earlier record's
    // values out of the fields not set for the lookup.
    auto& JCC = s.buffer<JCCOST>();
    clear(On<JCCOST>(s));
    JCC.JOBID = line.JobID;
    JCC.COSTCODE = line.CostCode;
    // A code missing from the job is not refused at this point; CheckLineDistribution does that on
    // saving.
    if (!line.CostCode.empty() && get(s, JCC::KEYJOBCODETYPE) == err::None && JCC.INACTIVE != 0) {
        w.tell("Cost Code " + line.CostCode.str() + " - " + JCC.DESCRIPTION.str() + "|" + "has been marked inactive.",
               "Cannot Select Inactive Cost Code", int(Icon::Hand));
        line.CostCode.clear();
        w.focus("?PRTD:CostCode");
        return false;
    }
    // Both the caller and the batch must want this. Padding each part keeps the cost code at the
    // same position however short the job ID is.
    if (remember && s.buffer<PRBATCH>().REMEMBERJOBID != 0)
        timesheetModule(s).lastJobAndCostCode = line.JobID.padded() + line.CostCode.padded();
    // A new line takes the defaults whenever it has a cost code. An existing line keeps what it
    // holds unless the variant asks for defaults on a change.
    if (!line.CostCode.empty() && (v.costCodeDefaultsOnChange || !existingLine))
        ApplyCostCodeDefaults(s, line, v);
    return true;
}

// Two degrees of strictness: a control account draws a warning and is kept, the current earnings
// account is cleared and refused. Only the latter returns false.
bool CheckLineAccount(Session& s, PRTIMDET& line, LineCheckWindow& w)
{
    const auto& SYS = s.buffer<SYSTEMS>();
    // Besides letting a blank field pass, this keeps it from matching a control account that has
    // not been set up.
    if (line.GLAccount.empty())
        return true;
    // The account is a reference into the SYSTEMS buffer, so an entry is good only while that
    // buffer stands; the table is local to the call for that reason.
    struct Control {
        const Str<12>& account;
        const char* role;
        const char* ledger;
    };
    const Control controls[] = {
        {SYS.APControl, "Accounts Payable", "Accounts Payable Ledger"},
        {SYS.SubcontractsPayable, "Subcontracts Payable", "Accounts Payable Ledger"},
        {SYS.RetentionPayable, "Retention Payable", "Accounts Payable Ledger"},
        {SYS.ARControl, "Accounts Receivable", "Accounts Receivable Ledger"},
        {SYS.RetentionReceivable, "Retention Receivable", "Accounts Receivable Ledger"},
        {SYS.LaborCostsOpenJobs, "Labor Costs on Open Jobs", "Job Cost Ledger"},
        {SYS.MaterialCostsOpenJobs, "Material Costs on Open Jobs", "Job Cost Ledger"},
        {SYS.SubcontractCostsOpenJobs, "Subcontract Costs on Open Jobs", "Job Cost Ledger"},
        {SYS.EquipmentCostsOpenJobs, "Equipment Costs on Open Jobs", "Job Cost Ledger"},
        {SYS.GeneralCostsOpenJobs, "General Costs on Open Jobs", "Job Cost Ledger"},
        {SYS.BurdenCostsOpenJobs, "Burden Costs on Open Jobs", "Job Cost Ledger"},
        {SYS.JobIncomeOpenJobs, "Job Income on Open Jobs", "Job Cost Ledger"},
    };
    for (const Control& c : controls) {
        if (!(line.GLAccount == c.account.view()))
            continue;
        const std::string ledger = c.ledger;
        w.tell(std::string("You have entered an account number which|is currently set up as a Control Account|for ") +
                   c.role + ".||" + "If you post directly to this account, by-|" + "passing the " + ledger + ", |" +
                   "you run the risk of losing the balance |" + "between the General Ledger and the |" + ledger + "!",
               "Control Account Entered", int(Icon::Exclamation));
        // One warning is enough: an account set up in several roles is described by the first that
        // matches, so the order of the table decides the wording.
        break;
    }
    // Tested after the loop, so an account that is also a control account gets the warning first
    // and the refusal next.
    if (line.GLAccount == SYS.CurrentEarnings.view()) {
        w.tell("You have entered the account number which is |currently set up as the Current Earnings account.  |"
               "This account CANNOT be posted to directly.",
               "Current Earnings Account Entered", int(Icon::Exclamation));
        line.GLAccount.clear();
        w.focus("?PRTD:GLAccount");
        return false;
    }
    return true;
}

// Checks that the line carries what its detail type needs, stopping at the first gap. With
// clearOtherKinds the fields of the other types are emptied before the tests, so they stay empty
// even when the line is then refused. A detail type other than the three named passes as Save.
LineCheckResult CheckLineDistribution(Session& s, PRTIMDET& line, LineCheckWindow& w, bool clearOtherKinds,
                                      bool tipsLine)
{
    if (line.DETAILTYPE == "Job") {
        // The change order and CODID are kept here because they belong to a job line. The other
        // two branches clear them.
        if (clearOtherKinds) {
            line.EquipmentID.clear();
            line.CostCategory.clear();
            line.GLAccount.clear();
        }
        if (line.JobID.empty()) {
            // Said, not only refused: a clerk sent back to a blank field is left guessing why.
            w.tell("This line is charged to a job, so it needs a Job ID.|Enter the job in the Job ID field before "
                   "saving the line.",
                   "Job ID Required", int(Icon::Exclamation));
            return refuse(w, "?PRTD:JobID");
        }
        if (line.CostCode.empty())
            return refuse(w, "?PRTD:CostCode");
        // Only the budget record's existence on this job is tested. Whether it is inactive is the
        // business of CheckLineCostCode.
        Alias<JCCOST> c(s);
        clear(c);
        c.JOBID = line.JobID;
        c.COSTCODE = line.CostCode;
        if (get(c, JCC::KEYJOBCODETYPE) != err::None) {
            w.tell("Cost Code " + line.CostCode.str() + " is not budgeted on |" + "Job " + line.JobID.str() + ".",
                   "Invalid Cost Code", int(Icon::Information));
            return refuse(w, "?PRTD:CostCode");
        }
    } else if (line.DETAILTYPE == "Equipment") {
        if (clearOtherKinds) {
            line.JobID.clear();
            line.CostCode.clear();
            line.ChangeOrder.clear();
            line.CODID = 0;
            line.GLAccount.clear();
        }
        if (line.EquipmentID.empty())
            return refuse(w, "?PRTD:EquipmentID");
        if (line.CostCategory.empty())
            return refuse(w, "?PRTD:CostCategory");
    } else if (line.DETAILTYPE == "G/L Account") {
        if (clearOtherKinds) {
            line.JobID.clear();
            line.CostCode.clear();
            line.ChangeOrder.clear();
            line.CODID = 0;
            line.EquipmentID.clear();
            line.CostCategory.clear();
        }
        if (line.GLAccount.empty())
            return refuse(w, "?PRTD:GLAccount");
        // Either tips or an amount satisfies a tips line; it is refused only when both are zero.
        if (tipsLine && line.TIPS.isZero() && line.AMOUNT.isZero())
            return refuse(w, "?PRTD:TIPS");
        Alias<GLMASTER> g(s);
        clear(g);
        g.Account = line.GLAccount;
        if (get(g, GLM::KEYACCOUNT) != err::None) {
            w.tell("Please enter a valid GL Account Number.", "Invalid GL Account Entered",
                   int(Icon::Information));
            return refuse(w, "?PRTD:GLAccount");
        }
    }
    return LineCheckResult::Save;
}

// A rate without its code has nothing to be reported under, so a blank in either half of a code
// and state pair zeroes both rates of that pair. Unemployment depends on the state alone, and
// without equipment used the whole usage charge goes, accounts included.
void DropRatesWithoutCodes(PRTIMDET& line)
{
    if (line.WCID.empty() || line.WCState.empty())
        line.WCEMPLRRATE = line.WCEMPLERATE = 0;
    if (line.LiabID.empty() || line.LBState.empty())
        line.LBEMPLRRATE = line.LBEMPLERATE = 0;
    if (line.UnempState.empty())
        line.UnempEmplrRate = line.UnempEmpleRate = 0;
    if (line.EquipmentUsed.empty()) {
        line.EQUIPMENTUNITS = 0;
        line.EQUIPMENTRATE = 0;
        line.EQUIPMENTCHARGE = 0;
        line.EQUIPMENTDETAILTYPE.clear();
        line.EquipmentAccount.clear();
        line.EquipmentJob.clear();
        line.EquipmentCostCode.clear();
        line.EquipmentLocation.clear();
    }
}

// Runs the whole save check in order: earnings, emptiness, distribution, tips, budget, time off,
// then the clean-up. Close and Delete arise only from an empty line, and any refusal or "no" gives
// StayOpen. Save means the line may be written; the writing itself is left to the caller.
LineCheckResult ValidateTimesheetLine(Session& s, PRTIMDET& line, LineCheckWindow& w, const LineCheckVariant& v)
{
    // The rate rules change rates, not earnings: bring the earnings up to the rates before anything reads them.
    if (v.computeEarnings)
        ComputeLineEarnings(line);

    const Decimal hours = Decimal(line.REGHOURS) + line.OVTHOURS + line.PREMIUMHOURS;
    // Each kind is tested by itself, not the sum: 8 regular hours with -8 overtime hours add up to
    // zero, yet the line is not empty.
    const bool noHours = line.REGHOURS.isZero() && line.OVTHOURS.isZero() && line.PREMIUMHOURS.isZero();
    // An amount line is empty when its amount is zero, unless the variant lets such lines save.
    // Other lines are empty without hours, except that a nonzero amount rescues them when
    // amountCounts is set.
    const bool empty = v.amountLine ? line.AMOUNT.isZero() && !v.emptyAmountSaves
                                    : noHours && !(v.amountCounts && !line.AMOUNT.isZero());
    if (empty) {
        // A new line was never stored, so closing the form loses nothing and needs no question.
        if (!v.existingLine)
            return LineCheckResult::Close;
        // Closing would keep the old hours of a saved line without a word: ask instead.
        return w.ask(v.amountLine ? "This line has no amount.  Do you want to delete it?"
                                  : "This line has no hours.  Do you want to delete it?",
                     "Delete Line?") ? LineCheckResult::Delete : LineCheckResult::StayOpen;
    }
    auto tipsMissing = [&] { return v.tipsLine && line.TIPS.isZero() && line.AMOUNT.isZero(); };

    // Comes before the budget checks because it may clear the job, cost code and CODID they depend
    // on.
    if (v.distribution) {
        const LineCheckResult r = CheckLineDistribution(s, line, w, v.clearOtherKinds, v.tipsLine);
        if (r != LineCheckResult::Save)
            return r;
    }

    // G/L Account lines are left out because CheckLineDistribution applies the same test to them.
    if (line.DETAILTYPE != "G/L Account" && tipsMissing())
        return refuse(w, "?PRTD:TIPS");

    // The other-pay line sets its earnings from the amount only once saved: the amount is what it costs.
    const Decimal cost = v.amountLine ? Decimal(line.AMOUNT)
                                      : Decimal(line.RegEarnings) + line.OvtEarnings + line.PremiumEarnings;
    if (line.DETAILTYPE == "Job" && s.buffer<PRBATCH>().WARNOVERBUDGET == 1 && line.CODID != 0) {
        // A line on a change-order item spends the item's budget, not the cost code's.
        Alias<JCCOD> item(s);
        clear(item);
        item.CODID = static_cast<std::int32_t>(line.CODID);
        // A missing item or a zero budget raises no question. Reaching the budget exactly is
        // allowed: with 10,000.00 budgeted and 9,800.00 spent, a cost of 200.00 passes and 200.01
        // asks.
        if (get(item, COD::KEYCODID) == err::None && !item.Budget.isZero() &&
            Decimal(item.CostToDate) + cost > item.Budget.value()) {
            const std::string q = "Applying this cost of " + money(cost, "n$-15.2b") + " to change order " +
                                  line.ChangeOrder.str() + "|" + "on cost code " + line.CostCode.str() + " on job " +
                                  line.JobID.str() + " will cause the change |" + "order to go over budget.|" +
                                  "The change order budget is " + money(item.Budget, "n$-15.2") + ".|" +
                                  "The current cost to date is " + money(item.CostToDate, "n$-15.2") + ".|" +
                                  "Do you wish to continue to save this timesheet line item?";
            if (!w.ask(q, "Confirm Over-Budget"))
                return LineCheckResult::StayOpen;
        }
    }
    // The CODID test is the opposite of the one above, so a line is measured against one budget or
    // the other and never draws both questions.
    if (line.DETAILTYPE == "Job" && s.buffer<PRBATCH>().WARNOVERBUDGET == 1 && line.CODID == 0) {
        Alias<JCCOST> c(s);
        clear(c);
        c.JOBID = line.JobID;
        c.COSTCODE = line.CostCode;
        if (get(c, JCC::KEYJOBCODETYPE) == err::None && !c.BUDGET.isZero() &&
            Decimal(c.COSTTODATE) + cost > c.BUDGET.value()) {
            const std::string q = "Applying this cost of " + money(cost, "n$-15.2b") + " to cost code " +
                                  line.CostCode.str() + " on |" + "job " + line.JobID.str() +
                                  " will cause the cost code to go over budget.|" + "The current budget is " +
                                  money(c.BUDGET, "n$-15.2") + ".|" + "The current cost to date is " +
                                  money(c.COSTTODATE, "n$-15.2") + ".|" +
                                  "Do you wish to continue to save this timesheet line item?";
            if (!w.ask(q, "Confirm Over-Budget"))
                return LineCheckResult::StayOpen;
        }
    }

    // Two separate questions follow: the first loop compares the hours with the accrued balance,
    // the second with the yearly limit. A line can draw both, and a "no" to either keeps the form
    // open.
    if (v.timeOff) {
        const auto classes = timeOffClasses(s);
        const std::string h = questionNumber(hours);
        for (const auto& c : classes) {
            // Asks only when the hours exceed the balance: 6.5 accrued against 8 hours asks, 8
            // against 8 does not. A balance of exactly zero is passed over, as is a class not kept
            // in hours.
            if (c.balance == 0 || !c.inHours || !charges(c, line) || !(c.balance < hours.toDouble()))
                continue;
            if (!w.ask("This employee has only " + questionNumber(c.balance) + " hours of " + c.title + " accrued.  Are you sure|" +
                           "you want to save this timesheet with " + h + " hours of " + c.title + "?",
                       "Confirm " + c.title + " Overcharge"))
                return LineCheckResult::StayOpen;
        }
        // Counts by index because hoursTakenThisYear needs the class's position. The loop ends at
        // the first class the line charges, whether or not that class has a limit.
        for (int i = 0; i < 3; ++i) {
            const auto& c = classes[i];
            if (!charges(c, line))
                continue;
            if (!c.annualLimit.isZero() && !c.title.empty()) {
                // L is the yearly limit and T the hours already taken. With L at 80: T 72 and 8
                // more hours make exactly 80, so nothing is asked; T 76 and 8 more make 84, which
                // takes the middle wording; T 80 takes the last one, whatever the new hours.
                const Decimal L = c.annualLimit, T = hoursTakenThisYear(s, i, line.Date_);
                const std::string tail = "maximum annual limit of " + questionNumber(L) + " hours.|" +
                                         "Are you sure you wish to save this timesheet charging " + h + " hours|" +
                                         "to " + c.title + "?";
                std::string q;
                if (L > T && (T.isZero() || L >= T + hours)) {
                    // Only an employee with nothing taken yet can fail this test, since the outer
                    // condition lets others in only when the hours fit. That is why this wording
                    // mentions no earlier hours.
                    if (!(L >= T + hours))
                        q = "Taking " + h + " hours of " + c.title + " will push the employee over the|" + tail;
                } else if (L > T) {
                    q = "This employee has already taken " + questionNumber(T) + " hours of " + c.title + " this year.|" +
                        "Adding " + h + " hours of " + c.title + " will push the employee over the|" + tail;
                } else {
                    q = "This employee has already taken " + questionNumber(T) + " hours of " + c.title + " this year,|" +
                        "which meets or exceeds the " + tail;
                }
                if (!q.empty() && !w.ask(q, "Confirm Hours Over Limit"))
                    return LineCheckResult::StayOpen;
            }
            break;
        }
    }

    // Left until every question is answered, so a line sent back to the user still shows its rates
    // and equipment details.
    DropRatesWithoutCodes(line);

    auto& m = timesheetModule(s);
    // The module's state changes only on the way to Save; a line that is closed, deleted or kept
    // open leaves it alone.
    m.fieldSelected = false;
    m.RecalcTotalsPending = true;
    // Only the date of a line that passed every check is remembered.
    if (v.rememberDate)
        m.lastDateEntered = line.Date_;
    return LineCheckResult::Save;
}

} // namespace tespr
