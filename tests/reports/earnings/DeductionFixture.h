// The deduction family's company: a copy of the reporting company (tests/support/ReportingCompany.h: the
// posted company with an executive and the void of the carpenter's handwritten check) with clerk DEM,
// who may see pay amounts, a recording printer and the pages' PDF writer; deduction definitions made as the
// form stores them; and what the tests check against: sums of the posted rows made here in SQL, files read
// back by Python's csv module, PDFs by qpdf and pdftotext.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "platform/runtime/Picture.h"
#include "reports/earnings/DeductionReports.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/earnings/DefinitionRows.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/ReportingCompany.h"

namespace tespr::deductiontests {

using namespace testing::posted;
using testing::reporting::executive;
using Rows = std::vector<std::vector<std::string>>;

// The posted company's deductions: union dues (Percent of Gross), the 401(k) plan (box 12 "D", matched) and
// the charity pledge (Percent of Net).
inline constexpr UShort unionDues = 1, plan401k = 2, charity = 3;
// Its union's fringe table, into which the carpenter's fringes are paid.
inline constexpr UShort unionTable = 1;

struct DeductionCompany : PostedClerk {
    TestCompany& c = company;

    DeductionCompany() : PostedClerk(testing::reporting::copyOfReportingCompany())
    {
        report::reportState(s).pdfWriter = pagesAsPdf();
    }

    // A definition of the family as its form stores it, with its deductions as its "Deduction" rows.
    ULong definition(int type, std::vector<UShort> deductions, std::function<void(PRLIMITS&)> limits = {})
    {
        PRLIMITS d{};
        d.Report = kDeductionFamily;
        d.ReportTitle = "Plan deductions";
        d.USERID = clerkUser;
        d.INCLUDEOTHER = static_cast<Byte>(type);
        d.REFTO = Decimal(static_cast<long long>(deductions.empty() ? 0 : deductions.front()));
        d.PRINTORDER = "A";
        d.PRINTINACTIVE = 1;
        d.OTHERINCOME = 1;
        d.W2YEAR = firstRunYear;
        d.INCLUDEEARNINGSSUMMARY = 1;
        d.ORIENTATION = "P";
        if (limits)
            limits(d);
        const ULong id = c.add(d).LimitID;
        for (UShort n : deductions)
            member(id, kDeductionList, n);
        return id;
    }
    void member(ULong id, const char* list, long number, std::string text = {}) { addListMember(c, id, list, number, text); }
    std::optional<PRLIMITS> row(ULong id) { return storedDefinition(s, id); }
    // The family's definitions (the posted company keeps others' too), by id.
    std::vector<ULong> familyDefinitions()
    {
        std::vector<ULong> out;
        for (auto& d : walk(s, PRLIM::KEYLIMITID))
            if (clip(d.Report.view()) == kDeductionFamily)
                out.push_back(d.LimitID);
        return out;
    }
    // The numbers of the definition's rows of one list kind, in key order.
    std::vector<long> listOf(ULong id, const char* kind)
    {
        std::vector<long> out;
        eachRow(s, LL::KEYLIMIT, [&](const LIMLIST& m) { out.push_back(m.NumericValue); }, std::string("PRLimits"), id,
                std::string(kind));
        return out;
    }
    // An employee's master row changed for a case (set-up data, not posted pay).
    void changeEmployee(UShort id, const std::function<void(PREMP&)>& change)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        change(e);
        ASSERT_EQ(put(e), err::None);
    }

    // One number of SQL over the company's database (money and hours are kept in hundredths).
    Decimal sql(const std::string& statement)
    {
        sqlite3* db = nullptr;
        Decimal out;
        if (sqlite3_open_v2((c.folder() / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, statement.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                out = Decimal::fromParts(sqlite3_column_int64(st, 0), 2);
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

// A day as SQL compares the stored dates.
inline std::string day(int y, int m, int d) { return std::to_string(Date::fromYmd(y, m, d).dayNumber()); }

} // namespace tespr::deductiontests
