// The audit by job: the selected posted wage lines filed by job, then by the family's code (and state, for
// WC), then by cost category, with regular, overtime and premium hours, regular, overtime, total and
// straight-time earnings, and totals per code ("Craft Total:"), per job and for the report, on the audit
// frame. The WC family's report and the body the liability family calls with its own departures.
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRWC.h"

namespace tespr {

namespace wcauditjob {

using report::Align;
using report::Rect;

constexpr const char* kNoCode = "'  '";

// The seven amounts of a row and of each total, in column order.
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
        for (const auto& x : v)
            if (!x.isZero())
                return false;
        return true;
    }
};

// The group keys compare as the stored, blank-filled texts, letter case aside (as the keys do).
std::string keyOf(std::string_view v) { return upper(clip(v)); }

struct CodeKey {
    std::string code, state;
    auto operator<=>(const CodeKey&) const = default;
};

struct Job {
    std::string id;
    std::map<CodeKey, std::map<std::string, Amounts>> codes;   // code and state -> cost category -> row
};

class AuditByJob {
public:
    AuditByJob(Session& s, const AuditByJobFamily& f) : s_(s), f_(f), r_(report::Paper::letter(), Rect{250, 250, 8000, 10500})
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }
    void run();

private:
    void gather(AuditRun& run);
    void file(const PRDETAIL& line);
    void print(AuditRun& run);
    void buildBands();
    std::vector<std::string> cells(std::vector<std::string> head, const Amounts& a) const
    {
        for (const auto& x : a.v)
            head.push_back(f_.exportAmount(x));
        return head;
    }

    Session& s_;
    const AuditByJobFamily& f_;
    report::Report r_;
    AuditTitles titles_;
    std::map<std::string, Job> jobs_;
    // What the bands print.
    std::string jobId_, jobDescription_, wcId_, wcDescription_, costCode_, costDescription_;
    Amounts row_, craft_, job_, grand_;
};

void AuditByJob::run()
{
    titles_ = auditTitles(s_, f_.title);
    buildBands();
    runAudit(s_, r_,
             {.procedure = f_.family.procedure, .alwaysPreview = f_.alwaysPreview,
              .detailCount = [this] { return static_cast<long long>(records<PRDETAIL>(s_)); },
              .readabilityBars = f_.family.readabilityBars},
             f_.family.module(s_), [this](AuditRun& run) {
                 run.exportLine({titles_.company});
                 run.exportLine({titles_.title});
                 run.exportLine({});
                 run.exportLine({"", "", "", "Regular", "Overtime", "Premium", "Gross Earnings"});
                 run.exportLine(f_.exportCaptions);
                 gather(run);
                 if (run.cancelled())
                     return;
                 print(run);
             });
}

void AuditByJob::gather(AuditRun& run)
{
    const auto& family = f_.family;
    const WcLimits d = family.limits ? family.limits(s_, run.definition) : WcLimits(run.definition);
    LineSelection selection(s_, d, family.fields, AuditDates::LineDate, AuditPeriods::Posted,
                            run.module.EmployeeUDActive);
    std::unordered_map<std::int32_t, bool> checks;   // salary checks found, per transaction
    walkLinesByDate(run, d, [&](const PRDETAIL& line) {
        if (family.skipBlankCode && clip((line.*family.fields.code).view()).empty())
            return;
        if (line.RecordType == 6) {
            // One message per missing check, not one per line of it.
            auto [it, added] = checks.try_emplace(line.TransID);
            if (added) {
                Alias<PRTRANS> t(s_);
                t.TransID = line.TransID;
                it->second = get(t, PRTR::KEYTRANSID) == err::None;
                if (!it->second)
                    message(s_, errorText(s_) + " getting PRTrans Record", "Record Not Available", Icon::Exclamation);
            }
        }
        if (selection.passes(line))
            file(line);
    });
}

void AuditByJob::file(const PRDETAIL& line)
{
    const std::string jobKey = keyOf(line.JobID.view());
    Job& job = jobs_[jobKey];
    if (job.id.empty())
        job.id = clip(line.JobID.view());
    const auto& codeField = line.*f_.family.fields.code;
    const std::string code = clip(codeField.view()).empty() ? std::string(kNoCode) : keyOf(codeField.view());
    std::string category;
    if (isJobLine(line))
        category = lineCostCode(s_, line);
    else if (equalNoCase(clip(line.DetailType.view()), "G/L Account"))
        category = clip(utf8Left(line.GLAccount.view(), 10));
    Amounts a;
    const LineHours worked = hoursWorked(line);
    a.v[0] = worked.reg;
    a.v[1] = worked.ovt;
    a.v[2] = worked.prem;
    const Decimal reg(line.RegEarnings), ovt(line.OvtEarnings), amount(line.Amount);
    if ((f_.typeThreeByAmount && line.RecordType == 3) || (reg.isZero() && ovt.isZero())) {
        a.v[3] = amount;
        a.v[6] = amount;
    } else {
        a.v[3] = reg;
        a.v[4] = ovt;
        a.v[6] = ((a.v[0] + a.v[1] + a.v[2]) * Decimal::fromDouble(line.RegRate, 6)).round(2);
    }
    // The posting keeps an hours line's earnings in its three classes and leaves its amount 0: the total is
    // then their sum.
    const Decimal earnings = reg + ovt + Decimal(line.PremiumEarnings);
    a.v[5] = f_.wholePayTotal ? earnings + amount : amount.isZero() ? earnings : amount;
    const std::string state = f_.codeKeyHasState ? keyOf((line.*f_.family.fields.state).view()) : std::string();
    job.codes[{code, state}][keyOf(category)] += a;
}

void AuditByJob::print(AuditRun& run)
{
    run.generating(static_cast<long long>(jobs_.size()));
    auto& jobHeader = r_["JOBHEADER"];
    auto& codeHeader = r_["CODEHEADER"];
    auto& detail = r_["DETAIL"];
    auto& codeFooter = r_["CODEFOOTER"];
    auto& jobFooter = r_["JOBFOOTER"];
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
        bool jobPending = true, jobPrinted = false;
        job_ = {};
        for (auto& [codeKey, categories] : job.codes) {
            wcId_ = codeKey.code;
            wcDescription_ = f_.codeName(s_, codeKey.code, codeKey.state);
            bool codePending = true, codePrinted = false;
            craft_ = {};
            for (auto& [category, amounts] : categories) {
                if (amounts.zero())
                    continue;
                // The category's cost record: its labour row, else the first at or after the category.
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
                            (f_.costRowOfItsCategory && !upper(clip(cost.COSTCODE.view())).starts_with(category)))
                            clear(cost);
                    }
                    if (!clip(cost.COSTCODE.view()).empty())
                        costCode_ = clip(utf8Left(cost.COSTCODE.view(), 10));
                    costDescription_ = clip(utf8Left(cost.DESCRIPTION.view(), 30));
                    if (costDescription_.empty())
                        costDescription_ = job.id.empty() ? "G/L Account" : "Untitled";
                }
                if (jobPending) {
                    run.print(jobHeader, {jobId_ + " - " + jobDescription_});
                    jobPending = false;
                    jobPrinted = true;
                }
                if (codePending) {
                    run.print(codeHeader, {wcId_ + " - " + wcDescription_});
                    codePending = false;
                    codePrinted = true;
                }
                if (job.id.empty() && f_.blankNonJobCosts) {
                    costCode_.clear();
                    costDescription_.clear();
                }
                row_ = amounts;
                run.print(detail, cells({"", costCode_, costDescription_}, amounts));
                craft_ += amounts;
                job_ += amounts;
                grand_ += amounts;
            }
            if (codePrinted) {
                run.print(codeFooter, cells({"", "", "Craft Total:"}, craft_));
                if (f_.blankLineAfterTotals)
                    run.exportLine({});
            }
        }
        if (jobPrinted) {
            run.print(jobFooter, cells({"", "", "Job Total:"}, job_));
            if (f_.blankLineAfterTotals)
                run.exportLine({});
        }
    }
    run.print(r_["GRANDTOTALS"], cells({"", "", f_.exportGrandLabel}, grand_));
    for (std::size_t i = 0; i < grand_.v.size(); ++i)
        run.totals["grand" + std::to_string(i)] = grand_.v[i];
}

void AuditByJob::buildBands()
{
    constexpr int kLine = kAuditLine;
    // Columns of the seven amounts, right-aligned.
    constexpr int kFirst = 2900, kWidth = 730;
    auto amountAt = [](int i, int y) { return Rect{kFirst + i * kWidth, y, kWidth - 30, kLine}; };
    auto& header = addAuditHeader(r_, titles_, 3 * kLine);
    const int top = kAuditCaptionTop;
    header.text("Caption:Code", Rect{0, top + 2 * kLine, 1400, kLine}, f_.codeCaption);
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
    codeHeader.text("?WCQ:WCID", Rect{150, 10, 800, kLine}, [this] { return wcId_; });
    codeHeader.text("?WCDESCRIPTION", Rect{1000, 10, 5000, kLine}, [this] { return wcDescription_; });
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

} // namespace wcauditjob

void runAuditByJob(Session& s, const AuditByJobFamily& family) { wcauditjob::AuditByJob(s, family).run(); }

void PrintWCAuditJob(Session& s)
{
    AuditByJobFamily f{.family = wcReportFamily("PrintWCAuditJob"),
                       .title = "Workers Compensation Audit by Job",
                       .alwaysPreview = true,
                       .codeCaption = "Workers Comp Code",
                       .exportCaptions = {"Workers Comp Code", "Cost Categories", "", "Hours", "Hours", "Hours", "Regular",
                                          "Overtime", "Total", "Straight"}};
    f.codeName = [](Session& s, const std::string& code, const std::string& state) {
        if (code == wcauditjob::kNoCode)
            return std::string("No Name");
        Alias<PRWC> wc(s);
        wc.WCID = code;
        std::string name = get(wc, PRWC_::KEYWCID) == err::None ? clip(wc.Description.view()) : std::string();
        if (name.empty())
            name = "Untitled";
        Alias<PRSTWC> sw(s);
        sw.STATEID = state;
        sw.WCID = code;
        if (get(sw, PRSW::KEYSTATEWCID) == err::None && !clip(sw.StateWCCode.view()).empty())
            name += "   (State Code: " + clip(sw.StateWCCode.view()) + ")";
        return name;
    };
    runAuditByJob(s, f);
}

} // namespace tespr
