// Reserved file names between processes: a live run's name is never given twice, a killed run's name is
// taken again by the next run, and nobody's own file is ever taken.
#include "platform/runtime/NameReservation.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/runtime/Paths.h"
#include "tests/support/ChildProcess.h"

using namespace tespr;
namespace fs = std::filesystem;
namespace child = tespr::testing;

namespace {

struct NameReservation : ::testing::Test {
    fs::path folder = uniqueTempFolder("names");
    ~NameReservation() override
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path named(const std::string& name) const { return folder / name; }
};

TEST_F(NameReservation, AKilledRunsNameIsTakenAgainByTheNextRun)
{
    const auto killed = child::killedAfterSaying(
        [&](const auto& say) { say(reserveFileName(folder, "Audit Report.pdf").string()); });
    ASSERT_TRUE(killed);
    EXPECT_EQ(fs::path(*killed), named("Audit Report.pdf"));
    ASSERT_TRUE(fs::exists(named("Audit Report.pdf"))) << "the dead run's empty file is still there";

    const fs::path next = reserveFileName(folder, "Audit Report.pdf");
    EXPECT_EQ(next, named("Audit Report.pdf"));
    // Held by this process now: a second run meanwhile gets the next name.
    EXPECT_EQ(reserveFileName(folder, "Audit Report.pdf"), named("Audit Report (2).pdf"));
    releaseFileName(named("Audit Report (2).pdf"));
    releaseFileName(next);
    EXPECT_TRUE(fs::is_empty(folder)) << "an unused reservation leaves neither its file nor its owner file";
}

TEST_F(NameReservation, ALiveRunsNameIsNeverGivenTwice)
{
    child::Channel ch;
    const pid_t child = child::startChild([&] {
        const fs::path mine = reserveFileName(folder, "Audit Report.pdf");
        child::Channel::send(ch.toParent[1], mine == named("Audit Report.pdf") ? 'r' : 'x');
        child::Channel::receive(ch.toChild[0]);
        releaseFileName(mine);
        child::Channel::send(ch.toParent[1], 'd');
    });
    ASSERT_GT(child, 0);
    ASSERT_EQ(child::Channel::receive(ch.toParent[0]), 'r');
    const fs::path second = reserveFileName(folder, "Audit Report.pdf");
    EXPECT_EQ(second, named("Audit Report (2).pdf"));
    // The other run gives its name back; it is free again.
    child::Channel::send(ch.toChild[1], 'g');
    ASSERT_EQ(child::Channel::receive(ch.toParent[0]), 'd');
    EXPECT_EQ(child::waitChild(child), 0);
    EXPECT_EQ(reserveFileName(folder, "Audit Report.pdf"), named("Audit Report.pdf"));
    releaseFileName(named("Audit Report.pdf"));
    releaseFileName(second);
}

TEST_F(NameReservation, NobodysOwnFileIsTaken)
{
    struct Case {
        const char* what;
        bool written;      // the file holds something
        bool deadRun;      // it was reserved by a run that died
    } cases[] = {
        {"an empty file of the clerk's own", false, false},
        {"an earlier PDF", true, false},
        {"a PDF a killed run had written", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path first = named("Audit Report.pdf");
        if (c.deadRun) {
            ASSERT_TRUE(child::killedAfterSaying([&](const auto& say) {
                std::ofstream(reserveFileName(folder, "Audit Report.pdf")) << "%PDF-1.7";
                say("written");
            }));
        } else {
            std::ofstream out(first);
            if (c.written)
                out << "%PDF-1.7";
        }
        const fs::path got = reserveFileName(folder, "Audit Report.pdf");
        EXPECT_EQ(got, named("Audit Report (2).pdf"));
        EXPECT_EQ(fs::file_size(first), c.written ? 8u : 0u) << "the file stays as it was";
        EXPECT_FALSE(fs::exists(reservationOwnerFile(first))) << "no owner file is left beside a file nobody reserves";
        // This run writes its PDF: the file stays when the reservation is given back.
        std::ofstream(got) << "%PDF-1.7";
        releaseFileName(got);
        EXPECT_EQ(fs::file_size(got), 8u);
        EXPECT_FALSE(fs::exists(reservationOwnerFile(got)));
        fs::remove(got);
        fs::remove(first);
    }
}

} // namespace
