// A posting killed (SIGKILL) at any moment leaves all of it or none of it: the next session that opens the
// company finds either every employee posted and the batch emptied, or nothing posted and the batch whole,
// and in the second case posts the batch in full.
#include <gtest/gtest.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "suite/posting/Posting.h"
#include "platform/runtime/Strings.h"
#include "suite/posting/PostedPay.h"
#include "suite/tesdata/GLBAL.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "tests/support/ChildProcess.h"
#include "tests/suite/posting/PayFixture.h"

namespace tespr {
namespace {

constexpr int employees = 6;
constexpr int lines = 3;

enum class Found { Nothing, Everything, Mixed };

Found whatIsThere(TestCompany& c)
{
    const auto trans = c.count<PRTRANS>();
    const bool nothing = trans == 0 && c.count<PRDETAIL>() == 0 && c.count<PRTDED>() == 0 &&
                         c.count<GLTRANS>() == 0 &&
                         c.count<GLBAL>() == 0 && c.count<PRTIMHD>() == employees &&
                         c.count<PRTIMDET>() == employees * lines;
    const bool everything = trans == employees && c.count<PRDETAIL>() == employees * lines &&
                            c.count<PRTDED>() == employees && c.count<GLTRANS>() > 0 &&
                            c.count<PRTIMHD>() == 0 && c.count<PRTIMDET>() == 0;
    return nothing ? Found::Nothing : everything ? Found::Everything : Found::Mixed;
}

TEST(PostingKilled, AtAnyMomentLeavesAllOrNothing)
{
    // The moments: after the n-th employee written (0 = as soon as the first is), and after the commit.
    std::mt19937 random(20260110);
    std::vector<int> moments = {1, employees, employees + 1};
    for (int i = 0; i < 3; ++i)
        moments.push_back(std::uniform_int_distribution<int>(1, employees)(random));

    for (int moment : moments) {
        SCOPED_TRACE("killed at moment " + std::to_string(moment));
        TestCompany c;
        testing::seedWeek(c, employees, lines);

        const auto said = testing::killedAfterSaying([&](const std::function<void(const std::string&)>& say) {
            TestCompany child(c.folder(), false);
            Session& s = child.session();
            auto& g = postingGlobals(s);
            g.TAGQUE = {1};
            g.progress = [&](int posted, bool kept) {
                if (kept ? moment > employees : posted == moment)
                    say(kept ? "kept" : "writing");
            };
            payrollGlobals(s).POSTTYPE = 1;
            POSTINGCONTROL(s);
            ::_exit(payrollGlobals(s).POSTTYPE == 99 ? 0 : 1);
        });
        ASSERT_TRUE(said.has_value()) << "the child was not killed where it was meant to be";

        TestCompany after(c.folder(), false);
        const Found found = whatIsThere(after);
        EXPECT_EQ(found, *said == "kept" ? Found::Everything : Found::Nothing);
        if (found != Found::Nothing)
            continue;
        // What the killed posting left behind stands in the way of nothing.
        Session& s = after.session();
        postingGlobals(s).TAGQUE = {1};
        payrollGlobals(s).POSTTYPE = 1;
        POSTINGCONTROL(s);
        EXPECT_EQ(payrollGlobals(s).POSTTYPE, 99);
        EXPECT_EQ(whatIsThere(after), Found::Everything);
    }
}


// A posting killed as soon as its last commit is made: the posted batch is no longer marked in use by the
// clerk who tagged and posted it (her mark went in that commit), while another clerk's mark is hers to clear.
TEST(PostingKilled, AtItsLastCommitLeavesThePostedBatchNoLongerMarkedInUse)
{
    for (const char* holder : {"JQ", "KB"}) {
        SCOPED_TRACE(holder);
        TestCompany c;
        testing::seedWeek(c, employees, lines);
        {
            Alias<PRBATCH> b(c.session());
            b.BatchID = 1;
            ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
            b.INUSE = holder;   // as the processing window's tagging marks it
            ASSERT_EQ(put(b), err::None);
        }
        const auto said = testing::killedAfterSaying([&](const std::function<void(const std::string&)>& say) {
            TestCompany child(c.folder(), false);
            Session& s = child.session();
            s.USERID = "JQ";
            auto& g = postingGlobals(s);
            g.TAGQUE = {1};
            g.progress = [&](int, bool kept) {
                if (kept)
                    say("kept");
            };
            payrollGlobals(s).POSTTYPE = 1;
            POSTINGCONTROL(s);
            ::_exit(1);
        });
        ASSERT_EQ(said, std::optional<std::string>("kept")) << "the child was not killed at its commit";

        TestCompany after(c.folder(), false);
        EXPECT_EQ(whatIsThere(after), Found::Everything);
        Alias<PRBATCH> b(after.session());
        b.BatchID = 1;
        ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
        EXPECT_EQ(clip(b.INUSE.view()), std::string(holder) == "JQ" ? "" : holder);
    }
}

// The same at random moments of a posting of 200 employees: a child posts a copy of a company made once
// and is killed (SIGKILL) when a CPU-time timer it armed just before the posting runs out, after a random
// share of a whole posting's CPU time; some timers run out only after the posting was kept. Every trial
// must find the company as it was before or as a whole posting leaves it, and the next posting (of a
// small second batch, so that trials stay cheap; the test above posts a killed batch again in full) must
// go through as it would have without the kill. TESPR_POSTING_KILL_TRIALS sets the number of trials (four by default, for CI time) and
// TESPR_POSTING_KILL_SEED the seed, which every failure names.
namespace fs = std::filesystem;

constexpr int manyEmployees = 200;
constexpr int manyLines = 3;
constexpr int laterEmployees = 3;   // a second batch, which the killed posting leaves alone

int setting(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

void copyCompany(const fs::path& from, const fs::path& to)
{
    for (const auto& f : fs::directory_iterator(from))
        if (f.is_regular_file())
            fs::copy_file(f.path(), to / f.path().filename(), fs::copy_options::overwrite_existing);
}

// What a posting moves, as text by name so that a difference shows which: the rows of every file it writes
// or empties, and the sums of the figures it keeps.
using Figures = std::map<std::string, std::string>;

template <class R, class F>
void sum(Session& s, Figures& out, const std::string& name, F figure)
{
    Alias<R> a(s);
    set(a.fileBuffer(), -1);
    long rows = 0;
    Decimal total;
    while (next(a) == err::None) {
        ++rows;
        total += figure(static_cast<R&>(a));
    }
    out[schemaOf<R>().table + " rows"] = std::to_string(rows);
    if (!name.empty())
        out[schemaOf<R>().table + " " + name] = total.toString();
}

Figures figuresOf(TestCompany& c)
{
    Session& s = c.session();
    Figures f;
    sum<PRTRANS>(s, f, "net", [](const PRTRANS& r) { return r.NetPay.value(); });
    sum<PRDETAIL>(s, f, "earnings", [](const PRDETAIL& r) { return r.RegEarnings.value(); });
    sum<PRTDED>(s, f, "amount", [](const PRTDED& r) { return r.AMOUNT.value(); });
    sum<PRPRIOR>(s, f, "gross", [](const PRPRIOR& r) { return r.YTDFedGross.value(); });
    sum<PRPRIORS>(s, f, "tax", [](const PRPRIORS& r) { return r.YTDStateTax.value(); });
    sum<PRPRIORD>(s, f, "year", [](const PRPRIORD& r) { return r.YEAR.value(); });
    sum<PREMPD>(s, f, "year", [](const PREMPD& r) { return r.YEAR.value(); });
    sum<PREMP>(s, f, "posted", [](const PREMP& r) { return Decimal(long(r.LastFPPosted)); });
    sum<GLTRANS>(s, f, "", [](const GLTRANS&) { return Decimal(); });
    sum<PRTIMHD>(s, f, "", [](const PRTIMHD&) { return Decimal(); });
    sum<PRTIMDET>(s, f, "", [](const PRTIMDET&) { return Decimal(); });
    Alias<GLBAL> b(s);
    set(b.fileBuffer(), -1);
    while (next(b) == err::None)
        f["GLBAL " + clip(b.Account.view())] = b.Balance.value().toString();
    return f;
}

int post(Session& s, std::vector<std::uint32_t> batches)
{
    postingGlobals(s).TAGQUE = std::move(batches);
    payrollGlobals(s).POSTTYPE = 1;
    POSTINGCONTROL(s);
    return payrollGlobals(s).POSTTYPE;
}

double cpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Arms a one-shot timer that kills this process once it has used `seconds` more CPU time.
void killAfterCpu(double seconds)
{
    sigevent ev{};
    ev.sigev_notify = SIGEV_SIGNAL;
    ev.sigev_signo = SIGKILL;
    timer_t timer{};
    itimerspec when{};
    const long ns = std::max(1L, long(seconds * 1e9));
    when.it_value.tv_sec = ns / 1000000000L;
    when.it_value.tv_nsec = ns % 1000000000L;
    if (::timer_create(CLOCK_PROCESS_CPUTIME_ID, &ev, &timer) != 0 || ::timer_settime(timer, 0, &when, nullptr) != 0)
        ::_exit(3);
}

struct Folder {
    fs::path path = TestCompany::makeFolder();
    ~Folder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(PostingKilled, AtRandomMomentsOfALargePostingLeavesAllOrNothing)
{
    const int trials = setting("TESPR_POSTING_KILL_TRIALS", 4);
    const unsigned seed = unsigned(setting("TESPR_POSTING_KILL_SEED", int(std::random_device{}() & 0x7fffffff)));
    SCOPED_TRACE("TESPR_POSTING_KILL_SEED=" + std::to_string(seed));

    // The company before any posting, made once; the second batch holds timesheets of a later week.
    Folder before;
    {
        TestCompany c(before.path, false);
        testing::seedWeek(c, manyEmployees, manyLines);
        PRBATCH b{};
        b.BatchID = 2;
        c.add(b);
        for (int i = 1; i <= laterEmployees; ++i) {
            PRTIMHD h{};
            h.EmployeeID = static_cast<std::uint16_t>(i);
            h.BatchID = "2";
            h.ENDDATE = Date::fromYmd(2026, 1, 17);
            h.TimesheetID = static_cast<std::uint32_t>(manyEmployees + i);
            h.TYPE = "T";
            c.add(h);
            PRTIMDET d{};
            d.TIMESHEETID = manyEmployees + i;
            d.EMPLOYEEID = h.EmployeeID;
            d.RecordType = 1;
            d.DETAILTYPE = "Job";
            d.JobID = "J-100";
            d.REGHOURS = Decimal(8);
            d.REGRATE = 25;
            d.State = "CA";
            d.Date_ = Date::fromYmd(2026, 1, 16);
            c.add(d);
        }
    }

    // What a whole posting of the first batch leaves, and the CPU time it takes; what the second batch's
    // posting leaves after it, and alone.
    Figures untouched, firstPosted, bothPosted, secondOnly;
    double postingCpu = 0;
    {
        Folder f;
        copyCompany(before.path, f.path);
        TestCompany c(f.path, false);
        untouched = figuresOf(c);
        const double start = cpuSeconds();
        ASSERT_EQ(post(c.session(), {1}), 99);
        postingCpu = cpuSeconds() - start;
        firstPosted = figuresOf(c);
        ASSERT_EQ(firstPosted.at(schemaOf<PRTRANS>().table + " rows"), std::to_string(manyEmployees));
        ASSERT_EQ(post(c.session(), {2}), 99);
        bothPosted = figuresOf(c);
    }
    {
        Folder f;
        copyCompany(before.path, f.path);
        TestCompany c(f.path, false);
        ASSERT_EQ(post(c.session(), {2}), 99);
        secondOnly = figuresOf(c);
    }

    std::mt19937 random(seed);
    // A child's posting takes somewhat more CPU than the parent's did (its first writes copy the pages it
    // shares with the parent), so the range reaches past the end to let some timers meet the commit.
    std::uniform_real_distribution<double> share(0.0, 1.5);
    int killed = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const double delay = share(random) * postingCpu;
        SCOPED_TRACE("trial " + std::to_string(trial) + ", killed after " + std::to_string(delay) + " s of CPU");
        Folder f;
        copyCompany(before.path, f.path);
        const pid_t child = testing::startChild([&] {
            TestCompany c(f.path, false);
            Session& s = c.session();
            postingGlobals(s).TAGQUE = {1};
            payrollGlobals(s).POSTTYPE = 1;
            killAfterCpu(delay);
            POSTINGCONTROL(s);
            ::_exit(payrollGlobals(s).POSTTYPE == 99 ? 0 : 1);
        });
        ASSERT_GT(child, 0);
        const int ended = testing::waitChild(child);
        ASSERT_TRUE(ended == -SIGKILL || ended == 0) << "the posting ended with " << ended;
        killed += ended == -SIGKILL;

        TestCompany after(f.path, false);
        const Figures found = figuresOf(after);
        const bool nothing = found == untouched;
        if (!nothing) {
            ASSERT_EQ(found, firstPosted) << "the company is neither as before the posting nor as after it";
        }
        if (ended == 0) {
            EXPECT_FALSE(nothing) << "a posting that was kept is gone";
        }
        // What the killed posting left behind stands in the way of nothing.
        ASSERT_EQ(post(after.session(), {2}), 99);
        EXPECT_EQ(figuresOf(after), nothing ? secondOnly : bothPosted);
    }
    std::printf("%d trials, %d killed during the posting (seed %u)\n", trials, killed, seed);
}

} // namespace
} // namespace tespr
