// The railroad company: a copy of the posted company made a railroad payroll by its clerk in the Payroll
// Setup Options window, then carried on through the employee form, the payroll processing window and the
// check run: one earner above both tier bases, paid monthly for a quarter, and his first check voided.
// Starting from the posted company keeps its set-up and costs only what the railroad adds. Made once per
// build's test run (the railroad_company fixture of CTest), or by the first test process that finds none;
// every test takes a copy.
#include "tests/support/RailroadCompany.h"

#include <mutex>
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/support/CompanyMaking.h"

namespace tespr::testing::railroad {

namespace {

namespace fs = std::filesystem;

constexpr const char* salaryAccount = "5100";   // the demo's shop labour account

int fail(std::ostream& err, const std::string& what)
{
    err << "railroad company: " << what << "\n";
    return 1;
}

std::string whole(long long cents) { return std::to_string(cents / 100); }

Date payDay(int month) { return Date::fromYmd(year, month, daysInMonth(year, month)); }

// The company made a railroad payroll on the Federal Taxes tab, with Tier II's rates and bases.
int railroadOption(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, payDay(1));
    return making::railroadPayroll(s, {tier2EmployeeRate, tier2EmployerRate, whole(tier2BaseCents)}, out, err);
}

int hireEarner(Session& s, std::ostream& out, std::ostream& err)
{
    return making::hire(s,
                        {.id = earner, .first = "Reuben", .last = "Castellanos", .address = "9 Depot Road",
                         .city = "Elko", .state = "NV", .zip = "89801", .classification = "Engineer",
                         .hireDate = "1/2/2025", .payPeriods = "12", .yearlySalary = "1200000"},
                        out, err);
}

// Each month's last day: his salary timesheet entered and posted, then paid by a check run on the day.
int payMonthsOfQuarter(Session& s, std::ostream& out, std::ostream& err)
{
    for (int month = 1; month <= payMonths; ++month) {
        const Date day = payDay(month);
        making::clockFrom(s, day);
        making::PayBatch batch{"Rail " + trim(format(day, "@d1")), day, {{earner, salaryAccount, true}}, {}};
        if (making::enterBatch(s, batch, out, err) != 0 || making::postBatch(s, batch.description, out, err) != 0 ||
            making::checkRun(s, checkingAccount, false, out, err, month == 1 ? 0 : month) != 0)
            return 1;
    }
    return 0;
}

// His January check voided in March, after both bases were passed.
int voidJanuary(Session& s, std::ostream& out, std::ostream& err)
{
    std::string check;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.EmployeeID == earner && check.empty())
            check = clip(t.CheckNo.view());
    if (check.empty())
        return fail(err, "no check of the earner to void");
    making::PayBatch batch{"Rail void " + trim(format(payDay(payMonths), "@d1")), payDay(payMonths), {}, {}};
    batch.voids.push_back({earner, check, "Issued in error"});
    if (making::enterBatch(s, batch, out, err) != 0 || making::postBatch(s, batch.description, out, err) != 0)
        return 1;
    return 0;
}

// What the header promises, so that a change to the steps cannot leave the tests a thinner company.
int promised(Session& s, std::ostream&, std::ostream& err)
{
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    if (next(sys) != err::None || sys.PAYROLLTYPE != 1 || sys.SSLIMIT.value() != Decimal(tier1BaseCents / 100) ||
        sys.T2EMPLELIMIT.value() != Decimal(tier2BaseCents / 100))
        return fail(err, "not a railroad payroll with the tier bases it should have");
    int paid = 0, voided = 0;
    Decimal tier2;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID)) {
        if (t.EmployeeID != earner)
            continue;
        paid += t.Paid == 1;
        voided += t.Voided != 0;
        tier2 += t.T2WITHHELD;
        if (t.CheckDate.year() != year || t.CheckDate.month() > payMonths)
            return fail(err, "a check of the earner dated outside the quarter");
    }
    if (paid != payMonths + 1 || voided != 2 || tier2.sign() <= 0)
        return fail(err, "not the earner's three checks with Tier II, his void and its reversal");
    Alias<PRPRIOR> p(s);
    p.EmployeeID = earner;
    p.EarningsYear = year;
    if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None || p.YTDFedGross.value() != Decimal(2 * monthlyPayCents / 100) ||
        p.YTDSSWAGE.value() != Decimal(tier1BaseCents / 100))
        return fail(err, "the earner's year is not 200,000.00 with Tier I wages at the base");
    return 0;
}

int make(Session& s, std::ostream& out, std::ostream& err)
{
    return making::runSteps(s, {railroadOption, hireEarner, payMonthsOfQuarter, voidJanuary, promised}, out, err);
}

} // namespace

fs::path railroadCompanyFolder() { return making::keptFolder("TESPR_RAILROAD_COMPANY", TESPR_RAILROAD_COMPANY_DIR); }

int makeRailroadCompany(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    const fs::path postedCopy = posted::copyOfPostedCompany();
    fs::copy(postedCopy, folder, fs::copy_options::recursive);
    fs::remove_all(postedCopy);
    return making::asClerk(folder, clerkUser, [&](Session& s) { return make(s, out, err); }, err);
}

fs::path copyOfRailroadCompany()
{
    static std::once_flag ready;
    return making::copyOfMade(ready, railroadCompanyFolder(), makeRailroadCompany, "the railroad company");
}

} // namespace tespr::testing::railroad
