// The profit-sharing report on the job company: each manager's lines and totals against figures the test
// works out itself from the job and cost rows it reads with SQL, the percent bands at their edges, the job
// types that share, and the final bill dates written back to fully billed jobs: only after the report was
// taken, only the fields whose date differs, never over another clerk's entry, and by two clerks at once
// without either losing anything.
//
// The jobs, their managers, cost rows, invoices and receipts belong to the job-cost and receivables modules,
// which payroll has no windows for; the test writes them straight into their files. The employees are the
// job company's, made by the real windows.
#include <gtest/gtest.h>

#include <barrier>
#include <functional>
#include <map>
#include <thread>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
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
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/JobCompany.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/TabRows.h"

namespace tespr::profitsharetests {
namespace {

using testing::posted::PostedClerk;
namespace jobs = testing::jobs;

Decimal dec(const char* text) { return *Decimal::parse(text); }

TEST(ProfitShareRules, TheWholePercentIsCutTowardZeroAndDecidesTheBand)
{
    ShareRates rates{};
    for (int i = 0; i < 9; ++i)
        rates[std::size_t(i)] = Decimal(i + 1);   // band n of group g reads 3g + n
    const auto es = ProfitShareClass::EmergencyOrContents;
    const auto rp = ProfitShareClass::Repairs;
    const auto cs = ProfitShareClass::Consult;
    struct Case {
        const char* gross;   // of a contract of 10,000.00
        int percent;
        int emergency, repairs, consult;   // the rate found, 0 for none
    };
    const Case cases[] = {
        {"3299.99", 32, 0, 0, 0},   {"3300.00", 33, 0, 4, 7},   {"3499.99", 34, 0, 5, 8},
        {"3500.00", 35, 1, 5, 8},   {"3599.99", 35, 1, 5, 8},   {"3600.00", 36, 2, 6, 9},
        {"3999.99", 39, 2, 6, 9},   {"4000.00", 40, 3, 6, 9},   {"10000.00", 100, 3, 6, 9},
        {"15000.00", 150, 3, 6, 9}, {"-50.00", 0, 0, 0, 0},     {"-3550.00", -35, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const int p = grossProfitPercent(dec(c.gross), dec("10000.00"));
        EXPECT_EQ(p, c.percent) << c.gross;
        EXPECT_EQ(profitShareRate(rates, es, p), Decimal(c.emergency)) << c.gross;
        EXPECT_EQ(profitShareRate(rates, rp, p), Decimal(c.repairs)) << c.gross;
        EXPECT_EQ(profitShareRate(rates, cs, p), Decimal(c.consult)) << c.gross;
        EXPECT_EQ(profitShareRate(rates, ProfitShareClass::None, p), Decimal()) << c.gross;
    }
    EXPECT_EQ(grossProfitPercent(dec("500.00"), Decimal()), 0) << "no contract";

    EXPECT_EQ(profitShareClass("repairs"), rp);
    EXPECT_EQ(profitShareClass("Emergency Services  "), es);
    EXPECT_EQ(profitShareClass("CONTENTS"), es);
    EXPECT_EQ(profitShareClass("consult"), cs);
    EXPECT_EQ(profitShareClass(" REPAIRS"), ProfitShareClass::None);
    EXPECT_EQ(profitShareClass("NEW CONSTRUCTION"), ProfitShareClass::None);
}

TEST(ProfitShareRules, DatesAndCostsTypedInJobFields)
{
    EXPECT_EQ(profitShareDate("12/31/20"), Date::fromYmd(2020, 12, 31));
    EXPECT_EQ(profitShareDate("1/5/2021"), Date::fromYmd(2021, 1, 5));
    EXPECT_EQ(profitShareDate("03/15/2025 paid"), Date::fromYmd(2025, 3, 15));
    for (const char* none : {"2021-01-05", "0/5/21", "5/0/21", "1/5", "", "13/40/21", "2/30/21"})
        EXPECT_EQ(profitShareDate(none), Date()) << none;

    EXPECT_FALSE(userSuppliedJobCost(""));
    EXPECT_FALSE(userSuppliedJobCost("0"));
    EXPECT_FALSE(userSuppliedJobCost("  "));
    EXPECT_EQ(userSuppliedJobCost("0.00"), Decimal());
    EXPECT_EQ(userSuppliedJobCost("$12,500.00"), dec("12500.00"));
    EXPECT_EQ(userSuppliedJobCost(" 6 400.50"), dec("6400.50"));
}

// A screen whose previewer lets a test act while the report is shown (another clerk at work meanwhile).
struct PreviewHookUi : ScriptUi {
    std::function<void()> atPreview;
    bool preview(const std::string& title, const std::vector<std::string>& pages, const PreviewOpening& opening,
                 const PreviewToolbar& offered, PreviewToolbar& pressed) override
    {
        if (atPreview)
            atPreview();
        return ScriptUi::preview(title, pages, opening, offered, pressed);
    }
};

// User fields the definition names: costs 1, final bill 2, received 3, approval 4, approval date 5, date
// paid 6, check number 7.
constexpr Byte kCostField = 1, kFinalBillField = 2, kReceivedField = 3;
constexpr long kBars = 14155735;
constexpr const char* kLongNote = "Received at the owner's office, see notes";   // 41 characters, kept to 40

struct ProfitShareReport : ::testing::Test, PostedClerk {
    PreviewHookUi screen;
    ULong definitionId = 0;
    std::string carpenterName, laborerName;

    ProfitShareReport() : PostedClerk(jobs::copyOfJobCompany())
    {
        s.setUi(screen);
        carpenterName = fullName(jobs::carpenter);
        laborerName = fullName(jobs::laborer);
        // Contracts of 10,000.00; the costs set the percent.
        job("PS35", "EMERGENCY SERVICES", "6450.01", carpenterName);   // 35.4999 %: band 1
        managers("PS35", {jobs::carpenter, jobs::laborer});
        job("PS36", "contents", "", "");                                // user cost 6,400.00: 36 %: band 2
        field("PS36", kCostField, "$6,400.00");
        managers("PS36", {jobs::carpenter});
        job("PS39", "CONTENTS", "6000.01", "");                         // 39.9999 %: band 2
        managers("PS39", {jobs::laborer});
        job("PS40", "Emergency Services", "6000.00", laborerName, "10000.00");   // 40 %: band 3, fully billed
        managers("PS40", {jobs::laborer});
        job("RP33", "REPAIRS", "6700.00", "");                          // 33 %: band 1
        managers("RP33", {jobs::carpenter});
        job("RPLOSS", "Repairs", "10500.00", carpenterName);            // a loss of 5 %: no share, 1 % of the loss
        managers("RPLOSS", {jobs::carpenter});
        job("BLANKRP", " REPAIRS", "5000.00", "");                      // a leading blank: not a type that shares
        managers("BLANKRP", {jobs::carpenter});
        job("NOMGR", "REPAIRS", "5000.00", "", "10000.00");             // fully billed, no managers
        invoice(90, "NOMGR", Date::fromYmd(2025, 3, 3));
        job("PAID", "CONSULT", "6400.00", "");                          // 36 %, paid
        field("PAID", 6, "2/20/25");
        field("PAID", 7, "10452");
        managers("PAID", {jobs::laborer});

        // PS40's invoices: the latest dated one is final; an undated one is never taken. Its receipts: the
        // latest wins, a link to a receipt that is missing is passed over.
        invoice(70, "PS40", Date::fromYmd(2025, 3, 1));
        invoice(71, "PS40", Date::fromYmd(2025, 3, 15));
        invoice(72, "PS40", Date());
        receipt(500, 71, Date::fromYmd(2025, 3, 20));
        receipt(501, 71, Date::fromYmd(2025, 4, 2));
        company.add(ARINVREC{.ReceiptNumber = 999, .InvoiceID = 71});
        receipt(502, 70, Date::fromYmd(2025, 5, 1));                    // on an earlier invoice: not this one's
        // A long approval text beside the dates, which the write must leave whole.
        field("PS40", 4, std::string(40, 'A'));
        // Fully billed with a received note typed in full: one invoice without receipts dates the final
        // bill alone; without any invoice nothing is written.
        job("PSLONG", "CONSULT", "7000.00", "", "10000.00");
        field("PSLONG", kReceivedField, kLongNote);
        invoice(80, "PSLONG", Date::fromYmd(2025, 2, 10));
        managers("PSLONG", {jobs::laborer});
        job("PSNOINV", "CONSULT", "7000.00", "", "10000.00");
        field("PSNOINV", kReceivedField, kLongNote);
        managers("PSNOINV", {jobs::laborer});

        definitionId = definition();
        rates(jobs::carpenter, {"1.00", "1.50", "2.00", "0.50", "0.75", "1.25", "0.60", "0.70", "0.80"});
        rates(jobs::laborer, {"2.00", "2.50", "3.00", "1.00", "1.10", "1.20", "1.30", "1.40", "1.50"});
    }

    std::string fullName(UShort id)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        EXPECT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        return clip(e.FullName.view());
    }
    void job(const char* id, const char* type, const char* cost, const std::string& salesman,
             const char* billed = "1000.00")
    {
        JCHEADER j{};
        j.JOBID = id;
        j.JOBNAME = std::string("Job ") + id;
        j.JobType = type;
        j.Salesman = salesman;
        j.ContractAmount = dec("10000.00");
        j.BilledToDate = dec(billed);
        company.add(j);
        if (*cost) {
            // Two cost codes whose costs to date make the job's cost.
            const Decimal half = (dec(cost) / Decimal(2)).round(2);
            for (const auto& [code, value] : {std::pair{"100", half}, std::pair{"200", dec(cost) - half}}) {
                JCCOST c{};
                c.RECORDID = std::string(id) + code;
                c.JOBID = id;
                c.COSTCODE = code;
                c.COSTTODATE = value;
                company.add(c);
            }
        }
    }
    void field(const char* job, Byte number, const std::string& value)
    {
        Alias<JCHEADER> j(s);
        j.JOBID = job;
        ASSERT_EQ(get(j, JCH::KEYJOBID), err::None);
        Str<40>* f[] = {&j.UD1, &j.UD2, &j.UD3, &j.UD4, &j.UD5, &j.UD6, &j.UD7};
        *f[number - 1] = value;
        ASSERT_EQ(put(j), err::None);
    }
    void managers(const char* job, std::initializer_list<UShort> ids)
    {
        for (UShort id : ids)
            company.add(JCMANAGER{.JobID = job, .EmployeeID = id});
    }
    void invoice(ULong id, const char* job, Date d)
    {
        company.add(ARINV{.InvoiceID = id, .InvoiceNumber = "INV" + std::to_string(id), .InvoiceDate = d, .JobID = job});
    }
    void receipt(Long number, ULong invoice, Date d)
    {
        company.add(ARRCPT{.ReceiptNumber = number, .ReceiptDate = d});
        company.add(ARINVREC{.ReceiptNumber = number, .InvoiceID = invoice});
    }
    ULong definition()
    {
        PRLIMITS d{};
        d.Report = kProfitShareReport;
        d.ReportTitle = "Managers' shares";
        d.USERID = testing::posted::clerkUser;
        d.INCLUDEFRINGES = 1;   // unpaid jobs
        d.INCLUDEOTHER = 1;     // paid jobs
        d.COLORBARS = 1;
        d.BarColor = kBars;
        d.LABOR = kCostField;
        d.MATERIAL = kFinalBillField;
        d.SUBCONTRACT = kReceivedField;
        d.EQUIPMENT = 4;
        d.GENERAL = 5;
        d.BURDEN = 6;
        d.QUARTER = 7;
        return company.add(d).LimitID;
    }
    void rates(UShort manager, std::array<const char*, 9> r)
    {
        ShareRates values{};
        for (std::size_t i = 0; i < 9; ++i)
            values[i] = dec(r[i]);
        company.add(JCLIMITS{.Report = kProfitShareDetail, .MANAGERID = manager, .ShareRates = *writeShareRates(values),
                             .BillingType = static_cast<Long>(definitionId)});
    }

    // Runs the definition as the definitions list's Print does.
    // `then`: the message (caption, text) expected after the preview.
    void print(Session& x, ScriptUi& u, bool takeIt = true, std::optional<std::pair<std::string, std::string>> then = {})
    {
        Alias<PRLIMITS> d(x);
        d.LimitID = definitionId;
        ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
        x.buffer<PRLIMITS>() = d;
        x.REPORTFILTER = std::to_string(definitionId);
        u.answerPreview(takeIt);
        if (then)
            u.expectMessage(then->first, then->second);
        callProcedure(x, "PRINTCOMMISSIONDEFINITION");
    }
    JCHEADER jobRow(const char* id)
    {
        Alias<JCHEADER> j(s);
        j.JOBID = id;
        EXPECT_EQ(get(j, JCH::KEYJOBID), err::None);
        return j;
    }
    // The parameter lines a run of the definition shows: its menu path and title, the include lines, the
    // executive line of a clerk without the right, the managers.
    std::vector<std::string> parameterLines(std::vector<std::string> included)
    {
        std::vector<std::string> lines{"Payroll > Reports > Commission Report", "Report Title: Managers' shares"};
        lines.insert(lines.end(), included.begin(), included.end());
        if (executivesExcluded(s))
            lines.emplace_back("Executive Payroll Records Excluded");
        lines.push_back("Employees: " + carpenterName + ", " + laborerName);
        return lines;
    }
    std::vector<std::string> limitLines()
    {
        std::vector<std::string> out;
        for (const std::string& l : report::reportState(s).LIMIT)
            if (!l.empty())
                out.push_back(l);
        return out;
    }
    std::vector<std::vector<std::string>> exported()
    {
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : report::reportState(s).RXQUEUE)
            rows.push_back(testing::tabCells(line));
        return rows;
    }
};

// An amount of the export in cents: "-1,234.50" is -123450.
long long cents(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',')
            digits += c;
    return digits.empty() ? 0 : Decimal::parse(digits).value().rescale(2).mantissa();
}
// Half away from zero, as the report stores two places.
long long divided(long long value, long long by) { return (value + (value < 0 ? -by / 2 : by / 2)) / by; }

TEST_F(ProfitShareReport, EachManagersSharesAndTotalsAgreeWithTheJobAndCostRows)
{
    print(s, screen);
    screen.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    ASSERT_EQ(printer->jobs.size(), 1u);
    // The bars run through manager headings, lines and totals, three shaded and three not: the first
    // manager's heading and two lines, the second's heading, two lines, his last line and his totals.
    ASSERT_EQ(printer->jobs[0].pages.size(), 1u);
    int barred = 0;
    for (const auto& item : printer->jobs[0].pages[0].items)
        if (const auto* box = std::get_if<report::BoxItem>(&item); box && box->fill == report::Color::fromRef(kBars))
            ++barred;
    EXPECT_EQ(barred, 8);

    // The test's own figures: contract and costs from the rows, the percent cut toward zero in whole cents,
    // the band from the job type, the share and the commission rounded half away from zero.
    struct Expected {
        long long contract, costs;
        int band;   // 0 none, else 1..3
        int group;  // 0 Emergency Services / Contents, 1 Repairs, 2 Consult
    };
    std::map<std::string, std::array<long long, 9>> rateBp{
        {carpenterName, {100, 150, 200, 50, 75, 125, 60, 70, 80}},
        {laborerName, {200, 250, 300, 100, 110, 120, 130, 140, 150}}};
    auto expectedFor = [&](const std::string& jobId) {
        Expected e{};
        e.contract = std::stoll(sqlRows(company.folder(), "SELECT ContractAmount FROM JCHEADER WHERE JOBID = '" + jobId + "'")[0][0]);
        e.costs = sqlAmount(company.folder(), "SELECT SUM(COSTTODATE) FROM JCCOST WHERE JOBID = '" + jobId + "'").mantissa();
        if (jobId == "PS36")
            e.costs = 640000;   // typed in the job's cost field
        const std::string type = upper(trim(sqlRows(company.folder(), "SELECT JobType FROM JCHEADER WHERE JOBID = '" + jobId + "'")[0][0]));
        e.group = type == "REPAIRS" ? 1 : type == "CONSULT" ? 2 : 0;
        const long long p = (e.contract - e.costs) * 100 / e.contract;
        const int first = e.group == 0 ? 35 : 33, secondEnd = e.group == 0 ? 39 : 35;
        e.band = p < first ? 0 : p == first ? 1 : p <= secondEnd ? 2 : 3;
        return e;
    };

    const auto rows = exported();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"Profit Sharing Report"});
    EXPECT_EQ(rows[4], (std::vector<std::string>{"Job ID", "Job Name", "Classification", "Contract Amount", "Job Costs",
                                                 "Gross Profit", "% Profit", "Final Bill Date", "Final Bill Rec Date",
                                                 "Approval", "Approval Date", "% Profit Share", "Profit Share Amount",
                                                 "1% Sales Commission", "Profit Share & Commission", "Date Paid", "Check #"}));
    std::string manager;
    std::map<std::string, std::vector<std::string>> jobsOf;
    std::map<std::string, std::array<long long, 6>> sums;   // contract, costs, gross, share, commission, both
    std::vector<std::string> totalsLines;
    for (std::size_t i = 5; i < rows.size(); ++i) {
        const auto& r = rows[i];
        if (r.size() == 1 && !r[0].empty()) {
            manager = r[0];
            continue;
        }
        if (r.size() == 15) {   // a manager's totals
            totalsLines.push_back(r[1]);
            const auto& sum = sums[manager];
            EXPECT_EQ(cents(r[3]), sum[0]) << manager;
            EXPECT_EQ(cents(r[4]), sum[1]) << manager;
            EXPECT_EQ(cents(r[5]), sum[2]) << manager;
            EXPECT_EQ(cents(r[12]), sum[3]) << manager;
            EXPECT_EQ(cents(r[13]), sum[4]) << manager;
            EXPECT_EQ(cents(r[14]), sum[5]) << manager;
            continue;
        }
        if (r.size() != 17)
            continue;
        SCOPED_TRACE(manager + " " + r[0]);
        jobsOf[manager].push_back(r[0]);
        const Expected e = expectedFor(r[0]);
        const long long gross = e.contract - e.costs;
        EXPECT_EQ(cents(r[3]), e.contract);
        EXPECT_EQ(cents(r[4]), e.costs);
        EXPECT_EQ(cents(r[5]), gross);
        EXPECT_EQ(r[6], std::to_string(gross * 100 / e.contract) + "%");
        const long long bp = e.band ? rateBp[manager][std::size_t(e.group * 3 + e.band - 1)] : 0;
        EXPECT_EQ(r[11], format(Decimal::fromParts(bp, 2), "@n4.2") + "%");
        const long long share = divided(gross * bp, 10000);
        const std::string salesman = trim(sqlRows(company.folder(), "SELECT Salesman FROM JCHEADER WHERE JOBID = '" + r[0] + "'")[0][0]);
        const long long commission = salesman == manager ? divided(gross, 100) : 0;
        EXPECT_EQ(cents(r[12]), share);
        EXPECT_EQ(cents(r[13]), commission);
        EXPECT_EQ(cents(r[14]), share + commission);
        auto& sum = sums[manager];
        for (auto [k, v] : {std::pair{0, e.contract}, {1, e.costs}, {2, gross}, {3, share}, {4, commission}, {5, share + commission}})
            sum[std::size_t(k)] += v;
    }
    // By manager number, then job; the types that do not share and the job without managers print nothing.
    EXPECT_EQ(jobsOf[carpenterName], (std::vector<std::string>{"PS35", "PS36", "RP33", "RPLOSS"}));
    EXPECT_EQ(jobsOf[laborerName], (std::vector<std::string>{"PAID", "PS35", "PS39", "PS40", "PSLONG", "PSNOINV"}));
    EXPECT_EQ(totalsLines, (std::vector<std::string>{"Totals for " + (jobs::carpenter < jobs::laborer ? carpenterName : laborerName),
                                                     "Totals for " + (jobs::carpenter < jobs::laborer ? laborerName : carpenterName)}));

    // The loss: a negative percent, no share, the salesperson's 1 % of the loss.
    for (const auto& r : rows)
        if (r.size() == 17 && r[0] == "RPLOSS") {
            EXPECT_EQ(r[6], "-5%");
            EXPECT_EQ(r[12], "0.00");
            EXPECT_EQ(r[13], "-5.00");
        }
    // The paid job shows its typed date and check; the fully billed one its final bill dates.
    for (const auto& r : rows)
        if (r.size() == 17 && r[0] == "PAID") {
            EXPECT_EQ(r[15], "02/20/25");
            EXPECT_EQ(r[16], "10452");
        } else if (r.size() == 17 && r[0] == "PS40") {
            EXPECT_EQ(r[7], "03/15/25");
            EXPECT_EQ(r[8], "04/02/25");
        }

    EXPECT_EQ(limitLines(), parameterLines({"Includes Unpaid Commissions", "Includes Paid Commissions"}));

    // The fully billed job took the dates it lacked, whole, beside its untouched approval text; the one
    // without managers was neither printed nor written.
    const JCHEADER ps40 = jobRow("PS40");
    EXPECT_EQ(clip(ps40.UD2.view()), "03/15/2025");
    EXPECT_EQ(clip(ps40.UD3.view()), "04/02/2025");
    EXPECT_EQ(clip(ps40.UD4.view()), std::string(40, 'A'));
    const JCHEADER longNote = jobRow("PSLONG");
    EXPECT_EQ(clip(longNote.UD2.view()), "02/10/2025");
    EXPECT_EQ(clip(longNote.UD3.view()), std::string(kLongNote).substr(0, 40)) << "the note is no date: kept whole";
    const JCHEADER noInvoice = jobRow("PSNOINV");
    EXPECT_EQ(clip(noInvoice.UD2.view()), "");
    EXPECT_EQ(clip(noInvoice.UD3.view()), std::string(kLongNote).substr(0, 40));
    EXPECT_EQ(clip(jobRow("NOMGR").UD2.view()), "");
    EXPECT_EQ(clip(jobRow("PS35").UD2.view()), "") << "not fully billed";
}

TEST_F(ProfitShareReport, OnlyUnpaidJobsWhenPaidOnesAreLeftOutAndNothingToPrintWithoutManagers)
{
    {
        Alias<PRLIMITS> d(s);
        d.LimitID = definitionId;
        ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
        d.INCLUDEOTHER = 0;
        ASSERT_EQ(put(d), err::None);
    }
    print(s, screen);
    for (const auto& r : exported())
        EXPECT_FALSE(r.size() == 17 && r[0] == "PAID");
    EXPECT_EQ(limitLines(), parameterLines({"Includes Unpaid Commissions"}));

    // A definition without managers.
    definitionId = definition();
    screen.expectMessage("Nothing to Print...", "Your Limits have excluded all " + std::to_string(company.count<PREMP>()) + " records!");
    Alias<PRLIMITS> d(s);
    d.LimitID = definitionId;
    ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
    s.buffer<PRLIMITS>() = d;
    s.REPORTFILTER = std::to_string(definitionId);
    PrintCommissionProfitShareReport(s);
    screen.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
}

TEST_F(ProfitShareReport, APreviewClosedUnusedWritesNoDates)
{
    print(s, screen, false);
    screen.done();
    EXPECT_TRUE(printer->jobs.empty());
    const JCHEADER ps40 = jobRow("PS40");
    EXPECT_EQ(clip(ps40.UD2.view()), "");
    EXPECT_EQ(clip(ps40.UD3.view()), "");
}

// The managers' names fill a parameter line until it reaches 60 characters; the next line begins with the
// next name. One manager is "Employee:".
TEST_F(ProfitShareReport, ManagerNamesWrapOnceALineReachesSixtyCharacters)
{
    const std::vector<std::string> names{"Avery Manager One", "Blake Manager Two", "Casey Manager Three", "Drew Manager Four"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        PREMP e{};
        e.EmployeeID = static_cast<UShort>(9001 + i);
        e.FullName = names[i];
        e.Status = 1;
        company.add(e);
    }
    // A definition of the first `count` of them, run to its end (they manage no job: nothing prints).
    auto managerLines = [&](std::size_t count) {
        definitionId = definition();
        for (std::size_t i = 0; i < count; ++i)
            rates(static_cast<UShort>(9001 + i), {"1.00", "1.00", "1.00", "1.00", "1.00", "1.00", "1.00", "1.00", "1.00"});
        Alias<PRLIMITS> d(s);
        d.LimitID = definitionId;
        EXPECT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
        s.buffer<PRLIMITS>() = d;
        s.REPORTFILTER = std::to_string(definitionId);
        screen.expectMessage("Nothing to Print...", "Your Limits have excluded all " + std::to_string(company.count<PREMP>()) + " records!");
        PrintCommissionProfitShareReport(s);
        screen.done();
        std::vector<std::string> out;
        for (const std::string& l : limitLines())
            if (l.rfind("Employee", 0) == 0 || (!out.empty() && l.rfind("Employee", 0) != 0))
                out.push_back(l);
        return out;
    };
    // "Employees: Avery Manager One, Blake Manager Two, Casey Manager Three," reaches 69 characters: the
    // fourth name begins a line of its own.
    EXPECT_EQ(managerLines(4), (std::vector<std::string>{
                                   "Employees: Avery Manager One, Blake Manager Two, Casey Manager Three", "Drew Manager Four"}));
    EXPECT_EQ(managerLines(1), (std::vector<std::string>{"Employee: Avery Manager One"}));
}

// A definition that leaves out paid and unpaid jobs alike prints nothing, yet the fully billed job it met
// still learns its final bill dates: there was no report to refuse.
TEST_F(ProfitShareReport, ARunWithNothingToPrintStillDatesTheFullyBilledJobs)
{
    Alias<PRLIMITS> d(s);
    d.LimitID = definitionId;
    ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
    d.INCLUDEFRINGES = 0;
    d.INCLUDEOTHER = 0;
    ASSERT_EQ(put(d), err::None);
    s.buffer<PRLIMITS>() = d;
    s.REPORTFILTER = std::to_string(definitionId);
    screen.expectMessage("Nothing to Print...", "Your Limits have excluded all " + std::to_string(company.count<PREMP>()) + " records!");
    callProcedure(s, "PRINTCOMMISSIONDEFINITION");
    screen.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    const JCHEADER ps40 = jobRow("PS40");
    EXPECT_EQ(clip(ps40.UD2.view()), "03/15/2025");
    EXPECT_EQ(clip(ps40.UD3.view()), "04/02/2025");
    EXPECT_EQ(clip(jobRow("NOMGR").UD2.view()), "") << "no manager: never dated";
}

// While the clerk looks at the preview, another clerk types the received date himself and approves the job:
// both entries stand, the report writes only the final bill date beside them and says what it kept.
TEST_F(ProfitShareReport, AnotherClerksChangeMeanwhileIsKeptAndTold)
{
    TestCompany other(company.folder(), false);
    screen.atPreview = [&] {
        Alias<JCHEADER> j(other.session());
        j.JOBID = "PS40";
        ASSERT_EQ(get(j, JCH::KEYJOBID), err::None);
        j.UD3 = "04/01/2025 by phone";
        j.UD5 = "04/03/2025";
        ASSERT_EQ(put(j), err::None);
    };
    print(s, screen, true,
          std::pair<std::string, std::string>{"Profit Sharing Report",
                                              "Another user changed the final bill dates of job PS40 while this report ran.|"
                                              "Their entries were kept; the report's dates were not written there."});
    screen.done();
    const JCHEADER ps40 = jobRow("PS40");
    EXPECT_EQ(clip(ps40.UD2.view()), "03/15/2025");
    EXPECT_EQ(clip(ps40.UD3.view()), "04/01/2025 by phone");
    EXPECT_EQ(clip(ps40.UD5.view()), "04/03/2025");
    EXPECT_EQ(clip(ps40.UD4.view()), std::string(40, 'A'));
}

// A job another clerk has open (held) is left to him, and the clerk is told.
TEST_F(ProfitShareReport, AJobAnotherClerkHasOpenIsLeftToHim)
{
    TestCompany other(company.folder(), false);
    Alias<JCHEADER> held(other.session());
    held.JOBID = "PS40";
    ASSERT_EQ(get(held, JCH::KEYJOBID), err::None);
    ASSERT_EQ(hold(On<JCHEADER>(held)), err::None);
    print(s, screen, true,
          std::pair<std::string, std::string>{"Profit Sharing Report", "Job PS40 is open for another user.|Its final bill "
                                                                       "dates were not written; print the report again later."});
    screen.done();
    release(On<JCHEADER>(held));
    EXPECT_EQ(clip(jobRow("PS40").UD2.view()), "");
}

// Two clerks at two desks print the definition at the same moment: both have read the jobs before either
// writes; the dates land once, nothing else of the job changes, and neither is told of a conflict.
TEST_F(ProfitShareReport, TwoClerksPrintingAtOnceLoseNothing)
{
    addClerk("KLB", true);
    TestCompany other(company.folder(), false);
    Session& s2 = other.session();
    PreviewHookUi screen2;
    s2.setUi(screen2);
    s2.USERID = "KLB";
    s2.currentFolder = company.folder();
    report::setPrinter(s2, std::make_shared<report::RecordingPrinter>());

    std::barrier together(2);
    screen.atPreview = [&] { together.arrive_and_wait(); };
    screen2.atPreview = [&] { together.arrive_and_wait(); };
    std::thread second([&] { print(s2, screen2); });
    print(s, screen);
    second.join();
    screen.done();
    screen2.done();

    const JCHEADER ps40 = jobRow("PS40");
    EXPECT_EQ(clip(ps40.UD2.view()), "03/15/2025");
    EXPECT_EQ(clip(ps40.UD3.view()), "04/02/2025");
    EXPECT_EQ(clip(ps40.UD4.view()), std::string(40, 'A'));
    EXPECT_EQ(clip(ps40.JOBNAME.view()), "Job PS40");
    EXPECT_EQ(Decimal(ps40.ContractAmount), dec("10000.00"));
}

} // namespace
} // namespace tespr::profitsharetests
