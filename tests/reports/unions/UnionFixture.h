// The union subsystem's companies: a copy of the reporting company (tests/support/ReportingCompany.h: the
// posted company with the carpenter's union fringes, an executive and the void of the carpenter's
// handwritten check), or of the job company (two unions, three union tables, weeks on both sides of a month
// end, a laborer's void), with clerk DEM, a recording printer and the pages' PDF writer; union definitions as
// the forms store them; and what the tests check against: sums made here in SQL over the posted rows.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "reports/unions/UnionDefinitionForm.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/MEMLIMIT.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/reports/earnings/DefinitionRows.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/JobCompany.h"
#include "tests/support/ReportRuns.h"
#include "tests/support/ReportingCompany.h"

namespace tespr::uniontests {

using namespace testing::posted;
using testing::reporting::executive;
using Rows = std::vector<std::vector<std::string>>;

// The posted company's union (number 7, "Local 7 Carpenters") with its one table (1, "Journeyman") and
// the table's two fringes: 1 "Health & Welfare" and 2 "Pension".
inline constexpr UShort localUnion = 7, journeymanTable = 1;

struct UnionCompany : PostedClerk {
    TestCompany& c = company;

    UnionCompany() : UnionCompany(testing::reporting::copyOfReportingCompany()) {}
    // The same clerk on another made company (the job company, tests/support/JobCompany.h).
    explicit UnionCompany(std::filesystem::path copy) : PostedClerk(std::move(copy))
    {
        report::reportState(s).pdfWriter = pagesAsPdf();
    }

    // A definition of a family as its list shows it, with the family's defaults.
    ULong definition(UnionFamily family, const std::string& title, std::function<void(PRLIMITS&)> limits = {})
    {
        PRLIMITS d{};
        const DefinitionFamily& f = unionFamily(family);
        d.Report = f.report;
        d.ReportTitle = title;
        d.USERID = clerkUser;
        std::get<std::function<void(PRLIMITS&)>>(f.defaults)(d);
        if (limits)
            limits(d);
        return c.add(d).LimitID;
    }
    void member(ULong id, const char* list, long number) { addListMember(c, id, list, number); }
    std::optional<PRLIMITS> row(ULong id) { return storedDefinition(s, id); }
    // The definitions of a family, by id.
    std::vector<ULong> familyDefinitions(UnionFamily family)
    {
        std::vector<ULong> out;
        for (auto& d : walk(s, PRLIM::KEYLIMITID))
            if (clip(d.Report.view()) == unionFamily(family).report)
                out.push_back(d.LimitID);
        return out;
    }
    // The numbers of the definition's rows of one list kind (every kind when none is given), in key order.
    std::vector<long> listOf(ULong id, const char* kind = nullptr)
    {
        std::vector<long> out;
        for (auto& m : walk(s, LL::KEYLIMIT))
            if (m.LimitID == id && clip(m.LimitFile.view()) == "PRLimits" && (!kind || clip(m.ListName.view()) == kind))
                out.push_back(m.NumericValue);
        return out;
    }
    long favouritesOf(ULong id)
    {
        long n = 0;
        for (auto& m : walk<MEMLIMIT>(s, ML::KEYLIMIT))
            n += m.LimitID == id;
        return n;
    }

    // Runs a report of definition `id` to its previewer's export; the exported lines as csv reads them.
    Rows exported(void (*report)(Session&), ULong id)
    {
        const auto file = c.folder() / "union.txt";
        s.REPORTFILTER = std::to_string(id);
        testing::runToExport(s, ui, file, report,
                             [this] { ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1); });
        return exportRows(file.string());
    }

    // One number of SQL over the company's database, as kept (money and hours in hundredths: `places` 2).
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
};

// An amount as the exports write it: two places, thousands grouped, a leading minus.
inline std::string amountText(const Decimal& v) { return trim(format(v, "@n-20.2")); }
// In SQL over PRDETAIL d: a line with hour-class earnings, and the wages the union reports count for a line.
inline const std::string kWageLine = "(d.RegEarnings <> 0 OR d.OvtEarnings <> 0 OR d.PremiumEarnings <> 0)";
inline const std::string kEarnings =
    "CASE WHEN " + kWageLine + " THEN d.RegEarnings + d.OvtEarnings + d.PremiumEarnings ELSE d.Amount END";

// An exported amount read back: thousands separators dropped.
inline Decimal money(std::string text)
{
    std::erase(text, ',');
    return text.empty() ? Decimal() : Decimal(text);
}
// The first exported row whose field `at` is `text`, or none.
inline const std::vector<std::string>* rowWith(const Rows& rows, std::size_t at, const std::string& text)
{
    for (const auto& r : rows)
        if (r.size() > at && r[at] == text)
            return &r;
    return nullptr;
}

} // namespace tespr::uniontests
