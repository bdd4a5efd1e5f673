// The sentences of the payroll setup's changed settings. Each setting reads its value as exact text, so
// that a copy taken at opening and the value at OK compare as the record's own values do; a sentence turns
// the two texts into the words the log keeps.
#include "setup/company/SetupWindow.h"

#include <utility>

#include "core/library/Library.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

// Pairs a reader of one setting with the words for its change. The constructor builds the settings
// once, takeCopy keeps the text each `now` gives, and write calls `now` again and asks `sentence`
// for words only where the two texts differ. Nothing but the position ties a setting to its copy,
// so the list must keep its order and length while the log lives.
struct SetupChangeLog::Setting {
    std::function<std::string()> now;
    std::function<std::string(const std::string& old, const std::string& now)> sentence;
    bool paycheck = false;      // a paycheck option the alignment check writes at once
};

namespace {

using LoggedSetting = SetupChangeLog::Setting;

// The deductions list logs its deletes under the same words, spelt out again in SetupLists.cpp;
// change both together or the entries part ways in the log.
constexpr const char* setupLogArea = "Setup Payroll Options";

// The reader holds a reference to the field, not its value, so each call gives what the buffer
// holds at that moment. The field must outlive the reader.
template <std::size_t N>
std::function<std::string()> textValue(Str<N>& f)
{
    return [&f] { return clip(f.view()); };
}
// The text serves both the comparison and the sentence, and amountSetting parses it back into a
// number, so it must stay plain decimal text without a display picture.
template <int D, int P>
std::function<std::string()> numberValue(Dec<D, P>& f)
{
    return [&f] { return f.toString(); };
}
// Gives the byte as digits, so 1 becomes "1". The sentences below rely on this form: they compare
// with "1" or "0", and choiceSetting turns the text back into an index.
std::function<std::string()> byteValue(Byte& f)
{
    return [&f] { return std::to_string(f); };
}

// A stored file name by where it leads, in the form the company keeps it: an older row's absolute path inside
// the company, kept relative at OK, is no change.
std::function<std::string()> keptPathValue(Session& s, Str<250>& f)
{
    return [&s, &f] {
        const std::string stored = clip(f.view());
        // An empty name is returned before any path is worked out, so "no file" stays the empty
        // text, and setting or clearing the name counts as a change.
        return stored.empty() ? stored : keptFolder(s.DATAPATH, s.DATAPATH, storedPath(s, stored).string());
    };
}

// The old value plays no part in the sentence. Only a new value of 1 is worded as on; anything
// else is worded as off.
LoggedSetting onOffSetting(Byte& f, std::string what)
{
    return {byteValue(f), [what](const std::string&, const std::string& now) {
                return std::string(now == "1" ? "Turned on '" : "Turned off '") + what + "'";
            }};
}

// "Changed <what> from <old> to <new>"; `what` is read when the sentence is written.
LoggedSetting changedSetting(std::function<std::string()> now, std::function<std::string()> what)
{
    // Both values go in as they are, without quotes. For `what` giving "Medicare Rate", an old
    // text of 1.45 and a new one of 1.5, the sentence is "Changed Medicare Rate from 1.45 to 1.5".
    // A blank old value simply leaves nothing between "from" and "to".
    return {std::move(now), [what = std::move(what)](const std::string& old, const std::string& now) {
                return "Changed " + what() + " from " + old + " to " + now;
            }};
}
// For a name that is fixed when the list is built. A string literal lands here and not in the
// overload above, because it converts to a string but cannot be called.
LoggedSetting changedSetting(std::function<std::string()> now, std::string what)
{
    return changedSetting(std::move(now), [what] { return what; });
}

// An amount: the old value in whole dollars, the new one as it is.
template <int D, int P>
LoggedSetting amountSetting(Dec<D, P>& f, std::string what)
{
    // The comparison still uses the exact text, so a change in the cents alone is logged although
    // the old amount is shown without them: 100.25 changed to 100.75 gives "from 100 to 100.75".
    return {numberValue(f), [what](const std::string& old, const std::string& now) {
                // Truncation drops the cents and does not round, so 100.75 shows as 100. The
                // parsed result is used without a test, which relies on `old` being text that
                // numberValue produced.
                return "Changed " + what + " from " + Decimal::parse(old)->truncate(0).toString() + " to " + now;
            }};
}

// `names` is indexed by the stored byte, so its order must follow the stored values, starting at
// 0.
LoggedSetting choiceSetting(Byte& f, std::string prefix, std::vector<std::string> names)
{
    return {byteValue(f), [prefix, names](const std::string&, const std::string& now) {
                const auto n = static_cast<std::size_t>(std::stoi(now));
                // With the three names of the SSONCHECK setting, a new value of 2 picks 'Last 4
                // Digits of SSN', while a 5 lies past the end and is written as the bare number.
                return prefix + (n < names.size() ? names[n] : now);
            }};
}

// A stub option: on for either kind of remaining hours.
LoggedSetting stubSetting(Byte& f, const std::string& title)
{
    // The title is held by reference, so that the sentence uses the label as it stands when
    // written. The caller must pass a string that lives as long as the log, never a temporary.
    return {byteValue(f), [&title](const std::string&, const std::string& now) {
                // Only 0 is off. A move from one kind of remaining hours to the other, such as 1
                // to 2, still differs as text and so writes a "Turned on" sentence again.
                return std::string(now == "0" ? "Turned off" : "Turned on") + " 'Remaining " + clip(title) +
                       " Hours' to print on check stub";
            }};
}

// Marks a finished setting as one that write(true) handles. It takes and returns the setting by
// value, so it can wrap the result of any of the builders above.
LoggedSetting paycheckSetting(LoggedSetting s)
{
    s.paycheck = true;
    return s;
}

// The settings refer to the fields of `SYS` and to the session's titles without copying them; both
// must stay in place for as long as the returned list is used.
std::vector<LoggedSetting> loggedSettings(Session& s, SYSTEMS& SYS)
{
    // These three put the accrual kind into a fixed phrase: office("FICA") gives "Office Accruals
    // FICA Distribution".
    const auto office = [](const char* what) { return std::string("Office Accruals ") + what + " Distribution"; };
    const auto equipment = [](const char* what) { return std::string("Equipment Accruals ") + what + " Distribution"; };
    const auto job = [](const char* what) { return std::string("Job Accruals ") + what + " Distribution"; };
    // The time-off labels are the session's, read when the sentence is written.
    const auto account = [](const char* side, const std::string& title) {
        // Returning a function and not a finished string selects the changedSetting overload that
        // asks for the name at writing time. With "Job" and a title of "Holiday" it gives "Job
        // Holiday Account".
        return std::function<std::string()>([&title, side] { return std::string(side) + " " + clip(title) + " Account"; });
    };
    // Sentences are logged in the order of this list. A new setting may go anywhere in it, since
    // the copies are made from the same list, but its place decides where its sentence appears.
    // Wrap it in paycheckSetting if the alignment check must log it at once.
    return {
        onOffSetting(SYS.POSTINSUMMARY, "Print Postings in Summary"),
        onOffSetting(SYS.BREAKOUTBURDEN, "Separate Burden from Wages in Detail"),
        onOffSetting(SYS.OVERTIMESPREAD, "Overtime Hours Spread"),
        onOffSetting(SYS.PRPRINTJCSUMMARY, "Print Job Cost Summaries"),
        onOffSetting(SYS.ADJUSTSS, "Automatically Adjust Social Security"),
        changedSetting(numberValue(SYS.REGULARHOURLIMIT), "Limit for Regular Hours"),
        choiceSetting(SYS.PRPostingDetail, "Changed Payroll Posting Transaction Detail to ",
               {"'Standard Level of Detail'", "'Summarize'", "'High Level of Detail'"}),
        onOffSetting(SYS.CREATEAPINVOICE, "Create AP Invoice(s) fr Payroll Accruals"),
        onOffSetting(SYS.WARNUNPAIDCOMMISSION, "Warn of Unpaid Commissions"),
        paycheckSetting(changedSetting(textValue(SYS.PRCheckFormat), "Payroll Check Format")),
        paycheckSetting({keptPathValue(s, SYS.PRCheckFilename),
                  [](const std::string&, const std::string& now) { return "Set Quillon Check Filename to " + now; }}),
        paycheckSetting(choiceSetting(SYS.SSONCHECK, "Changed Social Security Number Printing on Check to ",
                        {"'No Social Security Number'", "'Full Social Security Number'", "'Last 4 Digits of SSN'"})),
        paycheckSetting(stubSetting(SYS.PRVACATIONONSTUB, payrollGlobals(s).VACATIONTITLE)),
        paycheckSetting(stubSetting(SYS.PRSICKPAYONSTUB, payrollGlobals(s).SICKTITLE)),
        paycheckSetting({byteValue(SYS.PRPRINTCHECKNUMBER),
                  [](const std::string&, const std::string& now) {
                      // Written out here because the wording puts no quotes around the option's
                      // name, as onOffSetting would.
                      return std::string(now == "1" ? "Turned on" : "Turned off") +
                             " Check Number Printing on Check Face";
                  }}),
        onOffSetting(SYS.TRANSFERPRFUNDS, "Transfer Funds During Check Posting"),
        changedSetting(textValue(SYS.PRFundSource), "Source Account for Funds"),
        changedSetting(textValue(SYS.DEFAULTSTATE), "State for Entry of New Employees"),
        {byteValue(SYS.PAYRATEDEFAULT),
         [](const std::string&, const std::string& now) {
             // A two-way choice: 1 names the dictionary, and any other value names the job wage
             // rate table.
             return std::string("Set Source for Prevailing Wage Rates to ") +
                    (now == "1" ? "'Certified Craft Dictionary'" : "'Job Wage Rate Table'");
         }},
        onOffSetting(SYS.PRFORCECERTIFIEDDEFAULTS, "Ignore Default Certified Craft Unless Entering Certified Job Timesheets"),
        onOffSetting(SYS.TRACKPREMIUM, "Track Premium Hours"),
        changedSetting(textValue(SYS.VacationTitle), "Vacation Pay Label"),
        changedSetting(textValue(SYS.SickTitle), "Sick Pay Label"),
        changedSetting(textValue(SYS.PensionTitle), "Pension Pay Label"),
        changedSetting(textValue(SYS.PRChecking), "Payroll Checking Account"),
        changedSetting(textValue(SYS.WagesPayable), "Wages Payable Account"),
        changedSetting(textValue(SYS.PremiumEarnings), "Premium Earnings Account"),
        changedSetting(textValue(SYS.OfficeAccrualsFICA), office("FICA")),
        changedSetting(textValue(SYS.OfficeAccrualsUnemployement), office("Unemployment")),
        changedSetting(textValue(SYS.OfficeAccrualsWorkComp), office("Workers Comp")),
        changedSetting(textValue(SYS.OfficeAccrualsLiability), office("Liability")),
        changedSetting(textValue(SYS.OfficeAccrualsMatch), office("Deduction Matching")),
        changedSetting(textValue(SYS.UnionAccrualsNonJob), office("Union")),
        changedSetting(textValue(SYS.EquipmentAccrualsFICA), equipment("FICA")),
        changedSetting(textValue(SYS.EquipmentAccrualsUnemployment), equipment("Unemployment")),
        changedSetting(textValue(SYS.EquipmentAccrualsWorkComp), equipment("Workers Comp")),
        changedSetting(textValue(SYS.EquipmentAccrualsLiability), equipment("Liability")),
        changedSetting(textValue(SYS.EquipmentAccrualsMatch), equipment("Deduction Matching")),
        changedSetting(textValue(SYS.FieldAccrualsFICA), job("FICA")),
        changedSetting(textValue(SYS.FieldAccrualsUnemployment), job("Unemployment")),
        changedSetting(textValue(SYS.FieldAccrualsWorkComp), job("Workers Comp")),
        changedSetting(textValue(SYS.FieldAccrualsLiability), job("Liability")),
        changedSetting(textValue(SYS.FieldAccrualsMatch), job("Deduction Matching")),
        changedSetting(textValue(SYS.UnionAccruals), job("Union")),
        changedSetting(textValue(SYS.VacationPay), account("Office", payrollGlobals(s).VACATIONTITLE)),
        changedSetting(textValue(SYS.SickPay), account("Office", payrollGlobals(s).SICKTITLE)),
        changedSetting(textValue(SYS.PensionPay), account("Office", payrollGlobals(s).PENSIONTITLE)),
        changedSetting(textValue(SYS.VacationPayCostCode), account("Job", payrollGlobals(s).VACATIONTITLE)),
        changedSetting(textValue(SYS.SickPayCostCode), account("Job", payrollGlobals(s).SICKTITLE)),
        changedSetting(textValue(SYS.PensionPayCostCode), account("Job", payrollGlobals(s).PENSIONTITLE)),
        changedSetting(textValue(SYS.FedTaxID), "Federal Tax ID"),
        changedSetting(textValue(SYS.FederalTax), "Federal Tax Withholding Account"),
        amountSetting(SYS.EXEMPTIONAMT, "Federal Personal Exemption Amount"),
        changedSetting(textValue(SYS.SSDeduct), "Social Security Withheld Account"),
        changedSetting(textValue(SYS.SSAccrual), "Social Security Accrued Account"),
        changedSetting(numberValue(SYS.SSRATE2), "Social Security Withholding Rate (Employee)"),
        changedSetting(numberValue(SYS.SSRATE), "Social Security Accrual Rate (Employer)"),
        amountSetting(SYS.SSLIMIT, "Social Security Wage Limit"),
        changedSetting(textValue(SYS.MCDeduct), "Medicare Deducted Account"),
        changedSetting(textValue(SYS.MCAccrual), "Medicare Accrued Account"),
        changedSetting(numberValue(SYS.MCRATE), "Medicare Rate"),
        amountSetting(SYS.MCLIMIT, "Medicare Wage Limit"),
        changedSetting(textValue(SYS.T2Deduct), "Tier II Deducted Account"),
        changedSetting(numberValue(SYS.T2EMPLERATE), "Tier II Deduction Rate"),
        amountSetting(SYS.T2EMPLELIMIT, "Tier II Deduction Wage Limit"),
        changedSetting(textValue(SYS.T2Accrual), "Tier II Accrual Account"),
        changedSetting(numberValue(SYS.T2EMPLRRATE), "Tier II Accrual Rate"),
        amountSetting(SYS.T2EMPLRLIMIT, "Tier II Accrual Wage Limit"),
        changedSetting(textValue(SYS.FedUnempAcct), "Unemployment Account"),
        changedSetting(numberValue(SYS.FEDUNEMPRATE), "Unemployment Rate"),
        amountSetting(SYS.FEDUNEMPLIMIT, "Unemployment Wage Limit"),
        onOffSetting(SYS.ROUNDFEDERALTAX, "Round Federal Tax to the Nearest Dollar"),
        amountSetting(SYS.SINGLESTDDEDUCTION, "Single Standard Deduction"),
        amountSetting(SYS.MARRIEDSTDDEDUCTION, "Married Standard Deduction"),
        amountSetting(SYS.NONRESIDENTALIENAMOUNT, "Nonresident Alien Adjustment"),
    };
}

} // namespace

// Builds the readers but takes no copy, since the values to compare with are those at the end of
// opening. takeCopy must therefore run before the first write.
SetupChangeLog::SetupChangeLog(Session& s) : s_(s), settings_(loggedSettings(s, s.buffer<SYSTEMS>())) {}

// Defined here, where Setting is complete. The header only declares that type, and destroying the
// vector of settings needs its full definition.
SetupChangeLog::~SetupChangeLog() = default;

// Clearing first lets this be called again: the copies are replaced rather than appended, so copy
// i always belongs to setting i.
void SetupChangeLog::takeCopy()
{
    copy_.clear();
    for (auto& setting : settings_)
        copy_.push_back(setting.now());
}

// The full write leaves the copies alone, so calling it twice would write the same sentences
// twice. After write(true) the paycheck settings count from their new copies: a check format
// changed from A to B and logged then, and later set to C, is logged by the full write as "from B
// to C".
void SetupChangeLog::write(bool onlyPaycheck)
{
    for (std::size_t i = 0; i < settings_.size(); ++i) {
        auto& setting = settings_[i];
        if (onlyPaycheck && !setting.paycheck)
            continue;
        // Read once, so that the comparison, the sentence and the renewed copy all use the same
        // text.
        const std::string now = setting.now();
        // at() throws if no copy was taken, so a write without takeCopy stops here instead of
        // reading past the end. The plain index further down relies on this check.
        if (now == copy_.at(i))
            continue;
        // logActivity writes only while activity is logged, and cuts the sentence to the log's width.
        logActivity(s_, setupLogArea, setting.sentence(copy_[i], now));
        // The copy is renewed whether or not logActivity wrote anything, so a change made while
        // activity is not logged does not turn up in a later write.
        if (onlyPaycheck)
            copy_[i] = now;
    }
}

} // namespace tespr
