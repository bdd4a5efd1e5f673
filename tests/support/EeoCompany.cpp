// The EEO company: a copy of the job company carried on by a clerk through the employee form (the crew's
// sex, ethnicity, veteran mark, job category and classification; eight more employees hired) and a week of
// job time for the new employees entered in the timesheet form, posted and paid by a check run.
#include "tests/support/EeoCompany.h"

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "app/demo/Demo.h"
#include "employees/master/Employees.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "tests/support/CompanyMaking.h"

namespace tespr::testing::eeo {

namespace {

namespace fs = std::filesystem;

int fail(std::ostream& err, const std::string& what)
{
    err << "EEO company: " << what << "\n";
    return 1;
}

// The employee's EEO data (and, when given, craft, table and code) through the employee form.
int employeeData(Session& s, const CrewMember& m, std::ostream& out, std::ostream& err)
{
    auto& PRE = s.buffer<PREMP>();
    PRE.EmployeeID = m.id;
    if (get(s, PRE::KEYEMPLOYEEID) != err::None)
        return fail(err, "no employee " + std::to_string(m.id));
    ScriptedClerk clerk(s);
    auto& form = clerk.script().on("UpdatePREmp");
    if (*m.craft) {
        form.choose("?CURRENTTAB", "&Rates").type("?PRE:CERTIFIED", m.craft);
        if (*m.table)
            form.type("?PRE:DEFAULTUNION", m.table);
        if (*m.compCode)
            form.type("?PRE:WCOMP", m.compCode);
    }
    form.choose("?CURRENTTAB", "&Personal");
    if (*m.sex)
        form.choose("?PRE:SEX", m.sex);
    if (*m.ethnicity)
        form.choose("?LOC:ETHNICCODE", m.ethnicity);
    form.choose("?LOC:EEOCATEGORY", m.category).type("?PRE:CLASSIFICATION", m.classification);
    form.type("?PRE:SSN", "600-12-0" + std::to_string(m.id));
    if (m.veteran)
        form.choose("?PRE:VETERAN", "1");
    form.press("?OK");
    if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, ("the EEO data of employee " + std::to_string(m.id)).c_str(), err))
        return 1;
    out << "employee " << m.id << ": " << (*m.sex ? m.sex : "(no sex)") << ", "
        << (*m.ethnicity ? m.ethnicity : "(no ethnicity)") << ", " << m.category << "\n";
    return 0;
}

int jobCrew(Session& s, std::ostream& out, std::ostream& err)
{
    const CrewMember crew[] = {
        {carpenter, "", "", "", "", "", "Female", "Hispanic or Latino", "Craft Worker", "Journeyman Carp", true},
        {laborer, "", "", "", "", "", "Male", "White", "Laborer or Helper", "Laborer", false},
        {apprentice, "", "", "", "", "", "Male", "American Indian or Alaska Native", "Craft Worker",
         "Apprentice Carp", false},
    };
    for (const CrewMember& m : crew)
        if (employeeData(s, m, out, err) != 0)
            return 1;
    return 0;
}

int hires(Session& s, std::ostream& out, std::ostream& err)
{
    for (const CrewMember& m : kCrew) {
        if (making::hire(s,
                         {.id = m.id, .first = m.first, .last = m.last, .address = "1200 Van Ness Ave", .city = "Fresno",
                          .state = "CA", .zip = "93721", .classification = m.classification, .hireDate = "1/6/2025",
                          .payPeriods = "52", .hourlyRate = "22.00"},
                         out, err) != 0)
            return 1;
        if (employeeData(s, m, out, err) != 0)
            return 1;
    }
    return 0;
}

int week(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, Date::fromYmd(year, month, payDay));
    std::vector<making::BatchTimesheet> sheets;
    int n = 0;
    for (const CrewMember& m : kCrew) {
        // Alternate the jobs; every other employee works two hours over on Friday.
        const char* job = n % 2 == 0 ? jobs::californiaJob : jobs::nevadaJob;
        std::vector<making::JobDay> days;
        for (int d = 1; d <= 5; ++d)
            days.push_back({d, job, n % 2 == 0 ? "3000" : "2000", "8", d == 5 && n % 2 == 1 ? "2" : "0"});
        sheets.push_back({m.id, "", false, days});
        ++n;
    }
    const making::PayBatch batch{eeoBatch, Date::fromYmd(year, month, periodEndDay), sheets, {}};
    if (making::enterBatch(s, batch, out, err) != 0)
        return 1;
    if (making::postBatch(s, eeoBatch, out, err) != 0)
        return 1;
    return making::checkRun(s, jobs::checkingAccount, false, out, err);
}

int promised(Session& s, std::ostream&, std::ostream& err)
{
    int withLines = 0;
    for (const CrewMember& m : kCrew) {
        bool found = false;
        for (auto& d : walk<PRDETAIL>(s, PRDET::KEYEMPLOYEEID))
            if (d.EmployeeID == m.id && !clip(d.CertID.view()).empty()) {
                found = true;
                break;
            }
        withLines += found ? 1 : 0;
    }
    if (withLines != int(std::size(kCrew)))
        return fail(err, "not every new employee has posted job lines with a craft");
    return 0;
}

int make(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, Date::fromYmd(year, month, payDay));
    return making::runSteps(s, {jobCrew, hires, week, promised}, out, err);
}

} // namespace

fs::path eeoCompanyFolder() { return making::keptFolder("TESPR_EEO_COMPANY", TESPR_EEO_COMPANY_DIR); }

int makeEeoCompany(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    const fs::path from = jobs::copyOfJobCompany();
    fs::copy(from, folder, fs::copy_options::recursive);
    fs::remove_all(from);
    return making::asClerk(folder, clerkUser, [&](Session& s) { return make(s, out, err); }, err);
}

fs::path copyOfEeoCompany()
{
    static std::once_flag ready;
    return making::copyOfMade(ready, eeoCompanyFolder(), makeEeoCompany, "the EEO company");
}

} // namespace tespr::testing::eeo
