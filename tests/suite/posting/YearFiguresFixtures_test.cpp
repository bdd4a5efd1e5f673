// Every company the tests make through the real windows, posting and check run holds year figures that
// are what its posted checks add up to, by check date: every employee and year of each, every figure of
// the federal, state, locality and deduction year rows. A figure the clerk typed in the year-figures
// window is the one difference allowed; any other fails, naming employee, year, figure and both values.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <functional>
#include <string>

#include "platform/session/testing/TestCompany.h"
#include "suite/posting/YearFigures.h"
#include "tests/support/AuditCompany.h"
#include "tests/support/CloseYearCompany.h"
#include "tests/support/EeoCompany.h"
#include "tests/support/JobCompany.h"
#include "tests/support/NewYearCompany.h"
#include "tests/support/PostedCompany.h"
#include "tests/support/QuarterCompany.h"
#include "tests/support/RailroadCompany.h"
#include "tests/support/ReportingCompany.h"
#include "tests/support/W2Company.h"
#include "tests/support/YearCompany.h"

namespace tespr {
namespace {

struct Made {
    const char* name;
    std::function<std::filesystem::path()> copy;
};

TEST(YearFiguresOfTheMadeCompanies, AreWhatTheirPostedChecksAddUpTo)
{
    namespace t = testing;
    const Made companies[] = {
        {"posted", t::posted::copyOfPostedCompany},       {"reporting", t::reporting::copyOfReportingCompany},
        {"quarter", t::quarter::copyOfQuarterCompany},    {"year", t::year::copyOfYearCompany},
        {"job", t::jobs::copyOfJobCompany},               {"W-2", t::w2co::copyOfW2Company},
        {"audit", t::audit::copyOfAuditCompany},          {"EEO", t::eeo::copyOfEeoCompany},
        {"railroad", t::railroad::copyOfRailroadCompany}, {"new-year", t::newyear::copyOfNewYearCompany},
        // A check of December voided in the January after it among the rest.
        {"close-year", t::closeyear::copyOfCloseYearCompany},
    };
    for (const Made& m : companies) {
        SCOPED_TRACE(std::string("the ") + m.name + " company");
        TestCompany c(m.copy());
        for (const FigureDifference& f : compareAllYearFigures(c.session())) {
            if (f.clerks)
                std::cout << "the " << m.name << " company: " << describe(f) << "\n";
            else
                ADD_FAILURE() << describe(f);
        }
    }
}

} // namespace
} // namespace tespr
