// A week's payroll batch with a timesheet per crew member, entered through the timesheet form as a clerk
// would: the carpenter's week of daily hours on a certified job (with the crew's pay package applied when
// the timesheet starts) and a night's work in the shop on the night shift, the manager's salary line, and a
// job timesheet for the Saturday on the same job; then the carpenter's next week, in a batch of its own, as
// one row of the timesheet form's weekly grid, with the skid steer he ran for the units typed day by day.
// The job, its cost codes, its prevailing wage, the shop account and the equipment have no window yet and
// are written to their files.
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "employees/master/Employees.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPAYPAK.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTIMHDJ.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"

namespace tespr {

namespace {

constexpr UShort demoBatch = 1, nextWeekBatch = 2;
constexpr UShort carpenterId = 101, managerId = 102;
constexpr const char* certifiedJob = "CIVIC";
// The company's cost codes are ten digits and a type letter; the clerk types the short form, which the
// line forms fill out.
constexpr const char* labourCode = "2000000000L";
constexpr const char* labourCodeTyped = "2000";
constexpr const char* salaryAccount = "6000";
constexpr const char* shopAccount = "5100";
constexpr const char* nightShift = "NIGHT";   // the shift the pay types step makes
// The equipment the carpenter runs on the job, and the cost code its charge goes to.
constexpr const char* skidSteer = "SKID1";
constexpr const char* equipmentCode = "2000000000E";
constexpr const char* crewPackage = "Field Crew Travel";

// A date as the clerk types it in a date field of the line forms.
std::string typedDate(const Date& d) { return format(d, "@d1"); }

std::string batchText(UShort batch = demoBatch) { return std::to_string(batch); }

// The batch's period end: that of its timesheets once there are some (a later run keeps their week), else
// the Saturday that ends the current week.
Date weekEnd(Session& s)
{
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYBATCHID))
        if (h.BatchID == std::string_view(batchText()) && h.ENDDATE.dayNumber() != 0)
            return h.ENDDATE;
    const Date today = s.clock().today();
    return today + (6 - today.weekday());
}

int batch(Session& s, std::ostream& out, std::ostream& err)
{
    if (exists(s, PRB::KEYBATCHID, demoBatch)) {
        out << "payroll batch " << demoBatch << ": kept\n";
        return 0;
    }
    auto& PRB = s.buffer<PRBATCH>();
    PRB = PRBATCH{.BatchID = demoBatch, .UserID = s.USERID, .Description = "Crew week", .DEFAULTDETAILTYPE = "Job",
                  .DEFAULTTIMESHEETTYPE = "T", .ALLOWOVERTIME = 1, .DEFAULTTIMESHEETDATE = 1};
    if (add<PRBATCH>(s) != err::None) {
        err << "payroll batch: " << errorText(s) << "\n";
        return 1;
    }
    out << "payroll batch " << demoBatch << " Crew week: added\n";
    return 0;
}

// The certified job the crew works on, its labour and equipment cost codes and the carpenters' prevailing
// wage on it, the salary and shop labour expense accounts, and the skid steer.
int jobRecords(Session& s, std::ostream& out, std::ostream& err)
{
    auto wrote = [&](int rc, const char* what) {
        if (rc != err::None)
            err << what << ": " << errorText(s) << "\n";
        return rc == err::None;
    };
    if (exists(s, JCH::KEYJOBID, Str<10>(certifiedJob))) {
        out << "certified job " << certifiedJob << ": kept\n";
    } else {
        s.buffer<JCHEADER>() = JCHEADER{.JOBID = certifiedJob, .JOBNAME = "Civic Center Annex", .Active = 1,
                                        .CertifiedJob = 1};
        s.buffer<JCHEADER>().TaxState = "CA";
        // The certified statement names who signs it.
        s.buffer<JCHEADER>().SUBMITTERNAME = "Dana Whitfield";
        s.buffer<JCHEADER>().SUBMITTERTITLE = "Payroll Manager";
        if (!wrote(add<JCHEADER>(s), "job"))
            return 1;
        s.buffer<JCCOST>() = JCCOST{.RECORDID = std::string(certifiedJob) + "-" + labourCode, .JOBID = certifiedJob,
                                    .COSTCODE = labourCode, .DESCRIPTION = "Framing labour", .CERTID = "CARP"};
        s.buffer<JCCOST>().BUDGET = Decimal(250000);
        if (!wrote(add<JCCOST>(s), "cost code"))
            return 1;
        s.buffer<JCWAGE>() = JCWAGE{.JOBID = certifiedJob, .CERTID = "CARP", .REGULARRATE = 46.5, .OVERTIMERATE = 69.75};
        if (!wrote(add<JCWAGE>(s), "prevailing wage"))
            return 1;
        s.buffer<JCCOST>() = JCCOST{.RECORDID = std::string(certifiedJob) + "-" + equipmentCode, .JOBID = certifiedJob,
                                    .COSTCODE = equipmentCode, .DESCRIPTION = "Framing equipment"};
        if (!wrote(add<JCCOST>(s), "equipment cost code"))
            return 1;
        out << "certified job " << certifiedJob << " with cost code " << labourCode
            << " and a prevailing carpenter wage of 46.50: added\n";
    }
    if (!exists(s, GLM::KEYACCOUNT, Str<12>(salaryAccount))) {
        s.buffer<GLMASTER>() = GLMASTER{.Account = salaryAccount, .Description = "Salaries"};
        if (!wrote(add<GLMASTER>(s), "salary account"))
            return 1;
        out << "account " << salaryAccount << " Salaries: added\n";
    }
    if (!exists(s, GLM::KEYACCOUNT, Str<12>(shopAccount))) {
        s.buffer<GLMASTER>() = GLMASTER{.Account = shopAccount, .Description = "Shop Labor"};
        if (!wrote(add<GLMASTER>(s), "shop account"))
            return 1;
        out << "account " << shopAccount << " Shop Labor: added\n";
    }
    if (!exists(s, EQH::KEYEQUIPMENTID, Str<10>(skidSteer))) {
        s.buffer<EQHEADER>() = EQHEADER{.EquipmentID = skidSteer, .Description = "Skid steer", .USAGEUNIT = "Hour",
                                        .Active = 1, .ChargeRate = Decimal(45)};
        if (!wrote(add<EQHEADER>(s), "equipment"))
            return 1;
        out << "equipment " << skidSteer << " Skid steer at 45.00 an hour: added\n";
    }
    return 0;
}

ULong packageId(Session& s)
{
    for (auto& p : walk(s, PRPP::KEYRECORDID))
        if (p.Description == std::string_view(crewPackage))
            return p.RECORDID;
    return 0;
}

// The carpenter's default pay package, set in the employee form, makes the timesheet form offer it.
int defaultPackage(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    const ULong id = packageId(s);
    auto& PRE = s.buffer<PREMP>();
    PRE.EmployeeID = carpenterId;
    if (id == 0 || get(s, PRE::KEYEMPLOYEEID) != err::None) {
        err << "no pay package or employee " << carpenterId << " for the timesheets\n";
        return 1;
    }
    if (PRE.DEFAULTPAYPAK == id) {
        out << "default pay package of employee " << carpenterId << ": kept\n";
        return 0;
    }
    clerk.script()
        .on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Rates")
        .type("?PRE:DEFAULTPAYPAK", std::to_string(id))
        .press("?OK");
    if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, "default pay package", err))
        return 1;
    out << "default pay package of employee " << carpenterId << ": " << crewPackage << "\n";
    return 0;
}

bool hasTimesheet(Session& s, UShort employee, UShort batch = demoBatch)
{
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYBATCHEMPLOYEE))
        if (h.BatchID == std::string_view(batchText(batch)) && h.EmployeeID == employee && h.TYPE == std::string_view("T"))
            return true;
    return false;
}

// Opens the timesheet form from the batch, as its browse does.
bool openTimesheet(Session&, ScriptedClerk& clerk, const char* what, std::ostream& err, UShort batch = demoBatch)
{
    return clerk.run(
        [batch](Session& x) {
            auto& PRB = x.buffer<PRBATCH>();
            PRB.BatchID = batch;
            get(x, PRB::KEYBATCHID);
            clear(On<PRTIMHD>(x));
            UpdatePRTimHd(x);
        },
        InsertRecord, RequestCompleted, what, err);
}

// The carpenter's certificate runs out soon: the forms ask before time is entered for him; the clerk goes on.
void carpenterDocumentQuestion(Session& s, ScriptUi& ui)
{
    const Date today = s.clock().today();
    for (auto& d : walk<EXPIRE>(s, EXP::KEYEMPLOYEEID)) {
        const long days = d.EXPIREDATE.dayNumber() - today.dayNumber();
        if (d.EMPLOYEEID == carpenterId && days > 1 && days <= 20)
            ui.expectMessage("Expired Document", "Rosa Alvarez has a " + d.Document.str() + " which expires in " +
                                                     std::to_string(days) +
                                                     " days.  Are you sure you want to enter this timesheet?");
    }
}

int carpenterWeek(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    if (hasTimesheet(s, carpenterId)) {
        out << "timesheet of employee " << carpenterId << " in batch " << demoBatch << ": kept\n";
        return 0;
    }
    auto& ui = clerk.script();
    carpenterDocumentQuestion(s, ui);
    ui.on("SelectPayPak")
        .pick(crewPackage)
        .press("Apply Highlighted Pay Package")
        .type("?MOD:PAYPAKDAYS", "5")
        .type("?MOD:PAYPAKHOURS", "2")
        .press("Proceed");
    auto& form = ui.on("UpdatePRTimHd").type("?ENTEREDEMPLOYEE", std::to_string(carpenterId));
    form.choose("?CURRENTTAB", "&Single Day");
    const Date monday = weekEnd(s) - 5;
    for (int day = 0; day < 5; ++day) {
        form.press("?INSERT");
        ui.on("UpdatePRTimDetDaily")
            .type("?PRTD:Date", typedDate(monday + day))
            .choose("?PRTD:DETAILTYPE", "Job")
            .type("?PRTD:JobID", certifiedJob)
            .type("?PRTD:CostCode", labourCodeTyped)
            .type("?PRTD:REGHOURS", "8")
            .type("?PRTD:OVTHOURS", day == 4 ? "2" : "0")
            .press("?OK");
    }
    // Thursday night he also worked two hours in the shop on the night shift, whose differential the line
    // takes on his own rate (no prevailing wage there).
    form.press("?INSERT");
    ui.on("UpdatePRTimDetDaily")
        .type("?PRTD:Date", typedDate(monday + 3))
        .choose("?PRTD:DETAILTYPE", "G/L Account")
        .type("?PRTD:GLAccount", shopAccount)
        .type("?PRTD:Shift", nightShift)
        .type("?PRTD:REGHOURS", "2")
        .press("?OK");
    form.press("?OK");
    if (!openTimesheet(s, clerk, "carpenter's timesheet", err))
        return 1;
    std::string night;
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYEMPLOYEEID))
        if (l.EMPLOYEEID == carpenterId && l.GLAccount == std::string_view(shopAccount) &&
            l.Shift == std::string_view(nightShift))
            night = trim(format(Decimal::fromDouble(l.REGRATE, 2), "@n9.2"));
    out << "timesheet of employee " << carpenterId << ": added with the " << crewPackage
        << " pay package, five days on certified job " << certifiedJob << " and two night-shift hours at "
        << night << " on account " << shopAccount << "\n";
    return 0;
}

int managerSalary(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    if (hasTimesheet(s, managerId)) {
        out << "timesheet of employee " << managerId << " in batch " << demoBatch << ": kept\n";
        return 0;
    }
    auto& ui = clerk.script();
    ui.on("UpdatePRTimHd")
        .type("?ENTEREDEMPLOYEE", std::to_string(managerId))
        .choose("?CURRENTTAB", "Sa&lary")
        .press("?INSERT")
        .press("?OK");
    // The form offers the period's share of the yearly salary and the period's hours; the clerk keeps them.
    std::string amount;
    ui.on("UpdatePRTimDetSalary")
        .choose("?PRTD:DETAILTYPE", "G/L Account")
        .type("?PRTD:GLAccount", salaryAccount)
        .check([&](Window& w) { amount = trim(w.control("?PRTD:AMOUNT").display()); })
        .press("?OK");
    if (!openTimesheet(s, clerk, "manager's timesheet", err))
        return 1;
    out << "timesheet of employee " << managerId << ": added with a salary line of " << amount << " to account "
        << salaryAccount << "\n";
    return 0;
}

// Saturday's work on the job entered on its job timesheet: the carpenter's timesheet already made the job's
// job timesheet in the batch, so the clerk opens that one (or starts it when there is none) and adds the day.
int jobDay(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    const Date saturday = weekEnd(s);
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYEMPLOYEEID))
        if (l.EMPLOYEEID == carpenterId && l.JobID == std::string_view(certifiedJob) && l.Date_ == saturday) {
            out << "job timesheet day of " << certifiedJob << " on " << typedDate(saturday) << ": kept\n";
            return 0;
        }
    ULong sheet = 0;
    for (auto& j : walk<PRTIMHDJ>(s, PRTHJ::KEYBATCHJOB))
        if (j.BATCHID == std::string_view(batchText()) && j.JobID == std::string_view(certifiedJob))
            sheet = j.JOBTIMESHEETID;
    auto& ui = clerk.script();
    auto& form = ui.on("UpdatePRTimHdJob");
    if (sheet == 0)
        form.type("?PRTHJ:JobID", certifiedJob);
    form.type("?PRTHJ:LastTimesheetDate", typedDate(saturday)).press("?Insert").press("?OK");
    carpenterDocumentQuestion(s, ui);
    ui.on("UpdatePRTimDetJob")
        .type("?ENTEREDEMPLOYEE", std::to_string(carpenterId))
        .type("?PRTD:CostCode", labourCodeTyped)
        .type("?PRTD:REGHOURS", "4")
        .press("?OK");
    ui.on("UpdatePRTimDetJob").press("?Cancel");
    const bool ok = clerk.run(
        [sheet](Session& x) {
            auto& PRB = x.buffer<PRBATCH>();
            PRB.BatchID = demoBatch;
            get(x, PRB::KEYBATCHID);
            auto& PRTHJ = x.buffer<PRTIMHDJ>();
            clear(On<PRTIMHDJ>(x));
            PRTHJ.BATCHID = batchText();
            if (sheet != 0) {
                PRTHJ.JOBTIMESHEETID = sheet;
                get(x, PRTHJ::KEYJOBTIMESHEETID);
            }
            UpdatePRTimHdJob(x);
        },
        sheet != 0 ? ChangeRecord : InsertRecord, RequestCompleted, "job timesheet", err);
    if (!ok)
        return 1;
    out << "job timesheet day of " << certifiedJob << " on " << typedDate(saturday) << ": added, 4 hours of employee "
        << carpenterId << "\n";
    return 0;
}

// The carpenter's following week in a batch of its own, entered on the Weekly tab: one row on the certified
// job with eight hours Monday to Friday, given back to the file as lines when the clerk leaves the tab. He ran
// the skid steer all week but only three hours on Monday, so the clerk types its units day by day. The
// crew's pay package was applied to the first week; the clerk declines it here.
int carpenterGridWeek(Session& s, ScriptedClerk& clerk, std::ostream& out, std::ostream& err)
{
    if (hasTimesheet(s, carpenterId, nextWeekBatch)) {
        out << "timesheet of employee " << carpenterId << " in batch " << nextWeekBatch << ": kept\n";
        return 0;
    }
    if (!exists(s, PRB::KEYBATCHID, nextWeekBatch)) {
        s.buffer<PRBATCH>() = PRBATCH{.BatchID = nextWeekBatch, .UserID = s.USERID, .Description = "Crew next week",
                                      .DEFAULTDETAILTYPE = "Job", .DEFAULTTIMESHEETTYPE = "T", .ALLOWOVERTIME = 1,
                                      .DEFAULTTIMESHEETDATE = 1};
        if (add<PRBATCH>(s) != err::None) {
            err << "payroll batch " << nextWeekBatch << ": " << errorText(s) << "\n";
            return 1;
        }
    }
    const Date end = weekEnd(s) + 7;
    auto& ui = clerk.script();
    carpenterDocumentQuestion(s, ui);
    ui.on("SelectPayPak").press("DO NOT Apply a Pay Package");
    ui.on("UpdatePRTimHd")
        .type("?ENTEREDEMPLOYEE", std::to_string(carpenterId))
        .choose("?CURRENTTAB", "&Weekly")
        .press("?ADD:2")
        .choose("?CURRENTTAB", "&Single Day")
        .press("?OK");
    auto& row = ui.on("UpdatePRTempQ")
                    .choose("?QDETAILTYPE", "Job")
                    .type("?QJOBID", certifiedJob)
                    .type("?QCOSTCODE", labourCodeTyped);
    for (int day = 2; day <= 6; ++day)   // the grid's first day is the Sunday
        row.type("?QREGHOURS" + std::to_string(day), "8");
    row.press("?EQUIPMENT").press("?OK");
    auto& usage = ui.on("WeeklyEquipment")
                      .type("?QEQUIPMENTUSED", skidSteer)
                      .choose("?TRACKDAYS", "1");   // units typed for each day
    for (int day = 2; day <= 6; ++day)
        usage.type("?QLOGHOURS" + std::to_string(day), day == 2 ? "3" : "8");
    usage.press("?OK");
    auto& period = timesheetModule(s).PERIODENDDATE;
    const Date firstWeek = period;
    period = end;
    const bool ok = openTimesheet(s, clerk, "carpenter's weekly grid", err, nextWeekBatch);
    period = firstWeek;
    if (!ok)
        return 1;
    Decimal units, charge;
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYEMPLOYEEID))
        if (l.EMPLOYEEID == carpenterId && l.BatchID == nextWeekBatch && l.EquipmentUsed == std::string_view(skidSteer)) {
            units += l.EQUIPMENTUNITS.value();
            charge += l.EQUIPMENTCHARGE.value();
        }
    out << "timesheet of employee " << carpenterId << " in batch " << nextWeekBatch << ": added on the Weekly tab, "
        << "8 hours a day on certified job " << certifiedJob << " in the week ending " << typedDate(end)
        << ", with " << skidSteer << " for " << trim(format(units, "@n9.2")) << " units (3 on Monday) charged "
        << trim(format(charge, "@n12.2")) << "\n";
    return 0;
}

} // namespace

int demoTimesheets(Session& s, std::ostream& out, std::ostream& err)
{
    if (batch(s, out, err) || jobRecords(s, out, err))
        return 1;
    ScriptedClerk clerk(s);
    if (defaultPackage(s, clerk, out, err))
        return 1;
    // The period the batch browse hands the timesheet form.
    timesheetModule(s).PERIODENDDATE = weekEnd(s);
    if (carpenterWeek(s, clerk, out, err) || managerSalary(s, clerk, out, err))
        return 1;
    if (jobDay(s, clerk, out, err))
        return 1;
    return carpenterGridWeek(s, clerk, out, err);
}

} // namespace tespr
