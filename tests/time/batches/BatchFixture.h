// What the batch command tests share: a company with user "JQ" logged in, employee 7 Ann M. Lee and
// executive employee 9, batches added as a case needs them, the highlighted batch in the PRBATCH buffer as
// the processing window leaves it, a window link that counts what it was asked, and a second clerk's
// session on the same company.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/batches/BatchWork.h"
#include "time/batches/Batches.h"
#include "tests/time/batches/LiveMarks.h"
#include "tests/time/batches/RacingUi.h"

namespace tespr {

struct WindowCalls {
    int refreshAll = 0;
    int refreshBatches = 0;
    std::vector<std::string> pressed;
    BatchWindowLink link()
    {
        return {[this] { ++refreshAll; }, [this] { ++refreshBatches; }, [this](const std::string& b) { pressed.push_back(b); }};
    }
};

struct BatchFixture : ::testing::Test {
    BatchFixture()
    {
        s.setClock(clock);
        s.setUi(ui);
        s.USERID = "JQ";
        s.COMPANYID = "01";
        c.add(SYSTEMS{.COMPANYNAME = "Demo"});
        logIn("JQ");
        c.add(PREMP{.EmployeeID = 7, .FirstName = "Ann", .LastName = "Lee", .Middle = "M", .FullName = "Ann Lee", .Status = 1});
        c.add(PREMP{.EmployeeID = 9, .FirstName = "Carl", .LastName = "Boss", .FullName = "Carl Boss", .Status = 1,
                    .Executive = 1});
    }
    ~BatchFixture() override { postingGlobals(s).TAGQUE.clear(); }

    void logIn(const char* user) { c.add(NETUSER{.UserID = user, .CompanyID = "01"}); }
    // Another user's mark is held by that user's live session.
    PRBATCH addBatch(UShort id, ULong sortId, const char* owner = "JQ", Byte secure = 0, const char* inUse = "")
    {
        if (*inUse && std::string(inUse) != "JQ")
            marks.hold(c.folder(), id, inUse);
        return c.add(PRBATCH{.BatchID = id, .UserID = owner, .Description = ("Week " + std::to_string(id)).c_str(),
                             .Secure = secure, .INUSE = inUse, .SortID = sortId});
    }
    // The batch as the window leaves it highlighted.
    void highlight(UShort id, Session* in = nullptr)
    {
        Session& x = in ? *in : s;
        x.buffer<PRBATCH>().BatchID = id;
        ASSERT_EQ(get(x, PRB::KEYBATCHID), err::None);
    }
    PRBATCH stored(UShort id)
    {
        Alias<PRBATCH> a(s);
        a.BatchID = id;
        EXPECT_EQ(get(a, PRB::KEYBATCHID), err::None);
        return a;
    }
    std::string mark(UShort id) { return clip(stored(id).INUSE.view()); }
    static std::string inUseText(const std::string& holder)
    {
        return "This timesheet batch is flagged as being in use |by user " + holder + ".  If you suspect that user " +
               holder + "|is not currently using the batch, please check.|If you are certain there are no other users "
               "entering |or posting in this batch, you may select Proceed.";
    }
    std::vector<std::uint32_t>& tags() { return postingGlobals(s).TAGQUE; }
    // Makes the company's database refuse a kind of write from now on (or run other SQL).
    void sql(const std::string& statement)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((c.folder() / "company.db").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Rows of a table as another connection sees them; -1 when there is no such table.
    long long sqlCount(const std::string& table)
    {
        sqlite3* db = nullptr;
        long long n = -1;
        if (sqlite3_open((c.folder() / "company.db").c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM \"" + table + "\"").c_str(), -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    }
    // A second clerk on the same company, with the initials given.
    std::unique_ptr<TestCompany> otherClerk(const char* user, ScriptUi& itsUi)
    {
        auto other = std::make_unique<TestCompany>(c.folder(), false);
        other->session().setUi(itsUi);
        other->session().USERID = user;
        other->session().COMPANYID = "01";
        return other;
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(Date::fromYmd(2025, 1, 13), Time::fromHms(10, 30));
    TestCompany c;
    Session& s = c.session();
    LiveMarks marks;
    RacingUi ui;
    WindowCalls window;
};

} // namespace tespr
