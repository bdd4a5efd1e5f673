#include "core/library/Library.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/session/Session.h"

using namespace tespr;

TEST(Exports, DecodesArgumentCodesOfExportNames)
{
    using C = ArgCode;
    struct Case { const char* name; std::vector<ArgCode> codes; } cases[] = {
        {"BROWSEPRSTATE@F", {}},
        {"GETSSLIMIT@FUs", {C::UShort}},
        {"GETPAYPERIODDISPLAY@FbdUc", {C::Date, C::Byte}},
        {"TESPR:INIT@F10ERRORCLASS8INICLASS", {C::Reference, C::Reference}},
    };
    for (auto& c : cases) {
        auto codes = argumentCodes(c.name);
        ASSERT_TRUE(codes) << c.name;
        EXPECT_EQ(*codes, c.codes) << c.name;
    }
    EXPECT_FALSE(argumentCodes("NOCODES"));
    EXPECT_FALSE(argumentCodes("X@FQ"));
    EXPECT_FALSE(argumentCodes("X@F99SHORT"));
}

TEST(Exports, RefusesArgumentsOutsideTheirType)
{
    std::string why;
    auto ok = decodeArguments("GETSSLIMIT@FUs", {"2026"}, why);
    ASSERT_TRUE(ok);
    EXPECT_EQ(std::get<long long>((*ok)[0]), 2026);
    for (auto bad : {"70000", "-1", "20x6", ""}) {
        EXPECT_FALSE(decodeArguments("GETSSLIMIT@FUs", {bad}, why)) << bad;
        EXPECT_NE(why.find("argument 1 of GETSSLIMIT@FUs"), std::string::npos) << why;
    }
    EXPECT_FALSE(decodeArguments("GETSSLIMIT@FUs", {}, why));
    EXPECT_EQ(why, "GETSSLIMIT@FUs takes 1 arguments, not 0");
}

TEST(ProcedureTable, ASessionsOwnEntryStandsInOnlyOnThatSessionUntilTakenAway)
{
    // The process-wide table outlives the test, so what its entry writes to must too.
    static std::vector<std::string> calls;
    calls.clear();
    ExportTable::instance().addInternal("TESTPICKER@F*c", [](Session&, const std::vector<ExportValue>& a) {
        calls.push_back("table " + std::get<std::string>(a.at(0)));
        return ExportValue{1LL};
    });
    Session mine, other;
    overrideProcedure(mine, "TESTPICKER@F*c", [&](Session&, const std::vector<ExportValue>& a) {
        calls.push_back("own " + std::get<std::string>(a.at(0)));
        return ExportValue{2LL};
    });
    EXPECT_EQ(std::get<long long>(callProcedure(mine, "TESTPICKER@F*c", {std::string("a")})), 2);
    EXPECT_EQ(std::get<long long>(callProcedure(other, "TESTPICKER@F*c", {std::string("b")})), 1);
    overrideProcedure(mine, "TESTPICKER@F*c", nullptr);
    callProcedure(mine, "TESTPICKER@F*c", {std::string("c")});
    EXPECT_EQ(calls, (std::vector<std::string>{"own a", "table b", "table c"}));

    int opened = 0;
    overrideProcedure(other, "TESTWINDOW@F", noArguments([&](Session&) { ++opened; }));
    tableProcedure("TESTWINDOW@F")(other);
    EXPECT_EQ(opened, 1);
    EXPECT_THROW(tableProcedure("TESTWINDOW@F")(mine), std::logic_error);
}

TEST(ProcedureTable, ASpyNotesEachCallOfItsSessionAndTheTablesProcedureStillAnswers)
{
    static std::vector<std::string> calls;
    calls.clear();
    ExportTable::instance().addInternal("TESTSPIED@F*c", [](Session&, const std::vector<ExportValue>& a) {
        calls.push_back("table " + std::get<std::string>(a.at(0)));
        return ExportValue{3LL};
    });
    Session mine, other;
    spyProcedure(mine, "TESTSPIED@F*c", [](Session&) { calls.push_back("noted"); });
    EXPECT_EQ(std::get<long long>(callProcedure(mine, "TESTSPIED@F*c", {std::string("a")})), 3);
    callProcedure(other, "TESTSPIED@F*c", {std::string("b")});
    EXPECT_EQ(calls, (std::vector<std::string>{"noted", "table a", "table b"}));
    EXPECT_THROW(spyProcedure(mine, "NOSUCHPROCEDURE@F", [](Session&) {}), std::logic_error);
}

TEST(ProcedureTable, InternalEntriesAreNoExports)
{
    ExportTable t;
    t.add("SHOWN@F", noArguments([](Session&) {}));
    t.addInternal("INNER@F", noArguments([](Session&) {}));
    EXPECT_TRUE(t.find("SHOWN@F"));
    EXPECT_FALSE(t.find("INNER@F"));
    EXPECT_TRUE(t.findProcedure("INNER@F"));
    EXPECT_EQ(t.names(), (std::vector<std::string>{"SHOWN@F"}));
}
