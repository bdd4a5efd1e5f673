// Two clerks printing the liability audits at once on the audit company get the pages each gets alone:
// what a run keeps (its definition, totals, bars, PDF request) is the run's and the session's own.
#include <latch>
#include <thread>

#include "core/library/Library.h"
#include "tests/reports/liability/LiabilityFixture.h"
#include "tests/support/ScriptedClerk.h"

namespace tespr {
namespace {

struct AtOnce : LiabilityCompany {};

TEST_F(AtOnce, TwoClerksPrintingTheLiabilityAuditsAtOnceGetThePagesEachGetsAlone)
{
    testing::ScriptedClerk other(c.folder(), "DEM");
    auto otherPrinter = std::make_shared<report::RecordingPrinter>();
    report::setPrinter(other.s, otherPrinter);
    other.s.currentFolder = c.folder();
    other.s.DATAPATH = c.folder().string();
    suiteSettings(other.s).INIPATH = c.folder().string();
    report::reportState(other.s).pdfFolder = report::PdfFolder::Company;
    definitionPrinting(s).PRINTPREVIEW = 0;
    definitionPrinting(other.s).PRINTPREVIEW = 0;
    userRights(other.s).EXECPR = userRights(s).EXECPR;
    other.company.clock().set(c.clock().today());
    const std::vector<ULong> ids{definition({}, 1), definition({}, 3), definition({}, 2),
                                 definition([](PRLIMITS& d) { d.SELECTEDSTATE = 1; d.StateID = "NV"; }, 1)};
    auto run = [&ids](Session& x) {
        for (ULong id : ids) {
            x.REPORTFILTER = std::to_string(id);
            callProcedure(x, "PRINTLBSERVER@F");
        }
    };
    auto pages = [](const report::RecordingPrinter& p) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& job : p.jobs)
            for (const auto& page : job.pages)
                out.push_back(report::encodeMetafile(page));
        return out;
    };
    run(s);
    ASSERT_EQ(printer->jobs.size(), ids.size());
    const auto alone = pages(*printer);
    printer->jobs.clear();
    std::latch start(2);
    std::thread a([&] {
        start.arrive_and_wait();
        run(s);
    });
    std::thread b([&] {
        start.arrive_and_wait();
        run(other.s);
    });
    a.join();
    b.join();
    EXPECT_EQ(pages(*printer), alone);
    EXPECT_EQ(pages(*otherPrinter), alone);
}

} // namespace
} // namespace tespr
