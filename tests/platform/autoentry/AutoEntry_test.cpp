// The auto-entry history is one file that every user's process of a company rewrites.
#include "platform/window/Kits.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/ChildProcess.h"

using namespace tespr;
namespace fs = std::filesystem;

namespace {

// A folder of this process's own, removed with its content when the test ends, also after a failed
// ASSERT.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("tespr-autoentry-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

} // namespace

TEST(AutoEntryAcrossProcesses, TwoWritersKeepEveryEntry)
{
    TempFolder folder;
    constexpr int fields = 300;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        // Each child opens its own store on the same folder, so the file is all the two writers
        // share.
        writers[w] = tespr::testing::startChild([&] {
            FileAutoEntryStore store(folder.path);
            // No field is written twice, so a rewrite from an outdated copy of the file would show
            // as missing entries.
            for (int f = 0; f < fields; ++f)
                store.remember("Writer" + std::to_string(w), "?F" + std::to_string(f), "value " + std::to_string(f));
        });
        ASSERT_GE(writers[w], 0);
    }
    // Both writers must have ended, without error, before the file is counted.
    for (pid_t p : writers)
        ASSERT_EQ(tespr::testing::waitChild(p), 0);

    // A new store, so what is counted comes from the file.
    FileAutoEntryStore store(folder.path);
    int kept = 0;
    // A comparison adds 1 when the field holds exactly its one value, so 2 * 300 = 600 means
    // nothing was lost or doubled.
    for (int w = 0; w < 2; ++w)
        for (int f = 0; f < fields; ++f)
            kept += store.values("Writer" + std::to_string(w), "?F" + std::to_string(f)) ==
                    std::vector<std::string>{"value " + std::to_string(f)};
    EXPECT_EQ(kept, 2 * fields);

    // Only the history and its lock are left behind, readable by the owner alone.
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder.path))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"AutoEntry.txt", "AutoEntry.txt.lock"}));
    struct stat st {};
    ASSERT_EQ(::stat((folder.path / "AutoEntry.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
