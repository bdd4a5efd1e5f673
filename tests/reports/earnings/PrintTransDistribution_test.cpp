// The transaction distribution of pay posted by the real posting service: every entry and every total of
// its export checked against sums made here with SQL over the posted rows, the breaks by account, job and
// cost code, equipment and category, the pages, the PDF and a cancelled run; on the reporting company, the
// void that adds nothing and the executive left out.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "tests/reports/earnings/DistributionFixture.h"

namespace tespr {
namespace {

// The index of the first line with this text, or the number of lines.
std::size_t indexOf(const std::vector<std::string>& labels, const std::string& text)
{
    return std::size_t(std::find(labels.begin(), labels.end(), text) - labels.begin());
}

TEST_F(DistributionTest, EveryEntryAndTotalAgreesWithThePostedLines)
{
    const ExportReading r = exported(definition());
    ASSERT_NO_FATAL_FAILURE(agreesWithThePostedLines(*this, r, "1"));
    EXPECT_EQ(r.head, (std::vector<std::string>{"Tessaro Demo Builders", "Transaction Distribution", ""}));

    // Everything posted is in: the checks' gross pay, non-taxable pay included, and their employer-paid
    // workers' compensation, as the checks themselves carry them.
    const ExportLine* all = r.totals("Report Totals:");
    const auto checks = sql("SELECT SUM(GrossPay), SUM(WCAccrued) FROM PRTRANS");
    EXPECT_EQ(all->figures.gross + all->figures.nonTax, cents(checks[0][0]));
    EXPECT_EQ(all->figures.wcomp, cents(checks[0][1]));

    // The ledger section by account, then three empty lines and the job with its cost code; two empty
    // lines before the report's totals.
    const auto labels = r.labels();
    const std::vector<std::string> order{"Account:", "Account  Totals:", "Account: 5100 Shop Labor",
                                         "Account 5100 Totals:", "Account: 6000 Salaries", "Account 6000 Totals:",
                                         "Totals for All GL Accounts:", "Job: CIVIC Civic Center Annex",
                                         "Cost Code: 2000000000L Framing labour", "Cost Code 2000000000L Totals:",
                                         "Job CIVIC Totals:", "Totals for All Jobs:", "Report Totals:"};
    EXPECT_EQ(labels, order);
    const auto job = std::find_if(r.lines.begin(), r.lines.end(),
                                  [](auto& l) { return l.cells[0] == "Job: CIVIC Civic Center Annex"; });
    ASSERT_GE(job - r.lines.begin(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ((job - i)->kind, ExportLine::Blank);
    EXPECT_EQ(r.lines[r.lines.size() - 2].kind, ExportLine::Blank);
    EXPECT_EQ(r.lines[r.lines.size() - 3].kind, ExportLine::Blank);

    // The carpenter's per diem (non-taxable) and travel time, two lines of one day to no account, are one
    // entry: 5 and 2 hours, the per diem under Non-Tax only.
    auto entry = std::find_if(r.lines.begin(), r.lines.end(), [](auto& l) {
        return l.kind == ExportLine::Detail && l.place.section == "ledger" && l.place.account.empty() &&
               l.cells[0] == "101" && l.cells[2] == "1/15/25";
    });
    ASSERT_NE(entry, r.lines.end());
    EXPECT_EQ(entry->cells[3], "7.00");
    EXPECT_EQ(entry->cells[4], "37.00");
    EXPECT_EQ(entry->cells[12], "225.00");
    // Within an account the employees follow their names: the carpenter (Alvarez) before the laborer.
    std::vector<std::string> shop;
    for (auto* l : r.of(ExportLine::Detail))
        if (l->place.account == "5100")
            shop.push_back(l->cells[0]);
    EXPECT_EQ(shop.front(), std::to_string(carpenter));
    EXPECT_EQ(shop.back(), std::to_string(laborer));

    // Chosen in the previewer, the export ends with the parameters; the PDF is named for the report.
    EXPECT_EQ(r.parameters, (std::vector<std::string>{"Payroll > Reports > Earnings Detail", "Report Title: Crew distribution"}));
    EXPECT_EQ(s.PDFFILENAME, (std::filesystem::path(clip(s.DATAPATH)) / "Transaction Distribution Report.pdf").string());
}

TEST_F(DistributionTest, EachEmployerAmountStandsInItsOwnColumn)
{
    // The laborer's lines are given a different amount in each employer field here, so that a figure read
    // from the wrong field shows.
    sqlWrite("UPDATE PRDETAIL SET SSAccrual = 101, MCAccrual = 1003, FedUnempAccr = 10007, StateUnempAccr = 100019, "
             "LBEmplr = 1000033, MatchAmount = 10000079 WHERE EmployeeID = 103");
    const ExportReading r = exported(definition());
    ASSERT_NO_FATAL_FAILURE(agreesWithThePostedLines(*this, r, "1"));
    EXPECT_EQ(r.totals("Report Totals:")->figures.futa, Decimal("500.35") + sum("t.EmployeeID <> 103").futa);
}

TEST_F(DistributionTest, EquipmentAndASecondCostCodeBreakAsTheirHeadingsSay)
{
    ASSERT_NO_FATAL_FAILURE(postEquipmentWeek());
    const ExportReading r = exported(definition());
    ASSERT_NO_FATAL_FAILURE(agreesWithThePostedLines(*this, r, "1"));

    const auto labels = r.labels();
    const std::vector<std::string> jobs{"Job: CIVIC Civic Center Annex", "Cost Code: 2000000000E Framing equipment",
                                        "Cost Code 2000000000E Totals:",
                                        "Job: CIVIC  Cost Code: 2000000000L Framing labour",
                                        "Cost Code 2000000000L Totals:", "Job CIVIC Totals:", "Totals for All Jobs:"};
    const std::vector<std::string> equipment{"Equipment: LOADER Wheel loader", "Category: OPER Operating",
                                             "Category OPER Totals:", "Equipment LOADER Totals:",
                                             "Equipment: SKID1 Skid steer", "Category: FUEL Fuel",
                                             "Category FUEL Totals:", "Category: OPER Operating",
                                             "Category OPER Totals:", "Equipment SKID1 Totals:",
                                             "Totals for All Equipment:", "Report Totals:"};
    const std::size_t at = indexOf(labels, jobs.front());
    ASSERT_LT(at + jobs.size() + equipment.size(), labels.size() + 1);
    EXPECT_EQ(std::vector<std::string>(labels.begin() + long(at), labels.begin() + long(at + jobs.size())), jobs);
    EXPECT_EQ(std::vector<std::string>(labels.end() - long(equipment.size()), labels.end()), equipment);
    // Three empty lines part the job from the equipment unit after it, and one unit from the next.
    for (const char* unit : {"Equipment: LOADER Wheel loader", "Equipment: SKID1 Skid steer"}) {
        auto it = std::find_if(r.lines.begin(), r.lines.end(), [&](auto& l) { return l.cells[0] == unit; });
        ASSERT_GE(it - r.lines.begin(), 3);
        EXPECT_EQ((it - 1)->kind, ExportLine::Blank);
        EXPECT_EQ((it - 3)->kind, ExportLine::Blank);
        EXPECT_EQ((it - 4)->kind, ExportLine::Totals);
    }

    // Two lines of one day on the skid steer's operating category are one entry of 10 hours; the job line
    // of 1,000.50 hours is shown whole, in its entry and in the job's totals.
    auto detail = [&](const char* unit, const char* group, const char* day) -> const ExportLine* {
        for (auto* l : r.of(ExportLine::Detail))
            if (l->place.unit == unit && l->place.group == group && l->cells[2] == day)
                return l;
        return nullptr;
    };
    ASSERT_NE(detail("SKID1", "OPER", "1/27/25"), nullptr);
    EXPECT_EQ(detail("SKID1", "OPER", "1/27/25")->cells[3], "10.00");
    ASSERT_NE(detail("CIVIC", "2000000000L", "1/30/25"), nullptr);
    EXPECT_EQ(detail("CIVIC", "2000000000L", "1/30/25")->cells[3], "1,000.50");
    const Figures job = sum("d.DetailType = 'Job'");
    EXPECT_GT(job.hours, Decimal(999));
    EXPECT_EQ(r.totals("Job CIVIC Totals:")->cells[3], trim(format(job.hours, "@n-12.2")));

    // The equipment the carpenter ran in her second week stands beside her entries of those days.
    const auto used = sql("SELECT DISTINCT EquipmentUsed FROM PRDETAIL WHERE EmployeeID = 101 AND EquipmentUsed <> ''");
    ASSERT_EQ(used.size(), 1u);
    bool shown = false;
    for (auto* l : r.of(ExportLine::Detail))
        shown |= l->cells[0] == "101" && l->cells[14] == used[0][0];
    EXPECT_TRUE(shown);
}

// The page of the first text that begins with `text`, or -1.
int pageOf(const std::vector<report::PageMetafile>& pages, const std::string& text)
{
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (auto* t : pages[p].texts())
            if (t->text.rfind(text, 0) == 0)
                return int(p);
    return -1;
}

TEST_F(DistributionTest, EachJobAndEquipmentUnitOnItsOwnPageWhenAsked)
{
    ASSERT_NO_FATAL_FAILURE(postEquipmentWeek());
    const auto together = printed(definition());
    ASSERT_FALSE(together.empty());
    EXPECT_EQ(pageOf(together, "Job: CIVIC"), pageOf(together, "Totals for All GL Accounts:"));

    const auto apart = printed(definition([](PRLIMITS& d) { d.INCLUDEPERSONALDATA = 1; }));
    const int ledger = pageOf(apart, "Totals for All GL Accounts:"), job = pageOf(apart, "Job: CIVIC"),
              loader = pageOf(apart, "Equipment: LOADER"), skid = pageOf(apart, "Equipment: SKID1");
    ASSERT_GE(ledger, 0);
    EXPECT_EQ(job, ledger + 1);
    EXPECT_EQ(pageOf(apart, "Totals for All Jobs:"), job);
    EXPECT_EQ(loader, job + 1);
    EXPECT_EQ(skid, loader + 1);
    // The section's and the report's totals follow the last unit on its page.
    EXPECT_EQ(pageOf(apart, "Totals for All Equipment:"), skid);
    EXPECT_EQ(pageOf(apart, "Report Totals:"), skid);
    EXPECT_EQ(int(apart.size()), skid + 1);
    // Every page carries its number and the parameter lines at its foot.
    for (std::size_t p = 0; p < apart.size(); ++p) {
        EXPECT_NE(apart[p].findText("Payroll > Reports > Earnings Detail"), nullptr) << p;
        EXPECT_NE(apart[p].findText(std::to_string(p + 1)), nullptr) << p;
    }
}

TEST_F(DistributionTest, ThePdfIsSoundAndShowsTheFigures)
{
    const auto file = c.folder() / "Transaction Distribution Report.pdf";
    start(definition());
    ui.answerPreview(false, {.pdf = true});
    ui.answerFile(file.string());
    ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
    PrintTransDistribution(s);
    ui.done();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(runTool({"qpdf", "--check", file.string()}).exit, 0);
    const std::string text = pdfText(file.string());
    const Figures all = sum("1");
    for (const std::string& shown : {std::string("Transaction Distribution"), std::string("Tessaro Demo Builders"),
                                     std::string("Account: 5100 Shop Labor"), std::string("Report Totals:"),
                                     trim(format(all.total, "@n-11.2")), trim(format(all.hours, "@n-12.2")),
                                     std::string("Report Title: Crew distribution"), std::string("Page:")})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
}

TEST_F(DistributionTest, ACancelledRunPrintsNothingAndAnswersTwo)
{
    // Cancel as the bar starts over the checks.
    start(definition());
    ui.cancelProgressAt(0);
    ui.expectMessage("Question", "Are you sure you want to CANCEL this Report?", 1);
    PrintTransDistribution(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    EXPECT_TRUE(ui.previews.empty());
    EXPECT_TRUE(printer->jobs.empty());
}

struct ReportingDistribution : ::testing::Test, DistributionCompany {
    ReportingDistribution() : DistributionCompany(testing::reporting::copyOfReportingCompany()) {}
};

TEST_F(ReportingDistribution, AVoidedCheckAndItsReversalAddNothingToAnyTotal)
{
    using namespace testing::reporting;
    ASSERT_EQ(sql("SELECT COUNT(*) FROM PRTRANS WHERE Voided <> 0 AND EmployeeID = " + std::to_string(voidedEmployee) +
                  " AND CheckNo = '" + voidedCheckNumber + "'")[0][0], "2");
    // Every check, and paid checks of the void's check date: the check and its reversal stand together.
    const Date voidDay = Date::fromYmd(firstRunYear, firstRunMonth, firstRunDay);
    const std::string onVoidDay = "t.CheckDate = " + std::to_string(voidDay.dayNumber());
    for (auto [limits, where] : std::vector<std::pair<std::function<void(PRLIMITS&)>, std::string>>{
             {{}, "1"},
             {[&](PRLIMITS& d) {
                  d.UNPAIDEARNINGS = 0;
                  d.SELECTEDCHECKDATES = 1;
                  d.CHECKDATEFROM = d.CHECKDATETO = voidDay;
              },
              "t.Paid = 1 AND " + onVoidDay}}) {
        SCOPED_TRACE(where);
        const ExportReading r = exported(definition(limits));
        ASSERT_NO_FATAL_FAILURE(agreesWithThePostedLines(*this, r, where));
        // Each total is what it would be had the check never been paid.
        for (auto* l : r.of(ExportLine::Totals)) {
            SCOPED_TRACE(l->cells[0]);
            const std::string scope = scopeOf(*l);
            EXPECT_EQ(l->figures, sum("(" + scope + ") AND (" + where + ") AND t.Voided = 0"));
        }
        const auto gross = sql("SELECT SUM(GrossPay) FROM PRTRANS t WHERE " + where);
        const ExportLine* all = r.totals("Report Totals:");
        EXPECT_EQ(all->figures.gross + all->figures.nonTax, cents(gross[0][0]));
    }
    EXPECT_NE(sum("t.Voided <> 0 AND t.TransID < t.Voided"), Figures{}) << "the voided check has lines to cancel";

    // A void posted in a later period than its check: the reversal is chosen with the check it turns
    // round. (The reporting company's void was posted in the check's own period; its reversal is moved to
    // the next one here.)
    const auto reversal = sql("SELECT TransID FROM PRTRANS WHERE Voided <> 0 AND Voided < TransID");
    ASSERT_EQ(reversal.size(), 1u);
    sqlWrite("UPDATE PRTRANS SET FPPosted = 2 WHERE TransID = " + reversal[0][0]);
    const ExportReading first = exported(definition([](PRLIMITS& d) {
        d.SELECTEDFP = 1;
        d.FPFROM = d.FPTO = 1;
    }));
    ASSERT_NO_FATAL_FAILURE(agreesWithThePostedLines(*this, first, "t.FPPosted = 1 OR t.TransID = " + reversal[0][0]));
    EXPECT_EQ(first.totals("Report Totals:")->figures, sum("t.FPPosted = 1 AND t.Voided = 0"));
    nothingToPrint(definition([](PRLIMITS& d) {
        d.SELECTEDFP = 1;
        d.FPFROM = d.FPTO = 2;
    }), "Your Limits have excluded all 7 records!");
}

TEST_F(ReportingDistribution, TheExecutiveIsLeftOutForAClerkWithoutTheRight)
{
    using namespace testing::reporting;
    const ULong id = definition();
    for (int right : {0, 1}) {
        SCOPED_TRACE(right);
        userRights(s).EXECPR = right;
        const ExportReading r = exported(id);
        ASSERT_NO_FATAL_FAILURE(
            agreesWithThePostedLines(*this, r, right ? "1" : "t.EmployeeID <> " + std::to_string(executive)));
        const bool named = std::count(r.parameters.begin(), r.parameters.end(), "Executive Payroll Records Excluded") == 1;
        EXPECT_EQ(named, right == 0);
        EXPECT_EQ(report::reportState(s).LIMIT[2] == "Executive Payroll Records Excluded", right == 0);
    }
    EXPECT_NE(sum("t.EmployeeID = " + std::to_string(executive)), Figures{});
}

} // namespace
} // namespace tespr
