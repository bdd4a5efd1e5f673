// A clerk on a fresh copy of the EEO company (tests/support/EeoCompany.h): clerk DEM signed on with every
// right, a recording printer and shell, EEO definitions stored as the form stores them, and what the tests
// check against: counts and sums of the posted rows and the employee records made here in SQL, and export
// files read back here.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/eeo/Eeo.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/reports/earnings/DefinitionRows.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/EeoCompany.h"
#include "tests/support/PostedClerk.h"

namespace tespr::eeotests {

using namespace testing::eeo;
using Rows = std::vector<std::vector<std::string>>;

inline long day(int d) { return Date::fromYmd(2025, 2, d).dayNumber(); }

struct EeoCompany : ::testing::Test, testing::posted::PostedClerk {
    TestCompany& c = company;
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();

    EeoCompany() : PostedClerk(copyOfEeoCompany())
    {
        s.setShell(shell);
        c.clock().set(Date::fromYmd(2025, 3, 3));
        report::reportState(s).pdfFolder = report::PdfFolder::Company;
        userRights(s).EXECPR = 1;
        Alias<USERFILE> u(s);
        u.USERID = clerkUser;
        if (get(u, USR::KEYUSERID) == err::None) {
            u.ViewWageRates = 1;
            put(u);
        }
    }

    // An EEO definition of February 2025 as the form stores it.
    ULong definition(const char* type, const std::function<void(PRLIMITS&)>& edit = {})
    {
        PRLIMITS d{};
        d.USERID = clerkUser;
        d.Report = "EEO";
        d.ReportTitle = "February utilization";
        d.REPORTTYPE = type;
        d.REPORTBASEDON = "C";
        d.ORIENTATION = std::string(type) == "E" ? "P" : "L";
        d.SELECTEDDATES = 1;
        d.DATEFROM = Date::fromYmd(2025, 2, 1);
        d.DATETO = Date::fromYmd(2025, 2, 28);
        if (edit)
            edit(d);
        return c.add(d).LimitID;
    }
    // Runs the definition through the dispatcher as the list's Print does.
    void print(ULong id)
    {
        s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(s, PRLIM::KEYLIMITID), err::None);
        s.REPORTFILTER = std::to_string(id);
        RunEEOReport(s);
        ui.done();
    }
    // The definition run to its previewer's text export; the lines split at their tabs.
    Rows exported(ULong id)
    {
        const auto file = c.folder() / "eeo.txt";
        std::filesystem::remove(file);
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        print(id);
        Rows rows;
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::vector<std::string> cells;
            std::string cell;
            std::istringstream split(line);
            while (std::getline(split, cell, '\t'))
                cells.push_back(cell);
            if (!line.empty() && line.back() == '\t')
                cells.emplace_back();
            rows.push_back(cells);
        }
        return rows;
    }
    Rows sql(const std::string& query) { return sqlRows(c.folder(), query); }
    // The clerk without the wage-rate and executive rights.
    void withoutRights()
    {
        Alias<USERFILE> u(s);
        u.USERID = clerkUser;
        ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
        u.ViewWageRates = 0;
        ASSERT_EQ(put(u), err::None);
        userRights(s).EXECPR = 0;
    }
};

// The posted February lines with a certified code: per code and employee the hours, and the employee's
// stored sex, ethnic code, veteran mark and classification.
struct CodeHours {
    std::string code;
    int employee;
    Decimal regular, overtime;
    std::string sex, ethnic, classification;
    bool veteran;
};
inline std::vector<CodeHours> februaryHours(EeoCompany& t)
{
    std::vector<CodeHours> out;
    for (auto& r : t.sql("SELECT d.CertID, d.EmployeeID, SUM(d.RegHours), SUM(d.OvtHours + d.PremiumHours), "
                         "e.Sex, e.EthnicCode, e.VETERAN, e.Classification FROM PRDETAIL d "
                         "LEFT JOIN PREMP e ON e.EmployeeID = d.EmployeeID WHERE d.Date BETWEEN " +
                         std::to_string(day(1)) + " AND " + std::to_string(day(28)) +
                         " AND TRIM(d.CertID) <> '' GROUP BY d.CertID, d.EmployeeID ORDER BY d.CertID, d.EmployeeID"))
        out.push_back({clip(r[0]), std::stoi(r[1]), Decimal::fromParts(std::stoll(r[2]), 2),
                       Decimal::fromParts(std::stoll(r[3]), 2), clip(r[4]), clip(r[5]), clip(r[7]), r[6] == "1"});
    return out;
}

} // namespace tespr::eeotests
