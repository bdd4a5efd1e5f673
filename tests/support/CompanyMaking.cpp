// The making of the companies the tests copy: the clerk's session, the running clock, the set-up, entry,
// posting and check run steps they share, and the once-per-run making behind a lock file beside the kept
// folder.
#include "tests/support/CompanyMaking.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/demo/Demo.h"
#include "checks/paychecks/Paychecks.h"
#include "app/host/tespr.h"
#include "core/library/Library.h"
#include "core/pdfreport/PdfReport.h"
#include "employees/master/Employees.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "setup/paytables/PayTables.h"
#include "setup/taxtables/TaxTables.h"
#include "employees/subrecords/SubRecords.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/batches/Batches.h"
#include "time/lines/TimesheetLines.h"

namespace tespr::testing::making {

namespace fs = std::filesystem;

namespace {

class RunningClock : public Clock {
public:
    explicit RunningClock(Date day) : start_(FixedClock(day).now()), began_(std::chrono::steady_clock::now()) {}
    std::chrono::system_clock::time_point now() const override
    {
        return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::steady_clock::now() - began_);
    }
    bool usesLocalZone() const override { return false; }

private:
    std::chrono::system_clock::time_point start_;
    std::chrono::steady_clock::time_point began_;
};

// Held across processes while the company is made: the first process makes it, the others wait and copy.
class FolderLock {
public:
    explicit FolderLock(const fs::path& file) : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock " + file.string());
    }
    ~FolderLock() { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

constexpr const char* madeMark = "company.made";

int unpaid(Session& s)
{
    int n = 0;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        n += t.Paid == 0 && t.Voided == 0;
    return n;
}

UShort batchNumber(Session& s, const std::string& description)
{
    for (auto& b : walk<PRBATCH>(s, PRB::KEYBATCHID))
        if (clip(b.Description.view()) == description)
            return b.BatchID;
    return 0;
}

// The company made into `folder`.new and put in the folder's place with its mark.
int makeInto(const fs::path& folder, const Maker& make, std::ostream& out, std::ostream& err, const std::string& note)
{
    const fs::path fresh = folder.string() + ".new";
    fs::remove_all(fresh);
    if (make(fresh, out, err) != 0)
        return 1;
    std::ofstream(fresh / madeMark) << note;
    fs::remove_all(folder);
    fs::rename(fresh, folder);
    return 0;
}

} // namespace

int runSteps(Session& s, std::initializer_list<Step> steps, std::ostream& out, std::ostream& err)
{
    for (Step step : steps)
        if (step(s, out, err) != 0)
            return 1;
    return 0;
}

void clockFrom(Session& s, Date day) { s.setClock(std::make_shared<RunningClock>(day)); }

int asClerk(const fs::path& folder, const char* user, const std::function<int(Session&)>& make, std::ostream& err)
{
    registerExports();
    fs::create_directories(folder);
    TestCompany c(folder, false);
    Session& s = c.session();
    s.USERID = user;
    s.currentFolder = folder;
    suiteSettings(s).INIPATH = folder.string();
    installWindowServices(s);
    // The clerk logged on to the company, as the host signs her on: the posting reads who is on.
    if (signOnUser(s) != err::None) {
        err << "the clerk could not be signed on\n";
        return 1;
    }
    installPdfReports(s);
    // The printed pages are kept in memory and dropped: the tests read the posted rows.
    report::setPrinter(s, std::make_shared<report::RecordingPrinter>());
    try {
        return make(s);
    } catch (const std::exception& e) {
        err << folder.filename().string() << ": " << e.what() << "\n";
        return 1;
    }
}

int noFederalFetch(Session& s, std::ostream&, std::ostream& err)
{
    s.slot<FederalUpdateSettings>().server.clear();
    if (!IniFile(fs::path(suiteSettings(s).INIPATH) / "ZWSetup.ini").write("Norvane Tessaro", "FederalValuesServer", "")) {
        err << "the federal values server could not be turned off\n";
        return 1;
    }
    return 0;
}

int payRights(Session& s, std::ostream&, std::ostream& err)
{
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    if (get(user, USR::KEYUSERID) != err::None) {
        err << "no user row for " << s.USERID << "\n";
        return 1;
    }
    user.EditEmployees = 1;
    user.ViewWageRates = 1;
    user.ViewPayAmounts = 1;
    return put(user) == err::None ? 0 : 1;
}

int taxState(Session& s, const TaxedState& st, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("BrowsePRState").pick(st.id).press("&Change").press("Close");
    auto& form = ui.on("UpdatePRState").choose("?PRS:Tax", "1");
    if (st.table) {
        form.press("?TaxTables:Insert");
        auto& table = ui.on("UpdatePRTaxTbl")
                          .type("?PRTT:TableName", st.table)
                          .type("?PRTT:STDEDAMT", st.standardDeduction)
                          .choose("?Sheet", "Tax Calculation Table");
        // Oregon's brackets are entered a row at a time in their own form (its list also shows the federal
        // tax deductible, none here); other states' are typed in place.
        const bool ownForm = std::string_view(st.id) == "OR";
        for (auto& b : st.brackets)
            if (ownForm) {
                table.press("?Insert:2");
                ui.on("UpdatePRTaxItm").type("?PRTI:Minimum", b.minimum).type("?PRTI:RATE", b.rate).press("?OK");
            } else {
                table.press("?Insert").edit(b.minimum, Key::Tab).edit(b.rate, Key::Enter);
            }
        table.press("?OK");
    }
    form.choose("?Sheet", "Unemployment && Disability")
        .type("?PRS:UnempEmployerRate", st.unemploymentRate)
        .type("?PRS:UnempWageLimit", st.unemploymentBase);
    if (st.disabilityRate)
        form.type("?PRS:SDIRate", st.disabilityRate);
    form.press("&OK");
    if (!clerk.run([](Session& x) { callProcedure(x, "BROWSEPRSTATE@F"); }, 0, RequestCompleted, st.id, err))
        return 1;
    out << "state " << st.id << ": withholding" << (st.table ? std::string(" with table ") + st.table : std::string())
        << ", unemployment " << st.unemploymentRate << "% to " << st.unemploymentBase
        << (st.disabilityRate ? std::string(", disability ") + st.disabilityRate + "%" : std::string()) << "\n";
    return 0;
}

int taxCaliforniaAndOregon(Session& s, std::ostream& out, std::ostream& err)
{
    const TaxedState states[] = {
        {.id = "CA", .unemploymentRate = "3.4", .unemploymentBase = "7000", .disabilityRate = "1.2"},
        {.id = "OR", .unemploymentRate = "2.4", .unemploymentBase = "54300", .table = "Single",
         .standardDeduction = "2835", .brackets = {{"0", "4.75"}, {"4400", "6.75"}, {"11050", "8.75"}, {"125000", "9.9"}}},
    };
    for (auto& st : states)
        if (taxState(s, st, out, err) != 0)
            return 1;
    return 0;
}

int addDeductionCode(Session& s, const DeductionCode& d, std::ostream& out, std::ostream& err)
{
    const std::string what = "deduction " + std::to_string(d.number) + " " + d.description;
    if (exists(s, PRD::KEYDEDNUMBER, d.number)) {
        out << what << ": kept\n";
        return 0;
    }
    ScriptedClerk clerk(s);
    auto& form = clerk.script()
                     .on("UpdatePRDed")
                     .choose("?PRD:ACCRUAL", "Standard Deduction")
                     .type("?PRD:DEDNUMBER", std::to_string(d.number))
                     .type("?PRD:DESCRIPTION", d.description)
                     .type("?PRD:ABBREVIATION", d.abbreviation)
                     .choose("?PRD:TYPE", "Flat Amount")
                     .choose("?EmployeeW2", d.w2);
    if (d.exemptFederal)
        form.type("?PRD:EXEMPTFEDTAX", "1");
    if (d.exemptFica)
        form.type("?PRD:EXEMPTSS", "1").type("?PRD:EXEMPTMC", "1");
    if (d.exemptFuta)
        form.type("?PRD:EXEMPTFEDUNEMP", "1");
    if (d.exemptState)
        form.type("?PRD:EXEMPTSTATETAX", "1");
    if (d.exemptStateUnemployment)
        form.type("?PRD:EXEMPTSTATEUNEMP", "1");
    if (d.section125)
        form.type("?PRD:SECTION125", "1");
    form.press("&OK");
    if (!clerk.run(UpdatePRDed, InsertRecord, RequestCompleted, what.c_str(), err))
        return 1;
    out << what << ": added, W-2 " << d.w2 << "\n";
    return 0;
}

int addEmployeeDeductions(Session& s, std::initializer_list<EmployeeDeduction> rows, std::ostream& out,
                          std::ostream& err)
{
    ScriptedClerk clerk(s);
    for (const EmployeeDeduction& r : rows) {
        const std::string what = "employee " + std::to_string(r.employee) + " deduction " + std::to_string(r.number);
        if (exists(s, PRED::KEYEMPLOYEEDED, r.employee, r.number)) {
            out << what << ": kept\n";
            continue;
        }
        s.buffer<PREMP>().EmployeeID = r.employee;
        get(s, PRE::KEYEMPLOYEEID);
        s.buffer<PREMPD>() = PREMPD{.EmployeeID = r.employee};
        clerk.script()
            .on("UpdatePREmployeeDeduction")
            .type("?PRED:DedNumber", std::to_string(r.number))
            .type("?PRED:RATE", r.rate)
            .press("?OK");
        if (!clerk.run(UpdatePREmployeeDeduction, InsertRecord, RequestCompleted, what.c_str(), err))
            return 1;
        out << what << ": added at " << r.rate << "\n";
    }
    return 0;
}

int addLedgerAccounts(Session& s, std::initializer_list<std::pair<const char*, const char*>> accounts,
                      std::ostream& out, std::ostream& err)
{
    for (auto [account, description] : accounts) {
        if (exists(s, GLM::KEYACCOUNT, Str<12>(account)))
            continue;
        s.buffer<GLMASTER>() = GLMASTER{.Account = account, .Description = description};
        if (add<GLMASTER>(s) != err::None) {
            err << "account " << account << ": " << errorText(s) << "\n";
            return 1;
        }
        out << "account " << account << " " << description << ": added\n";
    }
    return 0;
}

int addFiscalPeriods(Session& s, int year, int firstPeriod, int months, std::ostream& out, std::ostream& err)
{
    static const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 1; m <= months; ++m) {
        Alias<GLFISCAL> f(s);
        f.FiscalPeriod = static_cast<UShort>(firstPeriod + m - 1);
        f.Label = std::string(names[m - 1]) + std::to_string(year % 100);
        f.Description = std::string(names[m - 1]) + " " + std::to_string(year);
        f.StartDate = Date::fromYmd(year, m, 1);
        f.EndDate = Date::fromYmd(year, m, daysInMonth(year, m));
        f.Status = "O";
        f.Quarter = static_cast<decltype(f.Quarter)>((m + 2) / 3);
        if (add(f) != err::None) {
            err << "cannot add fiscal period " << firstPeriod + m - 1 << "\n";
            return 1;
        }
    }
    out << "fiscal periods " << firstPeriod << " to " << firstPeriod + months - 1 << ": the first " << months
        << " months of " << year << "\n";
    return 0;
}

int railroadPayroll(Session& s, const TierTwo& tier2, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    clerk.script()
        .on("UpdatePRSetup")
        .choose("?Sheet", "Federal Taxes")
        .choose("?SYS:PAYROLLTYPE", "1")
        .type("?SYS:T2EMPLERATE", tier2.employeeRate)
        .type("?SYS:T2EMPLRRATE", tier2.employerRate)
        .type("?SYS:T2EMPLELIMIT", tier2.base)
        .type("?SYS:T2EMPLRLIMIT", tier2.base)
        .press("?OK");
    if (!clerk.run(UpdatePRSetup, ChangeRecord, RequestCompleted, "railroad payroll options", err))
        return 1;
    out << "payroll options: railroad payroll, Tier II " << tier2.employeeRate << "% / " << tier2.employerRate
        << "% to " << tier2.base << "\n";
    return 0;
}

int addLocality(Session& s, const Locality& l, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("BrowsePRState").pick(l.state).press("&Change").press("Close");
    ui.on("UpdatePRState").choose("?Sheet", "Local Taxes").press("?Localities:Insert").press("&OK");
    ui.on("UpdatePRLocal")
        .type("?PRLO:LocalID", l.id)
        .type("?PRLO:LocalName", l.name)
        .type("?PRLO:TaxID", l.taxId)
        .choose("?PRLO:TAXTYPE", "City Income Tax")
        .key(Key::Insert)
        .edit("0", Key::Tab)
        .edit(l.percent, Key::Enter)
        .press("OK");
    if (!clerk.run([](Session& x) { callProcedure(x, "BROWSEPRSTATE@F"); }, 0, RequestCompleted, "the locality", err))
        return 1;
    out << "locality " << l.id << " of " << l.state << ": added, " << l.percent << "% of gross pay\n";
    return 0;
}

namespace {

bool readEmployee(Session& s, UShort id)
{
    s.buffer<PREMP>().EmployeeID = id;
    return get(s, PRE::KEYEMPLOYEEID) == err::None;
}

} // namespace

int hire(Session& s, const Hire& h, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    auto& form = clerk.script()
                     .on("UpdatePREmp")
                     .type("?PRE:EMPLOYEEID", std::to_string(h.id))
                     .type("?PRE:FIRSTNAME", h.first)
                     .type("?PRE:LASTNAME", h.last)
                     .type("?PRE:ADDRESS1", h.address)
                     .type("?PRE:CITY", h.city)
                     .type("?PRE:STATE", h.state)
                     .type("?PRE:ZIP", h.zip)
                     .choose("?CURRENTTAB", "&Personal")
                     .type("?PRE:CLASSIFICATION", h.classification)
                     .type("?PRE:HIREDATE", h.hireDate);
    if (h.executive)
        form.choose("?PRE:EXECUTIVE", "1");
    form.choose("?CURRENTTAB", "&Rates").type("?PRE:PAYPERIODS", h.payPeriods);
    if (h.defaultUnion)
        form.type("?PRE:DEFAULTUNION", h.defaultUnion);
    if (h.yearlySalary)
        form.choose("?PRE:PAYTYPE", "Salary").type("?PRE:YEARLYSALARY", h.yearlySalary);
    else
        form.type("?PRE:REGULARRATE", h.hourlyRate);
    form.press("?OK");
    clear(On<PREMP>(s));
    const std::string name = std::string(h.first) + " " + h.last;
    if (!clerk.run(UpdatePREmp, InsertRecord, RequestCompleted, name.c_str(), err))
        return 1;
    if (!readEmployee(s, h.id)) {
        err << name << " (" << h.id << ") is not on file after the employee form\n";
        return 1;
    }
    if (h.locality) {
        auto& ui = clerk.script();
        ui.on("UpdatePREmp")
            .choose("?CURRENTTAB", "&State/Local")
            .press("?INSERT:3")
            .choose("?CURRENTTAB", "&Rates")
            .type("?PRE:DEFAULTLOCALITY1", h.locality)
            .press("?OK");
        ui.on("UpdatePREmployeeLocalTax").type("?PREL:LocalityID", h.locality).press("?OK");
        if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, (name + "'s locality").c_str(), err))
            return 1;
    }
    out << "employee " << h.id << " " << name << ": added" << (h.executive ? ", executive" : "") << ", "
        << (h.yearlySalary ? std::string("salaried at ") + h.yearlySalary : std::string("hourly at ") + h.hourlyRate)
        << " over " << h.payPeriods << " periods in " << h.state
        << (h.locality ? std::string(" with locality ") + h.locality : std::string())
        << (h.defaultUnion ? std::string(", union ") + h.defaultUnion : std::string()) << "\n";
    return 0;
}

int enterBatch(Session& s, const PayBatch& b, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    auto& window = ui.on("BrowsePRBatch").press("?INSERT:3");
    // One entry of each kind: the clerk turns the batch's repetitive insert off.
    ui.on("UpdatePRBatch").type("?PRB:Description", b.description).choose("?PRB:REINSERT", "0").press("?OK");
    window.pick(b.description);
    if (!b.timesheets.empty()) {
        // The period end is asked of the first new timesheet of a session; each batch is a pay day's own.
        timesheetModule(s).PERIODENDDATE = Date();
        window.choose("?SHEET1", "Time by &Employee").press("?INSERT");
        ui.on("SetPayPeriod").type("?PERIODENDDATE", trim(format(b.periodEnd, "@d1"))).press("?OK");
        // The weekdays of the week the period ends, Monday to Friday.
        const Date friday = b.periodEnd - (b.periodEnd.weekday() + 2) % 7;
        const Date sunday = b.periodEnd - b.periodEnd.weekday();
        for (const auto& t : b.timesheets) {
            if (b.questions)
                b.questions(ui, t.employee);
            auto& form = ui.on("UpdatePRTimHd").type("?ENTEREDEMPLOYEE", std::to_string(t.employee));
            if (!t.jobDays.empty()) {
                form.choose("?CURRENTTAB", "&Single Day");
                for (const JobDay& d : t.jobDays) {
                    form.press("?INSERT");
                    ui.on("UpdatePRTimDetDaily")
                        .type("?PRTD:Date", format(sunday + d.offset, "@d1"))
                        .choose("?PRTD:DETAILTYPE", "Job")
                        .type("?PRTD:JobID", d.job)
                        .type("?PRTD:CostCode", d.code)
                        .type("?PRTD:REGHOURS", d.regular)
                        .type("?PRTD:OVTHOURS", d.overtime)
                        .press("?OK");
                }
            } else if (t.salary) {
                form.choose("?CURRENTTAB", "Sa&lary").press("?INSERT");
                ui.on("UpdatePRTimDetSalary")
                    .choose("?PRTD:DETAILTYPE", "G/L Account")
                    .type("?PRTD:GLAccount", t.account)
                    .press("?Retrieve")
                    .press("?OK");
            } else {
                form.choose("?CURRENTTAB", "&Single Day");
                for (int day = 4; day >= 0; --day) {
                    form.press("?INSERT");
                    auto& line = ui.on("UpdatePRTimDetDaily")
                                     .type("?PRTD:Date", format(friday - day, "@d1"))
                                     .choose("?PRTD:DETAILTYPE", "G/L Account")
                                     .type("?PRTD:GLAccount", t.account)
                                     .type("?PRTD:REGHOURS", "8");
                    if (const std::size_t n = std::size_t(4 - day); n < t.dayStates.size()) {
                        line.press("?Change");
                        auto& codes = ui.on("UpdatePRTimDetDaily2").type("?PRTD:State", t.dayStates[n]);
                        if (t.chargedThere)
                            codes.type("?PRTD:UnempState", t.dayStates[n]);
                        codes.press("?OK");
                    }
                    line.press("?OK");
                }
            }
            if (t.perDiem) {
                form.choose("?CURRENTTAB", "Other &Pay").press("?INSERT");
                ui.on("UpdatePRTimDetOther")
                    .choose("?PRO:DESCRIPTION", "Per Diem")
                    .choose("?PRTD:DETAILTYPE", "G/L Account")
                    .type("?PRTD:GLAccount", t.account)
                    .type("?PRTD:AMOUNT", t.perDiem)   // a clerk who sees rates types the amount itself
                    .press("?OK");
            }
            form.press("?OK");
        }
        // New timesheets follow one another until one is cancelled.
        ui.on("UpdatePRTimHd").press("?Cancel");
    }
    if (!b.handChecks.empty()) {
        window.choose("?SHEET1", "&Handchecks");
        for (const HandCheck& h : b.handChecks) {
            window.press("?INSERT:5");
            auto& check = ui.on("UpdatePRHCheckHd")
                              .type("?ENTEREDEMPLOYEE", std::to_string(h.employee))
                              .type("?PRTH:CHECKNO", h.checkNumber)
                              .type("?PRTH:CHECKDATE", format(h.checkDate, "@d1"))
                              .type("?PRTH:ENDDATE", format(h.periodEnd, "@d1"))
                              .press("?INSERT:2");
            for (auto [use, amount] : h.taxes)
                check.type(use, amount);
            check.press("?RECALC").press("?OK");
            ui.on("UpdateHCheckDist")
                .choose("?PRTD:DETAILTYPE", "G/L Account")
                .type("?PRTD:GLAccount", h.account)
                .type("?PRTD:REGHOURS", h.hours)
                .type("?PRTD:AMOUNT", h.wages)
                .press("?OK");
        }
    }
    if (!b.voids.empty()) {
        window.choose("?SHEET1", "&Voids");
        for (const auto& v : b.voids) {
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
    if (!clerk.run(BrowsePRBatch, 0, RequestCompleted, ("the entries of " + b.description).c_str(), err))
        return 1;
    out << "batch " << batchNumber(s, b.description) << " (" << b.description << "): " << b.timesheets.size()
        << " timesheets, " << b.handChecks.size() << " handwritten checks and " << b.voids.size() << " voids for the period ending " << trim(format(b.periodEnd, "@d1"))
        << "\n";
    return 0;
}

int postBatch(Session& s, const std::string& description, std::ostream& out, std::ostream& err, bool mixedPeriods)
{
    const std::string batch = "batch " + std::to_string(batchNumber(s, description));
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    ui.on("BrowsePRBatch").pick(description).press("?DASTAG").press("?POST").press("?CLOSE");
    if (mixedPeriods)
        ui.expectMessage("Confirm Period End Date Mismatch",
                         "Tessaro has found that " + batch + " contains |timesheets with different pay period ending "
                         "dates.  |Are you sure you want to proceed with the posting?",
                         1);
    ui.expectMessage("Post Tagged Batches", "The timesheets of " + batch + " will be posted.|Do you wish to post them now?");
    ui.expectMessage("Posting Complete", "The timesheets of " + batch + " have been posted.");
    if (!clerk.run(BrowsePRBatch, 0, RequestCompleted, ("posting of " + description).c_str(), err))
        return 1;
    out << batch << " (" << description << ") posted\n";
    return 0;
}

int checkRun(Session& s, const char* account, bool vouchers, std::ostream& out, std::ostream& err, int newFiscalPeriod)
{
    const int before = unpaid(s);
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    auto& options = ui.on("PaycheckOptions").type("?DDCASHACCOUNT", account);
    if (newFiscalPeriod != 0) {
        Alias<GLFISCAL> period(s);
        period.FiscalPeriod = static_cast<UShort>(newFiscalPeriod);
        if (get(period, GLF::KEYFISCALPERIODUP) != err::None) {
            err << "check run: no fiscal period " << newFiscalPeriod << "\n";
            return 1;
        }
        options.type("?POSTINGFP", std::to_string(newFiscalPeriod));
        ui.expectMessage("Future Fiscal Period", "  A future Fiscal Period (" + std::to_string(newFiscalPeriod) + " - " +
                                                     clip(period.Label.view()) + ")|was selected.||Would you like to "
                                                     "set the Current Fiscal Period |to this new Fiscal Period?");
    }
    options.press("?PRINT");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    if (vouchers)
        ui.on("DDepPaperWindow").press("?CONTINUE");
    ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
    ui.on("SwapPaperWindow").press("?CONTINUE");
    if (vouchers)
        ui.on("EmailVouchers").close();
    if (!clerk.run(PaycheckOptions, 0, RequestCompleted, "check run", err))
        return 1;
    if (unpaid(s) != 0) {
        err << "check run: " << unpaid(s) << " of " << before << " checks are unpaid after it\n";
        return 1;
    }
    out << "check run: " << before << " checks printed and posted\n";
    return 0;
}

std::map<std::uint16_t, int> paidPerEmployee(Session& s)
{
    std::map<std::uint16_t, int> paid;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        paid[t.EmployeeID] += t.Paid == 1;
    return paid;
}

std::vector<long> voidPair(Session& s, std::uint16_t employee, const std::string& checkNumber)
{
    std::map<long, PRTRANS> voided;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.Voided != 0)
            voided[t.TransID] = t;
    if (voided.size() != 2)
        return {};
    std::vector<long> pair;
    for (auto& [id, t] : voided) {
        auto other = voided.find(long(t.Voided));
        if (other == voided.end() || other->second.Voided != ULong(id) || t.EmployeeID != employee ||
            clip(t.CheckNo.view()) != checkNumber)
            return {};
        pair.push_back(id);
    }
    return pair;
}

fs::path keptFolder(const char* variable, const char* built)
{
    if (const char* env = std::getenv(variable); env && *env)
        return env;
    return built;
}

fs::path copyOfMade(std::once_flag& ready, const fs::path& folder, const Maker& make, const char* what)
{
    std::call_once(ready, [&] {
        fs::create_directories(folder.parent_path());
        FolderLock lock(fs::path(folder.string() + ".lock"));
        if (fs::exists(folder / madeMark))
            return;
        std::ostringstream out, err;
        if (makeInto(folder, make, out, err, "made by a test process\n") != 0)
            throw std::runtime_error(std::string(what) + " could not be made:\n" + out.str() + err.str());
    });
    const fs::path copy = TestCompany::makeFolder();
    fs::copy(folder, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return copy;
}

int fixtureMain(int argc, char** argv, const fs::path& kept, const Maker& make, const char* what)
{
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : kept;
    fs::create_directories(folder.parent_path());
    FolderLock lock(fs::path(folder.string() + ".lock"));
    if (makeInto(folder, make, std::cout, std::cerr, "made by its CTest fixture\n") != 0)
        return 1;
    std::cout << what << ": " << folder.string() << "\n";
    return 0;
}

} // namespace tespr::testing::making
