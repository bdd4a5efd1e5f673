// The overtime report by employee: per job, each employee's lines by cost category (cost code, or ledger
// account for ledger lines) with hours by class, regular and overtime (with premium) earnings, the line
// amounts and the straight-time value, an employee subtotal within a job, a job total and grand totals.
#include <map>
#include <tuple>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/wcaudit/OvertimeLines.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

namespace wcoveremployee {

using report::Align;
using report::Rect;
using namespace wcovertime;

// The cost-category columns beside the employee columns (thousandths of an inch).
constexpr int kCostX = 1700, kDescX = 2300;
constexpr std::array<int, kAmounts> kX{3750, 4300, 4850, 5400, 6050, 6700, 7350};
constexpr std::array<int, kAmounts> kW{520, 520, 520, 620, 620, 620, 650};

struct EmployeeRows {
    std::string fullName;
    std::map<std::string, Amounts> costs;   // by cost category; the blank one first
};
struct JobRows {
    std::string id;
    std::map<int, EmployeeRows> employees;
};

class OvertimeByEmployee {
public:
    explicit OvertimeByEmployee(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 8000, 10500})
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void buildBands();
    void costControls(report::Band& b);
    void totalsBand(const std::string& name, const std::function<std::string()>& label, const Amounts& a, bool bold);
    std::string description(const std::string& job, const std::string& cost);
    void print(AuditRun& run);

    Session& s_;
    report::Report r_;
    AuditTitles titles_;
    std::map<std::string, JobRows> jobs_;   // by job; lines without one first
    std::string jobTitle_, employeeNumber_, employeeName_, costCode_, costDescription_, jobTotalLabel_;
    Amounts row_, subtotal_, jobTotal_, grand_;
};

void OvertimeByEmployee::costControls(report::Band& b)
{
    b.text("?CCQ:COSTCODE", Rect{kCostX, 0, kDescX - kCostX - 50, kAuditLine},
           std::function<std::string()>([this] { return costCode_; }))
        .fit = true;
    b.text("?DESCRIPTION", Rect{kDescX, 0, kX[0] - kDescX - 50, kAuditLine},
           std::function<std::string()>([this] { return costDescription_; }))
        .fit = true;
    static const std::array<const char*, kAmounts> names{"CCQ:REGHOURS", "CCQ:OVTHOURS", "CCQ:DBLHOURS", "CCQ:REGEARNINGS",
                                                         "CCQ:OVTEARNINGS", "CCQ:AMOUNT", "CCQ:STRAIGHT"};
    for (std::size_t i = 0; i < kAmounts; ++i)
        b.text(std::string("?") + names[i], Rect{kX[i], 0, kW[i], kAuditLine}, row_.v[i], i < 3 ? "@n-10.2B" : "@n-13.2B",
               Align::Right)
            .fit = true;
}

void OvertimeByEmployee::totalsBand(const std::string& name, const std::function<std::string()>& label, const Amounts& a,
                                    bool bold)
{
    auto& b = r_.addBand(name, report::BandKind::Detail, kAuditLine + 40);
    b.line(kX[0], 10, 8000, 10);
    auto& caption = b.text("?" + name + "LABEL", Rect{kDescX - 600, 30, kX[0] - kDescX + 500, kAuditLine}, label, Align::Right);
    caption.font.bold = bold;
    for (std::size_t i = 0; i < kAmounts; ++i)
        b.text("?" + name + std::to_string(i + 1), Rect{kX[i], 30, kW[i], kAuditLine}, a.v[i], i < 3 ? "@n-10.2" : "@n-13.2",
               Align::Right)
            .fit = true;
}

void OvertimeByEmployee::buildBands()
{
    auto& header = addAuditHeader(r_, titles_, 2 * kAuditLine + 20);
    const int y = kAuditCaptionTop, y2 = kAuditCaptionTop + kAuditLine;
    header.text("?EMPCAPTION", Rect{0, y, kCostX - 50, kAuditLine}, std::string("Employee"), Align::Center);
    header.text("?COSTCAPTION", Rect{kCostX, y, kX[0] - kCostX - 50, kAuditLine}, std::string("Cost Category"), Align::Center);
    header.text("?HOURSCAPTION", Rect{kX[0], y, kX[3] - kX[0] - 50, kAuditLine}, std::string("Hours"), Align::Center);
    header.text("?GROSSCAPTION", Rect{kX[3], y, 8000 - kX[3], kAuditLine}, std::string("Gross Earnings"), Align::Center);
    for (auto [x1, x2] : {std::pair{0, kCostX - 50}, std::pair{kCostX, kX[0] - 50}, std::pair{kX[0], kX[3] - 50},
                          std::pair{kX[3], 8000}}) {
        header.line(x1, y - 5, x2, y - 5);
        header.line(x1, y2 - 10, x2, y2 - 10);
    }
    static const std::array<std::pair<int, const char*>, 4> left{
        {{0, "ID"}, {500, "Name"}, {kCostX, "Code"}, {kDescX, "Description"}}};
    for (auto [x, text] : left)
        header.text(std::string("?") + text + "CAPTION", Rect{x, y2, 600, kAuditLine}, std::string(text));
    static const std::array<const char*, kAmounts> captions{"Regular", "Overtime", "Premium", "Regular", "Overtime",
                                                            "Total+Fringes", "Straight"};
    for (std::size_t i = 0; i < kAmounts; ++i)
        header.text("?CAPTION" + std::to_string(i + 1), Rect{kX[i], y2, kW[i], kAuditLine}, std::string(captions[i]),
                    Align::Right);

    auto& title = r_.addBand("JOBTITLE", report::BandKind::Detail, kAuditLine + 30);
    auto& t = title.text("?JOBTITLE", Rect{0, 10, 5000, kAuditLine}, std::function<std::string()>([this] { return jobTitle_; }));
    t.font.bold = true;
    t.font.underline = true;
    // The employee's first cost line carries the employee; the following ones leave its columns blank.
    auto& first = r_.addBand("EMPDETAIL", report::BandKind::Detail, kAuditLine + 10);
    first.text("?EMPLOYEENUMBER", Rect{0, 0, 450, kAuditLine}, std::function<std::string()>([this] { return employeeNumber_; }));
    first.text("?PRE:FULLNAME", Rect{500, 0, kCostX - 550, kAuditLine},
               std::function<std::string()>([this] { return cutTo(employeeName_, 25); }))
        .fit = true;
    costControls(first);
    auto& indent = r_.addBand("INDENT", report::BandKind::Detail, kAuditLine + 10);
    costControls(indent);
    totalsBand("SUBTOTAL", [] { return std::string("Subtotals:"); }, subtotal_, false);
    totalsBand("JOBTOTAL", [this] { return jobTotalLabel_; }, jobTotal_, false);
    totalsBand("GRANDTOTAL", [] { return std::string("Grand Totals:"); }, grand_, true);
    addAuditFooter(s_, r_);
}

std::string OvertimeByEmployee::description(const std::string& job, const std::string& cost)
{
    const std::size_t len = std::size_t(std::max(1, payrollGlobals(s_).COSTCODELEN));
    Alias<JCCOST> c(s_);
    c.JOBID = job;
    c.COSTCODE = padTo(cost, len) + "L";
    if (get(c, JCC::KEYJOBCODETYPE) == err::None)
        return cutTo(clip(c.DESCRIPTION.view()), 30);
    // Another type of the same cost code will do; a row of another code or job will not.
    clear(c);
    c.JOBID = job;
    c.COSTCODE = cost;
    setAt(c, JCC::KEYJOBCODETYPE);
    if (next(c) == err::None && equalNoCase(clip(c.JOBID.view()), job) &&
        equalNoCase(clip(cutTo(c.COSTCODE.view(), len)), cost))
        return cutTo(clip(c.DESCRIPTION.view()), 30);
    return "Untitled";
}

void OvertimeByEmployee::print(AuditRun& run)
{
    const std::size_t len = std::size_t(std::max(1, payrollGlobals(s_).COSTCODELEN));
    run.generating(static_cast<long long>(jobs_.size()));
    for (const auto& [key, job] : jobs_) {
        run.step();
        std::string name;
        if (!job.id.empty()) {
            Alias<JCHEADER> h(s_);
            h.JOBID = job.id;
            name = get(h, JCH::KEYJOBID) == err::None ? clip(h.JOBNAME.view()) : std::string();
        }
        jobTitle_ = cutTo(clip(job.id + " " + name), 61);
        if (trim(jobTitle_).empty())
            jobTitle_ = "Non-Job Timesheets";
        jobTotal_ = Amounts{};
        bool titlePending = true, jobTotalDue = false;
        for (const auto& [employee, rows] : job.employees) {
            subtotal_ = Amounts{};
            bool employeePending = true, subtotalDue = false;
            for (const auto& [cost, amounts] : rows.costs) {
                costCode_ = cost;
                if (job.id.empty()) {
                    costDescription_ = "G/L Account";
                } else {
                    costDescription_ = description(job.id, cost);
                    if (cost.empty()) {
                        costCode_ = std::string(len, '0').substr(0, len);
                        costDescription_ = "No Cost Code";
                    }
                }
                row_ = amounts;
                if (titlePending) {
                    run.print(r_["JOBTITLE"], {clip(jobTitle_)});
                    titlePending = false;
                    jobTotalDue = true;
                }
                std::vector<std::string> cells;
                if (employeePending) {
                    employeeNumber_ = std::to_string(employee);
                    employeeName_ = rows.fullName;
                    cells = {employeeNumber_, clip(employeeName_), clip(costCode_), clip(costDescription_)};
                    employeePending = false;
                    subtotalDue = true;
                } else {
                    cells = {"", "", clip(costCode_), clip(costDescription_)};
                }
                for (auto& c : amountCells(row_))
                    cells.push_back(c);
                run.print(r_[cells[0].empty() ? "INDENT" : "EMPDETAIL"], cells);
                subtotal_.add(row_);
                jobTotal_.add(row_);
                grand_.add(row_);
            }
            if (subtotalDue && !job.id.empty()) {
                const auto cells = amountCells(subtotal_, {"", "", "", "Subtotals:"});
                run.print(r_["SUBTOTAL"], cells);
                run.exportLine({""});
            }
        }
        if (jobTotalDue) {
            jobTotalLabel_ = job.id.empty() ? std::string("Non-Job Total:") : cutTo("Job (" + job.id + ") Total:", 23);
            const auto cells = amountCells(jobTotal_, {"", "", "", jobTotalLabel_});
            run.print(r_["JOBTOTAL"], cells);
            run.exportLine({""});
        }
    }
    const auto cells = amountCells(grand_, {"", "", "", "Grand Totals:"});
    run.print(r_["GRANDTOTAL"], cells);
}

void OvertimeByEmployee::run()
{
    titles_ = auditTitles(s_, "Overtime Report by Employee");
    buildBands();
    runAudit(s_, r_,
             {.procedure = "PrintWCAuditOverEmployee",
              .detailCount = [this] { return static_cast<long long>(records<PRDETAIL>(s_)); }},
             wcAuditModule(s_), [this](AuditRun& run) {
                 run.exportLine({titles_.company});
                 run.exportLine({titles_.title});
                 run.exportLine({});
                 run.exportLine({"Employee", "", "Cost Category", "", "Hours", "", "", "Gross Earnings"});
                 run.exportLine({"ID", "Name", "Code", "Description", "Regular", "Overtime", "Premium", "Regular",
                                 "Overtime", "Total+Fringes", "Straight"});
                 eachSelectedLine(s_, run, [this](const PRDETAIL& line, const LineEmployee& e) {
                     const std::string job = clip(line.JobID.view());
                     std::string cost;
                     if (isJobLine(line))
                         cost = lineCostCode(s_, line);
                     else if (clip(line.DetailType.view()) == "G/L Account")
                         cost = clip(cutTo(line.GLAccount.view(), 10));
                     auto [it, added] = jobs_.try_emplace(upper(job));
                     if (added)
                         it->second.id = job;
                     auto& rows = it->second.employees[int(line.EmployeeID)];
                     rows.fullName = e.fullName;
                     rows.costs[cost].add(valueLine(line));
                 });
                 if (run.cancelled())
                     return;
                 print(run);
             });
}

} // namespace wcoveremployee

void PrintWCAuditOverEmployee(Session& s)
{
    wcoveremployee::OvertimeByEmployee(s).run();
}

} // namespace tespr
