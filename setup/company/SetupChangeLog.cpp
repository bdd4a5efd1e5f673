// The sentences of the payroll setup's changed settings. Each setting reads its value as exact text, so
// that a copy taken at opening and the value at OK compare as the record's own values do; a sentence turns
// the two texts into the words the log keeps.
#include "setup/company/SetupWindow.h"

#include <utility>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

struct SetupChangeLog::Setting {
    std::function<std::string()> now;
    std::function<std::string(const std::string& old, const std::string& now)> sentence;
    bool paycheck = false;      // a paycheck option the alignment check writes at once
};

namespace {

using Setting = SetupChangeLog::Setting;

constexpr const char* area = "Setup Payroll Options";

template <std::size_t N>
std::function<std::string()> textOf(Str<N>& f)
{
    return [&f] { return clip(f.view()); };
}
template <int D, int P>
std::function<std::string()> numberOf(Dec<D, P>& f)
{
    return [&f] { return f.toString(); };
}
std::function<std::string()> byteOf(Byte& f)
{
    return [&f] { return std::to_string(f); };
}

Setting onOff(Byte& f, std::string what)
{
    return {byteOf(f), [what](const std::string&, const std::string& now) {
                return std::string(now == "1" ? "Turned on '" : "Turned off '") + what + "'";
            }};
}

// "Changed <what> from <old> to <new>"; `what` is read when the sentence is written.
Setting changed(std::function<std::string()> now, std::function<std::string()> what)
{
    return {std::move(now), [what = std::move(what)](const std::string& old, const std::string& now) {
                return "Changed " + what() + " from " + old + " to " + now;
            }};
}
Setting changed(std::function<std::string()> now, std::string what)
{
    return changed(std::move(now), [what] { return what; });
}

// An amount: the old value in whole dollars, the new one as it is.
template <int D, int P>
Setting amount(Dec<D, P>& f, std::string what)
{
    return {numberOf(f), [what](const std::string& old, const std::string& now) {
                return "Changed " + what + " from " + Decimal::parse(old)->truncate(0).toString() + " to " + now;
            }};
}

Setting choice(Byte& f, std::string prefix, std::vector<std::string> names)
{
    return {byteOf(f), [prefix, names](const std::string&, const std::string& now) {
                const auto n = static_cast<std::size_t>(std::stoi(now));
                return prefix + (n < names.size() ? names[n] : now);
            }};
}

// A stub option: on for either kind of remaining hours.
Setting stub(Byte& f, const std::string& title)
{
    return {byteOf(f), [&title](const std::string&, const std::string& now) {
                return std::string(now == "0" ? "Turned off" : "Turned on") + " 'Remaining " + clip(title) +
                       " Hours' to print on check stub";
            }};
}

Setting paycheck(Setting s)
{
    s.paycheck = true;
    return s;
}

std::vector<Setting> settingsOf(Session& s, SYSTEMS& SYS)
{
    const auto office = [](const char* what) { return std::string("Office Accruals ") + what + " Distribution"; };
    const auto equipment = [](const char* what) { return std::string("Equipment Accruals ") + what + " Distribution"; };
    const auto job = [](const char* what) { return std::string("Job Accruals ") + what + " Distribution"; };
    // The time-off labels are the session's, read when the sentence is written.
    const auto account = [](const char* side, const std::string& title) {
        return std::function<std::string()>([&title, side] { return std::string(side) + " " + clip(title) + " Account"; });
    };
    return {
        onOff(SYS.POSTINSUMMARY, "Print Postings in Summary"),
        onOff(SYS.BREAKOUTBURDEN, "Separate Burden from Wages in Detail"),
        onOff(SYS.OVERTIMESPREAD, "Overtime Hours Spread"),
        onOff(SYS.PRPRINTJCSUMMARY, "Print Job Cost Summaries"),
        onOff(SYS.ADJUSTSS, "Automatically Adjust Social Security"),
        changed(numberOf(SYS.REGULARHOURLIMIT), "Limit for Regular Hours"),
        choice(SYS.PRPostingDetail, "Changed Payroll Posting Transaction Detail to ",
               {"'Standard Level of Detail'", "'Summarize'", "'High Level of Detail'"}),
        onOff(SYS.CREATEAPINVOICE, "Create AP Invoice(s) fr Payroll Accruals"),
        onOff(SYS.WARNUNPAIDCOMMISSION, "Warn of Unpaid Commissions"),
        paycheck(changed(textOf(SYS.PRCheckFormat), "Payroll Check Format")),
        paycheck({textOf(SYS.PRCheckFilename),
                  [](const std::string&, const std::string& now) { return "Set Quillon Check Filename to " + now; }}),
        paycheck(choice(SYS.SSONCHECK, "Changed Social Security Number Printing on Check to ",
                        {"'No Social Security Number'", "'Full Social Security Number'", "'Last 4 Digits of SSN'"})),
        paycheck(stub(SYS.PRVACATIONONSTUB, s.VACATIONTITLE)),
        paycheck(stub(SYS.PRSICKPAYONSTUB, s.SICKTITLE)),
        paycheck({byteOf(SYS.PRPRINTCHECKNUMBER),
                  [](const std::string&, const std::string& now) {
                      return std::string(now == "1" ? "Turned on" : "Turned off") +
                             " Check Number Printing on Check Face";
                  }}),
        onOff(SYS.TRANSFERPRFUNDS, "Transfer Funds During Check Posting"),
        changed(textOf(SYS.PRFundSource), "Source Account for Funds"),
        changed(textOf(SYS.DEFAULTSTATE), "State for Entry of New Employees"),
        {byteOf(SYS.PAYRATEDEFAULT),
         [](const std::string&, const std::string& now) {
             return std::string("Set Source for Prevailing Wage Rates to ") +
                    (now == "1" ? "'Certified Craft Dictionary'" : "'Job Wage Rate Table'");
         }},
        onOff(SYS.PRFORCECERTIFIEDDEFAULTS, "Ignore Default Certified Craft Unless Entering Certified Job Timesheets"),
        onOff(SYS.TRACKPREMIUM, "Track Premium Hours"),
        changed(textOf(SYS.VacationTitle), "Vacation Pay Label"),
        changed(textOf(SYS.SickTitle), "Sick Pay Label"),
        changed(textOf(SYS.PensionTitle), "Pension Pay Label"),
        changed(textOf(SYS.PRChecking), "Payroll Checking Account"),
        changed(textOf(SYS.WagesPayable), "Wages Payable Account"),
        changed(textOf(SYS.PremiumEarnings), "Premium Earnings Account"),
        changed(textOf(SYS.OfficeAccrualsFICA), office("FICA")),
        changed(textOf(SYS.OfficeAccrualsUnemployement), office("Unemployment")),
        changed(textOf(SYS.OfficeAccrualsWorkComp), office("Workers Comp")),
        changed(textOf(SYS.OfficeAccrualsLiability), office("Liability")),
        changed(textOf(SYS.OfficeAccrualsMatch), office("Deduction Matching")),
        changed(textOf(SYS.UnionAccrualsNonJob), office("Union")),
        changed(textOf(SYS.EquipmentAccrualsFICA), equipment("FICA")),
        changed(textOf(SYS.EquipmentAccrualsUnemployment), equipment("Unemployment")),
        changed(textOf(SYS.EquipmentAccrualsWorkComp), equipment("Workers Comp")),
        changed(textOf(SYS.EquipmentAccrualsLiability), equipment("Liability")),
        changed(textOf(SYS.EquipmentAccrualsMatch), equipment("Deduction Matching")),
        changed(textOf(SYS.FieldAccrualsFICA), job("FICA")),
        changed(textOf(SYS.FieldAccrualsUnemployment), job("Unemployment")),
        changed(textOf(SYS.FieldAccrualsWorkComp), job("Workers Comp")),
        changed(textOf(SYS.FieldAccrualsLiability), job("Liability")),
        changed(textOf(SYS.FieldAccrualsMatch), job("Deduction Matching")),
        changed(textOf(SYS.UnionAccruals), job("Union")),
        changed(textOf(SYS.VacationPay), account("Office", s.VACATIONTITLE)),
        changed(textOf(SYS.SickPay), account("Office", s.SICKTITLE)),
        changed(textOf(SYS.PensionPay), account("Office", s.PENSIONTITLE)),
        changed(textOf(SYS.VacationPayCostCode), account("Job", s.VACATIONTITLE)),
        changed(textOf(SYS.SickPayCostCode), account("Job", s.SICKTITLE)),
        changed(textOf(SYS.PensionPayCostCode), account("Job", s.PENSIONTITLE)),
        changed(textOf(SYS.FedTaxID), "Federal Tax ID"),
        changed(textOf(SYS.FederalTax), "Federal Tax Withholding Account"),
        amount(SYS.EXEMPTIONAMT, "Federal Personal Exemption Amount"),
        changed(textOf(SYS.SSDeduct), "Social Security Withheld Account"),
        changed(textOf(SYS.SSAccrual), "Social Security Accrued Account"),
        changed(numberOf(SYS.SSRATE2), "Social Security Withholding Rate (Employee)"),
        changed(numberOf(SYS.SSRATE), "Social Security Accrual Rate (Employer)"),
        amount(SYS.SSLIMIT, "Social Security Wage Limit"),
        changed(textOf(SYS.MCDeduct), "Medicare Deducted Account"),
        changed(textOf(SYS.MCAccrual), "Medicare Accrued Account"),
        changed(numberOf(SYS.MCRATE), "Medicare Rate"),
        amount(SYS.MCLIMIT, "Medicare Wage Limit"),
        changed(textOf(SYS.T2Deduct), "Tier II Deducted Account"),
        changed(numberOf(SYS.T2EMPLERATE), "Tier II Deduction Rate"),
        amount(SYS.T2EMPLELIMIT, "Tier II Deduction Wage Limit"),
        changed(textOf(SYS.T2Accrual), "Tier II Accrual Account"),
        changed(numberOf(SYS.T2EMPLRRATE), "Tier II Accrual Rate"),
        amount(SYS.T2EMPLRLIMIT, "Tier II Accrual Wage Limit"),
        changed(textOf(SYS.FedUnempAcct), "Unemployment Account"),
        changed(numberOf(SYS.FEDUNEMPRATE), "Unemployment Rate"),
        amount(SYS.FEDUNEMPLIMIT, "Unemployment Wage Limit"),
        onOff(SYS.ROUNDFEDERALTAX, "Round Federal Tax to the Nearest Dollar"),
        amount(SYS.SINGLESTDDEDUCTION, "Single Standard Deduction"),
        amount(SYS.MARRIEDSTDDEDUCTION, "Married Standard Deduction"),
        amount(SYS.NONRESIDENTALIENAMOUNT, "Nonresident Alien Adjustment"),
    };
}

} // namespace

SetupChangeLog::SetupChangeLog(Session& s) : s_(s), settings_(settingsOf(s, s.buffer<SYSTEMS>())) {}

SetupChangeLog::~SetupChangeLog() = default;

void SetupChangeLog::takeCopy()
{
    copy_.clear();
    for (auto& setting : settings_)
        copy_.push_back(setting.now());
}

void SetupChangeLog::write(bool onlyPaycheck)
{
    for (std::size_t i = 0; i < settings_.size(); ++i) {
        auto& setting = settings_[i];
        if (onlyPaycheck && !setting.paycheck)
            continue;
        const std::string now = setting.now();
        if (now == copy_.at(i))
            continue;
        // logActivity writes only while activity is logged, and cuts the sentence to the log's width.
        logActivity(s_, area, setting.sentence(copy_[i], now));
        if (onlyPaycheck)
            copy_[i] = now;
    }
}

} // namespace tespr
