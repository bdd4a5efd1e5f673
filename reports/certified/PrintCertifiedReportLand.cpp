// The certified payroll report: for every selected certified job and every week of the definition's
// range, the week's employees craft by craft with their hours per day, rates, gross and the check's
// withholding and net pay, then the job totals; on the contractor's own layout or on Form WH-347. Beside the
// pages it gathers the statement rows its statements of compliance print afterwards and hands every printed
// craft line to the definition's export.
#include <algorithm>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/certified/Certified.h"
#include "reports/certified/CertifiedPages.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/JCEXCEPT.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRUNDET.h"

namespace tespr::certified {

namespace landrun {

constexpr const char* kCaption = "Certification Report";

// Parts of an address joined by their separators, each part only when it is not blank.
std::string joined(std::initializer_list<std::pair<const char*, std::string_view>> parts, bool testBlanks = true)
{
    std::string out;
    bool first = true;
    for (const auto& [separator, part] : parts) {
        const std::string text = clip(part);
        if (testBlanks && text.empty())
            continue;
        out += (first ? std::string() : std::string(separator)) + text;
        first = false;
    }
    return out;
}

} // namespace landrun
using namespace landrun;

CertifiedRun::CertifiedRun(Session& s)
    : s_(s), r_(report::Paper::letter(), report::Rect{200, 250, 8000, 10600}), statements_(statementData(s)),
      line_{CraftFigures{}, emp_, craft_, check_, wage_}
{
}

CertifiedRun::~CertifiedRun() = default;

void CertifiedRun::run()
{
    s_.EXPORTME = 0;
    runDate_ = s_.clock().today();
    runTime_ = s_.clock().clock();
    // Every figure here is a wage or a Social Security number.
    if (!mayViewPayAmounts(s_)) {
        message(s_, "User " + clip(s_.USERID) + " is not allowed to view employee wage information.",
                "Insufficient Access", Icon::Exclamation);
        s_.GLOBALRESPONSE = 2;
        return;
    }
    const auto definition = certifiedDefinitionOfFilter(s_);
    if (definition)
        d_ = definition->row;
    // A definition without a first period end would walk weeks from the first day of the calendar.
    if (definition && d_.DATEFROM.isNull()) {
        message(s_, "This report has no first Pay Period End Date.|Enter the date it starts from and print it again.",
                kCaption, Icon::Exclamation);
        s_.GLOBALRESPONSE = 2;
        return;
    }
    layout_ = definition && definition->type() == CertifiedReportType::WH347 ? Layout::WH347 : Layout::Contractor;
    if (definition)
        settings();
    buildBands();
    layoutSwitches();

    const long long jobCount = static_cast<long long>(records<JCHEADER>(s_));
    report::FrameOptions options{.title = kCaption, .records = jobCount, .recordsPerTick = 1,
                                 .emptyNote = nothingToPrint(jobCount)};
    frame_ = std::make_unique<report::ReportFrame>(s_, r_, std::move(options));
    if (definition && stop_ == Stop::None)
        jobs();
    endOfRun();
    if (stop_ == Stop::WriterFailed) {
        // A failed export ends the run where it stands: no pages shown, no statements.
        frame_.reset();
        s_.GLOBALRESPONSE = 2;
        return;
    }
    const report::FrameResult result = frame_->finish();
    frame_.reset();
    if (result == report::FrameResult::Cancelled || stop_ == Stop::Cancelled || !definition)
        return;
    closing();
}

// The settings taken from the definition when its row is reached.
void CertifiedRun::settings()
{
    const CertifiedLimits limits(d_);
    ethnicSlots_ = unpackEthnicityLabels(d_);
    report::reportState(s_).RXQUEUE.clear();
    report::reportState(s_).LIMIT = {};
    if (executivesExcluded(s_))
        report::reportState(s_).LIMIT[0] = std::string(kExecutivesExcluded);
    if (d_.LABOR == 0)
        d_.LABOR = 3;
    if (d_.LABOR == 2)
        ratePicture_ = "@n-9.2", rate347Picture_ = "@n-9.2b";
    else if (d_.LABOR == 4)
        ratePicture_ = "@n-11.4", rate347Picture_ = "@n-11.4b";
    sep_ = d_.SELECTEDSTATE != 0;
    omitCheck_ = d_.INCLUDEOTHER != 0;

    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) == err::None)
        sys_ = sys;
    companyAddress_ = cutTo(joined({{"", sys_.ADDRESS1.view()}, {", ", sys_.Address2.view()}, {", ", sys_.CITY.view()},
                                    {"  ", sys_.STATE.view()}, {"  ", sys_.ZIP.view()}}),
                            120);
    companyAddress347_ = cutTo(joined({{"", sys_.ADDRESS1.view()}, {", ", sys_.Address2.view()}, {", ", sys_.CITY.view()},
                                       {" ", sys_.STATE.view()}, {" ", sys_.ZIP.view()}}),
                               150);
    title_ = "Certification Report for Period Ending " + trim(format(d_.DATEFROM, "@d1"));

    xml_ = d_.MATERIAL == int(ExportKind::Ecpr) || d_.MATERIAL == int(ExportKind::TransXml);
    BJQ.clear();
    writer_ = craftLineWriter(s_, d_);
    if (writer_ && !writer(writer_->open(s_)))
        return;

    jobUserTests_ = hasUserDefinedSelections(s_, d_.LimitID, "JCHeaderUD");
    employeeUserTests_ = hasUserDefinedSelections(s_, d_.LimitID, "PREmpUD");
    if (!d_.DATEFROM.isNull() && d_.DATETO.isNull())
        d_.DATETO = d_.DATEFROM;

    statements_.clear();
    statements_.GENERAL = d_.GENERAL;
    certifiedRunJobs(s_).clear();

    jobTo_ = clip(d_.JobTo.view()).empty() ? std::string(10, 'Z') : clip(d_.JobTo.view());
    craftTo_ = clip(d_.CertIDTo.view()).empty() ? std::string(8, 'Z') : clip(d_.CertIDTo.view());
    costTo_ = clip(d_.CostCodeTo.view()).empty() ? std::string(10, 'Z') : clip(d_.CostCodeTo.view());
    // An open upper end reaches the last employee number there is.
    employeeTo_ = d_.EMPLOYEETO == 0 ? UShort(65535) : d_.EMPLOYEETO;
}

// An export step's answer: false (and the run stops) when the writer failed.
bool CertifiedRun::writer(int rc)
{
    if (rc != 0)
        stop_ = Stop::WriterFailed;
    return rc == 0;
}

void CertifiedRun::jobs()
{
    auto& JCH = s_.buffer<JCHEADER>();
    const bool range = d_.SELECTEDJOBS == 1;
    auto view = walk(s_, JCH::KEYJOBID);
    if (range)
        view.where(&JCHEADER::JOBID, Condition::Ge, clip(d_.JobFrom.view()));
    for (auto& j : view) {
        frame_->record();
        if (frame_->cancelled()) {
            stop_ = Stop::Cancelled;
            return;
        }
        if (range && upper(clip(j.JOBID.view())) > upper(jobTo_))
            break;
        if (!takesJob())
            continue;
        job_ = JCH;
        job();
        if (stop_ != Stop::None)
            return;
    }
}

bool CertifiedRun::takesJob()
{
    const auto& JCH = s_.buffer<JCHEADER>();
    if (d_.SELECTEDJOBS == 2 && !inDefinitionList(s_, d_.LimitID, "JobID", clip(JCH.JOBID.view())))
        return false;
    if (JCH.Active == 0 && d_.LOCALTAX == 0)
        return false;
    if (JCH.Closed != 0 && d_.COLORBARS == 0)
        return false;
    if (jobUserTests_ && !USERDEFTEST(s_, "JCHeaderUD", d_.LimitID))
        return false;
    return JCH.CertifiedJob != 0;
}

void CertifiedRun::job()
{
    if (job_.PayrollNumber == 0)
        numberFirstPayroll(s_, job_);
    const std::string id = clip(job_.JOBID.view()), name = clip(job_.JOBNAME.view());
    if (layout_ == Layout::Contractor)
        jobHeading_ = "(" + id + ") " + name;
    else
        jobHeading_ = name + (clip(job_.SiteCity.view()).empty() ? "" : ", " + clip(job_.SiteCity.view())) + " " +
                      clip(job_.SiteState.view()) + " " + clip(job_.SiteZip.view());
    jobAddress_ = cutTo(joined({{"", job_.SiteAddress1.view()}, {", ", job_.SiteAddress2.view()}, {", ", job_.SiteCity.view()},
                                {"  ", job_.SiteState.view()}, {"  ", job_.SiteZip.view()}}),
                        120);
    payrollNumber_ = job_.PayrollNumber;
    contractNo_ = cutTo(clip(job_.CONTRACTNO.view()), 30);
    subcontractor_ = clip(job_.ContractorType.view()) == "S";
    MDQ.clear();
    handPicked_ = false;
    if (layout_ == Layout::WH347) {
        if (const auto picked = CertifiedLimits(d_).deductionColumns()) {
            handPicked_ = true;
            for (std::uint16_t deduction : {picked->first, picked->second})
                if (deduction != 0)
                    MDQ.push_back({deduction, 0});
        }
    }
    for (int k = 0; d_.DATEFROM + 7 * k <= d_.DATETO; ++k) {
        if (frame_->cancelled()) {
            stop_ = Stop::Cancelled;
            return;
        }
        week(k);
        if (stop_ != Stop::None)
            return;
    }
}

void CertifiedRun::week(int k)
{
    for (int i = 0; i < 7; ++i)
        dates_[i] = d_.DATEFROM - 6 + 7 * k + i;
    dayLabels();
    payrollNumber_ = d_.DATEFROM != d_.DATETO ? UShort(d_.W2YEAR + k) : job_.PayrollNumber;
    title_ = "Certification Report for Period Ending " + trim(format(dates_[6], "@d1"));

    scq_ = StatementRow{};
    statementIndex_.reset();
    localSdiTitle_ = "SDI";
    groups_.clear();
    dayLines_.clear();
    groupOf_.clear();
    printOrder_.clear();
    FA.clear();
    checksCounted_.clear();
    checksRead_.clear();
    checkLoaded_ = nullptr;
    deductionsRead_.clear();
    grand_ = JobTotals{};

    int n = 0;
    eachRow(s_, JCE::KEYJOBID, [&](const JCEXCEPT& e) {
        if (n < 16) {
            scq_.CRAFT[n] = e.CRAFT;
            scq_.EXPCRAFT[n] = e.EXPLANATION;
        }
        ++n;
    }, job_.JOBID);

    detailLines();
    if (stop_ == Stop::None)
        afterScan();
}

WeekLine WeekLine::of(const PRDETAIL& d)
{
    WeekLine l;
    l.TransID = d.TransID;
    l.EmployeeID = d.EmployeeID;
    l.RecordType = d.RecordType;
    l.Date_ = d.Date_;
    l.CostCode = d.CostCode;
    l.CertID = d.CertID;
    // Only the hours worked: an amount line's hours are the units it was paid by. They are held to the
    // places of the line's hours.
    const LineHours worked = hoursWorked(d);
    using Hours = decltype(PRDETAIL::RegHours);
    l.RegHours = hundredths(Hours(worked.reg));
    l.OvtHours = hundredths(Hours(worked.ovt));
    l.PremiumHours = hundredths(Hours(worked.prem));
    l.RegEarnings = hundredths(d.RegEarnings);
    l.OvtEarnings = hundredths(d.OvtEarnings);
    l.PremiumEarnings = hundredths(d.PremiumEarnings);
    l.Amount = hundredths(d.Amount);
    l.FRTotal = hundredths(d.FRTotal);
    l.TaxableFRTotal = hundredths(d.TaxableFRTotal);
    l.FRTable = d.FRTable;
    return l;
}

const std::vector<int>& WeekLine::columns()
{
    static const std::vector<int> used = columnsOf(&PRDETAIL::TransID, &PRDETAIL::EmployeeID, &PRDETAIL::RecordType, &PRDETAIL::Date_, &PRDETAIL::JobID, &PRDETAIL::CostCode, &PRDETAIL::CertID, &PRDETAIL::RegHours, &PRDETAIL::OvtHours, &PRDETAIL::PremiumHours, &PRDETAIL::RegEarnings, &PRDETAIL::OvtEarnings, &PRDETAIL::PremiumEarnings, &PRDETAIL::Amount, &PRDETAIL::FRTotal, &PRDETAIL::TaxableFRTotal, &PRDETAIL::FRTable);
    return used;
}

EmployeeLine EmployeeLine::of(const PREMP& e)
{
    return {e.EmployeeID, e.FirstName, e.Middle, e.LastName, e.FullName, e.SSN, e.TaxTable, e.Sex, e.EthnicCode,
            e.FedExempt, e.Address1, e.Address2, e.City, e.State, e.Zip, e.Phone, e.HireDate, e.BirthDate, e.Executive};
}

void EmployeeLine::into(PREMP& e) const
{
    e = PREMP{};
    over(e);
}

void EmployeeLine::over(PREMP& e) const
{
    e.EmployeeID = EmployeeID;
    e.FirstName = FirstName;
    e.Middle = Middle;
    e.LastName = LastName;
    e.FullName = FullName;
    e.SSN = SSN;
    e.TaxTable = TaxTable;
    e.Sex = Sex;
    e.EthnicCode = EthnicCode;
    e.FedExempt = FedExempt;
    e.Address1 = Address1;
    e.Address2 = Address2;
    e.City = City;
    e.State = State;
    e.Zip = Zip;
    e.Phone = Phone;
    e.HireDate = HireDate;
    e.BirthDate = BirthDate;
    e.Executive = Executive;
}

const std::vector<int>& EmployeeLine::columns()
{
    static const std::vector<int> used = columnsOf(
        &PREMP::EmployeeID, &PREMP::FirstName, &PREMP::Middle, &PREMP::LastName, &PREMP::FullName, &PREMP::SSN,
        &PREMP::TaxTable, &PREMP::Sex, &PREMP::EthnicCode, &PREMP::FedExempt, &PREMP::Address1, &PREMP::Address2,
        &PREMP::City, &PREMP::State, &PREMP::Zip, &PREMP::Phone, &PREMP::HireDate, &PREMP::BirthDate, &PREMP::Executive);
    return used;
}

void CertifiedRun::detailLines()
{
    auto& PRDET = s_.buffer<PRDETAIL>();
    // The lines are wide and the report needs a few of their fields, unless the clerk's own employee
    // tests may read any of them from the line buffer.
    FileBuffer& buffer = fileBuffer<PRDETAIL>(s_);
    const bool narrow = !employeeUserTests_ && buffer.columns.empty();
    const std::vector<int>& columns = narrow ? WeekLine::columns() : buffer.columns;
    const std::string job = clip(job_.JOBID.view());
    std::int64_t last = 0;
    weekLines_.clear();
    wholeLines_.clear();
    // Day by day, each day's lines of the job by the whole date-and-job key: SQLite then reads a long
    // day from where its last page ended, where a date range with the job as a condition would have it
    // read the rest of the day again and sort it for every page. The key matches the job whatever the
    // case; the lines taken are those of the job as it is spelt.
    for (const Date day : dates_) {
        Alias<PRDETAIL> a(s_);
        FileBuffer& b = a.fileBuffer();
        b.columns = columns;
        b.prefix = {View<PRDETAIL>::fieldValue(day), job};
        set(b, PRDET::KEYDATEJOB.index);
        expectRows(b, 512);
        while (next(a) == err::None) {
            if (a.JobID.view() != job)
                continue;
            last = position(b);
            weekLines_.push_back(WeekLine::of(a));
            if (employeeUserTests_)
                wholeLines_.push_back(a);
        }
    }
    // The line buffer as a walk of the week's lines by that key leaves it: on the last line, read whole.
    set(buffer, PRDET::KEYDATEJOB.index);
    if (last != 0)
        reget(On<PRDETAIL>(s_), last);
    weekChecks(weekLines_);
    codeLength_ = std::size_t(std::clamp(payrollGlobals(s_).COSTCODELEN, 0, 14));
    for (std::size_t i = 0; i < weekLines_.size(); ++i) {
        // The clerk's tests read the line from its buffer, as the walk would have left it there.
        if (employeeUserTests_)
            PRDET = wholeLines_[i];
        if (!takesLine(weekLines_[i]))
            continue;
        addLine(weekLines_[i]);
    }
    // The employee buffer as the last line's read of it left it, kept or not.
    if (employeeKept_) {
        auto& PRE = s_.buffer<PREMP>();
        PRE.EmployeeID = *employeeKept_;
        get(s_, PRE::KEYEMPLOYEEID);
        employeeKept_.reset();
    }
}

// The employee's master row, read once a run: whole into the employee buffer where an export or the
// clerk's own employee tests may read any of it (his other lines then take it as that read left the
// buffer), else his fields the run uses alone. The buffer is left as the last line's read left it, at the
// end of the walk.
int CertifiedRun::readEmployee(UShort id)
{
    auto& PRE = s_.buffer<PREMP>();
    auto kept = employeesRead_.find(id);
    if (kept != employeesRead_.end()) {
        if (employeeUserTests_)
            PRE = *kept->second.whole;
        lineEmployee_ = &kept->second;
        employeeKept_ = id;
        return kept->second.rc;
    }
    EmployeeRead read;
    if (writer_ || employeeUserTests_) {
        PRE.EmployeeID = id;
        read.rc = get(s_, PRE::KEYEMPLOYEEID);
        read.whole = std::make_unique<PREMP>(PRE);
        read.fields = EmployeeLine::of(PRE);
        read.name = sortName(PRE);
        employeeKept_.reset();
    } else {
        Alias<PREMP> e(s_);
        e.fileBuffer().columns = EmployeeLine::columns();
        e.EmployeeID = id;
        read.rc = get(e, PRE::KEYEMPLOYEEID);
        read.fields = EmployeeLine::of(e);
        read.name = sortName(e);
        employeeKept_ = id;   // the buffer is loaded at the end of the walk
    }
    lineEmployee_ = &employeesRead_.emplace(id, std::move(read)).first->second;
    return lineEmployee_->rc;
}

const std::vector<PRTDED>& CertifiedRun::deductionsOf(Long check)
{
    auto [at, added] = deductionsRead_.try_emplace(check);
    if (added)
        eachRow(s_, PRTRD::KEYTRANSID, [&](const PRTDED& t) { at->second.push_back(t); }, check);
    return at->second;
}

// The deduction's setup; null when it is not on file.
const PRDED* CertifiedRun::deductionSetup(UShort number)
{
    auto [at, added] = deductionSetups_.try_emplace(number);
    if (added) {
        Alias<PRDED> ded(s_);
        ded.DEDNUMBER = number;
        if (get(ded, PRD::KEYDEDNUMBER) == err::None)
            at->second = static_cast<const PRDED&>(ded);
    }
    return at->second ? &*at->second : nullptr;
}

// The columns of a check the run reads: without an export its row goes no further than the figures
// here, and only those are read; an export is handed the row whole.
const std::vector<int>& CertifiedRun::checkColumns() const
{
    static const std::vector<int> used =
        columnsOf(&PRTRANS::TransID, &PRTRANS::EmployeeID, &PRTRANS::CheckNo, &PRTRANS::Voided, &PRTRANS::CheckDate,
                  &PRTRANS::GrossPay, &PRTRANS::FREmpleTotal, &PRTRANS::NetPay, &PRTRANS::NonTaxPay,
                  &PRTRANS::Federal, &PRTRANS::SSWithheld, &PRTRANS::MCWithheld, &PRTRANS::State, &PRTRANS::Local,
                  &PRTRANS::SDIWithheld);
    static const std::vector<int> all;
    return writer_ ? all : used;
}

// A check's row as a read of it by its id leaves a buffer (cleared but for its id when it is missing),
// read once a week.
CertifiedRun::CheckRead& CertifiedRun::readCheck(Long id)
{
    if (auto kept = checksRead_.find(id); kept != checksRead_.end())
        return kept->second;
    Alias<PRTRANS> t(s_);
    t.fileBuffer().columns = checkColumns();
    t.TransID = id;
    const int rc = get(t, PRTR::KEYTRANSID);
    return checksRead_.emplace(id, CheckRead{rc, t, std::nullopt}).first->second;
}

// Rows of R whose column is one of the values, in the key's order, a few queries of many values each;
// read through a buffer narrowed to `columns` (empty: every column).
template <class R, class F>
void eachRowIn(Session& s, KeyRef<R> key, int column, bool noCase, const std::vector<Value>& values,
               const std::vector<int>& columns, F f)
{
    constexpr std::size_t kValuesAQuery = 500;
    Alias<R> a(s);
    FileBuffer& b = a.fileBuffer();
    b.columns = columns;
    for (std::size_t at = 0; at < values.size(); at += kValuesAQuery) {
        Condition in{.column = column, .op = Condition::In, .noCase = noCase};
        in.values.assign(values.begin() + std::ptrdiff_t(at),
                         values.begin() + std::ptrdiff_t(std::min(values.size(), at + kValuesAQuery)));
        const int rows = int(in.values.size());
        b.where = {std::move(in)};
        set(b, key.index);
        expectRows(b, rows);
        while (next(a) == err::None)
            f(static_cast<const R&>(a));
    }
}

// The week's checks, their deductions and the entries that void them, read together before the lines
// are taken one by one (each line's check would otherwise be three queries of its own).
void CertifiedRun::weekChecks(const std::vector<WeekLine>& lines)
{
    std::vector<Long> ids;
    for (const WeekLine& d : lines)
        ids.push_back(d.TransID);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<Value> values;
    for (Long id : ids)
        if (!checksRead_.contains(id))
            values.emplace_back(std::int64_t(id));
    eachRowIn(s_, PRTR::KEYTRANSID, columnOf(&PRTRANS::TransID), false, values, checkColumns(),
              [&](const PRTRANS& t) {
                  if (auto [at, added] = checksRead_.try_emplace(t.TransID); added)
                      at->second.row = t;
              });

    // The entries that void a check carry its number with ":1"; SQLite's NOCASE folds ASCII letters only.
    auto folded = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        return text;
    };
    // Each read check with a number, and the folded number of the entries voiding it.
    std::vector<std::pair<CheckRead*, std::string>> numbered;
    std::unordered_map<std::string, Long> lastVoid;
    values.clear();
    for (Long id : ids)
        if (auto it = checksRead_.find(id); it != checksRead_.end() && it->second.rc == err::None) {
            const std::string_view number = it->second.row.CheckNo.view();
            if (number.empty() || number.find(':') != std::string_view::npos)
                continue;
            std::string voiding = std::string(number) + ":1";
            std::string key = folded(voiding);
            if (lastVoid.try_emplace(key, 0).second)
                values.emplace_back(std::move(voiding));
            numbered.emplace_back(&it->second, std::move(key));
        }
    static const std::vector<int> voidColumns = columnsOf(&PRTRANS::TransID, &PRTRANS::CheckNo);
    eachRowIn(s_, PRTR::KEYCHECKNO, columnOf(&PRTRANS::CheckNo), true, values, voidColumns, [&](const PRTRANS& v) {
        if (auto it = lastVoid.find(folded(std::string(v.CheckNo.view()))); it != lastVoid.end())
            it->second = std::max(it->second, Long(v.TransID));
    });
    for (auto& [check, key] : numbered)
        check->lastVoid = lastVoid.find(key)->second;

    values.clear();
    for (Long id : ids)
        if (deductionsRead_.try_emplace(id).second)
            values.emplace_back(std::int64_t(id));
    // A deduction's number and amount are all the run takes of it.
    static const std::vector<int> deductionColumns = columnsOf(&PRTDED::TransID, &PRTDED::DedNumber, &PRTDED::AMOUNT);
    eachRowIn(s_, PRTRD::KEYTRANSID, columnOf(&PRTDED::TransID), false, values, deductionColumns,
              [&](const PRTDED& t) { deductionsRead_[t.TransID].push_back(t); });

    // The employees first met this week, where their few fields serve (readEmployee reads one the batch
    // did not find by himself, for his answer).
    if (writer_ || employeeUserTests_)
        return;
    std::vector<UShort> people;
    for (const WeekLine& d : lines)
        people.push_back(d.EmployeeID);
    std::sort(people.begin(), people.end());
    people.erase(std::unique(people.begin(), people.end()), people.end());
    values.clear();
    for (UShort id : people)
        if (!employeesRead_.contains(id))
            values.emplace_back(std::int64_t(id));
    eachRowIn(s_, PRE::KEYEMPLOYEEID, columnOf(&PREMP::EmployeeID), false, values, EmployeeLine::columns(),
              [&](const PREMP& e) {
                  employeesRead_.try_emplace(e.EmployeeID, EmployeeRead{err::None, EmployeeLine::of(e), sortName(e), nullptr});
              });
}

bool CertifiedRun::takesLine(const WeekLine& d)
{
    // Hours, taxable other pay and salary lines count.
    if (d.RecordType != 1 && d.RecordType != 3 && d.RecordType != 6)
        return false;
    // The walk keeps the job's lines alone (a record's text fields hold no trailing blanks).
    const std::string_view craft = d.CertID.view();
    if (craft.empty())
        return false;
    if (d_.SELECTEDCERTID == 1 ? !(craft >= d_.CertIDFrom.view() && craft <= craftTo_)
                               : !selectorPasses(s_, d_.LimitID, d_.SELECTEDCERTID, "CertifiedCraft", craft, "", ""))
        return false;
    const std::string_view code = clipView(utf8Left(d.CostCode.view(), codeLength_));
    if (d_.SELECTEDCOSTCODES == 1 ? !(code >= d_.CostCodeFrom.view() && code <= costTo_)
                                  : !selectorPasses(s_, d_.LimitID, d_.SELECTEDCOSTCODES, "CostCode", code, "", ""))
        return false;
    if (!selectorPasses(s_, d_.LimitID, d_.SELECTEDEMPLOYEES, "EmployeeID", long(d.EmployeeID), long(d_.EMPLOYEEFROM),
                        long(employeeTo_)))
        return false;
    if (readEmployee(d.EmployeeID) != err::None)
        return false;
    if (lineEmployee_->fields.Executive == 1 && executivesExcluded(s_))
        return false;
    if (employeeUserTests_ && !USERDEFTEST(s_, "PREmpUD", d_.LimitID))
        return false;
    // Voided checks, the entries that void them, and a check voided by a later entry are left out: the
    // same for every line of the check.
    CheckRead& check = readCheck(d.TransID);
    if (!check.counts) {
        const PRTRANS& t = check.row;
        const std::string number = clip(t.CheckNo.view());
        bool voidedLater = false;
        if (check.rc == err::None && number.find(':') == std::string::npos && t.Voided == 0 && !number.empty()) {
            if (check.lastVoid)
                voidedLater = *check.lastVoid > d.TransID;
            else
                eachRow(s_, PRTR::KEYCHECKNO,
                        [&](const PRTRANS& v) { voidedLater = voidedLater || v.TransID > d.TransID; }, number + ":1");
        }
        check.counts = check.rc == err::None && number.find(':') == std::string::npos && t.Voided == 0 && !voidedLater;
    }
    return *check.counts;
}

// The run's number of a craft, given in the order the crafts are met.
std::uint16_t CertifiedRun::craftNumber(const std::string& craft)
{
    auto [at, added] = craftIds_.try_emplace(craft, std::uint16_t(craftNames_.size()));
    if (added) {
        craftNames_.push_back(craft);
        craftsRead_.emplace_back();
    }
    return at->second;
}

// The group of the line's employee, check and craft, made at its first line.
CraftGroup& CertifiedRun::groupOf(const WeekLine& d)
{
    // Lines of one craft come together: the last craft's number serves the next line of it.
    if (lastCraft_ == std::uint16_t(-1) || craftNames_[lastCraft_] != d.CertID.view())
        lastCraft_ = craftNumber(std::string(d.CertID.view()));
    const std::uint16_t craft = lastCraft_;
    auto [at, added] = groupOf_.try_emplace(packedKey(d.EmployeeID, d.TransID, craft), std::uint32_t(groups_.size()));
    if (added)
        groups_.push_back(CraftGroup{.EMPID = d.EmployeeID, .PRTRANSID = d.TransID, .craft = craft, .name = &lineEmployee_->name});
    return groups_[at->second];
}

void CertifiedRun::addLine(const WeekLine& d)
{
    // A salary line's pay is its amount, held as the line's regular earnings are.
    const std::int64_t regEarnings = d.RecordType == 6 ? d.Amount : d.RegEarnings;
    CraftGroup& group = groupOf(d);
    // The walk reads the week's days only.
    const std::size_t day = std::size_t(std::clamp(d.Date_ - dates_[0], 0, 6));
    if (group.days[day] < 0) {
        group.days[day] = std::int32_t(dayLines_.size());
        DayLine& added = dayLines_.emplace_back();
        // The same for every line of the group's day.
        added.CERTID = d.CertID;
        added.EMPID = d.EmployeeID;
        added.DETAILID = d.TransID;
    }
    DayLine& row = dayLines_[std::size_t(group.days[day])];
    row.REGDATE = d.Date_;
    row.REGHOURS += d.RegHours;
    row.CRAFTGROSS += regEarnings;
    if (sep_) {
        row.OVTHOURS += d.OvtHours;
        row.PREMHOURS += d.PremiumHours;
        row.CRAFTGROSSO += d.OvtEarnings;
        row.CRAFTGROSSP += d.PremiumEarnings;
    } else {
        row.OVTHOURS += d.OvtHours + d.PremiumHours;
        row.CRAFTGROSSO += d.OvtEarnings + d.PremiumEarnings;
    }
    if (d.RecordType == 3)
        row.CRAFTOTHER += d.Amount;
    row.FRINGETOTAL += d.FRTotal + d.TaxableFRTotal;

    if (!statementIndex_)
        openStatement(d);

    if (d_.MATERIAL == int(ExportKind::TransXml) && d.FRTable != 0) {
        eachRow(s_, PRUD::KEYTABLEID, [&](const PRUNDET& u) {
            const std::string type = upper(clip(u.TYPE.view()));
            if (type != "W" && type != "H")
                return;
            Alias<PRFRINGE> f(s_);
            f.FRINGEID = u.FRINGEID;
            if (get(f, PRF::KEYFRINGEID) != err::None)
                return;
            const std::string text = upper(clip(f.Description.view()));
            const Decimal rate = Decimal::fromDouble(u.RATE, 2);
            auto fill = [&](Decimal& field) {
                if (field.isZero())
                    field = rate;
            };
            if (text.find("HEALTH") != std::string::npos || text.find("WEL") != std::string::npos)
                fill(row.HEALTWELLFARERATE);
            else if (text.find("VACATION") != std::string::npos || text.find("HOLIDAY") != std::string::npos)
                fill(row.VACATIONHOLIDAYRATE);
            else if (text.find("APPRENTIC") != std::string::npos)
                fill(row.APPRENTICESHIPFUNDRATE);
            else if (text.find("PENSION") != std::string::npos)
                fill(row.PENSIONRATE);
        }, d.FRTable);
    }

    FA.insert(packedKey(d.EmployeeID, d.TransID, UShort(d.FRTable)));
}

// The first line of the job and week opens its statement row.
void CertifiedRun::openStatement(const WeekLine& d)
{
    const CheckRead& check = readCheck(d.TransID);
    Alias<PRTRANS> t(s_);
    t = check.row;
    if (check.rc != err::None)
        clear(t);
    scq_.FIRSTDAY = dates_[0];
    scq_.LASTDAY = dates_[6];
    scq_.JOB = job_.JOBID;
    scq_.PAYMENTDATE = t.CheckDate;
    certifiedRunJobs(s_).PAYMENTDATE = t.CheckDate;
    scq_.SCQID = std::uint32_t(statements_.SCQ.size() + 1);
    statements_.SCQ.push_back(scq_);
    statementIndex_ = statements_.SCQ.size() - 1;
    headingOfContractor(true);
    grand_.employees = 0;
}

// The page heading's contractor: the company on its own jobs, the job's contractor when the company
// subcontracts.
void CertifiedRun::headingOfContractor(bool testBlanks)
{
    if (!subcontractor_) {
        headName_ = clip(sys_.COMPANYNAME.view());
        headAddress_ = companyAddress_;
        return;
    }
    headName_ = clip(job_.PrimeContractor.view());
    headAddress_ = joined({{"", job_.PrimeAddress.view()}, {", ", job_.PrimeCity.view()}, {", ", job_.PrimeState.view()},
                           {" ", job_.PrimeZip.view()}},
                          testBlanks);
}

// The WH-347's third and fourth deduction columns: the deductions picked by hand, else the ones most of
// the job's checks carry.
void CertifiedRun::deductionColumns()
{
    std::vector<Long> checks;
    for (const CraftGroup& g : groups_)
        checks.push_back(g.PRTRANSID);
    std::sort(checks.begin(), checks.end());
    checks.erase(std::unique(checks.begin(), checks.end()), checks.end());
    for (Long check : checks)
        for (const PRTDED& t : deductionsOf(check)) {
            auto it = std::find_if(MDQ.begin(), MDQ.end(), [&](const ColumnDeduction& m) { return m.deduction == t.DedNumber; });
            if (it == MDQ.end())
                MDQ.push_back({t.DedNumber, 1});
            else
                ++it->frequency;
        }
    if (!handPicked_)
        std::stable_sort(MDQ.begin(), MDQ.end(), [](const ColumnDeduction& a, const ColumnDeduction& b) {
            return a.frequency > b.frequency;
        });
    auto abbreviation = [&](std::size_t i) {
        if (i >= MDQ.size())
            return std::string();
        const PRDED* ded = deductionSetup(UShort(MDQ[i].deduction));
        return ded ? cutTo(upper(clip(ded->ABBREVIATION.view())), 6) : std::string();
    };
    ded3Header_ = abbreviation(0);
    ded4Header_ = abbreviation(1);
}

void CertifiedRun::afterScan()
{
    const bool work = !groups_.empty();
    const bool projectId = !clip(job_.ProjectID.view()).empty();
    const bool weekSteps = writer_ && (work || d_.PRINTINACTIVE == 1) && (!xml_ || projectId);
    printOrder_.resize(groups_.size());
    for (std::uint32_t i = 0; i < groups_.size(); ++i)
        printOrder_[i] = i;
    std::sort(printOrder_.begin(), printOrder_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const CraftGroup &x = groups_[a], &y = groups_[b];
        if (const int c = x.name->compare(*y.name); c != 0)
            return c < 0;
        if (x.EMPID != y.EMPID)
            return x.EMPID < y.EMPID;
        if (x.PRTRANSID != y.PRTRANSID)
            return x.PRTRANSID < y.PRTRANSID;
        return craftNames_[x.craft] < craftNames_[y.craft];
    });
    if (xml_ && (work || d_.PRINTINACTIVE == 1) && !projectId) {
        const std::string id = clip(job_.JOBID.view());
        if (std::none_of(BJQ.begin(), BJQ.end(), [&](const auto& b) { return b.first == id; }))
            BJQ.emplace_back(id, cutTo(clip(job_.JOBNAME.view()), 50));
    }
    xmlJob_ = xml_ && projectId;
    CertifiedWeek week{d_, job_, sys_, layout_, dates_, payrollNumber_, work};
    if (weekSteps && !writer(writer_->weekHeader(s_, week)))
        return;
    if (work) {
        if (layout_ == Layout::WH347)
            deductionColumns();
        if (weekSteps && !writer(writer_->employeesOpen(s_, week)))
            return;
        exportHeading();
        // Each employee's groups, in print order.
        for (std::size_t from = 0, to = 0; from < printOrder_.size(); from = to) {
            while (to < printOrder_.size() && groups_[printOrder_[to]].EMPID == groups_[printOrder_[from]].EMPID)
                ++to;
            employee(std::span(printOrder_).subspan(from, to - from));
            if (stop_ != Stop::None)
                return;
        }
        if (weekSteps && !writer(writer_->employeesClose(s_, week)))
            return;
        StatementRow& row = statements_.SCQ[*statementIndex_];
        row.FED = grand_.FED;
        row.FICA = grand_.FICA;
        row.STATE = grand_.STATE;
        row.LOCAL = grand_.LOCAL;
        row.DEDUCTIONS = scq_.DEDUCTIONS;
        scq_.DEDUCTIONS = Decimal();
        auto& worked = certifiedRunJobs(s_).workedJobs;
        const std::string id = clip(job_.JOBID.view());
        if (std::find(worked.begin(), worked.end(), id) == worked.end())
            worked.push_back(id);
        if (grand_.LOCAL.isZero())
            localSdiTitle_ = "Local";
        printJobTotals();
        grand_ = JobTotals{};
        localSdiTitle_ = "SDI";
    }
    if (weekSteps && !writer(writer_->weekFooter(s_, week)))
        return;
    if (!work)
        noWork();
}

void CertifiedRun::noWork()
{
    certifiedRunJobs(s_).NWQ.push_back(clip(job_.JOBID.view()));
    scq_.NOWORK = 1;
    scq_.JOB = job_.JOBID;
    scq_.FIRSTDAY = dates_[0];
    scq_.LASTDAY = dates_[6];
    scq_.SCQID = std::uint32_t(statements_.SCQ.size() + 1);
    statements_.SCQ.push_back(scq_);
    headingOfContractor(false);
    if (d_.PRINTINACTIVE != 1)
        return;
    if (layout_ == Layout::Contractor) {
        printJobTotals(false);
        frame_->print(*noWorkBand_);
        frame_->exportLine({});
        frame_->exportLine({});
        frame_->exportLine({"", "", "", "", "", "", "", "", "", "", "No Work Performed"});
        frame_->newPage();
    } else {
        printJobTotals(true);
    }
}

void CertifiedRun::endOfRun()
{
    if (writer_)
        writer_->close(s_);
    if (!BJQ.empty() && stop_ != Stop::WriterFailed) {
        std::string text = "Tessaro has determined that one or more of the selected |jobs have no Project ID assigned:||";
        for (const auto& [id, name] : BJQ)
            text += id + "  " + clip(name) + "|";
        text += "|No XML file can be created for the listed job(s) until |";
        text += "a Project ID is assigned on the \"Certification\" tab in |Job Setup.";
        message(s_, text, "Failed to Generate XML Output", Icon::Information);
    }
}

// The closing step of a run that reached its end: the statement rows in job order (weeks without work
// only when they print), then the statement or the payroll number prompt.
void CertifiedRun::closing()
{
    const int response = s_.GLOBALRESPONSE;
    std::stable_sort(statements_.SCQ.begin(), statements_.SCQ.end(), [](const StatementRow& a, const StatementRow& b) {
        return upper(clip(a.JOB.view())) < upper(clip(b.JOB.view()));
    });
    if (d_.PRINTINACTIVE == 0)
        std::erase_if(statements_.SCQ, [](const StatementRow& r) { return r.NOWORK == 1; });
    if (d_.PRINTSTATEMENTOFCOMPLIANCE == 1) {
        switch (d_.GENERAL) {
        case 1:
            callProcedure(s_, "GETPAYMENTDATE@F");
            callProcedure(s_, "PRINTCOMPLIANCE879@F");
            break;
        case 2:
        case 3: callProcedure(s_, "PRINTCOMPLIANCE347@F"); break;
        default: callProcedure(s_, "PRINTCOMPLIANCELEGACY@F"); break;
        }
    } else if (d_.DATEFROM == d_.DATETO) {
        callProcedure(s_, "UPDATEPAYROLLNUMBER@F");
    }
    s_.GLOBALRESPONSE = response;
}

} // namespace tespr::certified

namespace tespr {

void PrintCertifiedReportLand(Session& s) { certified::CertifiedRun(s).run(); }

} // namespace tespr
