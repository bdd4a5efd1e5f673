#include "core/library/Services.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "platform/runtime/Halt.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRSTATE.h"

using namespace tespr;

namespace {

// A file whose every step answers as scripted, and which notes what was asked of it.
class ScriptedFile : public RecoverableFile {
public:
    // Results of successive opens, taken from the front. Once the queue is empty an open answers
    // 0, so a case need only list results up to its last failure.
    std::deque<int> opens;
    int createResult = 0;
    int buildResult = 0;
    // Calls in the order they came, with the open mode in decimal: mode 0x22 is noted as "open
    // 34".
    std::vector<std::string> steps;

    std::string name() const override { return "PRSTATE"; }
    int open(std::uint8_t mode) override
    {
        steps.push_back("open " + std::to_string(mode));
        int r = opens.empty() ? 0 : opens.front();
        // Calling pop_front on an empty deque is undefined, hence the second check.
        if (!opens.empty())
            opens.pop_front();
        return r;
    }
    void recoverLock() override { steps.push_back("recover"); }
    int create() override { steps.push_back("create"); return createResult; }
    int buildKeys() override { steps.push_back("build"); return buildResult; }
};

// Runs the open and answers the halt text, or "" when it returned.
std::string openWithRecovery(Session& s, RecoverableFile& f, std::optional<std::uint8_t> create = {},
                             std::optional<std::uint8_t> mode = {})
{
    // Only Halt is caught, so an exception of another type still fails the test. An empty answer
    // stands for a normal return, which works as long as the expected halts carry a text.
    try {
        OpenFileWithRecovery(s, f, create, mode);
        return {};
    } catch (const Halt& h) {
        return h.what();
    }
}

// The UI is declared before the session, so it is destroyed after the session it was handed to.
struct Fixture : ::testing::Test {
    ScriptUi ui;
    Session s;
    ScriptedFile file;
    Fixture() { s.setUi(ui); }
};

using OpenFileWithRecoveryTest = Fixture;
using FileErrorMessageTest = Fixture;

TEST_F(OpenFileWithRecoveryTest, RepairsWhatItCanWithoutAWord)
{
    // An empty mode ends up as 66 in the steps, while a given mode is used for the reopen after
    // create as well. An already open file is not a fault: the call returns, but leaves its code
    // in the session for the caller to see.
    struct Case {
        const char* what;
        std::deque<int> opens;
        std::optional<std::uint8_t> create, mode;
        std::vector<std::string> steps;
        int codeAfter;
    } cases[] = {
        {"open at once", {0}, {}, {}, {"open 66"}, 0},
        {"given mode", {0}, {}, 0x22, {"open 34"}, 0},
        {"stale lock", {err::FileLocked, 0}, {}, {}, {"open 66", "recover", "open 66"}, 0},
        {"already open", {err::FileAlreadyOpen}, {}, {}, {"open 66"}, err::FileAlreadyOpen},
        {"missing, created", {err::FileNotFound, 0}, 1, {}, {"open 66", "create", "open 66"}, 0},
        {"missing, created in mode", {err::FileNotFound, 0}, 1, 0x12, {"open 18", "create", "open 18"}, 0},
    };
    // The session is shared by the cases, so the code left by "already open" must be back to 0
    // after the next successful open.
    for (auto& c : cases) {
        ScriptedFile f;
        f.opens = c.opens;
        EXPECT_EQ(openWithRecovery(s, f, c.create, c.mode), "") << c.what;
        EXPECT_EQ(f.steps, c.steps) << c.what;
        EXPECT_EQ(errorCode(s), c.codeAfter) << c.what;
    }
    // Covers all the cases above at once, since they report to the same UI.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OpenFileWithRecoveryTest, EndsTheCallOnFaultsItCannotRepair)
{
    // The number in each message tells which step failed. With create 1 and a failing create it is
    // the create result, 5; when the create works but the second open fails it is that open's
    // result, again 5, with "opening created file" in the text. Create 2 does not repair a missing
    // file and reports the first open's 2.
    struct Case {
        const char* what;
        std::deque<int> opens;
        std::optional<std::uint8_t> create;
        int createResult;
        const char* caption;
        const char* text;
        const char* halt;
    } cases[] = {
        {"missing, no create", {err::FileNotFound}, {}, 0, "File Access Error",
         "File (PRSTATE) could not be opened.  Error: File Not Found (2).", "Disk Error"},
        {"still locked", {err::FileLocked, err::FileLocked}, {}, 0, "File Access Error",
         "File (PRSTATE) could not be opened.  Error: File Is Already Locked (32).", "Disk Error"},
        {"missing, create 2", {err::FileNotFound}, 2, 0, "File Creation Error",
         "Error: (File Not Found (2)) creating PRSTATE.  Press OK to end this application.", "File Creation Error!"},
        {"creation fails", {err::FileNotFound}, 1, err::AccessDenied, "File Creation Error",
         "Error: (Access Denied (5)) creating PRSTATE.  Press OK to end this application.", "File Creation Error!"},
        {"created file will not open", {err::FileNotFound, err::AccessDenied}, 1, 0, "File Creation Error",
         "Error: (Access Denied (5)) opening created file:PRSTATE.  Press OK to end this application.",
         "File Creation Error!"},
        {"invalid declaration", {err::InvalidRecordDeclaration}, {}, 0, "Invalid File",
         "Error: (Invalid Record Declaration (47)) accessing PRSTATE.  Press OK to end this application.",
         "Invalid File!"},
    };
    // Each case gets its own UI and session, so neither an error code nor an expected message can
    // carry over from the case before.
    for (auto& c : cases) {
        ScriptUi u;
        Session session;
        session.setUi(u);
        ScriptedFile f;
        f.opens = c.opens;
        f.createResult = c.createResult;
        u.expectMessage(c.caption, c.text);
        EXPECT_EQ(openWithRecovery(session, f, c.create), c.halt) << c.what;
        u.done();
    }
}

TEST_F(OpenFileWithRecoveryTest, RebuildsADamagedKeyOnlyWhenTheUserAgrees)
{
    const char* question = "PRSTATE key file is invalid.  Do you want to rebuild the key?";
    // The first open finds the bad key, and the 0 is for the reopen after the rebuild.
    file.opens = {err::InvalidKey, 0};
    // The last argument is the scripted answer: 1 agrees to the rebuild, 2 declines it.
    ui.expectMessage("Invalid Key", question, 1);
    EXPECT_EQ(openWithRecovery(s, file), "");
    EXPECT_EQ(file.steps, (std::vector<std::string>{"open 66", "build", "open 66"}));
    ui.done();

    // Declining must leave the file untouched: no build and no second open.
    ScriptedFile no;
    no.opens = {err::InvalidKey};
    ui.expectMessage("Invalid Key", question, 2);
    EXPECT_EQ(openWithRecovery(s, no), "Invalid Key!");
    EXPECT_EQ(no.steps, (std::vector<std::string>{"open 66"}));

    // The queue is empty after the first open, so a reopen would answer 0. The halt can therefore
    // only come from the failed build.
    ScriptedFile failing;
    failing.opens = {err::InvalidKey};
    failing.buildResult = err::AccessDenied;
    ui.expectMessage("Invalid Key", question, 1);
    ui.expectMessage("Key Rebuild Error",
                     "Error: (Access Denied (5)) repairing key for PRSTATE.  Press OK to end this application.");
    EXPECT_EQ(openWithRecovery(s, failing), "Error Rebuilding Key!");
    ui.done();
}

TEST_F(OpenFileWithRecoveryTest, OpensACompanyTableOnceAndHaltsWithoutACompany)
{
    // No company is open yet, so the table cannot be found and the call halts.
    TableFile<PRSTATE> prstate(s);
    ui.expectMessage("File Access Error", "File (PRSTATE) could not be opened.  Error: File Not Found (2).");
    EXPECT_EQ(openWithRecovery(s, prstate), "Disk Error");
    ui.done();

    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("tespr-recovery-" + std::to_string(::getpid()));
    ASSERT_EQ(s.openCompany(folder), 0);
    EXPECT_EQ(openWithRecovery(s, prstate), "");
    EXPECT_EQ(errorCode(s), 0);
    // Opening again without a close returns normally, but the code tells the caller that the file
    // was open before. After the close below, the same call gives 0 again.
    EXPECT_EQ(openWithRecovery(s, prstate), "");
    EXPECT_EQ(errorCode(s), err::FileAlreadyOpen);
    prstate.close();
    EXPECT_EQ(openWithRecovery(s, prstate), "");
    EXPECT_EQ(errorCode(s), 0);
    // The company is closed before its folder is deleted, so the files are no longer in use.
    s.closeCompany();
    std::filesystem::remove_all(folder);
}

TEST_F(FileErrorMessageTest, ErrorTextTakesTheDriversOwnWordsAndIsCut)
{
    // The error state is filled directly, so no failing file is needed to test the wording.
    auto& e = s.slot<FileErrorState>();
    e.code = err::FileSystemError;
    e.driverCode = 11;
    // The trailing blanks must go before the driver's code is appended in brackets.
    e.driverText = "database disk image is malformed   ";
    EXPECT_EQ(fileErrorMessageText(s), "database disk image is malformed (11)");
    // The limit applies to the whole text: 200 characters are cut to 150, which also loses the "
    // (11)" at the end.
    e.driverText = std::string(200, 'x');
    EXPECT_EQ(fileErrorMessageText(s), std::string(150, 'x'));

    // The numbers 35 and 36 passed below choose the message, not the error. Both texts show
    // "(35)", which comes from this code.
    e.code = err::RecordNotFound;
    ui.expectMessage("Record Retrieval Error",
                     "Error: (Record Not Found (35)) attempting to access a record from the PRLimits file.  "
                     "Returning to previous window.");
    EXPECT_EQ(FileErrorMessageText(s, 35, "PRLimits   "), 1);
    ui.expectMessage("View Open Error", "Error: (Record Not Found (35)) attempting to open the current VIEW. "
                                        "Filter and Range Limits ignored.");
    EXPECT_EQ(FileErrorMessagePlain(s, 36), 1);
    // Here the caller's words follow the error's name directly, without its number, and the
    // caption is empty.
    ui.expectMessage("", "Record Not Found Saving PRBatch (5)");
    FileErrorMessage(s, " Saving PRBatch (5)");
    ui.done();
    EXPECT_EQ(ui.messages.at(0).icon, Icon::Exclamation);
}

} // namespace
