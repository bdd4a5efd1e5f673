// The posted company: the demo company's set-up and week made by its own scripted steps, a third employee
// back at work with a week of his own, both batches posted from the payroll processing window and paid by
// two check runs of the paycheck printing window. Made once per build's test run (the posted_company
// fixture of CTest), or by the first test process that finds none; every test takes a copy.
#include "tests/support/PostedCompany.h"

#include <map>
#include <mutex>
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "employees/master/Employees.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/support/CompanyMaking.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"

namespace tespr::testing::posted {

namespace {

namespace fs = std::filesystem;

constexpr const char* shopAccount = "5100";   // the demo's shop labour account

// The laborer, inactive in the demo, back at work: the employee form's active box.
int laborerBack(Session& s, std::ostream& out, std::ostream& err)
{
    s.buffer<PREMP>().EmployeeID = laborer;
    if (get(s, PRE::KEYEMPLOYEEID) != err::None) {
        err << "no employee " << laborer << "\n";
        return 1;
    }
    ScriptedClerk clerk(s);
    clerk.script().on("UpdatePREmp").choose("?CURRENTTAB", "&Personal").choose("?PRE:STATUS", "1").press("?OK");
    if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, "the laborer back at work", err))
        return 1;
    out << "employee " << laborer << ": active again\n";
    return 0;
}

// The laborer's week in the crew's batch: eight hours a day in the shop, through the timesheet form's
// Single Day tab.
int laborerWeek(Session& s, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    auto& form = ui.on("UpdatePRTimHd").type("?ENTEREDEMPLOYEE", std::to_string(laborer)).choose("?CURRENTTAB", "&Single Day");
    const Date monday = timesheetModule(s).PERIODENDDATE - 5;
    for (int day = 0; day < 5; ++day) {
        form.press("?INSERT");
        ui.on("UpdatePRTimDetDaily")
            .type("?PRTD:Date", format(monday + day, "@d1"))
            .choose("?PRTD:DETAILTYPE", "G/L Account")
            .type("?PRTD:GLAccount", shopAccount)
            .type("?PRTD:REGHOURS", "8")
            .press("?OK");
    }
    form.press("?OK");
    const bool ok = clerk.run(
        [](Session& x) {
            auto& PRB = x.buffer<PRBATCH>();
            PRB.BatchID = 1;
            get(x, PRB::KEYBATCHID);
            clear(On<PRTIMHD>(x));
            UpdatePRTimHd(x);
        },
        InsertRecord, RequestCompleted, "the laborer's timesheet", err);
    if (!ok)
        return 1;
    out << "timesheet of employee " << laborer << ": 40 hours on account " << shopAccount << "\n";
    return 0;
}

int postNextWeek(Session& s, std::ostream& out, std::ostream& err) { return making::postBatch(s, nextWeekBatch, out, err); }

// The paper checks and the carpenter's voucher of each run.
int checkRun(Session& s, std::ostream& out, std::ostream& err) { return making::checkRun(s, checkingAccount, true, out, err); }

// What the header promises, so that a change to the demo's steps cannot leave the tests a thinner company:
// the carpenter's handwritten check and two vouchers, the manager's and the laborer's checks, all paid, and
// each run's voucher filed.
int promised(Session& s, std::ostream&, std::ostream& err)
{
    std::map<UShort, int> paid;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        paid[t.EmployeeID] += t.Paid == 1;
    int vouchers = 0;
    for (auto& i : walk<IMAGES>(s, IMG::KEYRECORDID))
        vouchers += clip(i.CAPTION.view()).rfind("Voucher #", 0) == 0;
    if (paid != std::map<UShort, int>{{carpenter, 3}, {manager, 1}, {laborer, 1}} || vouchers != 2) {
        err << "posted company: not the checks and vouchers it should hold\n";
        return 1;
    }
    return 0;
}

int make(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, Date::fromYmd(firstRunYear, firstRunMonth, firstRunDay));
    if (making::runSteps(s, {demoStates, demoClerk, demoPayCodes, demoUnions, demoStateTaxTable, demoStateRates,
                             demoPayrollOptions, demoLedger, demoPayTypes, demoFederalValues, making::noFederalFetch,
                             demoEmployees, demoEmployeeRecords, laborerBack, demoTimesheets, demoOtherPay,
                             laborerWeek, demoHandChecks, demoPosting, demoDirectDeposit, making::payRights, checkRun},
                         out, err) != 0)
        return 1;
    making::clockFrom(s, Date::fromYmd(firstRunYear, firstRunMonth, secondRunDay));
    return making::runSteps(s, {postNextWeek, checkRun, promised}, out, err);
}

} // namespace

fs::path postedCompanyFolder() { return making::keptFolder("TESPR_POSTED_COMPANY", TESPR_POSTED_COMPANY_DIR); }

int makePostedCompany(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    return making::asClerk(folder, clerkUser, [&](Session& s) { return make(s, out, err); }, err);
}

fs::path copyOfPostedCompany()
{
    static std::once_flag ready;
    return making::copyOfMade(ready, postedCompanyFolder(), makePostedCompany, "the posted company");
}

} // namespace tespr::testing::posted
