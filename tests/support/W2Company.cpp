// The W-2 company: a copy of the year company to which its clerk adds, through the windows she uses, two
// states, five deductions, two employees with one pay day of their own at the year's end, and the year
// figures the pay does not post (tips, typed box-12 codes, box 8 and box 10). Starting from the year
// company keeps its year of pay, its void and its employee over the Social Security base, and costs one
// pay day. Made once per build's test run (the w2_company fixture of CTest), or by the first test process
// that finds none; every test takes a copy.
#include "tests/support/W2Company.h"

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "app/demo/Demo.h"
#include "core/library/Library.h"
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRSTATE.h"
#include "tests/support/CompanyMaking.h"

namespace tespr::testing::w2co {

namespace {

namespace fs = std::filesystem;

constexpr const char* salaryAccount = "6000";
constexpr const char* wageAccount = "5100";

Date lastPay() { return Date::fromYmd(quarter::year, lastMonth, lastDay); }

std::string money(long long cents) { return format(div(Decimal(cents), Decimal(100), 2), "@n12.2"); }

// A state added in the state form, withholding by a one-bracket table typed in place.
int addState(Session& s, const char* id, const char* taxId, std::ostream& out, std::ostream& err)
{
    if (exists(s, PRS::KEYSTATEID, Str<2>(id))) {
        out << "state " << id << ": kept\n";
        return 0;
    }
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    auto& form = ui.on("UpdatePRState")
                     .choose("?PRS:StateID", id)
                     .type("?PRS:TaxID", taxId)
                     .choose("?PRS:Tax", "1")
                     .press("?TaxTables:Insert");
    ui.on("UpdatePRTaxTbl")
        .type("?PRTT:TableName", "Single")
        .type("?PRTT:STDEDAMT", "0")
        .choose("?Sheet", "Tax Calculation Table")
        .press("?Insert")
        .edit("0", Key::Tab)
        .edit("4.75", Key::Enter)
        .press("?OK");
    form.press("&OK");
    clear(On<PRSTATE>(s));
    if (!clerk.run([](Session& x) { callProcedure(x, "UPDATEPRSTATE@F"); }, InsertRecord, RequestCompleted, id, err))
        return 1;
    out << "state " << id << ": added, withholding 4.75% by table Single, tax id " << taxId << "\n";
    return 0;
}

int states(Session& s, std::ostream& out, std::ostream& err)
{
    if (addState(s, maryland, "MD-3300-7145", out, err) != 0 || addState(s, oklahoma, "OK-0447-2291", out, err) != 0)
        return 1;
    return 0;
}

int deductionCodes(Session& s, std::ostream& out, std::ostream& err)
{
    const making::DeductionCode list[] = {
        {plan401k, "401(k) Plan", "401K", "D  401(k)", true, false, false},
        {roth401k, "Roth 401(k)", "ROTH", "AA Roth 401(k)", false, false, false},
        {hsa, "HSA", "HSA", "W  HSA", true, true, true},
        {dependentCare, "Dependent Care", "DCAP", "None", true, true, true},
        {unionDues, "Union Dues", "DUES", "None", false, false, false},
        {healthCoverage, "Health Coverage", "HLTH", "DD Health Coverage", true, true, true},
    };
    for (const making::DeductionCode& d : list)
        if (making::addDeductionCode(s, d, out, err) != 0)
            return 1;
    return 0;
}

const making::Hire staff[] = {
    {.id = marylandHourly, .first = "Nora", .last = "Quinn", .address = "301 W Camden St", .city = "Baltimore",
     .state = maryland, .zip = "21201", .classification = "Estimator", .hireDate = "12/1/2025", .payPeriods = "52",
     .hourlyRate = "28.00"},
    {.id = oklahomaSalaried, .first = "Eli", .last = "Carter", .address = "110 W 7th St", .city = "Tulsa",
     .state = oklahoma, .zip = "74119", .classification = "Site Host", .hireDate = "12/1/2025", .payPeriods = "52",
     .yearlySalary = "52000"},
};

int hired(Session& s, std::ostream& out, std::ostream& err)
{
    for (auto& h : staff) {
        Alias<PREMP> e(s);
        e.EmployeeID = h.id;
        if (get(e, PRE::KEYEMPLOYEEID) == err::None) {
            out << "employee " << h.id << ": kept\n";
            continue;
        }
        if (making::hire(s, h, out, err) != 0)
            return 1;
    }
    return 0;
}

int employeeDeductions(Session& s, std::ostream& out, std::ostream& err)
{
    return making::addEmployeeDeductions(s,
                                 {{marylandHourly, plan401k, "150"},
                                  {marylandHourly, roth401k, "60"},
                                  {marylandHourly, hsa, "40"},
                                  {marylandHourly, dependentCare, "100"},
                                  {oklahomaSalaried, plan401k, "80"},
                                  {oklahomaSalaried, unionDues, "25"}},
                                 out, err);
}

// The health coverage comes after the first pay day: the W-2 view gives a typed code a slot of its own only
// while the computed codes leave one free.
int healthCoverageDeduction(Session& s, std::ostream& out, std::ostream& err)
{
    return making::addEmployeeDeductions(s, {{marylandHourly, healthCoverage, "75"}}, out, err);
}

// A pay day of the new employees: their batch entered, posted and paid on the day.
int payDay(Session& s, Date day, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, day);
    making::PayBatch batch{"Pay " + trim(format(day, "@d1")), day, {}, {}};
    batch.timesheets.push_back({marylandHourly, wageAccount, false});
    batch.timesheets.push_back({oklahomaSalaried, salaryAccount, true});
    if (making::enterBatch(s, batch, out, err) != 0 || making::postBatch(s, batch.description, out, err) != 0)
        return 1;
    return making::checkRun(s, checkingAccount, false, out, err);
}

int firstPayDay(Session& s, std::ostream& out, std::ostream& err) { return payDay(s, lastPay() - 1, out, err); }
int secondPayDay(Session& s, std::ostream& out, std::ostream& err) { return payDay(s, lastPay(), out, err); }

std::optional<PRPRIOR> yearOf(Session& s, std::uint16_t employee)
{
    Alias<PRPRIOR> p(s);
    p.EmployeeID = employee;
    p.EarningsYear = quarter::year;
    if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
        return std::nullopt;
    return static_cast<PRPRIOR&>(p);
}

// The employee form on the employee, its Federal tab on the year: `figures` in the prior-figures editor
// (none: not opened) and `w2` in the W-2 view, both saved by the form's OK.
int typeYear(Session& s, std::uint16_t employee, const std::vector<std::pair<std::string, std::string>>& figures,
             const std::vector<std::pair<std::string, std::string>>& w2, const char* what, std::ostream& err)
{
    s.buffer<PREMP>().EmployeeID = employee;
    if (get(s, PRE::KEYEMPLOYEEID) != err::None) {
        err << "no employee " << employee << "\n";
        return 1;
    }
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    // A new hire has one year in the Federal tab's list of years: 2025.
    auto& form = ui.on("UpdatePREmp")
                     .choose("?CURRENTTAB", "&Federal")
                     .send(UiEvent{.kind = EventKind::NewSelection, .control = "?PRPRIORLIST", .row = 1});
    if (!figures.empty()) {
        auto& editor = ui.on("UpdatePRPrior");
        for (auto& [use, value] : figures)
            editor.type(use, value);
        editor.press("?OK");
        form.press("?CHANGEPRPRIOR");
    }
    if (!w2.empty()) {
        auto& view = ui.on("UpdatePRPriorW2");
        for (auto& [use, value] : w2)
            view.type(use, value);
        view.press("?Close");
        form.press("?FEDW2BUTTON");
    }
    form.press("?OK");
    if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, what, err))
        return 1;
    return 0;
}

int typedFigures(Session& s, std::ostream& out, std::ostream& err)
{
    // Nora Quinn: a code typed in the slot her three deductions' codes (AA, D, W) leave free, and box 10.
    if (typeYear(s, marylandHourly, {},
                 {{"?PRP:W212dCode", "C"}, {"?PRP:W212DAMOUNT", money(groupTermLifeCents)},
                  {"?PRP:W210", money(dependentCareCents)}},
                 "Nora Quinn's W-2 boxes", err) != 0)
        return 1;
    out << "employee " << marylandHourly << ": box 12 C " << money(groupTermLifeCents) << ", box 10 "
        << money(dependentCareCents) << " typed\n";

    // Eli Carter: his tips go into his Social Security and Medicare wages as well.
    const auto before = yearOf(s, oklahomaSalaried);
    if (!before) {
        err << "no year record of employee " << oklahomaSalaried << " after his pay day\n";
        return 1;
    }
    const Decimal tips = div(Decimal(socialSecurityTipsCents), Decimal(100), 2);
    const std::string picture = "@n12.2";
    if (typeYear(s, oklahomaSalaried,
                 {{"?PRP:Q4SSTipsUser", format(tips, picture)},
                  {"?PRP:Q4SSWAGEUSER", format(before->Q4SSWAGEUSER.value() + tips, picture)},
                  {"?PRP:Q4MCWAGEUSER", format(before->Q4MCWAGEUSER.value() + tips, picture)}},
                 {{"?PRP:W28", money(allocatedTipsCents)}}, "Eli Carter's tips", err) != 0)
        return 1;
    out << "employee " << oklahomaSalaried << ": Social Security tips " << format(tips, picture)
        << " and allocated tips " << money(allocatedTipsCents) << " typed\n";
    return 0;
}

// What the header promises, so that a change to the steps cannot leave the tests a thinner company.
int promised(Session& s, std::ostream&, std::ostream& err)
{
    const auto fail = [&](const std::string& what) {
        err << "W-2 company: " << what << "\n";
        return 1;
    };
    for (const char* st : {maryland, oklahoma})
        if (!exists(s, PRES::KEYSTATEID, Str<2>(st)))
            return fail(std::string("no employee in ") + st);
    const auto nora = yearOf(s, marylandHourly);
    const auto eli = yearOf(s, oklahomaSalaried);
    if (!nora || !eli || nora->YTDFedGrossUser.value().sign() <= 0 || eli->YTDFedGrossUser.value().sign() <= 0)
        return fail("the new employees have no pay in their year records");
    if (nora->W212dCode != "C" || nora->W210.value().isZero())
        return fail("Nora Quinn's typed boxes were not saved");
    if (eli->YTDSSTipsUser.value() != div(Decimal(socialSecurityTipsCents), Decimal(100), 2) || eli->W28.value().isZero())
        return fail("Eli Carter's tips were not saved");
    int withFigures = 0;
    eachRow(s, PRPD::KEYEMPLOYEEYEAR, [&](const PRPRIORD& d) { withFigures += !d.YEARUSER.value().isZero(); },
            marylandHourly, static_cast<UShort>(quarter::year));
    if (withFigures != 5)
        return fail("Nora Quinn's five deductions have no year figures");
    return 0;
}

int make(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, Date::fromYmd(quarter::year, lastMonth, 1));
    return making::runSteps(s, {states, deductionCodes, hired, employeeDeductions, firstPayDay, typedFigures,
                                healthCoverageDeduction, secondPayDay, promised},
                            out, err);
}

} // namespace

fs::path w2CompanyFolder() { return making::keptFolder("TESPR_W2_COMPANY", TESPR_W2_COMPANY_DIR); }

int makeW2Company(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    const fs::path yearCopy = copyOfYearCompany();
    fs::copy(yearCopy, folder, fs::copy_options::recursive);
    fs::remove_all(yearCopy);
    return making::asClerk(folder, clerkUser, [&](Session& s) { return make(s, out, err); }, err);
}

fs::path copyOfW2Company()
{
    static std::once_flag ready;
    return making::copyOfMade(ready, w2CompanyFolder(), makeW2Company, "the W-2 company");
}

} // namespace tespr::testing::w2co
