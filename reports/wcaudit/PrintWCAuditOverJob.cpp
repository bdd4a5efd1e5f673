// The overtime report by job: one line per job with its hours by class, its regular and overtime (with
// premium) earnings, its line amounts and the straight-time value of all its hours, then grand totals.
#include <map>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/wcaudit/OvertimeLines.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRDETAIL.h"

namespace tespr {

namespace wcoverjob {

using report::Align;
using report::Rect;
using namespace wcovertime;

struct JobRow {
    std::string id, name;
    Amounts amounts;
};

// Column positions of the seven amounts (thousandths of an inch).
constexpr std::array<int, kAmounts> kX{3300, 3950, 4600, 5250, 5950, 6650, 7350};
constexpr std::array<int, kAmounts> kW{600, 600, 600, 650, 650, 650, 650};

class OvertimeByJob {
public:
    explicit OvertimeByJob(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 8000, 10500})
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void buildBands();
    void amountsControls(report::Band& b, const Amounts& a, const std::string& prefix, const std::string& hourPicture,
                         const std::string& moneyPicture);

    Session& s_;
    report::Report r_;
    AuditTitles titles_;
    std::map<std::string, JobRow> jobs_;   // by job; the blank job (lines without one) first
    std::string jobName_, jobNumber_;
    Amounts row_, grand_;
};

void OvertimeByJob::amountsControls(report::Band& b, const Amounts& a, const std::string& prefix,
                                    const std::string& hourPicture, const std::string& moneyPicture)
{
    static const std::array<const char*, kAmounts> names{"REGUHOURS", "OVTMHOURS", "DBLHOURS", "REGUEARNINGS",
                                                         "OVTMEARNINGS", "TOTALNFRINGES", "STRAIGHTEARNINGS"};
    for (std::size_t i = 0; i < kAmounts; ++i)
        b.text("?" + prefix + names[i], Rect{kX[i], 0, kW[i], kAuditLine}, a.v[i], i < 3 ? hourPicture : moneyPicture,
               Align::Right)
            .fit = true;
}

void OvertimeByJob::buildBands()
{
    auto& header = addAuditHeader(r_, titles_, 2 * kAuditLine + 20);
    const int y = kAuditCaptionTop, y2 = kAuditCaptionTop + kAuditLine;
    header.text("?JOBCAPTION", Rect{0, y, 3200, kAuditLine}, std::string("Job"), Align::Center);
    header.text("?HOURSCAPTION", Rect{kX[0], y, kX[3] - kX[0] - 50, kAuditLine}, std::string("Hours"), Align::Center);
    header.text("?GROSSCAPTION", Rect{kX[3], y, 8000 - kX[3], kAuditLine}, std::string("Gross Earnings"), Align::Center);
    header.line(0, y2 - 10, 3200, y2 - 10);
    header.line(kX[0], y2 - 10, kX[3] - 50, y2 - 10);
    header.line(kX[3], y2 - 10, 8000, y2 - 10);
    header.text("?DESCCAPTION", Rect{0, y2, 2000, kAuditLine}, std::string("Description"));
    header.text("?NUMBERCAPTION", Rect{2000, y2, 1250, kAuditLine}, std::string("Job Number"));
    static const std::array<const char*, kAmounts> captions{"Regular", "Overtime", "Premium", "Regular", "Overtime",
                                                            "Total+Fringes", "Straight"};
    for (std::size_t i = 0; i < kAmounts; ++i)
        header.text("?CAPTION" + std::to_string(i + 1), Rect{kX[i], y2, kW[i], kAuditLine}, std::string(captions[i]),
                    Align::Right);

    auto& detail = r_.addBand("DETAILBAND", report::BandKind::Detail, kAuditLine + 10);
    detail.text("?JBQ:JOBNAME", Rect{0, 0, 1950, kAuditLine}, std::function<std::string()>([this] { return jobName_; }))
        .fit = true;
    detail.text("?JOBNUMBER", Rect{2000, 0, 1250, kAuditLine}, std::function<std::string()>([this] { return jobNumber_; }))
        .fit = true;
    amountsControls(detail, row_, "", "@n-10.2B", "@n-13.2B");

    auto& total = r_.addBand("TOTAL", report::BandKind::Detail, kAuditLine + 40);
    total.line(kX[0], 10, 8000, 10);
    total.text("?GRANDCAPTION", Rect{2000, 30, 1250, kAuditLine}, std::string("Grand Totals:")).font.bold = true;
    for (std::size_t i = 0; i < kAmounts; ++i) {
        static const std::array<const char*, kAmounts> names{"TOTREGUHOURS", "TOTOVTMHOURS", "TOTDBLHOURS", "TOTREGUEARNINGS",
                                                             "TOTOVTMEARNINGS", "TOTTOTALNFRINGES", "TOTSTRAIGHTEARNINGS"};
        total.text(std::string("?") + names[i], Rect{kX[i], 30, kW[i], kAuditLine}, grand_.v[i], "@n-15.2", Align::Right).fit =
            true;
    }
    addAuditFooter(s_, r_);
}

void OvertimeByJob::run()
{
    titles_ = auditTitles(s_, "Overtime Report by Job");
    buildBands();
    runAudit(s_, r_,
             {.procedure = "PrintWCAuditOverJob",
              .detailCount = [this] { return static_cast<long long>(records<PRDETAIL>(s_)); }},
             wcAuditModule(s_), [this](AuditRun& run) {
                 run.exportLine({titles_.company});
                 run.exportLine({titles_.title});
                 run.exportLine({});
                 run.exportLine({"Job", "", "Hours", "", "", "Gross Earnings"});
                 run.exportLine({"Description", "Job Number", "Regular", "Overtime", "Premium", "Regular", "Overtime",
                                 "Total+Fringes", "Straight"});
                 eachSelectedLine(s_, run, [this](const PRDETAIL& line, const LineEmployee&) {
                     const std::string job = clip(line.JobID.view());
                     auto [it, added] = jobs_.try_emplace(upper(job));
                     if (added && !job.empty()) {
                         // A job without its header is named blank, never after the job read before it.
                         Alias<JCHEADER> h(s_);
                         h.JOBID = job;
                         it->second.name = get(h, JCH::KEYJOBID) == err::None ? clip(h.JOBNAME.view()) : std::string();
                     }
                     if (added)
                         it->second.id = job;
                     it->second.amounts.add(valueLine(line));
                 });
                 if (run.cancelled())
                     return;
                 run.generating(static_cast<long long>(jobs_.size()));
                 for (const auto& [key, job] : jobs_) {
                     run.step();
                     if (job.amounts.zero())
                         continue;
                     jobName_ = job.name;
                     jobNumber_ = job.id.empty() ? std::string("Non-Job Timesheet Totals:") : "Job (" + job.id + ") Totals:";
                     row_ = job.amounts;
                     const auto cells = amountCells(row_, {clip(jobName_), clip(jobNumber_)});
                     run.print(r_["DETAILBAND"], cells);
                     grand_.add(row_);
                 }
                 const auto cells = amountCells(grand_, {"", "Grand Totals:"});
                 run.print(r_["TOTAL"], cells);
             });
}

} // namespace wcoverjob

void PrintWCAuditOverJob(Session& s)
{
    wcoverjob::OvertimeByJob(s).run();
}

} // namespace tespr
