// The report's progress window as the user sees it, and its Cancel stopping the walk at the next record.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/report/Frame.h"
#include "platform/runtime/Clock.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"

namespace tespr {
namespace {

TEST(ReportProgress, CancelOnTheProgressWindowStopsTheWalkOnceConfirmed)
{
    // The process number in the name keeps test runs going on at the same time out of each other's
    // folder.
    auto folder = std::filesystem::temp_directory_path() / ("report-progress-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Session s;
    ScriptUi ui;
    s.setUi(ui);
    s.setClock(std::make_shared<FixedClock>(Date::fromYmd(2026, 12, 16), Time::fromHms(9, 30)));
    s.currentFolder = folder;
    {
        // This inner block ends the life of the frame and the report before the folder is removed.
        report::Report rep{report::Paper::letter(), report::Rect{500, 500, 7500, 10000}};
        auto& detail = rep.addBand("DETAIL", report::BandKind::Detail, 1000);
        ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 2);
        ui.cancelProgressAt(40);
        // The answer 1 confirms the cancel; without it the walk would not stop.
        ui.expectMessage("Question", "Are you sure you want to CANCEL this Report?", 1);
        // With ten records and a tick for each, one record is worth 10%, so the 40% mark falls on
        // the fourth.
        report::ReportFrame frame(s, rep, {.progressLine = "Checks for Week 51", .records = 10, .recordsPerTick = 1});
        int read = 0;
        // Cancelling does not break into a record: the fourth is printed and counted, and the
        // loop's test then sees cancelled() before the fifth.
        for (int i = 1; i <= 10 && !frame.cancelled(); ++i) {
            frame.print(detail);
            frame.record();
            ++read;
        }
        EXPECT_EQ(read, 4);             // Cancel pressed at 40%, the walk stops before the fifth record
        EXPECT_EQ(frame.finish(), report::FrameResult::Cancelled);
        ASSERT_GE(ui.progressLines.size(), 2u);
        EXPECT_EQ(ui.progressLines[0], "0% Completed  Records Read 0  Checks for Week 51");
        EXPECT_EQ(ui.progressLines.back(), "40% Completed  Records Read 4  Checks for Week 51");
        ui.done();
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tespr
