// The general-liability audit by job: the selected posted wage lines filed by job, then by liability code,
// then by cost category, with regular, overtime and premium hours, regular, overtime, total and
// straight-time earnings, and totals per code ("Craft Total:"), per job and for the report.
#include <map>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/liability/LiabilityLines.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRLIAB.h"

namespace tespr {

namespace lbauditjob {

using report::Align;
using report::Rect;
using lbaudit::keyOf;

struct Amounts {
    std::array<Decimal, 7> v{};
    Amounts& operator+=(const Amounts& o)
    {
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] += o.v[i];
        return *this;
    }
    bool zero() const
    {
        return std::all_of(v.begin(), v.end(), [](const Decimal& x) { return x.isZero(); });
    }
};

struct Job {
    std::string id;
    std::map<std::string, std::map<std::string, Amounts>> codes;   // code -> cost category -> row
};

// A line's seven amounts: split earnings when the line has regular or overtime earnings (its record type
// plays no part), else its amount as regular earnings and straight time; the total is the line's whole pay.
Amounts valueOf(const PRDETAIL& line)
{
    Amounts a;
    a.v[0] = Decimal(line.RegHours);
    a.v[1] = Decimal(line.OvtHours);
    a.v[2] = Decimal(line.PremiumHours);
    const Decimal reg(line.RegEarnings), ovt(line.OvtEarnings), amount(line.Amount);
    if (reg.isZero() && ovt.isZero()) {
        a.v[3] = amount;
        a.v[6] = amount;
    } else {
        a.v[3] = reg;
        a.v[4] = ovt;
        a.v[6] = ((a.v[0] + a.v[1] + a.v[2]) * Decimal::fromDouble(line.RegRate, 6)).round(2);
    }
    a.v[5] = lbaudit::lineGross(line);
    return a;
}

class AuditByJob {
public:
    explicit AuditByJob(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 8000, 10500})
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void file(const PRDETAIL& line);
    void print(AuditRun& run);
    void buildBands();
    static std::vector<std::string> cells(std::vector<std::string> head, const Amounts& a)
    {
        for (const auto& x : a.v)
            head.push_back(lbaudit::exportAmount(x));
        return head;
    }

    Session& s_;
    report::Report r_;
    AuditTitles titles_;
    std::map<std::string, Job> jobs_;
    std::string jobId_, jobDescription_, lbId_, lbDescription_, costCode_, costDescription_;
    Amounts row_, craft_, job_, grand_;
};

void AuditByJob::run()
{
    titles_ = auditTitles(s_, "General Liability Audit by Job");
    buildBands();
    runAudit(s_, r_,
             {.procedure = "PrintLBAuditJob",
              .detailCount = [this] { return static_cast<long long>(records<PRDETAIL>(s_)); },
              .readabilityBars = false},
             lbAuditModule(s_), [this](AuditRun& run) {
                 run.exportLine({titles_.company});
                 run.exportLine({titles_.title});
                 run.exportLine({});
                 run.exportLine({"", "", "", "Regular", "Overtime", "Premium", "Gross Earnings"});
                 run.exportLine({"General Liability Code", "", "Cost Categories", "Hours", "Hours", "Hours", "Regular",
                                 "Overtime", "Total", "Straight"});
                 lbaudit::eachSelectedLine(s_, run, [this](const PRDETAIL& line, const lbaudit::LineEmployee&) { file(line); });
                 if (run.cancelled())
                     return;
                 print(run);
             });
}

void AuditByJob::file(const PRDETAIL& line)
{
    Job& job = jobs_[keyOf(line.JobID.view())];
    if (job.id.empty())
        job.id = clip(line.JobID.view());
    std::string category;
    if (isJobLine(line))
        category = lineCostCode(s_, line);
    else if (equalNoCase(clip(line.DetailType.view()), "G/L Account"))
        category = clip(utf8Left(line.GLAccount.view(), 10));
    job.codes[keyOf(line.LiabID.view())][keyOf(category)] += valueOf(line);
}

void AuditByJob::print(AuditRun& run)
{
    run.generating(static_cast<long long>(jobs_.size()));
    for (auto& [jobKey, job] : jobs_) {
        run.step();
        if (run.cancelled())
            return;
        Alias<JCHEADER> jch(s_);
        jch.JOBID = job.id;
        const bool found = !job.id.empty() && get(jch, JCH::KEYJOBID) == err::None;
        jobId_ = job.id;
        jobDescription_ = found ? clip(utf8Left(jch.JOBNAME.view(), 30)) : std::string();
        if (jobDescription_.empty())
            jobDescription_ = job.id.empty() ? "Non-Job Timesheets" : "Untitled";
        bool jobPrinted = false;
        job_ = {};
        for (auto& [code, categories] : job.codes) {
            lbId_ = code;
            Alias<PRLIAB> lb(s_);
            lb.LBID = code;
            lbDescription_ = get(lb, PRL::KEYLBID) == err::None ? clip(lb.Description.view()) : std::string();
            if (lbDescription_.empty())
                lbDescription_ = "No Name";
            bool codePrinted = false;
            craft_ = {};
            for (auto& [category, amounts] : categories) {
                if (amounts.zero())
                    continue;
                // The category's cost record: its labour row, else the first of the job at or after it. A
                // category without one is untitled, never named after the row read before.
                costCode_ = category;
                costDescription_.clear();
                if (!category.empty()) {
                    Alias<JCCOST> cost(s_);
                    cost.JOBID = job.id;
                    cost.COSTCODE = category + "L";
                    if (get(cost, JCC::KEYJOBCODETYPE) != err::None) {
                        cost.JOBID = job.id;
                        cost.COSTCODE = category;
                        setAt(cost, JCC::KEYJOBCODETYPE);
                        if (next(cost) != err::None || keyOf(cost.JOBID.view()) != jobKey ||
                            !upper(clip(cost.COSTCODE.view())).starts_with(category))
                            clear(cost);
                    }
                    if (!clip(cost.COSTCODE.view()).empty())
                        costCode_ = clip(utf8Left(cost.COSTCODE.view(), 10));
                    costDescription_ = clip(utf8Left(cost.DESCRIPTION.view(), 30));
                    if (costDescription_.empty())
                        costDescription_ = job.id.empty() ? "G/L Account" : "Untitled";
                }
                if (!jobPrinted) {
                    run.print(r_["JOBHEADER"], {jobId_ + " - " + jobDescription_});
                    jobPrinted = true;
                }
                if (!codePrinted) {
                    run.print(r_["CODEHEADER"], {lbId_ + " - " + lbDescription_});
                    codePrinted = true;
                }
                row_ = amounts;
                run.print(r_["DETAIL"], cells({"", costCode_, costDescription_}, amounts));
                craft_ += amounts;
                job_ += amounts;
                grand_ += amounts;
            }
            if (codePrinted) {
                run.print(r_["CODEFOOTER"], cells({"", "", "Craft Total:"}, craft_));
                run.exportLine({});
            }
        }
        if (jobPrinted) {
            run.print(r_["JOBFOOTER"], cells({"", "", "Job Total:"}, job_));
            run.exportLine({});
        }
    }
    run.print(r_["GRANDTOTALS"], cells({"", "", "Grand Total:"}, grand_));
    for (std::size_t i = 0; i < grand_.v.size(); ++i)
        run.totals["grand" + std::to_string(i)] = grand_.v[i];
}

void AuditByJob::buildBands()
{
    constexpr int kLine = kAuditLine;
    constexpr int kFirst = 2900, kWidth = 730;
    auto amountAt = [](int i, int y) { return Rect{kFirst + i * kWidth, y, kWidth - 30, kLine}; };
    auto& header = addAuditHeader(r_, titles_, 3 * kLine);
    const int top = kAuditCaptionTop;
    header.text("Caption:Code", Rect{0, top + 2 * kLine, 1400, kLine}, std::string("General Liability Code"));
    header.text("Caption:Cost", Rect{1450, top + 2 * kLine, 1400, kLine}, std::string("Cost Categories"));
    const char* hours[] = {"Regular", "Overtime", "Premium"};
    for (int i = 0; i < 3; ++i) {
        header.text("Caption:H" + std::to_string(i), amountAt(i, top + kLine), std::string(hours[i]), Align::Right);
        header.text("Caption:Hours" + std::to_string(i), amountAt(i, top + 2 * kLine), std::string("Hours"), Align::Right);
    }
    header.text("Caption:Gross", Rect{kFirst + 3 * kWidth, top, 4 * kWidth, kLine}, std::string("Gross Earnings"), Align::Center);
    const char* gross[] = {"Regular", "Overtime", "Total", "Straight"};
    for (int i = 0; i < 4; ++i)
        header.text("Caption:G" + std::to_string(i), amountAt(3 + i, top + 2 * kLine), std::string(gross[i]), Align::Right);

    auto& jobHeader = r_.addBand("JOBHEADER", report::BandKind::GroupHeader, kLine + 40);
    jobHeader.text("?JCH:JOBID", Rect{0, 20, 1000, kLine}, [this] { return jobId_; }).font.bold = true;
    jobHeader.text("?JOBDESCRIPTION", Rect{1050, 20, 4000, kLine}, [this] { return jobDescription_; }).font.bold = true;
    auto& codeHeader = r_.addBand("CODEHEADER", report::BandKind::GroupHeader, kLine + 20);
    codeHeader.text("?LBQ:LBID", Rect{150, 10, 800, kLine}, [this] { return lbId_; });
    codeHeader.text("?LBDESCRIPTION", Rect{1000, 10, 3000, kLine}, [this] { return lbDescription_; });
    auto& detail = r_.addBand("DETAIL", report::BandKind::Detail, kLine);
    detail.text("?JCC:COSTCODE", Rect{300, 0, 1100, kLine}, [this] { return costCode_; });
    detail.text("?CCDESCRIPTION", Rect{1450, 0, 1400, kLine}, [this] { return costDescription_; });
    for (int i = 0; i < 7; ++i)
        detail.text("?CCQ:" + std::to_string(i), amountAt(i, 0), row_.v[std::size_t(i)], "@n-15.2B", Align::Right);
    auto totals = [&](const char* name, const char* label, Amounts& a) {
        auto& band = r_.addBand(name, report::BandKind::Detail, kLine + 60);
        band.line(kFirst, 20, kFirst + 7 * kWidth, 20);
        band.text(std::string("?") + name + ":Label", Rect{1450, 40, 1400, kLine}, std::string(label));
        for (int i = 0; i < 7; ++i)
            band.text(std::string("?") + name + ":" + std::to_string(i), amountAt(i, 40), a.v[std::size_t(i)], "@n-15.2",
                      Align::Right);
    };
    totals("CODEFOOTER", "Craft Total:", craft_);
    totals("JOBFOOTER", "Job Total:", job_);
    totals("GRANDTOTALS", "Grand Totals:", grand_);
    addAuditFooter(s_, r_);
}

} // namespace lbauditjob

void PrintLBAuditJob(Session& s) { lbauditjob::AuditByJob(s).run(); }

} // namespace tespr
