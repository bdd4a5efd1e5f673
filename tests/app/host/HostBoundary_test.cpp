/*
 * Calls the library the way a host program does: by export name with string arguments, getting
 * back a status code and a text in a buffer. The fixture reloads the library around a test and
 * opens a session on a folder, and call() passes that session and the fixture's buffer along. The
 * tests then read code and text together, since a refusal or failure puts its reason where a
 * result would go. Two tests do without the fixture: one walks the names in the export table, the
 * other signs users on against a test company.
 */
#include "app/host/tespr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/library/Library.h"
#include "platform/runtime/Halt.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"

namespace fs = std::filesystem;

namespace {

struct HostBoundaryTest : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's folder; tests
    // in one process share the path, so the destructor has to remove it.
    fs::path folder = fs::temp_directory_path() / ("tespr-host-" + std::to_string(::getpid()));
    tespr_session* session = nullptr;
    char result[64] = {};

    HostBoundaryTest()
    {
        tespr_unload();
        tespr_load("");
        session = tespr_session_new(folder.c_str());
    }
    ~HostBoundaryTest() override
    {
        // The session goes before the library it runs on, and the folder last, once the session is
        // done with it.
        tespr_session_free(session);
        tespr_unload();
        fs::remove_all(folder);
    }
    int call(const char* name, std::vector<const char*> args, std::size_t size = sizeof result)
    {
        return tespr_call(session, name, args.data(), args.size(), result, size);
    }
};

TEST_F(HostBoundaryTest, InitAndKillThroughTheExportTable)
{
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(fs::exists(folder / "company.db"));
    // Cleared right before INIT, so that the 16 calls counted below are those of INIT and KILL
    // together.
    tespr::clearSiblingCalls();
    EXPECT_EQ(call("TESPR:INIT@F10ERRORCLASS8INICLASS", {"0", ""}), TESPR_OK);
    EXPECT_STREQ(result, "");
    EXPECT_TRUE(tespr::library().initDone());
    EXPECT_EQ(tespr::library().fileManager("PRSTATE")->errors, &tespr::library().libraryErrors());
    EXPECT_EQ(call("TESPR:KILL@F", {}), TESPR_OK);
    auto calls = tespr::siblingCalls();
    ASSERT_EQ(calls.size(), 16u);
    EXPECT_EQ(calls.front().entry, "TESDATA:INIT");
    EXPECT_EQ(calls.back().entry, "TESGL:KILL");
}

TEST_F(HostBoundaryTest, RefusalsSayWhy)
{
    EXPECT_EQ(call("NOSUCH@F", {}), TESPR_UNKNOWN_EXPORT);
    EXPECT_STREQ(result, "no export NOSUCH@F");
    // The sibling pickers are in the procedure table for the library's own windows, not for the host.
    EXPECT_EQ(call("BROWSEGLMASTER@F", {}), TESPR_UNKNOWN_EXPORT);
    EXPECT_EQ(call("TESPR:KILL@F", {"1"}), TESPR_BAD_ARGUMENTS);
    EXPECT_NE(std::string(result).find("takes 0 arguments"), std::string::npos);
    EXPECT_EQ(call("TESPR:INIT@F10ERRORCLASS8INICLASS", {"1234", "0"}), TESPR_FAILED);
    EXPECT_FALSE(tespr::library().initDone());
    // The name and the empty argument list would be good; the null session alone earns this code.
    EXPECT_EQ(tespr_call(nullptr, "TESPR:KILL@F", nullptr, 0, result, sizeof result), TESPR_BAD_CALL);
}

TEST_F(HostBoundaryTest, AHaltEndsOnlyTheCallAndLongResultsAreCut)
{
    tespr::ExportTable::instance().add("TESTHALT@F", [](tespr::Session&, const std::vector<tespr::ExportValue>&)
                                           -> tespr::ExportValue { throw tespr::Halt("Disk Error"); });
    tespr::ExportTable::instance().add("TESTECHO@F*c", [](tespr::Session&, const std::vector<tespr::ExportValue>& a) {
        return a.at(0);
    });
    EXPECT_EQ(call("TESTHALT@F", {}), TESPR_HALTED);
    EXPECT_STREQ(result, "Disk Error");
    EXPECT_EQ(call("TESTECHO@F*c", {"0123456789"}), TESPR_OK);
    EXPECT_STREQ(result, "0123456789");
    // Five bytes hold four characters and the closing null, so the ten digits come back as "0123",
    // and the code tells the host that the text is cut.
    EXPECT_EQ(call("TESTECHO@F*c", {"0123456789"}, 5), TESPR_RESULT_TOO_LONG);
    EXPECT_STREQ(result, "0123");
}

TEST(HostBoundary, EveryExportNameDecodesAndTheSubsystemsAreEntered)
{
    tespr::registerExports();
    auto names = tespr::ExportTable::instance().names();
    for (const auto& name : names)
        EXPECT_TRUE(tespr::argumentCodes(name)) << name;
    for (const char* expected : {"TESPR:INIT@F10ERRORCLASS8INICLASS", "TESPR:KILL@F", "BROWSEPRCERT@F"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST_F(HostBoundaryTest, AnythingAProcedureThrowsReachesTheHostAsAFailureThatSaysWhat)
{
    // Not derived from std::exception, so a handler for that type does not see it.
    struct NotAStdException {};
    struct Described : std::exception {
        const char* what() const noexcept override { return ""; }
    };
    auto& table = tespr::ExportTable::instance();
    table.add("TESTODD@F", [](tespr::Session&, const std::vector<tespr::ExportValue>&) -> tespr::ExportValue {
        throw NotAStdException{};
    });
    table.add("TESTBLANK@F", [](tespr::Session&, const std::vector<tespr::ExportValue>&) -> tespr::ExportValue {
        throw Described{};
    });
    table.add("TESTSAYS@F", [](tespr::Session&, const std::vector<tespr::ExportValue>&) -> tespr::ExportValue {
        throw std::runtime_error("no printer");
    });
    struct Case {
        const char* name;
        const char* said;
    };
    for (auto [name, said] : {Case{"TESTODD@F", "TESTODD@F failed: an error of unknown kind"},
                              Case{"TESTBLANK@F", "TESTBLANK@F failed: an error without a description"},
                              Case{"TESTSAYS@F", "no printer"}}) {
        // A fresh, zeroed buffer for each case, so that the text of the case before cannot pass
        // for this one's.
        char text[128] = {};
        EXPECT_EQ(tespr_call(session, name, nullptr, 0, text, sizeof text), TESPR_FAILED) << name;
        EXPECT_STREQ(text, said);
    }
    // The session goes on serving calls.
    EXPECT_EQ(call("TESPR:KILL@F", {}), TESPR_OK);
}

// The right to see executives' payroll comes with the user's sign-on, from the users file; signing on as
// another user takes the earlier user's right away.
TEST(SignOn, TheUserGetsTheExecutivePayrollRightTheUsersFileGrants)
{
    tespr::TestCompany c;
    c.add(tespr::USERFILE{.USERID = "EXE", .ViewExecutivePayroll = 1});
    c.add(tespr::USERFILE{.USERID = "CLK", .ViewExecutivePayroll = 0});
    tespr::Session& s = c.session();
    struct Case {
        const char* user;
        int right;
    };
    // EXE stands on both sides of CLK, so the right is given, taken away and given again; NOBODY
    // has no row in the users file and must not keep what EXE had.
    for (auto [user, right] : {Case{"EXE", 1}, Case{"CLK", 0}, Case{"EXE", 1}, Case{"NOBODY", 0}}) {
        s.USERID = user;
        ASSERT_EQ(tespr::signOnUser(s), 0) << user;
        EXPECT_EQ(tespr::userRights(s).EXECPR, right) << user;
    }
}

} // namespace
