// The run shared by the statements of compliance: every statement row of the session's last certified
// payroll run, in job order, prepared as one page (the job read again by its id, the payroll number and
// date, the deduction lines, the marks, the signatory and paragraph (1)) and printed on the procedure's
// page layout; then the payroll number prompt after a one-week run.
#include "reports/certified/ComplianceStatements.h"

#include <algorithm>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/certified/Certified.h"
#include "suite/tesdata/PRDED.h"

namespace tespr::certified {

const char* const kParagraph2And3 =
    "     (2) That any payrolls otherwise under this contract required to be submitted for the above period are "
    "correct and complete; that the wage rates for laborers or mechanics contained therein are not less than the "
    "applicable wage rates contained in any wage determination incorporated into the contract; that the "
    "classifications set forth therein for each laborer or mechanic conform with the work he performed.\r\n\r\n"
    "     (3) That any apprentices employed in the above period are duly registered in a bona fide apprenticeship "
    "program registered with a State apprenticeship agency recognized by the Bureau of Apprenticeship and Training, "
    "United States Department of Labor, or if no such recognized agency exists in a State, are registered with the "
    "Bureau of Apprenticeship and Training, United States Department of Labor.";

const char* const kParagraph4A =
    "in addition to the basic hourly wage rates paid to each laborer or mechanic listed in the above referenced "
    "payroll, payments of fringe benefits as listed in the contract have been or will be made to appropriate "
    "programs for the benefit of such employees, except as noted in section 4(c) below.";

const char* const kParagraph4B =
    "Each laborer or mechanic listed in the above referenced payroll has been paid, as indicated on the payroll, an "
    "amount not less than the sum of the applicable basic hourly wage rate plus the amount of the required fringe "
    "benefits as listed in the contract, except as noted in section 4(c) below.";

const char* const kFinePrint879 =
    "Public reporting burden for this collection of information is estimated to average 55 minutes per response, "
    "including the time for reviewing instructions, searching existing data sources, gathering and maintaining the "
    "data needed, and completing and reviewing the collection of information. Send comments regarding this burden "
    "estimate or any other aspect of this collection of information, including suggestions for reducing the burden, "
    "to the Department of Defense, Washington Headquarters Services, Directorate for Information Operations and "
    "Reports (0704-0188), 1215 Jefferson Davis Highway, Suite 1204, Arlington, VA  22202-4302. Respondents should "
    "be aware that notwithstanding any other provision of law, no person shall be subject to any penalty for "
    "failing to comply with a collection of information if it does not display a currently valid OMB control number.";

namespace statements {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

std::string monthName(Date d) { return kMonths[d.month() - 1]; }
std::string shortMonthYear(Date d) { return monthName(d).substr(0, 3) + " " + std::to_string(d.year()); }

} // namespace statements

std::string nothingToPrint(long long jobs)
{
    return jobs == 0   ? "The primary file has no records!"
           : jobs == 1 ? "Your Limits have excluded the one record!"
           : jobs == 2 ? "Your Limits have excluded both records!"
                       : "Your Limits have excluded data from all " + std::to_string(jobs) + " jobs!";
}

namespace statements {

constexpr const char* kBlankLine = "____________________________";   // 28 underscores

} // namespace statements
using namespace statements;

std::string ordinalDay(int day)
{
    const char* suffix = "th";
    if (day == 1 || day == 21 || day == 31)
        suffix = "st";
    else if (day == 2 || day == 22)
        suffix = "nd";
    else if (day == 3 || day == 23)
        suffix = "rd";
    return std::to_string(day) + suffix;
}

std::string paragraph1WH347(const std::string& companyName, const SYSTEMS& sys, const JCHEADER& job, Date first, Date last)
{
    auto day = [](Date d) {
        return ordinalDay(d.day()) + " day of " + monthName(d) + ", " + std::to_string(d.year());
    };
    std::string p = "     (1) That I pay or supervise the payment of the persons employed by ";
    p += companyName;
    p += " on the ";
    p += clip(job.JOBNAME.view());
    p += "; that during the payroll period commencing on the ";
    p += day(first);
    p += ", and ending the ";
    p += day(last);
    p += ", all persons employed on said project have been paid the full weekly wages earned, ";
    p += "that no rebates have been or will be made either directly or indirectly to or on behalf of said ";
    p += companyName;
    p += " from the full weekly wages earned by any person and that no deductions have been ";
    p += "made either directly or indirectly from the full wages earned by any person, other than permissible deductions";
    if (clip(sys.STATE.view()) == "OR")
        p += " as specified in ORS 652.610, and";
    p += " as defined in Regulations, Part 3 (29 C.F.R. Subtitle A), issued by the Secretary of ";
    p += "Labor under the Copeland Act, as amended (48 Stat. 948, 63 Stat. 108, 72 Stat. 967; 76 Stat. 357; ";
    p += "40 U.S.C. \u00a7 3145), and described below:";
    return cutTo(p, 1220);
}

namespace statements {

std::string paragraph1Form(bool dd879, const SYSTEMS& sys, const JCHEADER& job, Date first, Date last)
{
    std::string company = clip(sys.COMPANYNAME.view());
    if (!dd879) {
        for (std::string_view part : {sys.ADDRESS1.view(), sys.Address2.view(), sys.CITY.view(), sys.STATE.view()})
            if (!clip(part).empty())
                company += ", " + clip(part);
        if (!clip(sys.ZIP.view()).empty())
            company += " " + clip(sys.ZIP.view());
        company = cutTo(company, 100);
    }
    std::string p = "      (1)  That I pay or supervise the payment of the persons employed by ";
    p += company;
    p += " on the project or location: " + clip(job.JOBNAME.view()) + "; project " + "or contract #" +
         clip(job.CONTRACTNO.view());
    p += "; that during the payroll period commencing on the " + ordinalDay(first.day()) + " day of " + shortMonthYear(first);
    p += ", and ending the " + ordinalDay(last.day()) + " day of " + shortMonthYear(last);
    p += dd879 ? ", all persons employed on said project have been paid " : " all persons employed on said project have been paid ";
    p += "the full weekly wages earned, that no rebates have been or will be made either directly or indirectly to or on "
         "behalf of said " +
         clip(sys.COMPANYNAME.view()) + " from the ";
    p += dd879 ? "full weekly wages earned by any person and that no deductions have been made "
               : "full weekly wages earned by any persons and that no deductions have been made ";
    p += dd879 ? "either directly or indirectly from the full wages earned by any persons other "
               : "either directly or indirectly from the full wages earned by any persons, other ";
    p += "than permissible deductions as defined in Regulations, Part 3 (29 CFR Subtitle A), ";
    p += dd879 ? "issued by Secretary of Labor under the Copeland Act, as amended (48 Stat. 948, 63 "
                 "Stat. 108, 72 Stat. 967, 76 Stat. 357, 40 U.S.C. 276c), and described below:"
               : "issued by Secretary of Labor under the Copeland Act, as amended (48 Stat. 948; 63 "
                 "Stat. 108; 72 Stat. 967; 76 Stat. 357; 40 U.S.C. 3145), and described below:";
    return cutTo(p, 1200);
}

} // namespace statements

std::string paragraph1DD879(const SYSTEMS& sys, const JCHEADER& job, Date first, Date last)
{
    return paragraph1Form(true, sys, job, first, last);
}

std::string paragraph1Traditional(const SYSTEMS& sys, const JCHEADER& job, Date first, Date last)
{
    return paragraph1Form(false, sys, job, first, last);
}

std::string submitterLine(StatementForm form, const JCHEADER& job)
{
    const std::string name = clip(job.SUBMITTERNAME.view()), title = clip(job.SUBMITTERTITLE.view());
    if (form == StatementForm::Traditional)
        return cutTo(title.empty() ? name : name + ", " + title, 100);
    std::string line = "I, " + name + (title.empty() ? "" : " (" + title + ")");
    line += form == StatementForm::DD879 ? ", do hereby state" : ", do hereby state:";
    return cutTo(line, form == StatementForm::DD879 ? 255 : 200);
}

void printStatements(Session& s, StatementProcedure procedure)
{
    const auto definition = certifiedDefinitionOfFilter(s);
    prepareDispatch(s, "Statement of Compliance.pdf");
    report::reportState(s).PdfRequested = false;
    StatementData& data = statementData(s);
    std::stable_sort(data.SCQ.begin(), data.SCQ.end(), [](const StatementRow& a, const StatementRow& b) {
        return upper(clip(a.JOB.view())) < upper(clip(b.JOB.view()));
    });

    // A statement without the name of the person who signs it ("I, , do hereby state") cannot be filed.
    std::vector<std::string> unsigned_;
    for (const StatementRow& row : definition ? data.SCQ : std::vector<StatementRow>{}) {
        Alias<JCHEADER> job(s);
        job.JOBID = row.JOB;
        const std::string id = clip(row.JOB.view());
        if (get(job, JCH::KEYJOBID) == err::None && clip(job.SUBMITTERNAME.view()).empty() &&
            std::find(unsigned_.begin(), unsigned_.end(), id) == unsigned_.end())
            unsigned_.push_back(id);
    }
    if (!unsigned_.empty()) {
        std::string text = "The statement of compliance names the person who signs it, and these jobs have no "
                           "submitter's name:|";
        for (const std::string& job : unsigned_)
            text += "|" + job;
        text += "||Enter the submitter's name in each job's certified payroll set-up, then print the statements.";
        message(s, text, "Statement of Compliance", Icon::Exclamation);
        s.GLOBALRESPONSE = 2;
        return;
    }

    StatementForm form = StatementForm::Traditional;
    if (procedure == StatementProcedure::WH347)
        form = definition && definition->row.GENERAL == 2 ? StatementForm::WH347 : StatementForm::Florida;
    else if (procedure == StatementProcedure::DD879)
        form = StatementForm::DD879;

    // A quarter inch inside the paper's top and bottom; the DD 879 is one band of the whole area.
    report::Report r(report::Paper::letter(), report::Rect{500, 250, 7500, 10500});
    r.defaultFont = report::Font{"Arial Narrow", 8};
    StatementPage page;
    report::Band& band = form == StatementForm::WH347     ? wh347StatementPage(r, page)
                         : form == StatementForm::Florida ? floridaStatementPage(r, page)
                         : form == StatementForm::DD879   ? dd879StatementPage(r, page)
                                                          : traditionalStatementPage(r, page);
    const long long jobs = static_cast<long long>(records<JCHEADER>(s));
    report::FrameOptions options{.title = "Statement of Compliance",
                                 .records = static_cast<long long>(data.SCQ.size()),
                                 .recordsPerTick = 1,
                                 .emptyNote = nothingToPrint(jobs),
                                 .offerExport = false,
                                 .keepDesignFont = form == StatementForm::DD879};
    report::ReportFrame frame(s, r, std::move(options));
    const Date today = s.clock().today();

    Alias<SYSTEMS> sys(s);
    set(sys, SYS::KEYCOMPANYNAME);
    if (next(sys) != err::None)
        clear(sys);
    page.sys = sys;
    page.companyName = clip(page.sys.COMPANYNAME.view());

    std::vector<std::string> skipped;
    std::uint32_t k = 0;
    for (const StatementRow& row : definition ? data.SCQ : std::vector<StatementRow>{}) {
        ++k;
        frame.record();
        if (frame.cancelled())
            break;
        // The job by its own id: a job deleted since the run gets no statement, never another job's.
        Alias<JCHEADER> job(s);
        job.JOBID = row.JOB;
        if (get(job, JCH::KEYJOBID) != err::None) {
            skipped.push_back(clip(row.JOB.view()) + "  (week ending " + format(row.LASTDAY, "@d02") + ")");
            continue;
        }
        page.row = row;
        page.job = job;
        page.DEDUCTION.fill(kBlankLine);
        page.AMOUNT.fill(Decimal());
        if (definition->oneWeek()) {
            page.PAYROLLNUMBER = page.job.PayrollNumber;
            page.REPORTRUNDATE = today;
        } else {
            page.PAYROLLNUMBER = definition->row.W2YEAR + k - 1;
            page.REPORTRUNDATE = row.LASTDAY;
        }
        page.PAYMENTDATE = certifiedRunJobs(s).PAYMENTDATE;
        std::size_t at = 0;
        if (!row.LOCAL.isZero()) {
            page.DEDUCTION[0] = "LOCAL WH";
            page.AMOUNT[0] = row.LOCAL;
            at = 1;
        }
        if (!row.DEDUCTIONS.isZero()) {
            page.DEDUCTION[at] = "ASSESMENTS";
            page.AMOUNT[at] = row.DEDUCTIONS;
        }
        for (const StatementDeduction& dq : data.DQ) {
            if (dq.DQJOBID != row.JOB || dq.DQSCQID != row.SCQID)
                continue;
            auto free = std::find(page.DEDUCTION.begin(), page.DEDUCTION.end(), std::string(kBlankLine));
            if (free == page.DEDUCTION.end())
                break;
            Alias<PRDED> ded(s);
            ded.DEDNUMBER = UShort(dq.DQDEDUCTIONID);
            *free = get(ded, PRD::KEYDEDNUMBER) == err::None ? clip(ded.DESCRIPTION.view())
                                                             : "Deduction " + std::to_string(dq.DQDEDUCTIONID);
            page.AMOUNT[std::size_t(free - page.DEDUCTION.begin())] = dq.DQAMOUNT;
        }
        page.remarks = row.NOWORK == 1 ? std::string("NO WORK PERFORMED.") : clip(page.job.CERTIFIEDREMARKS.view());
        page.PROGYES = page.job.FringesToPlans == 1 ? "X" : "";
        page.CASHYES = page.job.FringesInCash == 1 ? "X" : "";
        const bool sub = clip(page.job.ContractorType.view()) == "S";
        page.CONYES = sub ? "" : "X";
        page.SUBYES = sub ? "X" : "";
        page.SUBMITTERLINE = submitterLine(form, page.job);
        page.SUBMITTERNAMETITLE = form == StatementForm::Traditional ? page.SUBMITTERLINE : std::string();
        if (form == StatementForm::WH347 || form == StatementForm::Florida)
            page.PARAGRAPH1 = paragraph1WH347(page.companyName, page.sys, page.job, row.FIRSTDAY, row.LASTDAY);
        else
            page.PARAGRAPH1 = paragraph1Form(form == StatementForm::DD879, page.sys, page.job, row.FIRSTDAY, row.LASTDAY);
        page.DATEFROMDAY = ordinalDay(row.FIRSTDAY.day());
        page.DATEFROMMONTH = monthName(row.FIRSTDAY);
        page.DATEFROMYEAR = row.FIRSTDAY.year();
        page.DATETODAY = ordinalDay(row.LASTDAY.day());
        page.DATETOMONTH = monthName(row.LASTDAY);
        page.DATETOYEAR = row.LASTDAY.year();
        frame.print(band);
        frame.newPage();
    }
    if (!skipped.empty()) {
        std::string text = "These jobs are no longer on file, so their statements were not printed:|";
        for (const std::string& job : skipped)
            text += "|" + job;
        message(s, text, "Statement of Compliance", Icon::Exclamation);
    }
    frame.finish();
    const int response = s.GLOBALRESPONSE;
    if (const auto again = certifiedDefinitionOfFilter(s); again && again->oneWeek())
        callProcedure(s, "UPDATEPAYROLLNUMBER@F");
    s.GLOBALRESPONSE = response;
}

// ---- Pieces the page layouts share ----

void withholdingLines(report::Band& b, int x, int y, const StatementPage& page, const std::array<const char*, 3>& labels,
                      int lines)
{
    const int h = 125;
    const Decimal* amounts[] = {&page.row.FED, &page.row.FICA, &page.row.STATE};
    for (int i = 0; i < 3; ++i) {
        b.text("?WithholdingLabel" + std::to_string(i + 1), {x, y + i * h, 2000, h}, labels[std::size_t(i)]);
        b.text("?SCQ" + std::to_string(i + 1), {x + 2000, y + i * h, 1000, h},
               [a = amounts[i]] { return format(*a, "@n-13.2"); }, report::Align::Right);
    }
    for (int i = 0; i < lines; ++i) {
        const int at = y + (3 + i) * h;
        b.text("?DEDUCTION" + std::to_string(i + 1), {x, at, 2000, h}, [&page, i] { return page.DEDUCTION[std::size_t(i)]; });
        b.text("?AMOUNT" + std::to_string(i + 1), {x + 2000, at, 1000, h},
               [&page, i] { return format(page.AMOUNT[std::size_t(i)], "@n-13.2b"); }, report::Align::Right);
    }
}

void exceptionRows(report::Band& b, int x, int y, int width, const StatementPage& page, int first, int count,
                   const char* craftCaption)
{
    const int h = 150, half = width / 2;
    b.text("?ExceptionCaption", {x, y, half, h}, craftCaption);
    b.text("?ExplanationCaption", {x + half, y, half, h}, "EXPLANATION");
    b.line(x, y + h, x + width, y + h);
    for (int i = 0; i < count; ++i) {
        const std::size_t n = std::size_t(first + i);
        b.text("?CRAFT" + std::to_string(n + 1), {x, y + (i + 1) * h, half - 50, h},
               [&page, n] { return clip(page.row.CRAFT[n].view()); });
        b.text("?EXPCRAFT" + std::to_string(n + 1), {x + half, y + (i + 1) * h, half, h},
               [&page, n] { return clip(page.row.EXPCRAFT[n].view()); });
    }
}

} // namespace tespr::certified
