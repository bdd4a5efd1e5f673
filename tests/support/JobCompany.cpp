// The job company: a copy of the posted company carried on by a clerk through the real windows: crafts, a
// compensation code, fringes and a second union with its tables, the two certified jobs with their
// prevailing wages (written to the job-cost module's files, which payroll has no window for), the crew's
// crafts and tables in the employee form and an apprentice hired through it, and two weeks of job time by
// day entered in the timesheet form, posted from the payroll processing window and paid by check runs, the
// second with the void of a check of the first. Made once per build's test run (the job_company fixture of
// CTest), or by the first test process that finds none; every test takes a copy.
#include "tests/support/JobCompany.h"

#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "app/demo/Demo.h"
#include "employees/master/Employees.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/JCCODE.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCEXCEPT.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "tests/support/CompanyMaking.h"
#include "time/batches/Batches.h"
#include "time/timesheet/Timesheet.h"

namespace tespr::testing::jobs {

namespace {

namespace fs = std::filesystem;

int fail(std::ostream& err, const std::string& what)
{
    err << "job company: " << what << "\n";
    return 1;
}

// ---- Set-up through the windows ----

int crafts(Session& s, std::ostream& out, std::ostream& err)
{
    struct Craft {
        const char* id;
        const char* name;
        const char* rate;
    };
    for (const Craft& c : {Craft{laborerCraft, "Laborer", "28.00"}, Craft{apprenticeCraft, "Carpenter Apprentice", "22.00"}}) {
        ScriptedClerk clerk(s);
        clerk.script()
            .on("UpdatePRCert")
            .type("?PRC:CertifiedID", c.id)
            .type("?PRC:Description", c.name)
            .type("?PRC:REGULARRATE", c.rate)
            .press("&OK");
        if (!clerk.run(UpdatePRCert, InsertRecord, RequestCompleted, c.id, err))
            return 1;
        out << "certified craft " << c.id << " " << c.name << ": added\n";
    }
    ScriptedClerk clerk(s);
    clerk.script().on("BrowsePRWC").press("&Add").edit(laborerCompCode, Key::Tab).edit("Laborer", Key::Enter).press("Close");
    if (!clerk.run(BrowsePRWC, NoRequest, RequestCompleted, "workers' compensation code 5606", err))
        return 1;
    out << "workers' compensation code " << laborerCompCode << ": added\n";
    return 0;
}

int fringes(Session& s, std::ostream& out, std::ostream& err)
{
    for (const auto& [id, name] : {std::pair{vacationFringe, "Vacation"}, std::pair{trainingFringe, "Apprentice Training"}}) {
        ScriptedClerk clerk(s);
        clerk.script()
            .on("UpdatePRFringe")
            .type("?PRF:FRINGEID", std::to_string(id))
            .type("?PRF:Description", name)
            .press("&OK");
        if (!clerk.run(UpdatePRFringe, InsertRecord, RequestCompleted, name, err))
            return 1;
        out << "fringe " << name << ": added\n";
    }
    return 0;
}

struct FringeLine {
    std::uint8_t fringe;
    const char* type;
    const char* rate;
    bool cash;
};

// A new fringe table through the union form's Insert, with its lines.
void scriptTable(ScriptUi& ui, std::uint16_t table, const char* name, const char* regular, const char* overtime,
                 std::initializer_list<FringeLine> lines)
{
    auto& form = ui.on("UpdatePRUnTabl")
                     .type("?PRUT:TABLEID", std::to_string(table))
                     .type("?PRUT:Description", name)
                     .type("?PRUT:REGULARRATE", regular)
                     .type("?PRUT:OVERTIMERATE", overtime);
    for (const FringeLine& l : lines) {
        form.press("&Add");
        auto& line = ui.on("UpdatePRUnDet")
                         .type("?PRUD:FRINGEID", std::to_string(l.fringe))
                         .choose("?PRUD:TYPE", l.type)
                         .type("?PRUD:RATE", l.rate);
        if (l.cash)
            line.choose("?PRUD:PAIDTOEMPLOYEE", "1");
        line.press("&OK");
    }
    form.press("&OK");
}

int unions(Session& s, std::ostream& out, std::ostream& err)
{
    {
        ScriptedClerk clerk(s);
        auto& ui = clerk.script();
        ui.on("UpdatePRUnHd")
            .type("?PRUH:UNIONID", std::to_string(laborersUnion))
            .type("?PRUH:Description", "Local 300 Laborers")
            .type("?PRUH:City", "Las Vegas")
            .type("?PRUH:State", "NV")
            .press("?InsertTable")
            .press("&OK");
        scriptTable(ui, laborerTable, "Laborer", "30.00", "45.00",
                    {{healthWelfareFringe, "W", "3.90", false}, {vacationFringe, "H", "1.50", true}});
        clear(On<PRUNHD>(s));
        if (!clerk.run(UpdatePRUnHd, InsertRecord, RequestCompleted, "union Local 300 Laborers", err))
            return 1;
        out << "union " << laborersUnion << " Local 300 Laborers: added with fringe table " << laborerTable << "\n";
    }
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("UpdatePRUnHd").press("?InsertTable").press("&OK");
    scriptTable(ui, apprenticeTable, "Carpenter Apprentice", "24.00", "36.00",
                {{healthWelfareFringe, "W", "4.25", false}, {trainingFringe, "H", "0.60", false}});
    auto& PRUH = s.buffer<PRUNHD>();
    PRUH.UNIONID = carpentersUnion;
    if (get(s, PRUH::KEYUNIONID) != err::None)
        return fail(err, "no union " + std::to_string(carpentersUnion));
    if (!clerk.run(UpdatePRUnHd, ChangeRecord, RequestCompleted, "union Local 7 Carpenters", err))
        return 1;
    out << "union " << carpentersUnion << ": fringe table " << apprenticeTable << " added\n";
    return 0;
}

// ---- The job-cost module's records ----

int writeRow(Session& s, int rc, const std::string& what, std::ostream& err)
{
    return rc == err::None ? 0 : fail(err, what + ": " + errorText(s));
}

int jobs(Session& s, std::ostream& out, std::ostream& err)
{
    auto& JCH = s.buffer<JCHEADER>();
    JCH.JOBID = californiaJob;
    if (get(s, JCH::KEYJOBID) != err::None)
        return fail(err, "no job CIVIC");
    JCH.ProjectID = californiaProjectId;
    JCH.ProjectNum = "0113-FRE";
    JCH.ContractID = "C-22-0917";
    JCH.ContractAgency = "City of Fresno Public Works";
    JCH.AwardingBodyID = "FRE001";
    JCH.CertifiedEmail = "payroll@tessarodemo.example";
    JCH.CONTRACTNO = "PW-2025-0113";
    JCH.WAGEDECISIONNO = "CA20250001";
    JCH.SiteAddress1 = "2600 Fresno St";
    JCH.SiteCity = "Fresno";
    JCH.SiteState = "CA";
    JCH.SiteZip = "93721";
    JCH.SUBMITTERNAME = "Dana Whitfield";
    JCH.SUBMITTERTITLE = "Payroll Manager";
    JCH.FringesToPlans = 1;
    JCH.CERTIFIEDREMARKS = "Fringes paid to approved plans.";
    JCH.AuthorityName = "Department of Industrial Relations";
    JCH.AuthorityAddress1 = "455 Golden Gate Ave";
    JCH.AuthorityCity = "San Francisco";
    JCH.AuthorityState = "CA";
    JCH.AuthorityZip = "94102";
    if (writeRow(s, put(On<JCHEADER>(s)), "job CIVIC", err))
        return 1;

    JCH = JCHEADER{.JOBID = nevadaJob, .JOBNAME = "Lake Mead Pump Station", .Active = 1, .CertifiedJob = 1};
    JCH.CONTRACTNO = "NDOT-4471";
    JCH.WAGEDECISIONNO = "NV20250007";
    JCH.ContractorType = "S";
    JCH.ProjectID = nevadaProjectId;
    JCH.ProjectNum = "4471";
    JCH.ContractID = "NV-4471-B";
    JCH.ContractAgency = "Southern Nevada Water Authority";
    JCH.SUBMITTERNAME = "Dana Whitfield";
    JCH.SUBMITTERTITLE = "Payroll Manager";
    JCH.FringesInCash = 1;
    JCH.TaxState = "NV";
    JCH.WCState = "NV";
    JCH.UnempState = "NV";
    JCH.SiteAddress1 = "Lakeshore Rd";
    JCH.SiteCity = "Boulder City";
    JCH.SiteState = "NV";
    JCH.SiteZip = "89005";
    JCH.PrimeContractor = "Desert Prime Builders";
    JCH.PrimeAddress = "1800 Industrial Rd";
    JCH.PrimeCity = "Las Vegas";
    JCH.PrimeState = "NV";
    JCH.PrimeZip = "89102";
    JCH.AuthorityName = "Nevada Labor Commissioner";
    if (writeRow(s, add<JCHEADER>(s), "job LAKEPS", err))
        return 1;

    struct Code {
        const char* job;
        const char* code;
        const char* description;
    };
    for (const Code& c : {Code{californiaJob, "3000000000L", "Site labour"}, Code{nevadaJob, "2000000000L", "Pump house labour"}}) {
        s.buffer<JCCOST>() = JCCOST{.RECORDID = std::string(c.job) + "-" + c.code, .JOBID = c.job, .COSTCODE = c.code,
                                    .DESCRIPTION = c.description};
        if (writeRow(s, add<JCCOST>(s), std::string("cost code ") + c.code + " of " + c.job, err))
            return 1;
    }
    for (const auto& [code, description] : {std::pair{"2000000000", "Labour"}, std::pair{"3000000000", "Site labour"}}) {
        if (exists(s, JCD::KEYCOSTCODE, Str<10>(code)))
            continue;
        s.buffer<JCCODE>() = JCCODE{.COSTCODE = code, .DESCRIPTION = description};
        if (writeRow(s, add<JCCODE>(s), std::string("cost code ") + code, err))
            return 1;
    }

    struct Wage {
        const char* job;
        const char* craft;
        double regular, overtime;
        short table;
        const char* laborClass;
    };
    for (const Wage& w : {Wage{californiaJob, laborerCraft, 31.25, 46.88, laborerTable, "Laborer Group 1"},
                          Wage{californiaJob, apprenticeCraft, 26.00, 39.00, apprenticeTable, "Carpenter Apprentice 2"},
                          Wage{nevadaJob, carpenterCraft, 44.00, 66.00, journeymanTable, "Carpenter"},
                          Wage{nevadaJob, laborerCraft, 29.50, 44.25, laborerTable, "Laborer Group 1"},
                          Wage{nevadaJob, apprenticeCraft, 25.00, 37.50, apprenticeTable, "Carpenter Apprentice 2"}}) {
        s.buffer<JCWAGE>() = JCWAGE{.JOBID = w.job, .CERTID = w.craft, .REGULARRATE = w.regular,
                                    .OVERTIMERATE = w.overtime, .FRINGETABLE = w.table};
        s.buffer<JCWAGE>().LaborClass = w.laborClass;
        if (writeRow(s, add<JCWAGE>(s), std::string("prevailing wage ") + w.craft + " on " + w.job, err))
            return 1;
    }
    // CIVIC's carpenters' wage row names the journeyman table and its labour class.
    for (auto& w : walk<JCWAGE>(s, JCW::KEYJOBCERT))
        if (clip(w.JOBID.view()) == californiaJob && clip(w.CERTID.view()) == carpenterCraft) {
            Alias<JCWAGE> row(s);
            row = w;
            row.RECORDID = w.RECORDID;
            if (get(row, JCW::KEYRECORDID) != err::None)
                return fail(err, "CIVIC's carpenters' wage");
            row.FRINGETABLE = journeymanTable;
            row.LaborClass = "Carpenter";
            if (writeRow(s, put(row), "CIVIC's carpenters' wage", err))
                return 1;
        }
    for (const auto& [craft, explanation] : {std::pair{"Operating Engineer", "Not employed on this job"},
                                             std::pair{"Electrician", "Subcontracted to Valley Electric"}}) {
        s.buffer<JCEXCEPT>() = JCEXCEPT{.JOBID = californiaJob, .CRAFT = craft, .EXPLANATION = explanation};
        if (writeRow(s, add<JCEXCEPT>(s), "statement exception", err))
            return 1;
    }
    out << "jobs " << californiaJob << " (CA, " << californiaProjectId << ") and " << nevadaJob << " (NV, "
        << nevadaProjectId << "): certified, with cost codes, prevailing wages of three crafts and exceptions\n";
    return 0;
}

// ---- The crew ----

int crew(Session& s, std::ostream& out, std::ostream& err)
{
    if (making::hire(s,
                     {.id = apprentice, .first = "Eli", .last = "Navarro", .address = "77 Tulare St", .city = "Fresno",
                      .state = "CA", .zip = "93721", .classification = "Apprentice Carpenter", .hireDate = "6/2/2024",
                      .payPeriods = "52", .hourlyRate = "22.00"},
                     out, err) != 0)
        return 1;
    struct Member {
        std::uint16_t id;
        const char* craft;
        const char* table;   // blank: kept
        const char* code;    // blank: kept
    };
    for (const Member& m : {Member{carpenter, carpenterCraft, "", ""}, Member{laborer, laborerCraft, "2", laborerCompCode},
                            Member{apprentice, apprenticeCraft, "3", carpenterCompCode}}) {
        auto& PRE = s.buffer<PREMP>();
        PRE.EmployeeID = m.id;
        if (get(s, PRE::KEYEMPLOYEEID) != err::None)
            return fail(err, "no employee " + std::to_string(m.id));
        ScriptedClerk clerk(s);
        auto& form = clerk.script().on("UpdatePREmp").choose("?CURRENTTAB", "&Rates").type("?PRE:CERTIFIED", m.craft);
        if (*m.table)
            form.type("?PRE:DEFAULTUNION", m.table);
        if (*m.code)
            form.type("?PRE:WCOMP", m.code);
        form.press("?OK");
        if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, ("the craft of employee " + std::to_string(m.id)).c_str(), err))
            return 1;
        out << "employee " << m.id << ": craft " << m.craft << "\n";
    }
    return 0;
}

// ---- The weeks of job time ----

struct Day {
    int offset;            // from the week's Sunday
    const char* job;
    const char* code;      // as the clerk types it
    const char* regular;
    const char* overtime = "0";
};
struct Sheet {
    std::uint16_t employee;
    std::vector<Day> days;
};
struct JobWeek {
    const char* description;
    Date periodEnd;
    std::vector<Sheet> sheets;
    std::vector<making::BatchVoid> voids;
};

// The questions a timesheet of the employee asks first: the documents that expire soon (answered yes) and,
// for an employee with a default pay package, the package (declined).
void timesheetQuestions(Session& s, ScriptUi& ui, std::uint16_t employee)
{
    const Date today = s.clock().today();
    auto& PRE = s.buffer<PREMP>();
    PRE.EmployeeID = employee;
    get(s, PRE::KEYEMPLOYEEID);
    for (auto& d : walk<EXPIRE>(s, EXP::KEYEMPLOYEEID).where(&EXPIRE::EMPLOYEEID, Condition::Eq, employee)) {
        if (d.EXPIREDATE.dayNumber() == 0)
            continue;
        const long days = d.EXPIREDATE.dayNumber() - today.dayNumber();
        std::string when;
        if (days < 0)
            when = " which has expired.  ";
        else if (days == 0)
            when = " which expires today.  ";
        else if (days == 1)
            when = " which expires tomorrow.  ";
        else if (days <= 20)
            when = " which expires in " + std::to_string(days) + " days.  ";
        else
            continue;
        ui.expectMessage("Expired Document", PRE.FullName.str() + " has a " + d.Document.str() + when +
                                                 "Are you sure you want to enter this timesheet?");
    }
    if (PRE.DEFAULTPAYPAK != 0)
        ui.on("SelectPayPak").press("DO NOT Apply a Pay Package");
}

// The batch added in the payroll processing window with a timesheet per employee, each day a line of the
// Single Day tab on its job and cost code, and its voids; then tagged and posted.
int jobWeek(Session& s, const JobWeek& week, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    auto& window = ui.on("BrowsePRBatch").press("?INSERT:3");
    ui.on("UpdatePRBatch").type("?PRB:Description", week.description).choose("?PRB:REINSERT", "0").press("?OK");
    window.pick(week.description);
    timesheetModule(s).PERIODENDDATE = Date();
    window.choose("?SHEET1", "Time by &Employee").press("?INSERT");
    ui.on("SetPayPeriod").type("?PERIODENDDATE", trim(format(week.periodEnd, "@d1"))).press("?OK");
    const Date sunday = week.periodEnd - 6;
    int lines = 0;
    for (const Sheet& sheet : week.sheets) {
        timesheetQuestions(s, ui, sheet.employee);
        auto& form = ui.on("UpdatePRTimHd").type("?ENTEREDEMPLOYEE", std::to_string(sheet.employee));
        form.choose("?CURRENTTAB", "&Single Day");
        for (const Day& d : sheet.days) {
            form.press("?INSERT");
            ui.on("UpdatePRTimDetDaily")
                .type("?PRTD:Date", format(sunday + d.offset, "@d1"))
                .choose("?PRTD:DETAILTYPE", "Job")
                .type("?PRTD:JobID", d.job)
                .type("?PRTD:CostCode", d.code)
                .type("?PRTD:REGHOURS", d.regular)
                .type("?PRTD:OVTHOURS", d.overtime)
                .press("?OK");
            ++lines;
        }
        form.press("?OK");
    }
    ui.on("UpdatePRTimHd").press("?Cancel");
    if (!week.voids.empty()) {
        window.choose("?SHEET1", "&Voids");
        for (const auto& v : week.voids) {
            window.press("?INSERT:4");
            ui.on("SelectVoidType").press("Void a Posted &Check");
            ui.on("UpdateVoidCheck")
                .type("?EnteredEmployee", std::to_string(v.employee))
                .choose("?CHECKNO", v.checkNumber)
                .type("?PRTH:VoidReason", v.reason)
                .press("OK");
        }
    }
    window.press("?CLOSE");
    if (!clerk.run(BrowsePRBatch, 0, RequestCompleted, (std::string("the entries of ") + week.description).c_str(), err))
        return 1;
    out << "batch " << week.description << ": " << week.sheets.size() << " timesheets with " << lines
        << " job lines and " << week.voids.size() << " voids for the period ending "
        << trim(format(week.periodEnd, "@d1")) << "\n";
    return making::postBatch(s, week.description, out, err, !week.voids.empty());
}

// Monday to Friday of a week, 8 hours a day on one job and code.
std::vector<Day> weekdays(const char* job, const char* code, int first = 1, int last = 5)
{
    std::vector<Day> days;
    for (int d = first; d <= last; ++d)
        days.push_back({d, job, code, "8"});
    return days;
}

int monthEndWeek(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, Date::fromYmd(year, monthEndWeekMonth, monthEndPayDay));
    std::vector<Day> carpenterDays = weekdays(californiaJob, "2000");
    carpenterDays[4].overtime = "2";
    carpenterDays.push_back({6, nevadaJob, "2000", "0", "4"});
    std::vector<Day> laborerDays = weekdays(californiaJob, "3000", 1, 3);
    for (const Day& d : weekdays(nevadaJob, "2000", 4, 5))
        laborerDays.push_back(d);
    const JobWeek week{monthEndBatch,
                       Date::fromYmd(year, monthEndWeekMonth, monthEndWeekDay),
                       {{carpenter, carpenterDays}, {laborer, laborerDays}, {apprentice, weekdays(nevadaJob, "2000")}},
                       {}};
    if (jobWeek(s, week, out, err) != 0)
        return 1;
    return making::checkRun(s, checkingAccount, true, out, err, 2);
}

// The laborer's check of the month's end week.
std::string laborerCheck(Session& s)
{
    const Date end = Date::fromYmd(year, monthEndWeekMonth, monthEndWeekDay);
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.EmployeeID == laborer && t.PeriodEndDate == end && t.Voided == 0)
            return clip(t.CheckNo.view());
    return {};
}

int lastWeek(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, Date::fromYmd(year, lastWeekMonth, lastPayDay));
    const std::string check = laborerCheck(s);
    if (check.empty())
        return fail(err, "no check of the laborer's month's end week to void");
    std::vector<Day> apprenticeDays = weekdays(nevadaJob, "2000");
    apprenticeDays[1].overtime = "1";
    const JobWeek week{lastBatch,
                       Date::fromYmd(year, lastWeekMonth, lastWeekDay),
                       {{carpenter, weekdays(nevadaJob, "2000")},
                        {laborer, weekdays(nevadaJob, "2000", 1, 4)},
                        {apprentice, apprenticeDays}},
                       {{voidedEmployee, check, "Hours of the wrong craft"}}};
    if (jobWeek(s, week, out, err) != 0)
        return 1;
    return making::checkRun(s, checkingAccount, true, out, err);
}

// What the header promises, so that a change to the steps cannot leave the tests a thinner company.
int promised(Session& s, std::ostream&, std::ostream& err)
{
    const Date monthEnd = Date::fromYmd(year, monthEndWeekMonth, monthEndWeekDay);
    const Date last = Date::fromYmd(year, lastWeekMonth, lastWeekDay);
    std::map<std::pair<std::string, long>, Decimal> hours;    // job and period end
    std::map<std::string, int> crafts;
    bool compCodes = true, overtime = false, cashFringe = false, planFringe = false;
    for (auto& d : walk<PRDETAIL>(s, PRDET::KEYTRANSID)) {
        if (d.RecordType != 1 || clip(d.DetailType.view()) != "Job")
            continue;
        const std::string job = clip(d.JobID.view());
        hours[{job, d.PeriodEndDate.dayNumber()}] += d.RegHours.value() + d.OvtHours.value();
        if (d.PeriodEndDate == monthEnd || d.PeriodEndDate == last) {
            ++crafts[clip(d.CertID.view())];
            compCodes = compCodes && !clip(d.WCID.view()).empty();
            overtime = overtime || d.OvtHours.value() > Decimal();
        }
    }
    for (auto& u : walk<PRUNTRAN>(s, PRUNTR::KEYRECORDID)) {
        cashFringe = cashFringe || clip(u.PAIDBY.view()) == "Employee" || u.CASHFRINGE == 1;
        planFringe = planFringe || (clip(u.PAIDBY.view()) == "Employer" && u.CASHFRINGE == 0);
    }
    auto worked = [&](const char* job, Date end) {
        auto at = hours.find({job, end.dayNumber()});
        return at != hours.end() && at->second != Decimal();
    };
    if (!worked(californiaJob, monthEnd) || !worked(nevadaJob, monthEnd) || !worked(nevadaJob, last))
        return fail(err, "the jobs have not the weeks of work they should");
    if (worked(californiaJob, last))
        return fail(err, "CIVIC has work in its no-work week");
    if (crafts.size() != 3 || !crafts.contains(carpenterCraft) || !crafts.contains(laborerCraft) ||
        !crafts.contains(apprenticeCraft))
        return fail(err, "the job lines do not carry the three crafts");
    if (!compCodes || !overtime)
        return fail(err, "the job lines lack compensation codes or overtime");
    if (!cashFringe || !planFringe)
        return fail(err, "no fringes paid in cash and to plans");
    std::string voided;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.Voided != 0)
            voided = clip(t.CheckNo.view());
    if (making::voidPair(s, voidedEmployee, voided).empty())
        return fail(err, "not one voided check and its reversal naming each other");
    return 0;
}

int make(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, Date::fromYmd(year, monthEndWeekMonth, monthEndPayDay));
    return making::runSteps(s, {crafts, fringes, unions, jobs, crew, monthEndWeek, lastWeek, promised}, out, err);
}

} // namespace

fs::path jobCompanyFolder() { return making::keptFolder("TESPR_JOB_COMPANY", TESPR_JOB_COMPANY_DIR); }

int makeJobCompany(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    const fs::path posted = posted::copyOfPostedCompany();
    fs::copy(posted, folder, fs::copy_options::recursive);
    fs::remove_all(posted);
    return making::asClerk(folder, clerkUser, [&](Session& s) { return make(s, out, err); }, err);
}

fs::path copyOfJobCompany()
{
    static std::once_flag ready;
    return making::copyOfMade(ready, jobCompanyFolder(), makeJobCompany, "the job company");
}

} // namespace tespr::testing::jobs
