// The close-year company: a fresh demo company's set-up, two taxed states, a cafeteria plan, four bi-weekly
// employees hired through the employee form and twenty-seven pay days from January 2025 into January 2026,
// each a batch entered and posted in the payroll processing window and paid by a check run, with a
// handwritten check, two voids and a period worked in two states among them. A company of its own rather
// than the year company carried on: a year close wants every kind of pay in one year, on few pay days, so
// that it stays cheap to make. Its railroad variant is a copy carried on into 2026 as a railroad payroll.
// Each is made once per build's test run (its CTest fixture), or by the first test process that finds none;
// every test takes a copy.
#include "tests/support/CloseYearCompany.h"

#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/demo/Demo.h"
#include "core/library/Library.h"
#include "employees/master/Employees.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/support/CompanyMaking.h"

namespace tespr::testing::closeyear {

namespace {

namespace fs = std::filesystem;

constexpr const char* salaryAccount = "6000";
constexpr const char* wageAccount = "5100";
constexpr const char* perDiem = "90.00";

int fail(std::ostream& err, const std::string& what)
{
    err << "close-year company: " << what << "\n";
    return 1;
}

Date payDay(int n) { return Date::fromYmd(year, 1, 3) + 14 * n; }

const making::Hire staff[] = {
    {.id = carpenter, .first = "Ines", .last = "Moreau", .address = "1201 K St", .city = "Sacramento",
     .state = firstState, .zip = "95814", .classification = "Carpenter", .hireDate = "4/6/2018", .payPeriods = "26",
     .hourlyRate = "38.50", .defaultUnion = "1"},
    {.id = executive, .first = "Helen", .last = "Strand", .address = "50 California St", .city = "San Francisco",
     .state = firstState, .zip = "94111", .classification = "President", .hireDate = "2/1/2010", .payPeriods = "26",
     .yearlySalary = "520000", .executive = true},
    {.id = twoStates, .first = "Tomas", .last = "Berg", .address = "300 Liberty St", .city = "Salem",
     .state = secondState, .zip = "97301", .classification = "Foreman", .hireDate = "8/3/2020", .payPeriods = "26",
     .hourlyRate = "30.00"},
    {.id = leaver, .first = "Paul", .last = "Rios", .address = "77 Tulare St", .city = "Fresno", .state = firstState,
     .zip = "93721", .classification = "Laborer", .hireDate = "5/5/2023", .payPeriods = "26", .hourlyRate = "25.00"},
};

// The clerk pays the executive: the host gives her the executive right for the session.
int executiveRight(Session& s, std::ostream&, std::ostream&)
{
    userRights(s).EXECPR = 1;
    return 0;
}

int accounts(Session& s, std::ostream& out, std::ostream& err)
{
    return making::addLedgerAccounts(s, {{salaryAccount, "Salaries"}, {wageAccount, "Field Wages"}}, out, err);
}

int cafeteria(Session& s, std::ostream& out, std::ostream& err)
{
    return making::addDeductionCode(s,
                                    {.number = cafeteriaPlan, .description = "Cafeteria Plan", .abbreviation = "S125",
                                     .w2 = "None", .exemptFederal = true, .exemptFica = true, .section125 = true,
                                     .exemptFuta = true, .exemptState = true, .exemptStateUnemployment = true},
                                    out, err);
}

int hired(Session& s, std::ostream& out, std::ostream& err)
{
    for (auto& h : staff)
        if (making::hire(s, h, out, err) != 0)
            return 1;
    return making::addEmployeeDeductions(s,
                                         {{carpenter, plan401k, "150"},
                                          {carpenter, cafeteriaPlan, "100"},
                                          {executive, plan401k, "500"},
                                          {executive, cafeteriaPlan, "200"}},
                                         out, err);
}

// The leaver let go in the employee form after his last regular pay day: his termination date and reason
// first, his last pay by a handwritten check, and then the form's status made inactive (no time can be
// entered for an inactive employee, a handwritten check included).
int leaverForm(Session& s, bool inactive, std::ostream& out, std::ostream& err)
{
    s.buffer<PREMP>().EmployeeID = leaver;
    if (get(s, PRE::KEYEMPLOYEEID) != err::None)
        return fail(err, "no leaver to terminate");
    ScriptedClerk clerk(s);
    auto& form = clerk.script().on("UpdatePREmp").choose("?CURRENTTAB", "&Personal");
    if (inactive)
        form.choose("?PRE:STATUS", "0");
    else
        form.type("?PRE:TERMINATIONDATE", format(payDay(leaverPaidThrough), "@d1"))
            .type("?PRE:TERMINATIONREASON", "Project ended");
    form.press("?OK");
    if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, "the leaver's termination", err))
        return 1;
    out << "employee " << leaver << ": "
        << (inactive ? std::string("inactive") : "terminated " + trim(format(payDay(leaverPaidThrough), "@d1"))) << "\n";
    return 0;
}

// The number of the check an employee was paid on a day.
std::string checkOf(Session& s, UShort employee, Date day)
{
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.EmployeeID == employee && t.CheckDate == day && t.Voided == 0)
            return clip(t.CheckNo.view());
    return {};
}

int payDayBatch(Session& s, int n, std::ostream& out, std::ostream& err)
{
    const Date day = payDay(n);
    making::clockFrom(s, day);
    making::PayBatch batch{"Pay " + trim(format(day, "@d1")), day, {}, {}};
    batch.timesheets.push_back({carpenter, wageAccount, false, {}, {}, perDiem});
    batch.timesheets.push_back({executive, salaryAccount, true});
    making::BatchTimesheet berg{twoStates, wageAccount, false};
    if (n == twoStatesPayDay)
        berg.dayStates = {firstState, firstState};
    batch.timesheets.push_back(berg);
    if (n <= leaverPaidThrough)
        batch.timesheets.push_back({leaver, wageAccount, false});
    if (n == leaverHandCheckPayDay)
        batch.handChecks.push_back({leaver, leaverHandCheckNumber, day, day, wageAccount, "16", "400.00",
                                    {{"?PRTH:FEDERAL", "40.00"}, {"?PRTH:SOCSEC", "24.80"},
                                     {"?PRTH:MEDICARE", "5.80"}, {"?PRTH:STATE", "8.00"}}});
    for (auto [of, in, who] : {std::tuple{laterQuarterVoidOf, laterQuarterVoidIn, executive},
                               std::tuple{januaryVoidOf, januaryVoidIn, carpenter}})
        if (n == in) {
            const std::string check = checkOf(s, who, payDay(of));
            if (check.empty())
                return fail(err, "no check of employee " + std::to_string(who) + " to void");
            batch.voids.push_back({who, check, "Issued in error"});
        }
    if (making::enterBatch(s, batch, out, err) != 0 ||
        making::postBatch(s, batch.description, out, err, !batch.voids.empty()) != 0)
        return 1;
    // The first run of a month is posted to the month's fiscal period and makes it the current one.
    int period = 0;
    if (n > 0 && day.month() != payDay(n - 1).month())
        period = day.year() == nextYear ? januaryPeriod : day.month();
    return making::checkRun(s, checkingAccount, false, out, err, period);
}

int theYear(Session& s, std::ostream& out, std::ostream& err)
{
    for (int n = 0; n < payDays; ++n) {
        if (n == leaverHandCheckPayDay && leaverForm(s, false, out, err) != 0)
            return 1;
        if (n == leaverHandCheckPayDay + 1 && leaverForm(s, true, out, err) != 0)
            return 1;
        if (n == payDaysOfYear && making::addFiscalPeriods(s, nextYear, januaryPeriod, 3, out, err) != 0)
            return 1;
        if (payDayBatch(s, n, out, err) != 0)
            return 1;
    }
    return 0;
}

std::optional<PRPRIOR> yearOf(Session& s, UShort employee, int y)
{
    Alias<PRPRIOR> p(s);
    p.EmployeeID = employee;
    p.EarningsYear = static_cast<decltype(p.EarningsYear)>(y);
    if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
        return std::nullopt;
    return static_cast<PRPRIOR&>(p);
}

// What the header promises, so that a change to the steps cannot leave the tests a thinner year.
int promised(Session& s, std::ostream&, std::ostream& err)
{
    // Paid transactions: a check each pay day, the leaver's twelve and his handwritten one, each void's
    // reversal with its employee.
    const std::map<std::uint16_t, int> paid{{carpenter, payDays + 1}, {executive, payDays + 1},
                                            {twoStates, payDays}, {leaver, leaverPaidThrough + 2}};
    if (making::paidPerEmployee(s) != paid)
        return fail(err, "not the paid checks it should hold");
    std::map<UShort, int> voided;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.Voided != 0) {
            ++voided[t.EmployeeID];
            Alias<PRTRANS> other(s);
            other.TransID = Long(t.Voided);
            if (get(other, PRTR::KEYTRANSID) != err::None || other.Voided != ULong(t.TransID) ||
                other.CheckNo != t.CheckNo)
                return fail(err, "a voided check and its reversal that do not name each other");
        }
    if (voided != std::map<UShort, int>{{carpenter, 2}, {executive, 2}})
        return fail(err, "not the two voids and their reversals");
    const auto exec = yearOf(s, executive, year);
    if (!exec || exec->YTDFedGross.value() <= Decimal(medicareThresholdCents / 100) ||
        exec->YTDAddMedicare.value().sign() <= 0)
        return fail(err, "the executive's year is not above 200,000.00 with additional Medicare");
    const auto january = yearOf(s, twoStates, nextYear);
    if (!january || january->YTDFedGross.value().sign() <= 0)
        return fail(err, "no pay of 2026");
    return 0;
}

int make(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, payDay(0));
    return making::runSteps(s, {demoStates, demoClerk, demoPayCodes, demoUnions, demoStateTaxTable, demoStateRates,
                                demoPayrollOptions, demoLedger, demoPayTypes, demoFederalValues, making::noFederalFetch,
                                making::payRights, executiveRight, accounts, making::taxCaliforniaAndOregon, cafeteria, hired, theYear,
                                promised},
                            out, err);
}

// The railroad variant, on a copy of the close-year company.

Date railPayDay(int month) { return Date::fromYmd(railroadYear, month, daysInMonth(railroadYear, month)); }

// A year of its own, which no one else is paid in: the return's year figures are the railroad's alone.
int railroadOption(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, railPayDay(1));
    if (making::addFiscalPeriods(s, railroadYear, railroadJanuaryPeriod, 3, out, err) != 0)
        return 1;
    return making::railroadPayroll(s, {"4.9", "13.1", std::to_string(tier2BaseCents / 100)}, out, err);
}

int railroadHired(Session& s, std::ostream& out, std::ostream& err)
{
    return making::hire(s,
                        {.id = railroadEarner, .first = "Reuben", .last = "Okafor", .address = "9 Depot Road",
                         .city = "Elko", .state = "NV", .zip = "89801", .classification = "Engineer",
                         .hireDate = "1/4/2027", .payPeriods = "12", .yearlySalary = "1200000"},
                        out, err);
}

// Each month's last day: his salary timesheet entered and posted, then paid; his January check voided in
// March, after both bases were passed.
int railroadQuarter(Session& s, std::ostream& out, std::ostream& err)
{
    for (int month = 1; month <= 3; ++month) {
        const Date day = railPayDay(month);
        making::clockFrom(s, day);
        making::PayBatch batch{"Rail " + trim(format(day, "@d1")), day, {{railroadEarner, salaryAccount, true}}, {}};
        if (month == 3)
            batch.voids.push_back({railroadEarner, checkOf(s, railroadEarner, railPayDay(1)), "Issued in error"});
        if (making::enterBatch(s, batch, out, err) != 0 ||
            making::postBatch(s, batch.description, out, err, !batch.voids.empty()) != 0 ||
            making::checkRun(s, checkingAccount, false, out, err, railroadJanuaryPeriod + month - 1) != 0)
            return 1;
    }
    return 0;
}

int railroadPromised(Session& s, std::ostream&, std::ostream& err)
{
    int paid = 0, voided = 0;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.EmployeeID == railroadEarner) {
            paid += t.Paid == 1;
            voided += t.Voided != 0;
        }
    const auto p = yearOf(s, railroadEarner, railroadYear);
    if (paid != 4 || voided != 2 || !p || p->YTDFedGross.value() != Decimal(200000))
        return fail(err, "railroad variant: not the earner's three checks, his void and its reversal");
    return 0;
}

int makeRailroad(Session& s, std::ostream& out, std::ostream& err)
{
    return making::runSteps(s, {railroadOption, railroadHired, railroadQuarter, railroadPromised}, out, err);
}

} // namespace

fs::path closeYearCompanyFolder()
{
    return making::keptFolder("TESPR_CLOSE_YEAR_COMPANY", TESPR_CLOSE_YEAR_COMPANY_DIR);
}

fs::path closeYearRailroadFolder()
{
    return making::keptFolder("TESPR_CLOSE_YEAR_RAILROAD", TESPR_CLOSE_YEAR_RAILROAD_DIR);
}

int makeCloseYearCompany(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    return making::asClerk(folder, clerkUser, [&](Session& s) { return make(s, out, err); }, err);
}

int makeCloseYearRailroad(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    const fs::path base = copyOfCloseYearCompany();
    fs::copy(base, folder, fs::copy_options::recursive);
    fs::remove_all(base);
    return making::asClerk(folder, clerkUser, [&](Session& s) { return makeRailroad(s, out, err); }, err);
}

fs::path copyOfCloseYearCompany()
{
    static std::once_flag ready;
    return making::copyOfMade(ready, closeYearCompanyFolder(), makeCloseYearCompany, "the close-year company");
}

fs::path copyOfCloseYearRailroad()
{
    static std::once_flag ready;
    return making::copyOfMade(ready, closeYearRailroadFolder(), makeCloseYearRailroad, "the close-year railroad company");
}

} // namespace tespr::testing::closeyear
