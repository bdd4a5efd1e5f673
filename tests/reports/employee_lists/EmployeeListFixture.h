// The reporting company (tests/support/ReportingCompany.h: the carpenter, the manager, the laborer and the
// executive, with posted pay) as the employee lists' tests use it: definitions stored as the form stores
// them, the lists run through the previewer's export (the file read back as tab-separated rows) or printed,
// and rows counted with SQL of the test's own.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/session/Session.h"
#include "reports/employee_lists/EmployeeListDefinition.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/ReportingCompany.h"
#include "tests/support/TabRows.h"

namespace tespr::employeelisttests {

using namespace testing::posted;
using testing::reporting::executive;
using testing::TabRows;

struct ListCompany : PostedClerk {
    TestCompany& c = company;

    ListCompany() : PostedClerk(testing::reporting::copyOfReportingCompany()) {}

    // A definition as a new one of the form, changed by `limits`.
    ULong definition(const std::function<void(PRLIMITS&)>& limits = {})
    {
        PRLIMITS d{};
        employeelists::setDefaults(d, 2025, 1);
        d.ReportTitle = "Crew list";
        d.USERID = clerkUser;
        d.LABELFORMAT = "4143";
        if (limits)
            limits(d);
        return c.add(d).LimitID;
    }
    void member(ULong id, long employee)
    {
        c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = "EmployeeID", .NumericValue = static_cast<Long>(employee)});
    }
    PRLIMITS& load(ULong id)
    {
        auto& d = s.buffer<PRLIMITS>();
        d.LimitID = id;
        EXPECT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        return d;
    }
    // Changes one employee's stored row.
    void changeEmployee(UShort id, const std::function<void(PREMP&)>& change)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        change(e);
        ASSERT_EQ(put(e), err::None);
    }
    // Runs `print` for definition `id` from the preview through the export; the exported rows.
    TabRows exported(ULong id, void (*print)(Session&))
    {
        const auto file = c.folder() / "list.txt";
        std::filesystem::remove(file);
        load(id);
        s.REPORTFILTER = std::to_string(id);
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        print(s);
        ui.done();
        return testing::tabRows(file);
    }
    // Runs `print` for definition `id` from its preview to the printer; every text printed, page by page.
    std::vector<std::vector<std::string>> printed(ULong id, void (*print)(Session&))
    {
        load(id);
        s.REPORTFILTER = std::to_string(id);
        ui.answerPreview(true);
        const std::size_t before = printer->jobs.size();
        print(s);
        ui.done();
        std::vector<std::vector<std::string>> pages;
        if (printer->jobs.size() == before)
            return pages;
        for (const auto& page : printer->jobs.back().pages) {
            auto& texts = pages.emplace_back();
            for (const auto* t : page.texts())
                texts.push_back(t->text);
        }
        return pages;
    }
    std::vector<std::vector<std::string>> sql(const std::string& statement)
    {
        std::vector<std::vector<std::string>> rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2((c.folder() / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, statement.c_str(), -1, &st, nullptr), SQLITE_OK) << statement;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int k = 0; k < sqlite3_column_count(st); ++k) {
                const auto* text = sqlite3_column_text(st, k);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }
};

// The first cells of the rows after the export's three heading lines (company, title, empty) and
// before its parameter block.
inline std::vector<std::string> firstCells(const TabRows& rows, std::size_t skip)
{
    std::vector<std::string> out;
    for (std::size_t k = skip; k < rows.size(); ++k) {
        if (rows[k].size() == 1 && (rows[k][0] == "Report Parameters:" || rows[k][0].empty()))
            break;
        out.push_back(rows[k].at(0));
    }
    return out;
}

} // namespace tespr::employeelisttests
