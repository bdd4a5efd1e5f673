// The prompts that close a certified run, on the job company: the payment date (its field, the calendar on
// it, the date keys) and the raise of the jobs' payroll numbers by each choice, with a clerk holding the jobs
// meanwhile, and the first payroll number of a job written under a hold.
#include <chrono>
#include <map>

#include "platform/data/File.h"
#include "suite/tesdata/JCHEADER.h"
#include "tests/reports/certified/CertifiedFixture.h"

namespace tespr {
namespace {

using namespace testing::jobs;

struct PayrollNumbers : CertifiedCompany {
    PayrollNumbers()
    {
        // Beside the two certified jobs: a third one outside most selections, and a job that is not certified.
        c.add(JCHEADER{.JOBID = "A1500", .JOBNAME = "Annex B", .Active = 1, .CertifiedJob = 1, .PayrollNumber = 4});
        c.add(JCHEADER{.JOBID = "SHOP", .JOBNAME = "Shop work", .Active = 1, .PayrollNumber = 9});
        setPayrollNumber(californiaJob, 6);
        setPayrollNumber(nevadaJob, 2);
    }
    std::map<std::string, int> numbers()
    {
        std::map<std::string, int> out;
        for (auto& j : walk<JCHEADER>(s, JCH::KEYJOBID))
            out[clip(j.JOBID.view())] = j.PayrollNumber;
        return out;
    }
    // What the one-week run of CIVIC and LAKEPS in the week ending 8 February left: LAKEPS had work, CIVIC none.
    void lastWeeksRun()
    {
        auto& run = certifiedRunJobs(s);
        run.clear();
        run.workedJobs = {nevadaJob};
        run.NWQ = {californiaJob};
    }
    void choose(const char* option)
    {
        auto& v = ui.on("UpdatePayrollNumber").check([](Window& w) {
            EXPECT_EQ(w.caption, "Increase Payroll Number?");
            // The window opens on "ONLY for Jobs on which Work was Performed".
            EXPECT_EQ(w.control("?INCREMENTTYPE").display(), "0");
        });
        if (option)
            v.choose("?INCREMENTTYPE", option).press("?Continue");
        else
            v.close();
        UpdatePayrollNumber(s);
        ui.done();
    }
};

TEST_F(PayrollNumbers, EachChoiceRaisesItsJobs)
{
    const std::map<std::string, int> before{{"A1500", 4}, {"CIVIC", 6}, {"LAKEPS", 2}, {"SHOP", 9}};
    struct Case {
        const char* option;                // nullptr: the window closed
        int selector;
        const char* from;
        const char* to;
        std::vector<std::string> listed;
        std::map<std::string, int> after;
    };
    for (const Case& k : {
             // Only the job that had work in the run: not CIVIC (no work) nor A1500 (not in the run at all).
             Case{"0", 0, "", "", {}, {{"A1500", 4}, {"CIVIC", 6}, {"LAKEPS", 3}, {"SHOP", 9}}},
             // The definition's jobs, its range compared as ids: A1500 sorts between A100 and A200.
             Case{"3", 1, "A100", "A200", {}, {{"A1500", 5}, {"CIVIC", 6}, {"LAKEPS", 2}, {"SHOP", 9}}},
             Case{"3", 2, "", "", {"CIVIC", "SHOP"}, {{"A1500", 4}, {"CIVIC", 7}, {"LAKEPS", 2}, {"SHOP", 9}}},
             Case{"3", 0, "", "", {}, {{"A1500", 5}, {"CIVIC", 7}, {"LAKEPS", 3}, {"SHOP", 9}}},
             Case{"1", 0, "", "", {}, {{"A1500", 5}, {"CIVIC", 7}, {"LAKEPS", 3}, {"SHOP", 9}}},
             Case{"2", 0, "", "", {}, before},
             Case{nullptr, 0, "", "", {}, before}}) {
        SCOPED_TRACE(std::string(k.option ? k.option : "closed") + " selector " + std::to_string(k.selector));
        for (auto& [job, number] : before)
            setPayrollNumber(job.c_str(), static_cast<UShort>(number));
        const ULong id = definition("Run", [&](PRLIMITS& d) {
            d.SELECTEDJOBS = static_cast<Byte>(k.selector);
            d.JobFrom = k.from;
            d.JobTo = k.to;
        });
        for (const auto& job : k.listed)
            member(id, "JobID", job);
        s.REPORTFILTER = std::to_string(id);
        lastWeeksRun();
        choose(k.option);
        EXPECT_EQ(numbers(), k.after);
    }
}

TEST_F(PayrollNumbers, NothingIsRaisedWhileAnotherClerkHoldsTheJobs)
{
    TestCompany other(c.folder(), false);
    Transaction held(*other.session().database());
    ASSERT_EQ(held.begin({schemaOf<JCHEADER>().table}), err::None);
    certifiedWaits(s).payrollNumbers = std::chrono::milliseconds(0);
    lastWeeksRun();
    const auto before = numbers();
    ui.expectMessage("Increase Payroll Number?", "The payroll numbers were not increased: another user is working with "
                                                 "the jobs.|Please increase them in Job Setup, or print the report "
                                                 "again later.");
    choose("1");
    ASSERT_EQ(held.commit(), err::None);
    EXPECT_EQ(numbers(), before);
    // Once the other clerk is done, the raise goes through.
    choose("1");
    EXPECT_EQ(numbers().at(californiaJob), before.at(californiaJob) + 1);
}

TEST_F(PayrollNumbers, AGoneDefinitionRaisesNone)
{
    // The definition of the run is gone: "the jobs printed" cannot be told.
    s.REPORTFILTER = "999999";
    const auto before = numbers();
    ui.expectMessage("Increase Payroll Number?", "The payroll numbers were not increased: the report definition of "
                                                 "this run is no longer on file.");
    choose("3");
    EXPECT_EQ(numbers(), before);
}

TEST_F(PayrollNumbers, AJobsFirstPayrollNumberIsWrittenUnderAHold)
{
    setPayrollNumber(nevadaJob, 0);
    JCHEADER job = this->job(nevadaJob);
    // Another clerk holds the job (he is numbering it): nothing is written over his work.
    TestCompany other(c.folder(), false);
    Alias<JCHEADER> his(other.session());
    his.JOBID = nevadaJob;
    ASSERT_EQ(get(his, JCH::KEYJOBID), err::None);
    ASSERT_EQ(hold(On<JCHEADER>(his)), err::None);
    EXPECT_FALSE(numberFirstPayroll(s, job));
    EXPECT_EQ(this->job(nevadaJob).PayrollNumber, 0);
    his.PayrollNumber = 1;
    ASSERT_EQ(put(his), err::None);
    release(On<JCHEADER>(his));
    // His number stands; a second run finds it and writes nothing.
    EXPECT_TRUE(numberFirstPayroll(s, job));
    EXPECT_EQ(job.PayrollNumber, 1);

    // Free, the job is numbered 1 once; a job raised meanwhile keeps its number.
    setPayrollNumber(nevadaJob, 0);
    job = this->job(nevadaJob);
    EXPECT_TRUE(numberFirstPayroll(s, job));
    EXPECT_EQ(this->job(nevadaJob).PayrollNumber, 1);
    setPayrollNumber(californiaJob, 8);
    JCHEADER stale = this->job(californiaJob);
    stale.PayrollNumber = 0;
    EXPECT_TRUE(numberFirstPayroll(s, stale));
    EXPECT_EQ(stale.PayrollNumber, 8);
    EXPECT_EQ(this->job(californiaJob).PayrollNumber, 8);
}

TEST_F(PayrollNumbers, ThePaymentDateIsConfirmedOrChangedByTheClerk)
{
    certifiedRunJobs(s).PAYMENTDATE = Date::fromYmd(2020, 6, 12);
    ui.answerCalendar(Date::fromYmd(2020, 6, 19));
    ui.on("GetPaymentDate")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Payment Date for Statement of Compliance");
            EXPECT_EQ(trim(w.control("?MOD:PAYMENTDATE").display()), "6/12/20");
        })
        .focus("?MOD:PAYMENTDATE")
        .key(Key::F2)
        .check([](Window& w) { EXPECT_EQ(trim(w.control("?MOD:PAYMENTDATE").display()), "6/19/20"); })
        .press("?OK");
    GetPaymentDate(s);
    ui.done();
    EXPECT_EQ(certifiedRunJobs(s).PAYMENTDATE, Date::fromYmd(2020, 6, 19));
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    ASSERT_FALSE(ui.windows.empty());

    // A typed date stands.
    ui.on("GetPaymentDate").type("?MOD:PAYMENTDATE", "2/12/25").press("?OK");
    GetPaymentDate(s);
    ui.done();
    EXPECT_EQ(certifiedRunJobs(s).PAYMENTDATE, Date::fromYmd(2025, 2, 12));
}

} // namespace
} // namespace tespr
