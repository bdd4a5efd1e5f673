// The quarter company: a fresh demo company's set-up, two states made to withhold and charge unemployment
// in the state form, an Oregon locality, four employees hired through the employee form, and thirteen pay
// days of the first quarter of 2025, each a batch entered and posted in the payroll processing window and
// paid by a check run, one of them carrying the void of an earlier check. A fresh company rather than the
// posted company: its January weeks would sit among the quarter's with other employees, deductions and
// fringes, and the quarter's figures are plainest when every week is the same. Made once per build's test
// run (the quarter_company fixture of CTest), or by the first test process that finds none; every test
// takes a copy.
#include "tests/support/QuarterCompany.h"

#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "app/demo/Demo.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/support/CompanyMaking.h"

namespace tespr::testing::quarter {

namespace {

namespace fs = std::filesystem;

constexpr const char* salaryAccount = "6000";
constexpr const char* wageAccount = "5100";

const making::Hire staff[] = {
    {.id = hourlyCalifornia, .first = "Lena", .last = "Ortiz", .address = "2210 J St", .city = "Sacramento",
     .state = firstState, .zip = "95816", .classification = "Electrician", .hireDate = "3/4/2019", .payPeriods = "52",
     .hourlyRate = "23.50"},
    {.id = salariedCalifornia, .first = "Victor", .last = "Hale", .address = "88 Almaden Blvd", .city = "San Jose",
     .state = firstState, .zip = "95113", .classification = "Principal", .hireDate = "6/1/2012", .payPeriods = "52",
     .yearlySalary = "884000"},
    {.id = salariedOregon, .first = "Grace", .last = "Lindqvist", .address = "415 NW 11th Ave", .city = "Portland",
     .state = secondState, .zip = "97209", .classification = "Project Manager", .hireDate = "9/15/2017",
     .payPeriods = "26", .yearlySalary = "78000", .locality = locality},
    {.id = hourlyOregon, .first = "Marcus", .last = "Bell", .address = "1650 State St", .city = "Salem",
     .state = secondState, .zip = "97301", .classification = "Carpenter", .hireDate = "4/2/2021", .payPeriods = "52",
     .hourlyRate = "30.00"},
};

// The ledger accounts the timesheet lines book to.
int accounts(Session& s, std::ostream& out, std::ostream& err)
{
    return making::addLedgerAccounts(s, {{salaryAccount, "Salaries"}, {wageAccount, "Field Wages"}}, out, err);
}

int localTax(Session& s, std::ostream& out, std::ostream& err)
{
    return making::addLocality(s, {secondState, locality, "Portland", "PDX-4410", "1"}, out, err);
}

int hired(Session& s, std::ostream& out, std::ostream& err)
{
    for (auto& h : staff)
        if (making::hire(s, h, out, err) != 0)
            return 1;
    return 0;
}

Date firstPay() { return Date::fromYmd(year, firstPayMonth, firstPayDay); }

// The number of the check an employee was paid on a day.
std::string checkOf(Session& s, UShort employee, Date day)
{
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.EmployeeID == employee && t.CheckDate == day && t.Voided == 0)
            return clip(t.CheckNo.view());
    return {};
}

// Each pay day: its batch entered and posted, then its checks paid, on the day.
int quarterOfPay(Session& s, std::ostream& out, std::ostream& err)
{
    const Date voidedDay = Date::fromYmd(year, voidedPayMonth, voidedPayDay);
    int period = firstPay().month();
    for (int week = 0; week < payDays; ++week) {
        const Date day = firstPay() + 7 * week;
        making::clockFrom(s, day);
        making::PayBatch batch{"Pay " + trim(format(day, "@d1")), day, {}, {}};
        for (auto& h : staff)
            if (std::string_view(h.payPeriods) == "52" || week % 2 == 0)
                batch.timesheets.push_back({h.id, h.yearlySalary ? salaryAccount : wageAccount, h.yearlySalary != nullptr});
        if (day == voidedDay + 7) {
            const std::string check = checkOf(s, voidedEmployee, voidedDay);
            if (check.empty()) {
                err << "no check of employee " << voidedEmployee << " to void\n";
                return 1;
            }
            batch.voids.push_back({voidedEmployee, check, "Paid for a week not worked"});
        }
        if (making::enterBatch(s, batch, out, err) != 0 ||
            making::postBatch(s, batch.description, out, err, !batch.voids.empty()) != 0)
            return 1;
        const int newPeriod = day.month() != period ? day.month() : 0;
        period = day.month();
        if (making::checkRun(s, checkingAccount, false, out, err, newPeriod) != 0)
            return 1;
    }
    return 0;
}

Decimal cents(long long c) { return div(Decimal(c), Decimal(100), 2); }

// What the header promises, so that a change to the steps cannot leave the tests a thinner quarter: the
// paid checks per employee, the bases crossed in the year figures the posting keeps, the void pair.
int promised(Session& s, std::ostream&, std::ostream& err)
{
    const auto fail = [&](const std::string& what) {
        err << "quarter company: " << what << "\n";
        return 1;
    };
    if (making::paidPerEmployee(s) !=
        std::map<std::uint16_t, int>{{hourlyCalifornia, 13}, {salariedCalifornia, 13}, {salariedOregon, 7}, {hourlyOregon, 14}})
        return fail("not the paid checks it should hold");
    if (making::voidPair(s, voidedEmployee, voidedCheckNumber).empty())
        return fail("not one voided check " + std::string(voidedCheckNumber) + " and its reversal naming each other");

    const auto yearOf = [&](UShort employee) {
        Alias<PRPRIOR> p(s);
        p.EmployeeID = employee;
        p.EarningsYear = year;
        if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
            clear(p);
        return PRPRIOR(p);
    };
    const PRPRIOR ss = yearOf(socialSecurityCrosser);
    if (ss.YTDSSWAGE.value() != cents(socialSecurityBaseCents) || ss.YTDFedGross.value() <= cents(socialSecurityBaseCents) ||
        ss.YTDAddMedicare.value().sign() <= 0)
        return fail("the Social Security crosser's year does not stop at the base, or pays no additional Medicare");
    const PRPRIOR futa = yearOf(futaCrosser);
    const Decimal futaTax = div(cents(futaBaseCents) * Decimal(6), Decimal(1000), 2);   // 0.6%
    if (futa.YTDFUTATax.value() != futaTax || futa.YTDFedGross.value() <= cents(futaBaseCents))
        return fail("the FUTA crosser's year does not stop at the FUTA base");
    Alias<PRPRIORS> state(s);
    state.EmployeeID = futaCrosser;
    state.StateID = firstState;
    state.EarningsYear = year;
    if (get(state, PRPS::KEYEMPLOYEESTATEYEAR) != err::None ||
        state.YTDUnemploymentWages.value() != cents(firstStateUnemploymentBaseCents))
        return fail("the FUTA crosser's state unemployment wages do not stop at the state's base");
    return 0;
}

int make(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, firstPay());
    return making::runSteps(s, {demoStates, demoClerk, demoStateTaxTable, demoPayrollOptions, demoLedger,
                                demoFederalValues, making::noFederalFetch, making::payRights, accounts, making::taxCaliforniaAndOregon,
                                localTax, hired, quarterOfPay, promised},
                            out, err);
}

} // namespace

fs::path quarterCompanyFolder() { return making::keptFolder("TESPR_QUARTER_COMPANY", TESPR_QUARTER_COMPANY_DIR); }

int makeQuarterCompany(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    return making::asClerk(folder, clerkUser, [&](Session& s) { return make(s, out, err); }, err);
}

fs::path copyOfQuarterCompany()
{
    static std::once_flag ready;
    return making::copyOfMade(ready, quarterCompanyFolder(), makeQuarterCompany, "the quarter company");
}

} // namespace tespr::testing::quarter
