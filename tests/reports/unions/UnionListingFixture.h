// The union subsystem's company (UnionFixture.h) as the union listings' and the time-off report's tests
// use it: the reports run through the previewer's export, the exported file read back as tab-separated
// rows, or printed; set-up changed for a case by SQL of its own.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/reports/unions/UnionFixture.h"
#include "tests/support/JobCompany.h"
#include "tests/support/ReportRuns.h"
#include "tests/support/TabRows.h"

namespace tespr::unionlistingtests {

using namespace testing::posted;
using testing::reporting::executive;
using testing::reportParameters;
using uniontests::amountText;
using uniontests::Rows;

// The job company (tests/support/JobCompany.h: two unions, four fringe tables, weekly pay across a month's
// end and a void, all posted by the real posting) with clerk DEM.
// Its definitions and list members are made as on the union company's.
struct JobUnionCompany : uniontests::UnionCompany {
    JobUnionCompany() : UnionCompany(testing::jobs::copyOfJobCompany()) {}
    Decimal sql(const std::string& statement, int places = 2)
    {
        const auto rows = sqlRows(c.folder(), statement);
        return rows.empty() || rows[0].empty() || rows[0][0].empty() ? Decimal::fromParts(0, places)
                                                                      : Decimal::fromParts(std::stoll(rows[0][0]), places);
    }
};

// A company of the union tests with the listings' runs on it.
template <class Company>
struct Listing : Company {
    using Company::c;
    using Company::s;
    using Company::ui;
    using Company::printer;

    // A definition of a family as its form stores it, with the family's defaults.
    ULong definition(UnionFamily family, std::function<void(PRLIMITS&)> limits = {})
    {
        return Company::definition(family, "Listing", std::move(limits));
    }

    // Runs `print` for definition `id` through the previewer's export; the exported rows.
    // `during` queues the answers to what the report asks while it runs.
    Rows exported(ULong id, void (*print)(Session&), const std::function<void()>& during = {})
    {
        const auto file = c.folder() / "listing.txt";
        s.REPORTFILTER = std::to_string(id);
        testing::runToExport(s, ui, file, print, [&] {
            ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
            if (during)
                during();
        });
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

using ListingCompany = Listing<uniontests::UnionCompany>;
using JobListingCompany = Listing<JobUnionCompany>;

} // namespace tespr::unionlistingtests
