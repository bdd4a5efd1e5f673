// The demo company, set up step by step through the library's own windows, as a clerk would: each step
// drives its forms with a scripted Ui and leaves the rows it made. A second run finds them and keeps them.
// Each step returns 0, or says on `err` what went wrong and returns 1.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/runtime/Date.h"

namespace tespr {

class Session;
class ScriptUi;
class Ui;
namespace testnet {
struct LoopbackIdentity;
}

// Three states, written straight to PRSTATE.
int demoStates(Session& s, std::ostream& out, std::ostream& err);
// The clerk the later steps work as: a user row with the setup rights.
int demoClerk(Session& s, std::ostream& out, std::ostream& err);
// Workers' compensation and liability codes, deductions and employer accruals, a certified craft.
int demoPayCodes(Session& s, std::ostream& out, std::ostream& err);
// A union with a fringe benefit table and its lines.
int demoUnions(Session& s, std::ostream& out, std::ostream& err);
// The withholding tax table of a state with its brackets.
int demoStateTaxTable(Session& s, std::ostream& out, std::ostream& err);
// A locality of the state and the state's compensation and liability rates.
int demoStateRates(Session& s, std::ostream& out, std::ostream& err);
// The company record, with its payroll accounts, options, state for new employees and time-off labels set
// in the Payroll Setup Options window.
int demoPayrollOptions(Session& s, std::ostream& out, std::ostream& err);
// The ledger's side of payroll: this year's open fiscal periods and the current one, the "Missing Accounts"
// account, the checking account's bank and routing number, the company's check format.
int demoLedger(Session& s, std::ostream& out, std::ostream& err);
// A non-taxable "Per Diem" other pay type, a night shift, a pay package of two items and the AP invoice
// settings of the federal tax.
int demoPayTypes(Session& s, std::ostream& out, std::ostream& err);
// The federal values and the three federal tables, from a values file served on loopback.
int demoFederalValues(Session& s, std::ostream& out, std::ostream& err);

// Four employees added through the employee form (a union carpenter paid hourly in California, a salaried
// manager in Nevada, an inactive and a terminated employee; the first two with W-4 settings and an
// Overview password), then the carpenter's raise with its "Auto" history note. Gives the clerk the
// employee rights first.
int demoEmployees(Session& s, std::ostream& out, std::ostream& err);
// The carpenter's state and locality rows, three deductions with the Percent of Net one kept last, a
// deposit account with a voucher password, a vacation accrual, a covered dependant and a document
// expiring soon, each through its form.
int demoEmployeeRecords(Session& s, std::ostream& out, std::ostream& err);
// A week's payroll batch with a timesheet per crew member through the timesheet form: the carpenter's week
// of daily hours on a certified job with the crew's pay package and two night-shift hours in the shop, the
// manager's salary line, and a job timesheet day on the certified job; then the carpenter's next week on the
// Weekly tab with a skid steer's units typed per day. The job, its cost codes and prevailing wage, the shop
// account and the equipment are written to their files.
int demoTimesheets(Session& s, std::ostream& out, std::ostream& err);
// On the crew's week: a per diem on the carpenter's timesheet (Other Pay tab) and a one-time 401(k) catch-up
// on the manager's (Deductions tab), each through the timesheet form.
int demoOtherPay(Session& s, std::ostream& out, std::ostream& err);
// A handwritten check of the carpenter in the crew's batch with a distribution line and a union dues line,
// its net pay from Recalc, saved with OK. Voids need posted checks: they join the demo with posting.
int demoHandChecks(Session& s, std::ostream& out, std::ostream& err);
// The demo's printer: every print job a PDF file in the company's "Printed" folder.
void installDemoPrinter(Session& s);
std::filesystem::path demoPrintedFolder(Session& s);
// The carpenter paid in full by direct deposit from now on, through the employee form and its Direct
// Deposit window, and given her e-mail address.
int demoDirectDeposit(Session& s, std::ostream& out, std::ostream& err);
// The carpenter's pay of the posted week printed through the paycheck window as a direct-deposit voucher and
// posted paid; the printed pages are in the "Printed" folder.
int demoChecks(Session& s, std::ostream& out, std::ostream& err);
// The check register of the checking account printed to "Payroll Check Register.pdf" in the company folder.
int demoRegister(Session& s, std::ostream& out, std::ostream& err);
// The carpenter's voucher made again from the check run's journal and e-mailed to a mail server the demo runs on this machine (STARTTLS,
// a certificate made for it), each message it took kept in the company's "Mail" folder.
int demoVouchers(Session& s, std::ostream& out, std::ostream& err);

// What the company's filings carry: the federal tax ID typed in the federal tax window, the paid employees'
// Social Security numbers in the employee form, the company's telephone and the certified job's signer.
int demoFilingSetup(Session& s, std::ostream& out, std::ostream& err);
// Who signs the company's returns, statements and files: the salaried manager, at the company's telephone.
inline constexpr const char* demoSigner = "Dana Whitfield";
inline constexpr const char* demoSignerTitle = "Payroll Manager";
inline constexpr const char* demoPhone = "(503) 555-0100";
// The latest paid check, whose year and quarter the quarter's and the year's filings report and whose pay
// period the certified report and the audit show.
struct DemoPaidPeriod {
    int year;
    int quarter;
    Date periodEnd;
};
std::optional<DemoPaidPeriod> demoPaidPeriod(Session& s);
// Whether the report definitions of `family` (PRLIMITS' Report) hold one titled `title`: a later run keeps it.
bool demoDefinitionExists(Session& s, const char* family, const char* title);
// The quarter closed through quarter-end definitions: the federal report, Form 941, Form 940 and California's
// unemployment report with its ICESA wage file, each printout's path said on `out`.
int demoQuarterEnd(Session& s, std::ostream& out, std::ostream& err);
// The year's W-2s through a W-2 definition: Copy A, the employees' copies and the W-3 printed, and the
// electronic W-2 file written in the company folder.
int demoW2(Session& s, std::ostream& out, std::ostream& err);
// The certified job's week as Form WH-347 with its statement of compliance, through a certified definition.
int demoCertified(Session& s, std::ostream& out, std::ostream& err);
// The workers' compensation audit by employee of the paid week, through an audit definition.
int demoWcAudit(Session& s, std::ostream& out, std::ostream& err);

// The demo's mail server beside `tespr serve` on a company the demo made (the certificate it keeps in the
// company's keys folder marks one): on 127.0.0.1 at the port the company's Email Server Setup names, with
// STARTTLS and the sign-in the demo set there; each message it takes is kept in the company's "Mail" folder.
// It runs until destroyed.
class DemoMailServer {
public:
    DemoMailServer(const std::filesystem::path& company, int port, const std::string& user,
                   const std::string& password, const testnet::LoopbackIdentity& identity);
    ~DemoMailServer();
    DemoMailServer(const DemoMailServer&) = delete;
    DemoMailServer& operator=(const DemoMailServer&) = delete;
    int port() const;
    // A clerk's session of the company sends through it: mail to 127.0.0.1 trusts its certificate.
    void serve(Session& s) const;
    // Waits until it has kept `n` messages in all, at most `guard`; whether it has.
    bool waitKept(std::size_t n, std::chrono::seconds guard);

private:
    struct Server;
    std::filesystem::path company_;
    std::mutex mu_;
    std::condition_variable keptCv_;
    std::size_t kept_ = 0;
    std::unique_ptr<Server> server_;   // last: it stops before what it writes with goes
};
// A company the demo made keeps its mail server's certificate; its clerks' sessions send through that server
// (mail to 127.0.0.1 trusts the certificate). Neither needs the server running, so a host may prepare its
// sessions before it starts one.
bool keepsDemoMail(const std::filesystem::path& company);
void sendThroughDemoMail(Session& s, const std::filesystem::path& company);
// None for a company the demo did not make, or whose Email Server Setup names a server other than
// 127.0.0.1; throws std::runtime_error when the port it names is taken.
std::unique_ptr<DemoMailServer> startDemoMailServer(const std::filesystem::path& company);

// The crew's week tagged in the payroll processing window, its proof listing saved as a PDF in the company
// folder, and the batch posted.
int demoPosting(Session& s, std::ostream& out, std::ostream& err);

// The clerk of one demo step: while it lives, the session's windows are shown on its script.
class ScriptedClerk {
public:
    explicit ScriptedClerk(Session& s);
    ~ScriptedClerk();
    ScriptedClerk(const ScriptedClerk&) = delete;
    ScriptedClerk& operator=(const ScriptedClerk&) = delete;

    // The script: what the clerk does in each window, and the answers to its questions.
    ScriptUi& script() { return *script_; }
    // Opens `procedure` with `request` in GLOBALREQUEST; true when it answered `wanted` and the script was
    // used up. Otherwise says on `err` what `what` was and what happened, and starts a fresh script.
    bool run(const std::function<void(Session&)>& procedure, int request, int wanted, const char* what,
             std::ostream& err);

private:
    Session& s_;
    Ui* before_;
    std::unique_ptr<ScriptUi> script_;
};

} // namespace tespr
