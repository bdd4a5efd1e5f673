// What the companies the tests copy (the posted, reporting and quarter companies) are made with: a clerk's
// session on the company's folder as the host signs her on, a clock that runs on a pay day, the set-up
// steps they share (a locality, an employee hired), the batch entry, posting and check run through their
// windows, and the making once per test run behind a folder lock, which every test process and the CTest
// fixture share. Internal to tests/support.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Date.h"

namespace tespr {
class ScriptUi;
class Session;
}

namespace tespr::testing::making {

using Step = int (*)(Session&, std::ostream&, std::ostream&);

// Runs the steps in order; 1 at the first that fails.
int runSteps(Session& s, std::initializer_list<Step> steps, std::ostream& out, std::ostream& err);

// The session's clock from 9:00 on `day`, running: the windows' timers go off as the clerk lets them, and
// the day stays the one the pay is dated.
void clockFrom(Session& s, Date day);

// Opens the company in `folder` (made when it holds none) as the host opens it for `user`: signed on, the
// window services and PDF reports installed, the printed pages kept in memory and dropped. Runs `make` on
// the session; 0, or 1 with what went wrong on `err`.
int asClerk(const std::filesystem::path& folder, const char* user, const std::function<int(Session&)>& make,
            std::ostream& err);

// The federal values were fetched from a server that lived for that step only: the company's settings turn
// the fetch off, so that posting in January does not look for them again (nor any copy of the company).
int noFederalFetch(Session& s, std::ostream& out, std::ostream& err);

// The clerk who hires and pays sees the wage rates and the pay on the checks, their stubs, register and
// vouchers.
int payRights(Session& s, std::ostream& out, std::ostream& err);

// A state on file set to withhold and charge the employer unemployment in the state form: its tax table
// typed in through the form's Tax Tables list when given.
struct Bracket {
    const char* minimum;
    const char* rate;
};
struct TaxedState {
    const char* id;
    const char* unemploymentRate;
    const char* unemploymentBase;
    const char* disabilityRate = nullptr;   // the employee's, on all wages
    const char* table = nullptr;
    const char* standardDeduction = nullptr;
    std::vector<Bracket> brackets = {};
};
int taxState(Session& s, const TaxedState& st, std::ostream& out, std::ostream& err);
// California withholding by the demo's table with unemployment at 3.4 % to 7,000.00 and disability at 1.2 %,
// and Oregon by its single filer's table of 2025 with unemployment at 2.4 % to 54,300.00.
int taxCaliforniaAndOregon(Session& s, std::ostream& out, std::ostream& err);

// A standard deduction made in the deduction form, a flat amount with its W-2 box entry and what it is
// exempt from; kept when its number is on file.
struct DeductionCode {
    std::uint16_t number;
    const char* description;
    const char* abbreviation;
    const char* w2;
    bool exemptFederal, exemptFica, section125;
    bool exemptFuta = false, exemptState = false, exemptStateUnemployment = false;
};
int addDeductionCode(Session& s, const DeductionCode& d, std::ostream& out, std::ostream& err);

// Deductions of employees at their rates, each through the employee deduction form; kept when on file.
struct EmployeeDeduction {
    std::uint16_t employee, number;
    const char* rate;
};
int addEmployeeDeductions(Session& s, std::initializer_list<EmployeeDeduction> rows, std::ostream& out,
                          std::ostream& err);

// Ledger accounts (number, description) written straight to the ledger's file as its module keeps them;
// kept when on file.
int addLedgerAccounts(Session& s, std::initializer_list<std::pair<const char*, const char*>> accounts,
                      std::ostream& out, std::ostream& err);

// The ledger keeps its fiscal periods itself: the first `months` of `year` written to its file as the
// periods numbered from `firstPeriod`, open.
int addFiscalPeriods(Session& s, int year, int firstPeriod, int months, std::ostream& out, std::ostream& err);

// The company made a railroad payroll in the Payroll Setup Options window's Federal Taxes tab: Tier II's
// employee and employer rates, each to `base` (whole dollars); Tier I is the Social Security rate and base.
struct TierTwo {
    const char* employeeRate;
    const char* employerRate;
    std::string base;
};
int railroadPayroll(Session& s, const TierTwo& tier2, std::ostream& out, std::ostream& err);

// A locality of a state on file taxing a percent of gross pay (one bracket from 0), through the state list,
// the state form's Local Taxes list and the locality form.
struct Locality {
    const char* state;
    const char* id;
    const char* name;
    const char* taxId;
    const char* percent;
};
int addLocality(Session& s, const Locality& l, std::ostream& out, std::ostream& err);

// An employee added through the employee form: address, classification and hire date, executive or not,
// pay periods and either a yearly salary or an hourly rate; with a locality, his locality row through the
// form's State/Local list and the locality as his first default.
struct Hire {
    std::uint16_t id;
    const char* first;
    const char* last;
    const char* address;
    const char* city;
    const char* state;
    const char* zip;
    const char* classification;
    const char* hireDate;
    const char* payPeriods;
    const char* yearlySalary = nullptr;   // salaried when given, else paid `hourlyRate`
    const char* hourlyRate = nullptr;
    const char* locality = nullptr;
    bool executive = false;
    const char* defaultUnion = nullptr;   // the union whose fringe table his hours go by
};
int hire(Session& s, const Hire& h, std::ostream& out, std::ostream& err);

// What a pay batch holds. A timesheet is a salaried employee's period share on the form's Salary tab, or an
// hourly employee's eight hours a weekday of the week ending on the period end on its Single Day tab; a
// void is of a posted check, check and timesheets, through the voided check form.
// A day of job time: the day (from the week's Sunday), the job, the cost code as the clerk types it, the
// regular and overtime hours.
struct JobDay {
    int offset;
    const char* job;
    const char* code;
    const char* regular;
    const char* overtime = "0";
};
// With `jobDays`, the hourly employee's timesheet is those days, each a job line of the Single Day tab.
// With `dayStates`, the hourly employee's weekday lines (Monday first) carry those withholding states, each
// typed in the line's tax codes window; with `chargedThere`, each such line's unemployment state too.
// With `perDiem`, the timesheet also holds that flat amount of the non-taxable "Per Diem" other pay type
// (the demo's) to the timesheet's account, on the Other Pay tab.
struct BatchTimesheet {
    std::uint16_t employee;
    const char* account;
    bool salary;
    std::vector<JobDay> jobDays = {};
    std::vector<const char*> dayStates = {};
    const char* perDiem = nullptr;
    bool chargedThere = false;
};
struct BatchVoid {
    std::uint16_t employee;
    std::string checkNumber;
    const char* reason;
};
// A handwritten check in a batch: the employee paid `hours` for `wages` to `account` on one distribution
// line, with the taxes withheld typed (the form's use names with their amounts), Recalc and OK.
struct HandCheck {
    std::uint16_t employee;
    std::string checkNumber;
    Date checkDate;
    Date periodEnd;
    const char* account;
    const char* hours;
    const char* wages;
    std::vector<std::pair<const char*, const char*>> taxes;
};

struct PayBatch {
    std::string description;
    Date periodEnd;
    std::vector<BatchTimesheet> timesheets;
    std::vector<BatchVoid> voids;
    std::vector<HandCheck> handChecks = {};
    // The questions a timesheet of the employee asks before it is entered, scripted as the clerk answers them.
    std::function<void(ScriptUi&, std::uint16_t employee)> questions = {};
};

// The batch added in the payroll processing window with its timesheets (the period end asked as a new
// session asks it), its handwritten checks and its voids, entered one after another until the next form is
// cancelled.
int enterBatch(Session& s, const PayBatch& batch, std::ostream& out, std::ostream& err);

// The batch described `description` tagged and posted from the payroll processing window; `mixedPeriods`
// when it holds a void of an earlier period beside its timesheets, which the posting asks about first.
int postBatch(Session& s, const std::string& description, std::ostream& out, std::ostream& err,
              bool mixedPeriods = false);

// Every unpaid check printed and posted paid through the paycheck window, drawn on `account`: the paper
// checks on check stock and, when the run holds direct deposits, their vouchers on their paper, then plain
// paper again; the vouchers' e-mail, which the run offers next, is closed unsent. With `newFiscalPeriod`,
// the run is posted to that later fiscal period, which the clerk makes the current one when asked.
int checkRun(Session& s, const char* account, bool vouchers, std::ostream& out, std::ostream& err,
             int newFiscalPeriod = 0);

// What a made company's promise rests on: the paid transactions (PRTR:Paid 1) per employee; the voided
// check and its reversal, when the company holds just those two, both of `employee`'s check `checkNumber`
// and each naming the other (else none).
std::map<std::uint16_t, int> paidPerEmployee(Session& s);
std::vector<long> voidPair(Session& s, std::uint16_t employee, const std::string& checkNumber);

// Made into the folder given (which holds no company yet): 0, or 1 with what went wrong on `err`.
using Maker = std::function<int(const std::filesystem::path&, std::ostream&, std::ostream&)>;

// The folder a made company of this build is kept in: the environment's `variable` when set, else `built`.
std::filesystem::path keptFolder(const char* variable, const char* built);

// A fresh copy of the company in `folder`, in a folder of its own for one test. The company is made there
// first, once per process (`ready`), unless a made one is there; another process making it meanwhile is
// waited for. Throws std::runtime_error naming `what` when the making fails.
std::filesystem::path copyOfMade(std::once_flag& ready, const std::filesystem::path& folder, const Maker& make,
                                 const char* what);

// The program of a CTest fixture: makes the company afresh in the folder its argument names (else `kept`),
// whatever is there. 0, or 1 with what went wrong on the standard error.
int fixtureMain(int argc, char** argv, const std::filesystem::path& kept, const Maker& make, const char* what);

} // namespace tespr::testing::making
