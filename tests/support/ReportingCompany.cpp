// The reporting company: a copy of the posted company carried on by a clerk through the real windows: an
// Oregon locality with its tax, an executive paid in it, a third batch with his week and the void of the
// carpenter's handwritten check, posted from the payroll processing window and paid by a third check run.
// The void is of check 1001 because it carries deductions, fringes and union rows: its reversal turns
// every kind of posted row round. Made once per build's test run (the reporting_company fixture of CTest),
// or by the first test process that finds none; every test takes a copy.
#include "tests/support/ReportingCompany.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "app/demo/Demo.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/support/CompanyMaking.h"

namespace tespr::testing::reporting {

namespace {

namespace fs = std::filesystem;

constexpr const char* salaryAccount = "6000";   // the demo's salaries account

// The clerk pays the executive: the host gives her the executive right for the session.
int executiveRight(Session& s, std::ostream&, std::ostream&)
{
    userRights(s).EXECPR = 1;
    return 0;
}

// The Oregon locality with its one bracket.
int localTax(Session& s, std::ostream& out, std::ostream& err)
{
    return making::addLocality(s, {executiveState, locality, localityName, "PDX-2231", "1"}, out, err);
}

bool readEmployee(Session& s, UShort id)
{
    s.buffer<PREMP>().EmployeeID = id;
    return get(s, PRE::KEYEMPLOYEEID) == err::None;
}

// The executive, salaried, in the locality.
int executiveHired(Session& s, std::ostream& out, std::ostream& err)
{
    return making::hire(s,
                        {.id = executive, .first = "Helen", .last = "Okafor", .address = "1200 SW Main St",
                         .city = "Portland", .state = executiveState, .zip = "97205",
                         .classification = "Operations Director", .hireDate = "2/1/2016", .payPeriods = "26",
                         .yearlySalary = "130000", .locality = locality, .executive = true},
                        out, err);
}

// The third batch through the payroll processing window: the executive's salary week and the void of the
// carpenter's handwritten check; then tagged and posted (the void keeps the period of the check it voids).
int thirdWeek(Session& s, std::ostream& out, std::ostream& err)
{
    const making::PayBatch batch{thirdWeekBatch,
                                 Date::fromYmd(2025, 2, 1),
                                 {{executive, salaryAccount, true}},
                                 {{voidedEmployee, voidedCheckNumber, "Written for the wrong week"}}};
    if (making::enterBatch(s, batch, out, err) != 0)
        return 1;
    return making::postBatch(s, thirdWeekBatch, out, err, true);
}

int thirdRun(Session& s, std::ostream& out, std::ostream& err)
{
    return making::checkRun(s, checkingAccount, false, out, err);
}

// What the header promises, so that a change to the steps cannot leave the tests a thinner company.
int promised(Session& s, std::ostream&, std::ostream& err)
{
    Decimal executiveLocal;
    std::string executiveCheck;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.EmployeeID == executive) {
            executiveLocal += t.Local.value();
            executiveCheck = clip(t.CheckNo.view());
        }
    const auto fail = [&](const char* what) {
        err << "reporting company: " << what << "\n";
        return 1;
    };
    if (making::paidPerEmployee(s) != std::map<std::uint16_t, int>{{carpenter, 4}, {manager, 1}, {laborer, 1}, {executive, 1}})
        return fail("not the paid checks it should hold");
    const std::vector<long> voided = making::voidPair(s, voidedEmployee, voidedCheckNumber);
    if (voided.empty())
        return fail("not one voided check and its reversal naming each other");
    if (!readEmployee(s, executive) || s.buffer<PREMP>().Executive != 1)
        return fail("no executive");
    if (executiveCheck != executiveCheckNumber || executiveLocal <= Decimal())
        return fail("the executive's check withholds no local tax");
    Decimal lineLocal;
    for (auto& d : walk<PRDETAIL>(s, PRDET::KEYTRANSID))
        if (d.EmployeeID == executive)
            lineLocal += d.LocWith.value();
    if (lineLocal != executiveLocal)
        return fail("the executive's lines do not carry the local tax of his check");
    int fringesOfVoid = 0;
    for (auto& f : walk<PRTFRNG>(s, PRTF::KEYTRANSID))
        fringesOfVoid += std::count(voided.begin(), voided.end(), long(f.TransID));
    if (fringesOfVoid == 0)
        return fail("the void reversed no fringe");
    return 0;
}

int make(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, Date::fromYmd(thirdRunYear, thirdRunMonth, thirdRunDay));
    return making::runSteps(s, {executiveRight, localTax, executiveHired, thirdWeek, thirdRun, promised}, out, err);
}

} // namespace

fs::path reportingCompanyFolder()
{
    return making::keptFolder("TESPR_REPORTING_COMPANY", TESPR_REPORTING_COMPANY_DIR);
}

int makeReportingCompany(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    const fs::path posted = posted::copyOfPostedCompany();
    fs::copy(posted, folder, fs::copy_options::recursive);
    fs::remove_all(posted);
    return making::asClerk(folder, clerkUser, [&](Session& s) { return make(s, out, err); }, err);
}

fs::path copyOfReportingCompany()
{
    static std::once_flag ready;
    return making::copyOfMade(ready, reportingCompanyFolder(), makeReportingCompany, "the reporting company");
}

} // namespace tespr::testing::reporting
