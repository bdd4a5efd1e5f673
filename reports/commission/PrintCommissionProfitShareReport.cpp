// The commission and profit-sharing report of one profit-sharing definition: for each job that one of the
// definition's managers manages, one line per manager with the job's contract, costs and gross profit, the
// dates and approval typed in the job's user fields, the manager's share by job type and gross-profit band
// and 1% for the job's salesperson, grouped by manager with his totals; copied tab-separated into RXQUEUE.
//
// A fully billed job missing a final bill date learns the date of its last invoice and of the last receipt
// on it, in the user fields the definition names. That write waits until the clerk has taken the report
// (printed it, saved it as a PDF or exported it) or the run ended with nothing to print: a preview closed
// unused or a cancelled run writes nothing. Each job is then read afresh and held; only a field whose date differs is written, at the
// field's full width, and a field another clerk changed since the report read it keeps his entry, and the
// clerk is told.
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/LimitLines.h"
#include "platform/report/ReadabilityBars.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/commission/Commission.h"
#include "suite/tesdata/ARINV.h"
#include "suite/tesdata/ARINVREC.h"
#include "suite/tesdata/ARRCPT.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCLIMITS.h"
#include "suite/tesdata/JCMANAGER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace profitsharereport {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

constexpr const char* kCaption = "Profit Sharing Report";
constexpr int kLine = 167;

// The seventeen columns, left to right, with their two heading rows.
struct Column {
    int x, width;
    const char* top;
    const char* bottom;
    Align align = Align::Left;
};
enum {
    JobId, JobName, Classification, Contract, Costs, Gross, Percent, FinalBill, FinalBillReceived, Approval,
    ApprovalDate, SharePercent, ShareAmount, SalesCommission, ShareAndCommission, DatePaid, CheckNo
};
constexpr Column kColumns[] = {
    {0, 520, "", "Job ID"},
    {560, 1000, "", "Job Name"},
    {1600, 960, "", "Classification"},
    {2580, 620, "Contract", "Amount", Align::Right},
    {3220, 620, "Job", "Costs", Align::Right},
    {3860, 620, "Gross", "Profit", Align::Right},
    {4500, 340, "%", "Profit", Align::Right},
    {4940, 460, "Final", "Bill Date"},
    {5440, 460, "Final Bill", "Rec Date"},
    {5940, 600, "", "Approval"},
    {6580, 460, "Approval", "Date"},
    {7060, 420, "% Profit", "Share", Align::Right},
    {7500, 580, "Profit Share", "Amount", Align::Right},
    {8100, 580, "1% Sales", "Commission", Align::Right},
    {8700, 640, "Profit Share", "& Commission", Align::Right},
    {9440, 460, "Date", "Paid"},
    {9940, 560, "", "Check #"},
};
Rect at(int column, int y) { return Rect{kColumns[column].x, y, kColumns[column].width, kLine}; }


std::string amount(const Decimal& v) { return trim(format(v, "@n-15.2")); }
std::string shortDate(Date d) { return trim(format(d, "@d01b")); }
std::string percentText(int p) { return std::to_string(p) + "%"; }
std::string sharePercentText(const Decimal& r) { return trim(format(r, "@n-6.2")) + "%"; }

Str<40>* userField(JCHEADER& j, int number)
{
    Str<40>* fields[] = {&j.UD1, &j.UD2, &j.UD3, &j.UD4, &j.UD5, &j.UD6, &j.UD7, &j.UD8,
                         &j.UD9, &j.UD10, &j.UD11, &j.UD12, &j.UD13, &j.UD14, &j.UD15};
    return number >= 1 && number <= 15 ? fields[number - 1] : nullptr;
}

// One manager of the definition: his number, the employee's full name (blank without his record), his
// nine rates.
struct Manager {
    ULong EMPLOYEEID = 0;
    std::string FULL;
    ShareRates rates{};
};

// One printed line: a manager's share of one job.
struct JobLine {
    ULong EMPLOYEEID = 0;
    std::string EMPLOYEENAME, JOBID, JOBNAME, CLASSIFICATION;
    Decimal CONTRACTAMOUNT, JOBCOSTS, GROSSPROFIT;
    int PERCENTPROFIT = 0;
    Date FINALBILLDATE, FINALBILLRECDATE;
    std::string APPROVAL;
    Date APPROVALDATE;
    Decimal PROFITSHAREPERCENT, PROFITSHAREAMOUNT, SALESCOMMISSION, PROFITSHARECOMMISSION;
    Date DATEPAID;
    std::string CHECKNO;
};

// A final bill date the report means to write: the user field's value as the report read it, and the date.
struct FieldWrite {
    std::string read, value;
};
// Per job, per user-field number; a later date for the same field replaces an earlier one.
using JobWrites = std::map<std::string, std::map<int, FieldWrite>>;

// The seven texts a definition reads from each job's user fields.
struct JobTexts {
    std::string cost, finalBill, finalBillReceived, approval, approvalDate, datePaid, checkNo;
};

class ProfitShareReport {
public:
    explicit ProfitShareReport(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 10500, 8000}, true)
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void prepare(ReportFrame& f);
    void managers();
    void parameterLines();
    void jobs(ReportFrame& f);
    void job(JCHEADER& j);
    void finalBillDates(JCHEADER& j, JobTexts& t);
    void share(const Manager& m, const JCHEADER& j, JobLine line);
    void print(ReportFrame& f);
    void bar(report::Band& band);
    void buildBands();
    void writeFinalBillDates();

    Session& s_;
    report::Report r_;
    PRLIMITS d_{};
    std::string companyName_;
    Date runDate_;
    Time runTime_;
    std::vector<Manager> managers_;
    std::vector<JobLine> lines_;
    JobWrites writes_;
    JobLine line_{};                       // the line the detail band prints
    std::string managerName_, TOTALSTRING;
    Decimal TOTALCONTRACT, TOTALCOSTS, TOTALGROSS, TOTALSHARE, TOTALCOMMISSION, TOTALSHARECOMMISSION;
    int bar_ = 0;
    bool found_ = false;
    bool walked_ = false;   // every job was read: the run was not cancelled on the way
};

void ProfitShareReport::run()
{
    const std::uint32_t wanted = std::uint32_t(wholeNumber(clip(s_.REPORTFILTER)).value_or(0));
    runDate_ = s_.clock().today();
    runTime_ = s_.clock().clock();
    buildBands();
    auto& PRLIM = s_.buffer<PRLIMITS>();
    bool delivered = false;
    const report::FrameResult result = report::runReport(
        s_, r_,
        {.title = "Profit Sharing Report", .askPreview = false,
         .preview = definitionPrinting(s_).PRINTPREVIEW != 0,
         .emptyCheck = [this] { return static_cast<long long>(records<PREMP>(s_)); }},
        report::primaryFile<PRLIMITS>(s_, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        [this](ReportFrame& f) {
            d_ = s_.buffer<PRLIMITS>();
            found_ = true;
            prepare(f);
            jobs(f);
            walked_ = !f.cancelled();
            if (walked_)
                print(f);
        },
        &delivered);
    // A run that printed nothing still dated the jobs it met: there was no report for the clerk to
    // refuse. A cancelled run or an unused preview writes nothing.
    const bool taken = result == report::FrameResult::Completed && delivered;
    if (found_ && (taken || (result == report::FrameResult::Empty && walked_)))
        writeFinalBillDates();
}

void ProfitShareReport::prepare(ReportFrame& f)
{
    s_.PDFFILENAME = (std::filesystem::path(clip(s_.DATAPATH)) / "Profit Sharing Report.pdf").string();
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    companyName_ = next(sys) == err::None ? clip(sys.COMPANYNAME.view()) : std::string();
    f.exportLine({companyName_});
    f.exportLine({kCaption});
    f.exportLine({});
    f.exportLine({});
    std::vector<std::string> headings;   // each column's two heading rows as one
    for (const Column& c : kColumns)
        headings.push_back(*c.top ? std::string(c.top) + " " + c.bottom : std::string(c.bottom));
    f.exportLine(headings);
    managers();
    parameterLines();
}

void ProfitShareReport::managers()
{
    const bool hideExecutives = executivesExcluded(s_);
    for (const JCLIMITS& row : profitShareManagers(s_, d_.LimitID)) {
        Manager m;
        m.EMPLOYEEID = row.MANAGERID;
        Alias<PREMP> e(s_);
        e.EmployeeID = static_cast<UShort>(row.MANAGERID);
        if (row.MANAGERID <= 0xFFFF && get(e, PRE::KEYEMPLOYEEID) == err::None) {
            // An executive's share is executive payroll: not for a clerk without the right.
            if (hideExecutives && e.Executive == 1)
                continue;
            m.FULL = clip(e.FullName.view());
        }
        m.rates = readShareRates(row.ShareRates.view());
        managers_.push_back(std::move(m));
    }
}

void ProfitShareReport::parameterLines()
{
    std::vector<std::string> lines{"Payroll > Reports > Commission Report", "Report Title: " + clip(d_.ReportTitle.view())};
    if (d_.INCLUDEFRINGES == 1)
        lines.emplace_back("Includes Unpaid Commissions");
    if (d_.INCLUDEOTHER == 1)
        lines.emplace_back("Includes Paid Commissions");
    if (executivesExcluded(s_))
        lines.emplace_back(kExecutivesExcluded);
    // The managers' names, wrapped once a line reaches 60 characters; a further line begins with a name.
    if (!managers_.empty()) {
        std::string line = managers_.size() == 1 ? "Employee:" : "Employees:";
        auto add = [&](std::string l) { lines.push_back(trim(utf8Left(l, utf8Length(l) - 1))); };
        for (const Manager& m : managers_) {
            if (utf8Length(clip(line)) >= 60) {
                add(clip(line));
                line.clear();
            }
            line = clip(line) + " " + m.FULL + ",";
        }
        add(line);
    }
    report::setLimitLines(s_, lines);
}

void ProfitShareReport::jobs(ReportFrame& f)
{
    if (managers_.empty())
        return;
    f.expect(static_cast<long long>(records<JCHEADER>(s_)));
    Alias<JCHEADER> j(s_);
    setStored(On<JCHEADER>(j));
    while (next(j) == err::None) {
        f.record();
        if (f.cancelled())
            return;
        job(j);
    }
}

void ProfitShareReport::job(JCHEADER& j)
{
    const std::string id = clip(j.JOBID.view());
    std::vector<Long> jobManagers;
    eachRow(s_, JCM::KEYJOBID, [&](const JCMANAGER& m) { jobManagers.push_back(m.EmployeeID); }, id);
    if (jobManagers.empty())
        return;

    auto text = [&](Byte field, std::size_t width) {
        const Str<40>* f = userField(j, field);
        return f ? clip(utf8Left(f->view(), width)) : std::string();
    };
    JobTexts t{.cost = std::string(),
               .finalBill = text(d_.MATERIAL, 20),
               .finalBillReceived = text(d_.SUBCONTRACT, 20),
               .approval = text(d_.EQUIPMENT, 20),
               .approvalDate = text(d_.GENERAL, 20),
               .datePaid = text(d_.BURDEN, 20),
               .checkNo = text(d_.QUARTER, 20)};
    if (const Str<40>* f = userField(j, d_.LABOR))
        t.cost = clip(f->view());

    if (Decimal(j.BilledToDate) >= Decimal(j.ContractAmount) && (t.finalBill.empty() || t.finalBillReceived.empty()))
        finalBillDates(j, t);

    const bool paid = !t.datePaid.empty();
    if ((!paid && d_.INCLUDEFRINGES != 1) || (paid && d_.INCLUDEOTHER != 1))
        return;
    if (profitShareClass(j.JobType.view()) == ProfitShareClass::None)
        return;

    JobLine line;
    line.JOBID = id;
    line.JOBNAME = clip(j.JOBNAME.view());
    line.CLASSIFICATION = clip(j.JobType.view());
    line.CONTRACTAMOUNT = j.ContractAmount;
    if (const auto cost = userSuppliedJobCost(t.cost)) {
        line.JOBCOSTS = *cost;
    } else {
        eachRow(s_, JCC::KEYJOBCODETYPE, [&](const JCCOST& c) { line.JOBCOSTS += c.COSTTODATE; }, id);
    }
    line.GROSSPROFIT = line.CONTRACTAMOUNT - line.JOBCOSTS;
    line.PERCENTPROFIT = grossProfitPercent(line.GROSSPROFIT, line.CONTRACTAMOUNT);
    line.FINALBILLDATE = profitShareDate(t.finalBill);
    line.FINALBILLRECDATE = profitShareDate(t.finalBillReceived);
    line.APPROVALDATE = profitShareDate(t.approvalDate);
    line.DATEPAID = profitShareDate(t.datePaid);
    line.APPROVAL = t.approval;
    line.CHECKNO = t.checkNo;

    for (Long managerId : jobManagers) {
        const auto m = std::find_if(managers_.begin(), managers_.end(),
                                    [&](const Manager& x) { return Long(x.EMPLOYEEID) == managerId; });
        if (m != managers_.end())
            share(*m, j, line);
    }
}

// The job's last invoice and the last receipt on it, as mm/dd/yyyy texts, planned for the user fields the
// definition names for them.
void ProfitShareReport::finalBillDates(JCHEADER& j, JobTexts& t)
{
    std::optional<ARINV> last;
    eachRow(s_, ARI::KEYJOBID, [&](const ARINV& i) {
        if (i.InvoiceDate && (!last || i.InvoiceDate > last->InvoiceDate))
            last = i;
    }, clip(j.JOBID.view()));
    if (!last)
        return;
    auto dateText = [](Date d) { return trim(format(d, "@d02")); };
    auto plan = [&](Byte field, const std::string& value) {
        if (Str<40>* f = userField(j, field); f && clip(f->view()) != value)
            writes_[clip(j.JOBID.view())][field] = FieldWrite{clip(f->view()), value};
    };
    t.finalBill = dateText(last->InvoiceDate);
    plan(d_.MATERIAL, t.finalBill);

    std::optional<Date> received;
    eachRow(s_, ARIR::KEYINVOICEID, [&](const ARINVREC& link) {
        Alias<ARRCPT> r(s_);
        r.ReceiptNumber = link.ReceiptNumber;
        if (get(r, ARR::KEYRECEIPTNUMBER) != err::None)
            return;
        if (r.ReceiptDate && (!received || r.ReceiptDate > *received))
            received = r.ReceiptDate;
    }, last->InvoiceID);
    if (!received)
        return;
    t.finalBillReceived = dateText(*received);
    plan(d_.SUBCONTRACT, t.finalBillReceived);
}

void ProfitShareReport::share(const Manager& m, const JCHEADER& j, JobLine line)
{
    line.EMPLOYEEID = m.EMPLOYEEID;
    line.EMPLOYEENAME = std::string(utf8Left(m.FULL, 30));
    const Decimal rate = profitShareRate(m.rates, profitShareClass(j.JobType.view()), line.PERCENTPROFIT);
    if (!rate.isZero()) {
        line.PROFITSHAREPERCENT = rate;
        line.PROFITSHAREAMOUNT = (line.GROSSPROFIT * rate / Decimal(100)).round(2);
    }
    // The salesperson's name as the job spells it, letter case and all.
    if (!m.FULL.empty() && m.FULL == clip(j.Salesman.view()))
        line.SALESCOMMISSION = (line.GROSSPROFIT * Decimal::fromParts(1, 2)).round(2);
    line.PROFITSHARECOMMISSION = line.PROFITSHAREAMOUNT + line.SALESCOMMISSION;
    lines_.push_back(std::move(line));
}

void ProfitShareReport::bar(report::Band& band)
{
    if (d_.COLORBARS == 1)
        report::readabilityBar(band, bar_, d_.BarColor);
}

void ProfitShareReport::print(ReportFrame& f)
{
    if (lines_.empty())
        return;
    std::stable_sort(lines_.begin(), lines_.end(), [](const JobLine& a, const JobLine& b) {
        return a.EMPLOYEEID != b.EMPLOYEEID ? a.EMPLOYEEID < b.EMPLOYEEID : a.JOBID < b.JOBID;
    });
    auto& header = r_["MANAGER"];
    auto& detail = r_["DETAIL"];
    auto& totals = r_["TOTALS"];
    auto& blank = r_["BLANK"];
    auto closeManager = [&] {
        TOTALSTRING = cutTo("Totals for " + managerName_, 60);
        bar(totals);
        f.print(totals);
        f.exportLine({"", TOTALSTRING, "", amount(TOTALCONTRACT), amount(TOTALCOSTS), amount(TOTALGROSS), "", "", "",
                      "", "", "", amount(TOTALSHARE), amount(TOTALCOMMISSION), amount(TOTALSHARECOMMISSION)});
    };
    std::optional<ULong> open;
    for (const JobLine& l : lines_) {
        if (f.cancelled())
            return;
        if (!open || *open != l.EMPLOYEEID) {
            if (open) {
                closeManager();
                f.print(blank);
                f.exportLine({});
                TOTALCONTRACT = TOTALCOSTS = TOTALGROSS = TOTALSHARE = TOTALCOMMISSION = TOTALSHARECOMMISSION = Decimal();
            }
            open = l.EMPLOYEEID;
            managerName_ = l.EMPLOYEENAME;
            bar(header);
            f.print(header);
            f.exportLine({clip(managerName_)});
        }
        line_ = l;
        bar(detail);
        f.print(detail);
        f.exportLine({l.JOBID, l.JOBNAME, l.CLASSIFICATION, amount(l.CONTRACTAMOUNT), amount(l.JOBCOSTS),
                      amount(l.GROSSPROFIT), percentText(l.PERCENTPROFIT), shortDate(l.FINALBILLDATE),
                      shortDate(l.FINALBILLRECDATE), l.APPROVAL, shortDate(l.APPROVALDATE),
                      sharePercentText(l.PROFITSHAREPERCENT), amount(l.PROFITSHAREAMOUNT), amount(l.SALESCOMMISSION),
                      amount(l.PROFITSHARECOMMISSION), shortDate(l.DATEPAID), l.CHECKNO});
        TOTALCONTRACT += l.CONTRACTAMOUNT;
        TOTALCOSTS += l.JOBCOSTS;
        TOTALGROSS += l.GROSSPROFIT;
        TOTALSHARE += l.PROFITSHAREAMOUNT;
        TOTALCOMMISSION += l.SALESCOMMISSION;
        TOTALSHARECOMMISSION += l.PROFITSHARECOMMISSION;
    }
    closeManager();
}

// The planned dates, in one short transaction over the jobs, so that two clerks' runs write one after the
// other: each job read afresh, each field written only while it still holds what the report read (else
// another clerk's entry stands), only where the date differs, at the field's full width. A job another
// clerk holds open is left to him.
void ProfitShareReport::writeFinalBillDates()
{
    if (writes_.empty())
        return;
    Transaction t(*s_.database());
    if (t.begin({schemaOf<JCHEADER>().table}) != err::None) {
        message(s_, "The final bill dates were not written: another user is working with the jobs.|Please print the report again later.",
                kCaption, Icon::Exclamation);
        return;
    }
    std::vector<std::string> kept, busy;
    for (const auto& [jobId, fields] : writes_) {
        Alias<JCHEADER> j(s_);
        j.JOBID = jobId;
        if (get(j, JCH::KEYJOBID) != err::None)
            continue;   // the job is gone: nothing to date
        if (hold(On<JCHEADER>(j)) == err::RecordHeld) {
            busy.push_back(jobId);
            continue;
        }
        bool changed = false, keptHere = false;
        for (const auto& [field, w] : fields) {
            Str<40>* f = userField(j, field);
            const std::string now = clip(f->view());
            if (now == w.value)
                continue;
            if (now != w.read) {
                keptHere = true;
                continue;
            }
            *f = w.value;
            changed = true;
        }
        if (changed && put(j) != err::None)
            FileErrorMessage(s_, " Saving JCHeader");
        release(On<JCHEADER>(j));
        if (keptHere)
            kept.push_back(jobId);
    }
    if (t.commit() != err::None)
        FileErrorMessage(s_, " Saving JCHeader");
    auto listed = [](const std::vector<std::string>& ids) {
        std::string list;
        for (const std::string& id : ids)
            list += (list.empty() ? "" : ", ") + id;
        return list;
    };
    if (!kept.empty())
        message(s_,
                "Another user changed the final bill dates of job " + listed(kept) +
                    " while this report ran.|Their entries were kept; the report's dates were not written there.",
                kCaption, Icon::Exclamation);
    if (!busy.empty())
        message(s_, "Job " + listed(busy) + " is open for another user.|Its final bill dates were not written; print the report again later.",
                kCaption, Icon::Exclamation);
}

void ProfitShareReport::buildBands()
{
    const int first = 570, second = first + kLine, rule = second + kLine + 30;
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, rule + 60);
    header.box(Rect{0, 0, 10500, rule + 50}, std::nullopt, false).name = "?HEADERSHADING";
    header.text("?COMPANYNAME", Rect{0, 20, 7000, 250}, [this] { return companyName_; }).font.size = 12;
    header.text("?REPORTTITLE", Rect{0, 270, 7000, 250}, std::string("Commission & Profit Sharing Report")).font.size = 12;
    header.text("?REPORTRUNDATE", Rect{9000, 20, 1500, kLine}, runDate_, "@d1", Align::Right);
    header.text("?REPORTRUNTIME", Rect{9000, 20 + kLine, 1500, kLine}, runTime_, "@t3", Align::Right);
    for (int c = JobId; c <= CheckNo; ++c) {
        const Column& k = kColumns[c];
        const std::string named = "Caption:" + std::to_string(c);
        if (*k.top)
            header.text(named, at(c, first), std::string(k.top), k.align);
        header.text(named + ":2", at(c, second), std::string(k.bottom), k.align);
    }
    header.line(0, rule, 10500, rule);

    auto& manager = r_.addBand("MANAGER", BandKind::Detail, kLine + 40);
    manager.text("?LJQ:EMPLOYEENAME", Rect{0, 20, 4000, kLine}, [this] { return managerName_; }).font.bold = true;

    auto& detail = r_.addBand("DETAIL", BandKind::Detail, kLine);
    detail.text("?LJQ:JOBID", at(JobId, 0), [this] { return line_.JOBID; }).fit = true;
    detail.text("?LJQ:JOBNAME", at(JobName, 0), [this] { return line_.JOBNAME; }).fit = true;
    detail.text("?LJQ:CLASSIFICATION", at(Classification, 0), [this] { return line_.CLASSIFICATION; }).fit = true;
    detail.text("?LJQ:CONTRACTAMOUNT", at(Contract, 0), line_.CONTRACTAMOUNT, "@n-15.2", Align::Right);
    detail.text("?LJQ:JOBCOSTS", at(Costs, 0), line_.JOBCOSTS, "@n-15.2", Align::Right);
    detail.text("?LJQ:GROSSPROFIT", at(Gross, 0), line_.GROSSPROFIT, "@n-15.2", Align::Right);
    detail.text("?LJQ:PERCENTPROFIT", at(Percent, 0), [this] { return percentText(line_.PERCENTPROFIT); }, Align::Right);
    detail.text("?LJQ:FINALBILLDATE", at(FinalBill, 0), line_.FINALBILLDATE, "@d01b");
    detail.text("?LJQ:FINALBILLRECDATE", at(FinalBillReceived, 0), line_.FINALBILLRECDATE, "@d01b");
    detail.text("?LJQ:APPROVAL", at(Approval, 0), [this] { return line_.APPROVAL; }).fit = true;
    detail.text("?LJQ:APPROVALDATE", at(ApprovalDate, 0), line_.APPROVALDATE, "@d01b");
    detail.text("?LJQ:PROFITSHAREPERCENT", at(SharePercent, 0), [this] { return sharePercentText(line_.PROFITSHAREPERCENT); },
                Align::Right);
    detail.text("?LJQ:PROFITSHAREAMOUNT", at(ShareAmount, 0), line_.PROFITSHAREAMOUNT, "@n-15.2", Align::Right);
    detail.text("?LJQ:SALESCOMMISSION", at(SalesCommission, 0), line_.SALESCOMMISSION, "@n-15.2", Align::Right);
    detail.text("?LJQ:PROFITSHARECOMMISSION", at(ShareAndCommission, 0), line_.PROFITSHARECOMMISSION, "@n-15.2", Align::Right);
    detail.text("?LJQ:DATEPAID", at(DatePaid, 0), line_.DATEPAID, "@d01b");
    detail.text("?LJQ:CHECKNO", at(CheckNo, 0), [this] { return line_.CHECKNO; }).fit = true;

    auto& totals = r_.addBand("TOTALS", BandKind::Detail, 60 + kLine + 20);
    totals.line(kColumns[Contract].x, 30, kColumns[ShareAndCommission].x + kColumns[ShareAndCommission].width, 30);
    totals.text("?LOC:TOTALSTRING", Rect{0, 60, 2500, kLine}, [this] { return TOTALSTRING; }).fit = true;
    totals.text("?LOC:TOTALCONTRACT", at(Contract, 60), TOTALCONTRACT, "@n-15.2", Align::Right);
    totals.text("?LOC:TOTALCOSTS", at(Costs, 60), TOTALCOSTS, "@n-15.2", Align::Right);
    totals.text("?LOC:TOTALGROSS", at(Gross, 60), TOTALGROSS, "@n-15.2", Align::Right);
    totals.text("?LOC:TOTALSHARE", at(ShareAmount, 60), TOTALSHARE, "@n-15.2", Align::Right);
    totals.text("?LOC:TOTALCOMMISSION", at(SalesCommission, 60), TOTALCOMMISSION, "@n-15.2", Align::Right);
    totals.text("?LOC:TOTALSHARECOMMISSION", at(ShareAndCommission, 60), TOTALSHARECOMMISSION, "@n-15.2", Align::Right);

    r_.addBand("BLANK", BandKind::Detail, kLine);

    report::limitLinesFooter(s_, r_, 10500, 12, kLine);
}

} // namespace profitsharereport

void PrintCommissionProfitShareReport(Session& s) { profitsharereport::ProfitShareReport(s).run(); }

} // namespace tespr
