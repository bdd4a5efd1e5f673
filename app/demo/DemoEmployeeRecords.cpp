// The carpenter's records kept under the employee, each added through its own form as a clerk would: the
// California state and San Francisco locality rows, a 401(k), union dues and a Percent of Net deduction
// kept below the others, a deposit account with a voucher password and a vacation accrual (both through
// the employee form's buttons), a covered dependant and a document that expires soon.
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIOR.h"

namespace tespr {

namespace {

// Adds the carpenter's dependent rows by scripting their forms, looking first for rows an earlier
// run left and reporting those as kept. The public function at the end runs the steps in a fixed
// order on one ScriptedClerk and stops at the first that returns nonzero. The steps work on the
// session's own record buffers: before an insert form opens, the buffer is primed with the
// employee number, which the script itself does not type. Between the later steps the employee's
// row is read back into its buffer, because they start from what it holds.
constexpr UShort recordsEmployee = 101;
// Serves both as the number of the deduction code in PRDED and as the employee's deduction number
// in PREMPD, so the two stay in step.
constexpr UShort percentOfNet = 3;

// A date as the clerk types it.
std::string typed(const Date& d)
{
    // Month and day carry no leading zeros: 9 March 2025 becomes "3/9/2025".
    return std::to_string(d.month()) + "/" + std::to_string(d.day()) + "/" + std::to_string(d.year());
}

bool readEmployee(Session& s)
{
    // The key value goes into the session's buffer before the read. On success the whole row stays
    // there, and depositAndAccrual takes the password and vacation rate from it.
    s.buffer<PREMP>().EmployeeID = recordsEmployee;
    return get(s, PRE::KEYEMPLOYEEID) == err::None;
}

bool hasDeduction(Session& s, UShort number)
{
    Alias<PREMPD> d(s);
    // The prefix holds the reading to keys that start with this employee and this deduction
    // number, so the first next() either lands on the wanted row or fails, and no loop is needed.
    d.fileBuffer().prefix = {View<PREMPD>::fieldValue(recordsEmployee), View<PREMPD>::fieldValue(number)};
    set(d.fileBuffer(), PRED::KEYEMPLOYEEDED.index);
    return next(d) == err::None;
}

// The key sets just the reading order; `matches` does the selecting, so the walk may pass rows of
// other employees. It stops at the first match and gives false for an empty file.
template <class R, class K, class F>
bool anyRow(Session& s, const K& key, F matches)
{
    for (auto& r : walk<R>(s, key))
        if (matches(r))
            return true;
    return false;
}

int taxRows(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    // The state and the locality are tested separately, so a run that finds the CA row can still
    // add the SF one.
    Alias<PREMPS> state(s);
    state.EmployeeID = recordsEmployee;
    state.StateID = "CA";
    if (get(state, PRES::KEYEMPLOYEESTATE) == err::None) {
        out << "state CA for employee " << recordsEmployee << ": kept\n";
    } else {
        // The lookup above used its own Alias; the form works from the session's buffer. Clearing
        // that buffer first keeps values of an earlier row out of the new one, and the employee
        // number is set after the clear or it would be wiped.
        clear(On<PREMPS>(s));
        s.buffer<PREMPS>().EmployeeID = recordsEmployee;
        clerk.script().on("UpdatePREmployeeStateTax").type("?PRES:StateID", "CA").choose("?TaxTable", "Single").press("?OK");
        if (!clerk.run(UpdatePREmployeeStateTax, InsertRecord, RequestCompleted, "state CA row", err))
            return 1;
        out << "state CA for employee " << recordsEmployee << ": added with the Single table\n";
    }
    Alias<PREMPL> local(s);
    local.EmployeeID = recordsEmployee;
    local.LocalityID = "SF";
    if (get(local, PREL::KEYEMPLOYEELOCALITY) == err::None) {
        out << "locality SF for employee " << recordsEmployee << ": kept\n";
        return 0;
    }
    clear(On<PREMPL>(s));
    s.buffer<PREMPL>().EmployeeID = recordsEmployee;
    clerk.script().on("UpdatePREmployeeLocalTax").type("?PREL:LocalityID", "SF").press("?OK");
    if (!clerk.run(UpdatePREmployeeLocalTax, InsertRecord, RequestCompleted, "locality SF row", err))
        return 1;
    out << "locality SF for employee " << recordsEmployee << ": added\n";
    return 0;
}

// The Percent of Net deduction is added first: keeping it last moves it below the two added after it.
int deductions(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    // The code has to exist before the employee's deduction 3 names it. Codes 1 and 2 are not made
    // here: the rows below take them as already set up.
    if (!exists(s, PRD::KEYDEDNUMBER, percentOfNet)) {
        clerk.script()
            .on("UpdatePRDed")
            .choose("?PRD:ACCRUAL", "Standard Deduction")
            .type("?PRD:DEDNUMBER", std::to_string(percentOfNet))
            .type("?PRD:DESCRIPTION", "Charity Pledge")
            .type("?PRD:ABBREVIATION", "GIVE")
            .choose("?PRD:TYPE", "Percent of Net")
            .press("&OK");
        if (!clerk.run(UpdatePRDed, InsertRecord, RequestCompleted, "deduction 3", err))
            return 1;
        out << "deduction 3 Charity Pledge (Percent of Net): added\n";
    }
    // `number` is looked up and typed, `rate` is the text typed in the form, and `name` appears in
    // messages alone.
    struct Row {
        UShort number;
        const char* name;
        const char* rate;
    };
    bool added = false;
    for (const Row& r : {Row{percentOfNet, "Charity Pledge", "2"}, Row{2, "401(k)", "150"}, Row{1, "union dues", "1.5"}}) {
        if (hasDeduction(s, r.number)) {
            out << "employee deduction " << r.name << ": kept\n";
            continue;
        }
        // Assigning a whole new PREMPD resets the other fields, so nothing of the deduction added
        // in the previous pass carries over into this one.
        s.buffer<PREMPD>() = PREMPD{.EmployeeID = recordsEmployee};
        clerk.script()
            .on("UpdatePREmployeeDeduction")
            .type("?PRED:DedNumber", std::to_string(r.number))
            .type("?PRED:RATE", r.rate)
            .press("?OK");
        if (!clerk.run(UpdatePREmployeeDeduction, InsertRecord, RequestCompleted, r.name, err))
            return 1;
        out << "employee deduction " << r.name << ": added\n";
        added = true;
    }
    // The reordering is tried just after an insert; when all three rows were kept, `added` is
    // false and their order is left as it stands.
    if (added && KeepPercentOfNetLast(s))
        out << "employee deductions: Charity Pledge (Percent of Net) moved last\n";
    return 0;
}

// Through the employee form's buttons: both change only the employee's buffer, which the form's OK stores.
int depositAndAccrual(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    // A reference to the live buffer, not a copy: it shows the carpenter because the caller has
    // just read her row.
    const auto& PRE = s.buffer<PREMP>();
    const bool hasAccount = anyRow<PRDDEP>(s, PRDD::KEYRECORDID, [](const PRDDEP& d) { return d.EMPLOYEEID == recordsEmployee; });
    // All three conditions must hold to skip the form. With an account on file but a vacation rate
    // of 0, for example, the form is opened again, the deposit window is left out and the accrual
    // is entered.
    if (hasAccount && !clip(PRE.VoucherPassword.view()).empty() && PRE.VacRate > 0) {
        out << "deposit account and vacation accrual for employee " << recordsEmployee << ": kept\n";
        return 0;
    }
    auto& ui = clerk.script();
    // The visit is kept by reference because its button presses are added further down, once the
    // windows they open are scripted. The form's own order is the Rates tab, the deposit button if
    // needed, the vacation button, then OK.
    auto& form = ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Rates");
    if (!hasAccount) {
        ui.on("UpdateDirectDeposit")
            .choose("?UseDirectDeposit", "1")
            .press("?Insert")
            .type("?PRE:VoucherPassword", "Stub#2025")
            .press("?Close");
        // This window answers the ?Insert pressed in the deposit window above.
        ui.on("UpdatePRDDep")
            .type("?PRDD:BankName", "Valley Credit Union")
            .type("?PRDD:Routing", "321174851")
            .type("?PRDD:Account", "4417200981")
            .press("OK");
        form.press("?DIRECTDEPOSIT");
    }
    ui.on("UpdateVacation").pickRow(1).press("?Change").press("?OK");
    // Opened by ?Change on the first accrual row. The date is counted from the session's clock: on
    // 1 March 2025 the clerk types 3/31/2025.
    ui.on("UpdateVacationDetail")
        .choose("?AQBASE", "Hour")
        .choose("?AQINTERVAL", "Month")
        .type("?AQRATE", "8")
        .type("?AQDATE", typed(s.clock().today() + 30))
        .press("?Close");
    form.press("?EDITVACATION").press("?OK");
    if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, "deposit account and vacation accrual", err))
        return 1;
    out << "deposit account with voucher password and vacation accrual of 8 hours a month for employee "
        << recordsEmployee << ": added\n";
    return 0;
}

int dependantAndDocument(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    // Whichever dependant the employee has counts as done; the name is not compared. The document
    // test below works the same way.
    if (anyRow<PREMPDEP>(s, PREP::KEYRECORDID, [](const PREMPDEP& d) { return d.EMPLOYEEID == recordsEmployee; })) {
        out << "covered dependant of employee " << recordsEmployee << ": kept\n";
    } else {
        clear(On<PREMPDEP>(s));
        s.buffer<PREMPDEP>().EMPLOYEEID = recordsEmployee;
        clerk.script()
            .on("UpdatePREmpDep")
            .type("?PREP:FirstName", "Lucia")
            .type("?PREP:LastName", "Alvarez")
            .type("?PREP:Relationship", "Daughter")
            .choose("?Coverage", "Covered all 12 months")
            .press("?OK");
        if (!clerk.run(UpdatePREmpDep, InsertRecord, RequestCompleted, "dependant", err))
            return 1;
        out << "dependant Lucia Alvarez, covered all year: added\n";
    }
    if (anyRow<EXPIRE>(s, EXP::KEYEMPLOYEEID, [](const EXPIRE& d) { return d.EMPLOYEEID == recordsEmployee; })) {
        out << "document of employee " << recordsEmployee << ": kept\n";
        return 0;
    }
    clear(On<EXPIRE>(s));
    s.buffer<EXPIRE>().EMPLOYEEID = recordsEmployee;
    // Both dates hang on the day of the run that adds the document, so it then expires 20 days
    // ahead. A later run keeps the stored dates and does not move them.
    const Date today = s.clock().today();
    clerk.script()
        .on("UpdateDocuments")
        .type("?EXP:Document", "Forklift Certificate")
        .type("?EXP:EFFECTIVEDATE", typed(today - 700))
        .type("?EXP:EXPIREDATE", typed(today + 20))
        .type("?EXP:Memo", "Renewal class booked")
        .press("OK");
    if (!clerk.run(UpdateDocuments, InsertRecord, RequestCompleted, "document", err))
        return 1;
    out << "document Forklift Certificate, expiring in 20 days: added\n";
    return 0;
}


// Last year's federal figures through the year editor, then that year's W-2 view, which shows box 1.
int lastYearW2(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    // The year before the session clock's: a run in 2025 works on 2024.
    const UShort year = UShort(s.clock().today().year() - 1);
    auto& PRP = s.buffer<PRPRIOR>();
    clear(On<PRPRIOR>(s));
    PRP.EmployeeID = recordsEmployee;
    PRP.EarningsYear = year;
    if (get(s, PRP::KEYEMPLOYEEYEAR) == err::None) {
        out << "federal figures of " << year << " for employee " << recordsEmployee << ": kept\n";
    } else {
        // The failed lookup left its key values in the buffer, so it is cleared and just the
        // employee is set again; the year is typed in the form.
        clear(On<PRPRIOR>(s));
        PRP.EmployeeID = recordsEmployee;
        // Four quarters of 13,750.00 make the 55,000.00 gross reported below, while the tax is
        // typed once, in the fourth quarter.
        clerk.script()
            .on("UpdatePRPrior")
            .type("?EarningsYear", std::to_string(year))
            .type("?PRP:Q1FedGrossUser", "13,750.00")
            .type("?PRP:Q2FedGrossUser", "13,750.00")
            .type("?PRP:Q3FedGrossUser", "13,750.00")
            .type("?PRP:Q4FedGrossUser", "13,750.00")
            .type("?PRP:Q4FedTaxUser", "6,200.00")
            .press("OK");
        if (!clerk.run(UpdatePRPrior, InsertRecord, RequestCompleted, "last year's federal figures", err))
            return 1;
        out << "federal figures of " << year << " for employee " << recordsEmployee << ": added, gross 55,000.00\n";
    }
    // The lambda fills this string while the view is open. It holds a reference, so the string has
    // to outlive run(), and it is read after run() has succeeded.
    std::string box1;
    clerk.script().on("UpdatePRPriorW2").check([&](Window& w) { box1 = w.control("?Box1").display(); }).press("&Close");
    if (!clerk.run(UpdatePRPriorW2, 0, RequestCompleted, "W-2 view", err))
        return 1;
    out << "W-2 view of " << year << ": box 1 " << trim(box1) << "\n";
    return 0;
}
} // namespace

int demoEmployeeRecords(Session& s, std::ostream& out, std::ostream& err)
{
    if (!readEmployee(s)) {
        err << "no employee " << recordsEmployee << " for the employee records\n";
        return 1;
    }
    // One clerk serves all the steps. run() succeeds when its script is used up, so a step starts
    // with no leftover answers from the one before.
    ScriptedClerk clerk(s);
    if (taxRows(s, clerk, out, err) != 0 || deductions(s, clerk, out, err) != 0)
        return 1;
    // The forms run so far share the session's buffers, so the employee is read again before a
    // step that relies on them.
    if (!readEmployee(s) || depositAndAccrual(s, clerk, out, err) != 0)
        return 1;
    if (!readEmployee(s) || dependantAndDocument(s, clerk, out, err) != 0)
        return 1;
    return readEmployee(s) ? lastYearW2(s, clerk, out, err) : 1;
}

} // namespace tespr
