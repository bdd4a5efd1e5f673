// The state reports' company: a copy of the quarter company (tests/support/QuarterCompany.h) with clerk
// DEM signed on and a recording printer, state definitions as the form stores them, and what the tests
// check against: sums of the posted rows made here with SQL over the company's database.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "tests/reports/earnings/DefinitionRows.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/QuarterCompany.h"
#include "tests/support/TabRows.h"

namespace tespr {
// Amounts in test failures as the numbers they are.
inline void PrintTo(const Decimal& v, std::ostream* os) { *os << v.toString(); }
} // namespace tespr

namespace tespr::statetests {

namespace quarter = testing::quarter;

using Rows = testing::TabRows;

struct StateQuarterCompany : testing::posted::PostedClerk {
    TestCompany& c = company;
    testing::CompanyDatabase db{company.folder(), false};

    StateQuarterCompany() : StateQuarterCompany(quarter::copyOfQuarterCompany()) {}
    // The same on a copy of another made company (tests/support/StateWithoutRow.h).
    explicit StateQuarterCompany(std::filesystem::path copy) : PostedClerk(std::move(copy))
    {
        company.clock().set(Date::fromYmd(quarter::year, 4, 10));
        userRights(s).EXECPR = 1;
    }

    // A state definition of the quarter-end family as the form stores it: the first quarter of the
    // quarter company's year, every state, every employee, in name order.
    PRLIMITS definition(int format, const std::function<void(PRLIMITS&)>& change = {})
    {
        PRLIMITS d{};
        d.Report = "Quarter End";
        d.ReportTitle = "State quarter";
        d.USERID = quarter::clerkUser;
        d.STATEFEDERAL = "S";
        d.REPORTTYPE = std::to_string(format);
        d.QUARTER = quarter::quarterOfYear;
        d.W2YEAR = quarter::year;
        d.PRINTORDER = "N";
        d.ORIENTATION = "P";
        if (change)
            change(d);
        return c.add(d);
    }

    // The fiscal period of the quarter company's year that ends in `month`.
    UShort periodOf(int month)
    {
        for (auto& f : walk(s, GLF::KEYFISCALPERIODUP))
            if (f.EndDate.year() == quarter::year && f.EndDate.month() == month && f.EndDate != f.StartDate)
                return f.FiscalPeriod;
        ADD_FAILURE() << "no fiscal period ends in month " << month;
        return 0;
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

    // Runs a report procedure on the definition, previewed, with the previewer's export button pressed:
    // the lines of the exported file, split at its tabs. `answer` is the run's GLOBALRESPONSE.
    Rows exported(void (*report)(Session&), ULong id, int* answer = nullptr)
    {
        const auto file = company.folder() / "state report.txt";
        std::filesystem::remove(file);
        s.REPORTFILTER = std::to_string(id);
        definitionPrinting(s).PRINTPREVIEW = 1;
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        report(s);
        if (answer)
            *answer = s.GLOBALRESPONSE;
        ui.done();
        return testing::tabRows(file);
    }
    // Runs it printed without a preview: the pages the printer got.
    std::vector<report::PageMetafile> printed(void (*report)(Session&), ULong id)
    {
        s.REPORTFILTER = std::to_string(id);
        definitionPrinting(s).PRINTPREVIEW = 0;
        printer->jobs.clear();
        report(s);
        return printer->jobs.empty() ? std::vector<report::PageMetafile>{} : printer->jobs.back().pages;
    }

    // One whole number of SQL (cents of money).
    long long number(const std::string& sql) { return db.numbers(sql).at(0).at(0); }
    Decimal amount(const std::string& sql) { return Decimal::fromParts(number(sql), 2); }

    // The sum of a PRDETAIL column over an employee's posted lines of a state on the checks `where` keeps
    // (a condition on PRTRANS t), voided checks and their reversals included.
    Decimal lines(const std::string& column, UShort employee, const std::string& state, const std::string& where)
    {
        return amount("SELECT COALESCE(SUM(" + column + "), 0) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID "
                      "WHERE t.EmployeeID = " + std::to_string(employee) + " AND d.State = '" + state +
                      "' AND t.Paid <> 0 AND " + where);
    }
};

// PRTRANS t's check date inside a month range of the quarter company's year.
inline std::string checkDatesIn(int firstMonth, int lastMonth)
{
    const Date last = Date::fromYmd(quarter::year + lastMonth / 12, lastMonth % 12 + 1, 1) - 1;
    return "t.CheckDate BETWEEN " + std::to_string(Date::fromYmd(quarter::year, firstMonth, 1).dayNumber()) + " AND " +
           std::to_string(last.dayNumber());
}

// An amount as the export lines write it.
inline std::string money(const Decimal& v) { return trim(format(v, "@n-19.2")); }

// The rows of an export from the one whose first cell is `first`, `count` of them.
inline Rows section(const Rows& rows, const std::string& first, std::size_t count)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty() && rows[i][0] == first)
            return Rows(rows.begin() + long(i), rows.begin() + long(std::min(rows.size(), i + count)));
    return {};
}

// Whether a page shows the text, as the band laid it out (pictures pad their fields with blanks).
inline bool shows(const report::PageMetafile& page, const std::string& text)
{
    for (auto* t : page.texts())
        if (trim(t->text) == text)
            return true;
    return false;
}

inline const UShort everyEmployee[] = {quarter::hourlyCalifornia, quarter::salariedCalifornia, quarter::salariedOregon,
                                       quarter::hourlyOregon};
inline std::string stateOf(UShort employee)
{
    return employee == quarter::hourlyCalifornia || employee == quarter::salariedCalifornia ? quarter::firstState
                                                                                            : quarter::secondState;
}

} // namespace tespr::statetests
