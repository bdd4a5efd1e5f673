// The monthly progress report of certified jobs: per selected job, the employees who worked on it in the
// definition's pay periods, one row per employee and craft with the name and address, identification,
// sex and race marks, craft, hire date, hours and rate, then the job's hours and, after the last job, the
// hours of all jobs. Crafts, cost codes and employees are selected by range or list as the certified
// payroll report selects them (the definition form offers the lists for this report as well). Every posted
// line of the pay periods is gathered before the first row prints, since the rows go in job and name
// order. The selections are tests in code with the definition's values; the
// user-defined job conditions go through the definitions' USERDEFTEST, so no stored text ever becomes a
// query. A voided check's lines and its reversal's are both counted, so that together they add nothing.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/certified/Certified.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace progressreport {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

constexpr const char* kTitle = "Monthly Progress Report";
constexpr const char* kHours = "@n-11.2";
constexpr const char* kRate = "@n10.2";
constexpr int kLine = 167;

// JQ: one job met.
struct JobEntry {
    std::string JOBID;
    std::string PROJECTSTR;
};

// EQ: one job, employee and craft.
struct CraftRow {
    std::string REFID;
    std::uint16_t EMPID = 0;
    std::string EMPNAME;
    std::string LINEONE, LINETWO, LINETHREE;
    std::string SSNDISPLAY;
    char M = ' ', F = ' ';
    char B = ' ', S = ' ', A = ' ', I = ' ', W = ' ';
    std::string CERTID, CERTCODE;
    Date HIREDATE;
    Decimal THOURS;
    double HRATE = 0;
    int COUNT = 0;
};

// The three address lines of an employee: the street lines present, then the city line.
std::array<std::string, 3> addressLines(const PREMP& e)
{
    const std::string city = clip(e.City.view()), state = clip(e.State.view());
    const std::string cityLine = (city.empty() ? state : city + ", " + state) + "  " + clip(e.Zip.view());
    const std::string one = clip(e.Address1.view()), two = clip(e.Address2.view());
    if (!one.empty() && !two.empty())
        return {one, two, cityLine};
    if (!one.empty() || !two.empty())
        return {one.empty() ? two : one, cityLine, ""};
    return {cityLine, "", ""};
}

class MonthlyProgress {
public:
    explicit MonthlyProgress(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 10500, 7800}, true)
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    bool datesMissing();
    void turn(ReportFrame& f);
    void gather(ReportFrame& f);
    bool lineSelected(const PRDETAIL& d);
    const JCHEADER* certifiedJob(const std::string& jobId);
    const PREMP* employee(std::uint16_t id);
    void addLine(const PRDETAIL& d, const JCHEADER& job, const PREMP& e);
    void print(ReportFrame& f);
    void printAddressRest(ReportFrame& f, const CraftRow& row);
    void buildBands();

    Session& s_;
    report::Report r_;
    PRLIMITS def_{};
    bool addressShown_ = true;
    EmployeeIdentification ident_ = EmployeeIdentification::FullSsn;
    bool userDefined_ = false;
    bool ratesShown_ = true;
    std::string companyLine_, rangeLine_;
    std::string nameHeading_ = "Employee Name and Address", idHeading_ = "S.S. Number";

    std::map<std::string, std::optional<JCHEADER>> jobs_;    // every job met: its record, or none
    std::map<std::uint16_t, std::optional<PREMP>> employees_;
    std::vector<JobEntry> JQ;
    std::vector<CraftRow> EQ;
    std::map<std::tuple<std::string, std::uint16_t, std::string>, std::size_t> rowOf_;

    // What the bands print.
    const JobEntry* job_ = nullptr;
    CraftRow shown_;
    std::string firstColumn_, totalCaption_;
    Decimal totalHours_;
};

bool MonthlyProgress::datesMissing()
{
    const auto id = wholeNumber(clip(s_.REPORTFILTER));
    if (!id)
        return false;
    const auto d = readCertifiedDefinition(s_, static_cast<std::uint32_t>(*id));
    if (!d || (d->dateFrom() && d->dateTo()))
        return false;
    message(s_,
            "To run the Monthly Progress Report, you must insert a date in the both the Pay Period beginning field "
            "and Pay Period end field",
            kTitle, Icon::Exclamation);
    return true;
}

void MonthlyProgress::run()
{
    if (datesMissing()) {
        s_.GLOBALRESPONSE = 2;
        return;
    }
    buildBands();
    const auto wanted = static_cast<std::uint32_t>(wholeNumber(clip(s_.REPORTFILTER)).value_or(0));
    auto& PRLIM = s_.buffer<PRLIMITS>();
    // A report sent straight to the printer from the definitions asks no preview question.
    const bool preview = definitionPrinting(s_).PRINTPREVIEW != 0;
    report::runReport(
        s_, r_,
        {.title = "Monthly Progress Report", .askPreview = preview, .preview = preview,
         .emptyCheck = [this] { return static_cast<long long>(records<JCHEADER>(s_)); }, .offerExport = false},
        report::primaryFile<PRLIMITS>(s_, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        [this](ReportFrame& f) { turn(f); });
    JQ.clear();
    EQ.clear();
}

void MonthlyProgress::turn(ReportFrame& f)
{
    def_ = s_.buffer<PRLIMITS>();
    const CertifiedLimits d(def_);
    addressShown_ = d.includeAddress();
    ident_ = d.identification();
    // Without the right to see Social Security numbers the identification is masked; without the wage-rate
    // right no rate is printed.
    if (ident_ == EmployeeIdentification::FullSsn && !mayViewPayAmounts(s_))
        ident_ = EmployeeIdentification::MaskedSsn;
    ratesShown_ = mayViewWageRates(s_);
    nameHeading_ = addressShown_ ? "Employee Name and Address" : "Employee Name";
    idHeading_ = ident_ == EmployeeIdentification::EmployeeId ? "Employee ID" : "S.S. Number";
    userDefined_ = hasUserDefinedSelections(s_, def_.LimitID, "JCHeaderUD");

    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    const std::string company = next(sys) == err::None ? clip(sys.COMPANYNAME.view()) : std::string();
    companyLine_ = cutTo(company + " " + format(s_.clock().today(), "@d1") + " " + format(s_.clock().clock(), "@t3"),
                         100);
    rangeLine_ = format(def_.DATEFROM, "@d1") + " - " + format(def_.DATETO, "@d1");
    auto& st = report::reportState(s_);
    st.LIMIT = {};
    if (executivesExcluded(s_))
        st.LIMIT[0] = kExecutivesExcluded;

    gather(f);
    if (!f.cancelled())
        print(f);
}

const JCHEADER* MonthlyProgress::certifiedJob(const std::string& jobId)
{
    auto [it, added] = jobs_.try_emplace(jobId);
    if (added) {
        Alias<JCHEADER> j(s_);
        j.JOBID = jobId;
        if (get(j, JCH::KEYJOBID) == err::None)
            it->second = static_cast<JCHEADER&>(j);
    }
    return it->second ? &*it->second : nullptr;
}

const PREMP* MonthlyProgress::employee(std::uint16_t id)
{
    auto [it, added] = employees_.try_emplace(id);
    if (added) {
        Alias<PREMP> e(s_);
        e.EmployeeID = id;
        if (get(e, PRE::KEYEMPLOYEEID) == err::None)
            it->second = static_cast<PREMP&>(e);
    }
    return it->second ? &*it->second : nullptr;
}

// The definition's selections of a posted line, each a comparison with the definition's own values.
bool MonthlyProgress::lineSelected(const PRDETAIL& d)
{
    const CertifiedLimits lim(def_);
    const std::string jobId = clip(d.JobID.view());
    const JCHEADER* job = certifiedJob(jobId);
    // The job's state: inactive and closed jobs only when the definition includes them.
    const bool inactive = lim.includeInactiveJobs(), closed = lim.includeClosedJobs();
    const bool active = job && job->Active == 1, isClosed = job && job->Closed == 1;
    if (!inactive && !closed && !(active && !isClosed))
        return false;
    if (inactive && !closed && isClosed)
        return false;
    if (!inactive && closed && !(isClosed || active))
        return false;
    if (lim.jobSelector() != 0 && !certifiedJobSelected(s_, lim, jobId))
        return false;
    if (userDefined_) {
        if (!job)
            return false;
        s_.buffer<JCHEADER>() = *job;
        if (!USERDEFTEST(s_, "JCHeaderUD", def_.LimitID))
            return false;
    }
    // The crafts, cost codes and employees as the certified payroll report takes them: a range, or the
    // definition's list (the form offers the lists for this report too).
    const std::string craft = clip(d.CertID.view());
    if (lim.craftSelector() == 1 ? craft < lim.craftFrom() || craft > lim.craftTo()
                                 : !selectorPasses(s_, def_.LimitID, lim.craftSelector(), "CertifiedCraft", craft, "", ""))
        return false;
    const std::size_t codeLength = std::size_t(std::clamp(payrollGlobals(s_).COSTCODELEN, 0, 14));
    const std::string code = clip(utf8Left(d.CostCode.view(), codeLength));
    if (lim.costCodeSelector() == 1 ? code < lim.costCodeFrom() || code > lim.costCodeTo()
                                    : !selectorPasses(s_, def_.LimitID, lim.costCodeSelector(), "CostCode", code, "", ""))
        return false;
    if (!selectorPasses(s_, def_.LimitID, lim.employeeSelector(), "EmployeeID", long(d.EmployeeID),
                        long(lim.employeeFrom()), long(lim.employeeTo())))
        return false;
    const PREMP* e = employee(d.EmployeeID);
    if (e && e->Executive == 1 && executivesExcluded(s_))
        return false;
    return true;
}

void MonthlyProgress::gather(ReportFrame& f)
{
    jobs_.clear();
    employees_.clear();
    JQ.clear();
    EQ.clear();
    rowOf_.clear();
    s_.ui().setCursor(Cursor::Wait);
    // The pay periods narrow the walk to their part of the key; every line in it is tested.
    Alias<PRDETAIL> d(s_);
    d.PeriodEndDate = def_.DATEFROM;
    d.JobID = "";
    set(d, PRDET::KEYPERIODENDDATEJOB);
    while (next(d) == err::None && d.PeriodEndDate <= def_.DATETO) {
        if (f.cancelled())
            break;
        if (d.PeriodEndDate < def_.DATEFROM || !lineSelected(d))
            continue;
        const JCHEADER* job = certifiedJob(clip(d.JobID.view()));
        // A job that is not certified (or cannot be read) is left out with its line.
        if (!job || job->CertifiedJob == 0)
            continue;
        const PREMP* e = employee(d.EmployeeID);
        PREMP none{};
        addLine(d, *job, e ? *e : none);
    }
    s_.ui().setCursor(Cursor::Arrow);
}

void MonthlyProgress::addLine(const PRDETAIL& d, const JCHEADER& job, const PREMP& e)
{
    const std::string jobId = clip(job.JOBID.view());
    if (std::none_of(JQ.begin(), JQ.end(), [&](const JobEntry& j) { return j.JOBID == jobId; }))
        JQ.push_back({jobId, cutTo("Project Name:  (" + jobId + ")  " + clip(job.JOBNAME.view()), 80)});
    const LineHours worked = hoursWorked(d);
    const Decimal hours = worked.reg + worked.ovt;
    const std::string craft = clip(d.CertID.view());
    const auto key = std::make_tuple(jobId, d.EmployeeID, upper(craft));
    if (auto it = rowOf_.find(key); it != rowOf_.end()) {
        EQ[it->second].THOURS += hours;
        return;
    }
    CraftRow row;
    row.REFID = jobId;
    row.EMPID = d.EmployeeID;
    row.CERTID = craft;
    Alias<PRCERT> c(s_);
    c.CertifiedID = craft;
    row.CERTCODE = get(c, PRC::KEYCERTIFIEDID) == err::None ? clip(c.Description.view()) : "Not Found";
    const std::string name = clip(e.FullName.view());
    row.EMPNAME = cutTo(ident_ == EmployeeIdentification::EmployeeId ? name
                                                                     : name + "  (" + std::to_string(d.EmployeeID) + ")",
                        75);
    const auto lines = addressLines(e);
    row.LINEONE = cutTo(lines[0], 50);
    row.LINETWO = cutTo(lines[1], 50);
    row.LINETHREE = cutTo(lines[2], 50);
    const std::string ssn = format(static_cast<long long>(e.SSN), "@p###-##-####p");
    switch (ident_) {
    case EmployeeIdentification::EmployeeId: row.SSNDISPLAY = std::to_string(d.EmployeeID); break;
    case EmployeeIdentification::MaskedSsn: row.SSNDISPLAY = "###-##-" + ssn.substr(ssn.size() - 4); break;
    default: row.SSNDISPLAY = ssn;
    }
    row.HIREDATE = e.HireDate;
    row.HRATE = e.RegularRate;
    const std::string sex = clip(e.Sex.view());
    if (sex == "Male")
        row.M = 'M';
    else if (sex == "Female")
        row.F = 'F';
    else
        row.M = row.F = '?';
    const std::string race = clip(e.EthnicCode.view());
    if (race == "African American")
        row.B = 'B';
    else if (race == "Hispanic")
        row.S = 'S';
    else if (race == "Asian")
        row.A = 'A';
    else if (race == "American Indian")
        row.I = 'I';
    else if (race == "Caucasian")
        row.W = 'W';
    else
        row.B = row.S = row.A = row.I = row.W = '?';
    row.THOURS = hours;
    rowOf_[key] = EQ.size();
    EQ.push_back(std::move(row));
}

void MonthlyProgress::printAddressRest(ReportFrame& f, const CraftRow& row)
{
    if (!addressShown_ || row.COUNT >= 4)
        return;
    // Row n printed address line n - 1 beside it (row 1 the name): the lines from n on are left.
    const std::string* lines[] = {&row.LINEONE, &row.LINETWO, &row.LINETHREE};
    for (int i = row.COUNT - 1; i < 3; ++i) {
        firstColumn_ = *lines[i];
        f.print("ADDRESSONLY");
    }
    firstColumn_.clear();
    f.print("ADDRESSONLY");
}

void MonthlyProgress::print(ReportFrame& f)
{
    std::sort(JQ.begin(), JQ.end(), [](const JobEntry& a, const JobEntry& b) { return upper(a.JOBID) < upper(b.JOBID); });
    std::stable_sort(EQ.begin(), EQ.end(), [](const CraftRow& a, const CraftRow& b) {
        return std::make_tuple(upper(a.REFID), upper(a.EMPNAME), a.EMPID, upper(a.CERTID)) <
               std::make_tuple(upper(b.REFID), upper(b.EMPNAME), b.EMPID, upper(b.CERTID));
    });
    for (std::size_t i = 0; i < EQ.size(); ++i)
        EQ[i].COUNT = i > 0 && EQ[i - 1].REFID == EQ[i].REFID && EQ[i - 1].EMPID == EQ[i].EMPID ? EQ[i - 1].COUNT + 1 : 1;
    f.expect(static_cast<long long>(EQ.size()));

    Decimal grand;
    const std::string lastJob = EQ.empty() ? std::string() : EQ.back().REFID;
    for (const JobEntry& job : JQ) {
        job_ = &job;
        Decimal total;
        const CraftRow* previous = nullptr;
        for (const CraftRow& row : EQ) {
            if (row.REFID != job.JOBID)
                continue;
            if (f.cancelled())
                return;
            if (previous && previous->EMPID != row.EMPID)
                printAddressRest(f, *previous);
            shown_ = row;
            if (row.COUNT == 1) {
                firstColumn_ = cutTo(row.EMPNAME, 50);
                f.print("DETAILBAND");
            } else {
                const std::string* lines[] = {&row.LINEONE, &row.LINETWO, &row.LINETHREE};
                firstColumn_ = addressShown_ && row.COUNT <= 4 ? *lines[row.COUNT - 2] : std::string();
                f.print("DATAONLY");
            }
            total += row.THOURS;
            grand += row.THOURS;
            f.record();
            previous = &row;
        }
        if (previous)
            printAddressRest(f, *previous);
        totalCaption_ = "Job (" + job.JOBID + ") Totals:";
        totalHours_ = total;
        f.print("JOBTOTALS");
        if (job.JOBID == lastJob) {
            totalHours_ = grand;
            f.print("GRANDTOTALS");
        }
        f.newPage();
    }
}

void MonthlyProgress::buildBands()
{
    // Columns: name, identification, the seven marks, craft, hire date, hours, rate.
    constexpr int xName = 0, wName = 3000, xId = 3050, wId = 900, xMarks = 4000, wMark = 180, xCraft = 5350,
                  wCraft = 2300, xHire = 7700, wHire = 700, xHours = 8450, wHours = 900, xRate = 9450, wRate = 900;
    auto& header = r_.addBand("PAGEHEADER", BandKind::PageHeader, 8 * kLine);
    header.text("?REPORTTITLE", Rect{0, 0, 10500, 250}, std::string(kTitle), Align::Center).font.size = 12;
    header.text("?DATERANGE", Rect{0, 250, 10500, kLine}, [this] { return rangeLine_; }, Align::Center);
    header.text("?PROJECTSTR", Rect{0, 250 + kLine, 10500, kLine}, [this] { return job_ ? job_->PROJECTSTR : ""; },
                Align::Center);
    header.box(Rect{0, 5 * kLine, 10500, 3 * kLine - 20}, report::Color::rgb(224, 224, 224), false).name = "?HEADERSHADING";
    header.text("?NAMEHEADING", Rect{xName, 6 * kLine, wName, kLine}, [this] { return nameHeading_; });
    header.text("?IDHEADING", Rect{xId, 6 * kLine, wId, kLine}, [this] { return idHeading_; });
    header.text("SexHeading", Rect{xMarks, 5 * kLine, 2 * wMark, kLine}, std::string("Sex"), Align::Center);
    header.text("RaceHeading", Rect{xMarks + 2 * wMark, 5 * kLine, 5 * wMark, kLine}, std::string("Race"),
                Align::Center);
    static const char* marks[] = {"M", "F", "B", "S", "A", "I", "W"};
    for (int i = 0; i < 7; ++i)
        header.text("?HEADING" + std::string(marks[i]), Rect{xMarks + i * wMark, 6 * kLine, wMark, kLine},
                    std::string(marks[i]), Align::Center);
    header.text("CraftHeading", Rect{xCraft, 6 * kLine, wCraft, kLine}, std::string("Job Category"));
    header.text("HireHeading1", Rect{xHire, 5 * kLine, wHire, kLine}, std::string("Date Of"));
    header.text("HireHeading2", Rect{xHire, 6 * kLine, wHire, kLine}, std::string("Employ"));
    header.text("HoursHeading1", Rect{xHours, 5 * kLine, wHours, kLine}, std::string("Total"), Align::Right);
    header.text("HoursHeading2", Rect{xHours, 6 * kLine, wHours, kLine}, std::string("Hours"), Align::Right);
    header.text("RateHeading", Rect{xRate, 6 * kLine, wRate, kLine}, std::string("Hourly Rate"), Align::Right);
    header.line(0, 8 * kLine - 20, 10500, 8 * kLine - 20);

    auto craftColumns = [&](report::Band& band) {
        band.text("?EQ:CERTCODE", Rect{xCraft, 0, wCraft, kLine}, [this] { return cutTo(shown_.CERTCODE, 30); });
        band.text("?EQ:THOURS", Rect{xHours, 0, wHours, kLine}, [this] { return trim(format(shown_.THOURS, kHours)); },
                  Align::Right);
        band.text("?EQ:HRATE", Rect{xRate, 0, wRate, kLine},
                  [this] { return ratesShown_ ? trim(format(shown_.HRATE, kRate)) : std::string(); }, Align::Right);
    };
    auto& detail = r_.addBand("DETAILBAND", BandKind::Detail, kLine);
    detail.text("?EQ:EMPNAME", Rect{xName, 0, wName, kLine}, [this] { return firstColumn_; });
    detail.text("?EQ:SSNDISPLAY", Rect{xId, 0, wId, kLine}, [this] { return shown_.SSNDISPLAY; });
    const char CraftRow::*markOf[] = {&CraftRow::M, &CraftRow::F, &CraftRow::B, &CraftRow::S,
                                      &CraftRow::A, &CraftRow::I, &CraftRow::W};
    for (int i = 0; i < 7; ++i)
        detail.text("?EQ:" + std::string(marks[i]), Rect{xMarks + i * wMark, 0, wMark, kLine},
                    [this, m = markOf[i]] { return std::string(1, shown_.*m); }, Align::Center);
    detail.text("?EQ:HIREDATE", Rect{xHire, 0, wHire, kLine}, shown_.HIREDATE, "@d1");
    craftColumns(detail);

    auto& dataOnly = r_.addBand("DATAONLY", BandKind::Detail, kLine);
    dataOnly.text("?EQ:LINE", Rect{xName, 0, wName, kLine}, [this] { return firstColumn_; });
    craftColumns(dataOnly);

    auto& addressOnly = r_.addBand("ADDRESSONLY", BandKind::Detail, kLine);
    addressOnly.text("?EQ:LINE", Rect{xName, 0, wName, kLine}, [this] { return firstColumn_; });

    for (const char* name : {"JOBTOTALS", "GRANDTOTALS"}) {
        auto& totals = r_.addBand(name, BandKind::Detail, 2 * kLine);
        totals.line(xHours, 20, xHours + wHours, 20);
        totals.text(std::string("?") + name + "CAPTION", Rect{xCraft, 60, wCraft + wHire + 50, kLine},
                    [this, grand = std::string(name) == "GRANDTOTALS"] { return grand ? "Grand Total" : totalCaption_; });
        totals.text(std::string("?") + name + "HOURS", Rect{xHours, 60, wHours, kLine},
                    [this] { return trim(format(totalHours_, kHours)); }, Align::Right);
    }

    auto& footer = r_.addBand("PAGEFOOTER", BandKind::PageFooter, 3 * kLine);
    footer.text("?LIMIT1", Rect{0, 0, 6000, kLine}, [this] { return report::reportState(s_).LIMIT[0]; });
    footer.text("?COMPANYLINE", Rect{0, kLine, 6000, kLine}, [this] { return companyLine_; });
    footer.text("?PAGEPROMPT", Rect{9300, kLine, 500, kLine}, std::string("Page:"));
    footer.pageNumberText("?REPORTPAGENO", Rect{9800, kLine, 700, kLine}, [](int page) { return std::to_string(page); });
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 2 * kLine, 10500, kLine}, std::string());
}

} // namespace progressreport

void PrintMonthlyProgressReport(Session& s)
{
    // It shows rates beside pay amounts to a clerk who may see them.
    FileRightScope rates(s, payAndRatesRights);
    progressreport::MonthlyProgress(s).run();
}

} // namespace tespr
