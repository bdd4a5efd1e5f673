// Two clerks adding deductions, fringes, unions, union table lines and certified codes to one company at
// the same time both succeed, and an add whose process was killed with its form open does not block the
// next one.
#include <csignal>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"

#include "platform/window/ScriptUi.h"
#include "setup/paytables/Crafts.h"
#include "setup/paytables/Fringes.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/USERFILE.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

struct AddCase {
    const char* window;
    void (*form)(Session&);
    // What one clerk types for the row numbered n (1, 2, 3): its key and a description.
    std::function<void(ScriptUi::Visit&, int n)> type;
    std::function<std::int64_t(TestCompany&)> count;
    std::function<void(Session&)> prepare = [](Session&) {};
};

const std::vector<AddCase>& cases()
{
    static const std::vector<AddCase> all{
        {"UpdatePRDed", UpdatePRDed,
         [](ScriptUi::Visit& v, int n) {
             v.type("?PRD:DEDNUMBER", std::to_string(n)).type("?PRD:DESCRIPTION", "Plan " + std::to_string(n));
         },
         [](TestCompany& c) { return c.count<PRDED>(); }},
        {"UpdatePRFringe", UpdatePRFringe,
         [](ScriptUi::Visit& v, int n) {
             v.type("?PRF:FRINGEID", std::to_string(n)).type("?PRF:Description", "Fringe " + std::to_string(n));
         },
         [](TestCompany& c) { return c.count<PRFRINGE>(); }},
        {"UpdatePRUnHd", UpdatePRUnHd,
         [](ScriptUi::Visit& v, int n) {
             v.type("?PRUH:UNIONID", std::to_string(n)).type("?PRUH:Description", "Local " + std::to_string(n));
         },
         [](TestCompany& c) { return c.count<PRUNHD>(); }},
        {"UpdatePRUnTabl", UpdatePRUnTabl,
         [](ScriptUi::Visit& v, int n) {
             v.type("?PRUT:TABLEID", std::to_string(20 + n)).type("?PRUT:Description", "Table " + std::to_string(n));
         },
         [](TestCompany& c) { return c.count<PRUNTABL>(); },
         [](Session& s) {
             s.buffer<PRUNHD>().UNIONID = 7;
             get(s, PRUH::KEYUNIONID);
         }},
        {"UpdatePRUnDet", UpdatePRUnDet,
         [](ScriptUi::Visit& v, int n) { v.type("?PRUD:FRINGEID", std::to_string(40 + n)).type("?PRUD:RATE", "1"); },
         [](TestCompany& c) { return c.count<PRUNDET>(); },
         [](Session& s) { s.buffer<PRUNTABL>().TABLEID = 12; }},
        {"UpdatePRCert", UpdatePRCert,
         [](ScriptUi::Visit& v, int n) {
             v.type("?PRC:CertifiedID", "C" + std::to_string(n)).type("?PRC:Description", "Code " + std::to_string(n));
         },
         [](TestCompany& c) { return c.count<PRCERT>(); }},
    };
    return all;
}

// One clerk's session on the company.
struct Clerk {
    explicit Clerk(const std::filesystem::path& folder) : company(folder, false)
    {
        s.setUi(ui);
        s.USERID = "JQ";
    }
    int add(const AddCase& k, int n, std::function<void()> whileOpen = {})
    {
        auto& v = ui.on(k.window);
        if (whileOpen)
            v.call(whileOpen);
        k.type(v, n);
        v.press("&OK");
        k.prepare(s);
        s.GLOBALREQUEST = InsertRecord;
        k.form(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    TestCompany company;
    Session& s = company.session();
    ScriptUi ui;
};

struct ConcurrentAdds : ::testing::Test {
    ConcurrentAdds()
    {
        c.add(USERFILE{.USERID = "JQ", .ChangeCertCodes = 1, .ChangeFringes = 1});
        c.add(PRUNHD{.UNIONID = 7, .Description = "Local 7"});
        c.add(PRUNTABL{.UNIONID = "7", .TABLEID = 12, .Description = "Journeyman"});
        for (ULong f : {41, 42, 43})
            c.add(PRFRINGE{.FRINGEID = f, .PAIDBY = "Employer", .Description = "Health"});
    }
    TestCompany c;
};

TEST_F(ConcurrentAdds, TwoClerksAddingAtOnceBothSucceed)
{
    Clerk first(c.folder()), second(c.folder());
    for (const AddCase& k : cases()) {
        SCOPED_TRACE(k.window);
        const auto before = k.count(c);
        // The second clerk opens the same form and saves while the first one's form is open.
        const int firstAnswer = first.add(k, 1, [&] {
            EXPECT_EQ(second.add(k, 2), RequestCompleted);
            EXPECT_TRUE(second.ui.messages.empty());
        });
        EXPECT_EQ(firstAnswer, RequestCompleted);
        EXPECT_TRUE(first.ui.messages.empty());
        EXPECT_EQ(k.count(c), before + 2);
    }
}

TEST_F(ConcurrentAdds, AnAddKilledWithItsFormOpenDoesNotBlockTheNext)
{
    for (const AddCase& k : cases()) {
        SCOPED_TRACE(k.window);
        // Counted before the killed clerk opens its form: a row it reserved is gone once a session opens.
        const auto before = k.count(c);
        // The killed clerk: a session of its own, the add form open, then nothing until the kill.
        ASSERT_TRUE(testing::killedWhenReady([&](const std::function<void()>& ready) {
            Clerk doomed(c.folder());
            doomed.add(k, 1, ready);
        }));

        Clerk next(c.folder());
        EXPECT_EQ(next.add(k, 3), RequestCompleted);
        EXPECT_TRUE(next.ui.messages.empty());
        EXPECT_EQ(k.count(c), before + 1);
    }
}

} // namespace
} // namespace tespr
