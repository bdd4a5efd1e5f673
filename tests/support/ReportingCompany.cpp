// The reporting company: a copy of the posted company carried on by a clerk through the real windows: an
// Oregon locality with its tax, an executive paid in it, a third batch with his week and the void of the
// carpenter's handwritten check, posted from the payroll processing window and paid by a third check run.
// The void is of check 1001 because it carries deductions, fringes and union rows: its reversal turns
// every kind of posted row round. Made once per build's test run (the reporting_company fixture of CTest),
// or by the first test process that finds none; every test takes a copy.
#include "tests/support/ReportingCompany.h"

#include <map>
#include <mutex>
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "core/library/Library.h"
#include "employees/master/Employees.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTFRNG.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/support/CompanyMaking.h"
#include "time/batches/Batches.h"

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

// The Oregon locality with its one bracket, through the state list, the state form's Local Taxes list and the
// locality form.
int localTax(Session& s, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("BrowsePRState").pick(executiveState).press("&Change").press("Close");
    ui.on("UpdatePRState").choose("?Sheet", "Local Taxes").press("?Localities:Insert").press("&OK");
    ui.on("UpdatePRLocal")
        .type("?PRLO:LocalID", locality)
        .type("?PRLO:LocalName", localityName)
        .type("?PRLO:TaxID", "PDX-2231")
        .choose("?PRLO:TAXTYPE", "City Income Tax")
        .key(Key::Insert)
        .edit("0", Key::Tab)
        .edit("1", Key::Enter)
        .press("OK");
    if (!clerk.run([](Session& x) { callProcedure(x, "BROWSEPRSTATE@F"); }, 0, RequestCompleted, "the locality", err))
        return 1;
    out << "locality " << locality << " of " << executiveState << ": added, 1% of gross pay\n";
    return 0;
}

bool readEmployee(Session& s, UShort id)
{
    s.buffer<PREMP>().EmployeeID = id;
    return get(s, PRE::KEYEMPLOYEEID) == err::None;
}

// The executive, salaried, through the employee form; then his locality row through the form's State/Local
// list and the locality as his first default.
int executiveHired(Session& s, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    clerk.script()
        .on("UpdatePREmp")
        .type("?PRE:EMPLOYEEID", std::to_string(executive))
        .type("?PRE:FIRSTNAME", "Helen")
        .type("?PRE:LASTNAME", "Okafor")
        .type("?PRE:ADDRESS1", "1200 SW Main St")
        .type("?PRE:CITY", "Portland")
        .type("?PRE:STATE", executiveState)
        .type("?PRE:ZIP", "97205")
        .choose("?CURRENTTAB", "&Personal")
        .type("?PRE:CLASSIFICATION", "Operations Director")
        .type("?PRE:HIREDATE", "2/1/2016")
        .choose("?PRE:EXECUTIVE", "1")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:PAYPERIODS", "26")
        .choose("?PRE:PAYTYPE", "Salary")
        .type("?PRE:YEARLYSALARY", "130000")
        .press("?OK");
    clear(On<PREMP>(s));
    if (!clerk.run(UpdatePREmp, InsertRecord, RequestCompleted, "the executive", err))
        return 1;
    if (!readEmployee(s, executive)) {
        err << "the executive " << executive << " is not on file after the employee form\n";
        return 1;
    }
    auto& ui = clerk.script();
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&State/Local")
        .press("?INSERT:3")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:DEFAULTLOCALITY1", locality)
        .press("?OK");
    ui.on("UpdatePREmployeeLocalTax").type("?PREL:LocalityID", locality).press("?OK");
    if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, "the executive's locality", err))
        return 1;
    out << "employee " << executive << " Helen Okafor: added, executive, salaried in " << executiveState
        << " with locality " << locality << "\n";
    return 0;
}

// The third batch through the payroll processing window: the batch form, the executive's salary week and
// the void of the carpenter's handwritten check; then tagged and posted.
int thirdWeek(Session& s, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    auto& window = ui.on("BrowsePRBatch").press("?INSERT:3");
    // One entry of each kind: the clerk turns the batch's repetitive insert off.
    ui.on("UpdatePRBatch").type("?PRB:Description", thirdWeekBatch).choose("?PRB:REINSERT", "0").press("?OK");
    window.pick(thirdWeekBatch).choose("?SHEET1", "Time by &Employee").press("?INSERT");
    ui.on("SetPayPeriod").type("?PERIODENDDATE", "2/1/25").press("?OK");
    ui.on("UpdatePRTimHd")
        .type("?ENTEREDEMPLOYEE", std::to_string(executive))
        .choose("?CURRENTTAB", "Sa&lary")
        .press("?INSERT")
        .press("?OK");
    // New timesheets follow one another until one is cancelled.
    ui.on("UpdatePRTimHd").press("?Cancel");
    ui.on("UpdatePRTimDetSalary").choose("?PRTD:DETAILTYPE", "G/L Account").type("?PRTD:GLAccount", salaryAccount).press("?Retrieve").press("?OK");
    window.choose("?SHEET1", "&Voids").press("?INSERT:4");
    ui.on("SelectVoidType").press("Void a Posted &Check");
    ui.on("UpdateVoidCheck")
        .type("?EnteredEmployee", std::to_string(voidedEmployee))
        .choose("?CHECKNO", voidedCheckNumber)
        .type("?PRTH:VoidReason", "Written for the wrong week")
        .press("OK");
    const std::string batch = "batch " + std::to_string(thirdWeekBatchId);
    window.press("?DASTAG").press("?POST").press("?CLOSE");
    // The void keeps the period of the check it voids.
    ui.expectMessage("Confirm Period End Date Mismatch",
                     "Tessaro has found that " + batch + " contains |timesheets with different pay period ending "
                     "dates.  |Are you sure you want to proceed with the posting?",
                     1);
    ui.expectMessage("Post Tagged Batches", "The timesheets of " + batch + " will be posted.|Do you wish to post them now?");
    ui.expectMessage("Posting Complete", "The timesheets of " + batch + " have been posted.");
    if (!clerk.run(BrowsePRBatch, 0, RequestCompleted, "the third week", err))
        return 1;
    out << batch << " (" << thirdWeekBatch << "): the executive's week and the void of check " << voidedCheckNumber
        << " posted\n";
    return 0;
}

int thirdRun(Session& s, std::ostream& out, std::ostream& err)
{
    return making::checkRun(s, checkingAccount, false, out, err);
}

// What the header promises, so that a change to the steps cannot leave the tests a thinner company.
int promised(Session& s, std::ostream&, std::ostream& err)
{
    std::map<UShort, int> paid;
    std::map<Long, PRTRANS> voided;
    Decimal executiveLocal;
    std::string executiveCheck;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID)) {
        paid[t.EmployeeID] += t.Paid == 1;
        if (t.Voided != 0)
            voided[t.TransID] = t;
        if (t.EmployeeID == executive) {
            executiveLocal += t.Local.value();
            executiveCheck = clip(t.CheckNo.view());
        }
    }
    const auto fail = [&](const char* what) {
        err << "reporting company: " << what << "\n";
        return 1;
    };
    if (paid != std::map<UShort, int>{{carpenter, 4}, {manager, 1}, {laborer, 1}, {executive, 1}})
        return fail("not the paid checks it should hold");
    if (voided.size() != 2)
        return fail("not one voided check and its reversal");
    for (auto& [id, t] : voided) {
        auto other = voided.find(Long(t.Voided));
        if (other == voided.end() || other->second.Voided != ULong(id) || t.EmployeeID != voidedEmployee ||
            clip(t.CheckNo.view()) != voidedCheckNumber)
            return fail("the void and its reversal do not name each other");
    }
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
        fringesOfVoid += voided.count(f.TransID);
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
