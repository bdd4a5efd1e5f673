// The company the union listings' and the time-off report's tests read: a copy of the reporting company
// (tests/support/ReportingCompany.h: the posted company with its union, its fringe table, an executive and
// the void of the carpenter's handwritten check) with clerk DEM; definitions made as the forms store them;
// the reports run through the previewer's export, the exported file read back as tab-separated rows; and
// sums made here in SQL over the posted rows.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/runtime/Picture.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/reports/earnings/DefinitionRows.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/ReportingCompany.h"

namespace tespr::unionlistingtests {

using namespace testing::posted;
using testing::reporting::executive;
using Rows = std::vector<std::vector<std::string>>;

struct ListingCompany : PostedClerk {
    TestCompany& c = company;

    ListingCompany() : PostedClerk(testing::reporting::copyOfReportingCompany())
    {
        report::reportState(s).pdfWriter = pagesAsPdf();
    }

    // A definition of a family as its form stores it.
    ULong definition(const char* family, std::function<void(PRLIMITS&)> limits = {})
    {
        PRLIMITS d{};
        d.Report = family;
        d.ReportTitle = "Listing";
        d.USERID = clerkUser;
        d.ORIENTATION = "P";
        if (limits)
            limits(d);
        return c.add(d).LimitID;
    }
    void member(ULong id, const char* list, long number, std::string text = {}) { addListMember(c, id, list, number, text); }

    // Runs `print` for definition `id` through the previewer's export; the exported rows.
    // `during` queues the answers to what the report asks while it runs.
    Rows exported(ULong id, void (*print)(Session&), const std::function<void()>& during = {})
    {
        const auto file = c.folder() / "listing.txt";
        std::filesystem::remove(file);
        s.REPORTFILTER = std::to_string(id);
        ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
        if (during)
            during();
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        print(s);
        ui.done();
        return exportRows(file.string());
    }

    // Runs `print` for definition `id` from its preview to the printer; the printed pages.
    std::vector<report::PageMetafile> printed(ULong id, void (*print)(Session&))
    {
        s.REPORTFILTER = std::to_string(id);
        ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
        ui.answerPreview(true);
        const std::size_t before = printer->jobs.size();
        print(s);
        ui.done();
        if (printer->jobs.size() == before)
            return {};
        return printer->jobs.back().pages;
    }

    // One number of SQL over the company's database (money and hours are kept in hundredths).
    Decimal sql(const std::string& statement, int places = 2)
    {
        sqlite3* db = nullptr;
        Decimal out;
        if (sqlite3_open_v2((c.folder() / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, statement.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                out = Decimal::fromParts(sqlite3_column_int64(st, 0), places);
            else
                ADD_FAILURE() << statement << ": " << sqlite3_errmsg(db);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }
    // A statement run against the company's set-up (not its posted pay).
    void setUp(const std::string& statement)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((c.folder() / "company.db").c_str(), &db), SQLITE_OK);
        char* why = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &why), SQLITE_OK) << statement << ": " << (why ? why : "");
        sqlite3_free(why);
        sqlite3_close(db);
    }
};

// An amount as the exports write it: two places, thousands grouped, a leading minus.
inline std::string amountText(const Decimal& v) { return trim(format(v, "@n-20.2")); }

// The rows after "Report Parameters:".
inline std::vector<std::string> parameters(const Rows& rows)
{
    std::vector<std::string> out;
    bool on = false;
    for (const auto& r : rows) {
        if (on)
            out.push_back(r.at(0));
        on = on || (r.size() == 1 && r[0] == "Report Parameters:");
    }
    return out;
}

} // namespace tespr::unionlistingtests
