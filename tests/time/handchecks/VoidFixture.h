// What the void tests share: a company with a user "JQ" without the executive right, batches 1 "Week 1"
// (open, in the PRBATCH buffer), 2 "Week 0" and 3 "Repeat", employees 7 (Ann Lee), 8 (Bo Lee, executive)
// and 9 (Cy Moe), and the host's whole procedure table (the employee picker is the real one).
#pragma once

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

struct VoidFixture : ::testing::Test {
    VoidFixture()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(USERFILE{.USERID = "JQ", .ViewPayAmounts = 1});
        batch = c.add(PRBATCH{.BatchID = 1, .Description = "Week 1"});
        c.add(PRBATCH{.BatchID = 2, .Description = "Week 0"});
        c.add(PRBATCH{.BatchID = 3, .Description = "Repeat"});
        c.add(PREMP{.EmployeeID = 7, .FirstName = "Ann", .LastName = "Lee", .FullName = "Ann Lee", .Status = 1});
        c.add(PREMP{.EmployeeID = 8, .FirstName = "Bo", .LastName = "Lee", .FullName = "Bo Lee", .Status = 1,
                    .Executive = 1});
        c.add(PREMP{.EmployeeID = 9, .FirstName = "Cy", .LastName = "Moe", .FullName = "Cy Moe", .Status = 1});
    }
    // How often the employee picker opened.
    int pickerOpened() const
    {
        return int(std::count_if(ui.windows.begin(), ui.windows.end(),
                                 [](const auto& w) { return w.procedure == "BrowsePREmp"; }));
    }
    // A posted transaction.
    PRTRANS post(Long id, UShort employee, Byte paid, const char* checkNo, Date checkDate, const char* gross = "100",
                 const char* batchId = "2", ULong voided = 0)
    {
        PRTRANS t{.TransID = id, .EmployeeID = employee, .BatchID = batchId, .Paid = paid,
                  .PeriodEndDate = checkDate, .CheckNo = checkNo, .CheckDate = checkDate,
                  .GrossPay = Decimal(gross), .RegHours = Decimal("8"), .NetPay = Decimal(gross)};
        t.Voided = voided;
        return c.add(t);
    }
    std::vector<PRTIMHD> headers(Session* in = nullptr)
    {
        std::vector<PRTIMHD> out;
        for (auto& h : walk<PRTIMHD>(in ? *in : s, PRTH::KEYTIMESHEETID))
            out.push_back(h);
        return out;
    }
    // Makes the company's database refuse a kind of write to a file from now on.
    void refuse(const char* what, const char* table, const char* when = "")
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((c.folder() / "company.db").c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("CREATE TRIGGER refuse BEFORE ") + what + " ON \"" + table +
                                "\" " + when + " BEGIN SELECT RAISE(ABORT, 'refused'); END";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    PRBATCH batch;
};

inline Date day(int d) { return Date::fromYmd(2025, 1, d); }

inline std::string shownText(Window& w, const char* use) { return clip(left(w.control(use).display())); }

} // namespace tespr
