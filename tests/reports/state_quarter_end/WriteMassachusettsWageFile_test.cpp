// The Massachusetts quarterly wage file, read back by the reader of its public layout (IcesaLayout.h) and
// checked against sums made here with SQL over the quarter company: records, positions and zero fill, the
// total and final records against the employee records, the period of the definition's year, the faults
// listed and the executive rule.
//
// The quarter company pays in California and Oregon only. Massachusetts comes in as a clerk brings it: the
// state added in the state list and form, the employees' Massachusetts rows in the employee state form, and
// their quarter figures typed as reported figures in the state figures form, set to what the posted checks
// paid them. The company's EIN and address belong to the suite's company record, written to that row here.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/window/ScriptUi.h"
#include "reports/state_quarter_end/WageFiles.h"
#include "reports/w2/W2.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/state_quarter_end/IcesaLayout.h"
#include "tests/support/QuarterCompany.h"
#include "tests/support/FileBytes.h"

namespace tespr::massachusetts_file_test {
namespace {

namespace fs = std::filesystem;
namespace ic = testing::icesa;
namespace quarter = testing::quarter;

struct MassachusettsCompany : ::testing::Test, ic::WageFileClerk {
    fs::path target = company.folder() / "QTRWAGE.TXT";
    std::vector<EFileError> listed;

    MassachusettsCompany()
    {
        // February of the next year: the period's year is the definition's, never today's.
        company.clock().set(Date::fromYmd(2026, 2, 10));
        companyIdentity([](SYSTEMS& sys) {
            sys.ZIP = "97301-1234";
            sys.Address2 = "Suite 4";
        });
        addState("MA", "12-345-678-9", "2.1");
        // Grace and Marcus worked the quarter in Massachusetts; Lena has unemployment wages there but no gross.
        for (auto id : {quarter::salariedOregon, quarter::hourlyOregon})
            reportQuarter(id, "MA", 1, paidInQuarter(id, "StateWages"), 0);
        reportQuarter(quarter::hourlyCalifornia, "MA", 1, 0, 150'00);
        overrideProcedure(s, "BROWSEW2ERRORS@F", [this](Session& x, const std::vector<ExportValue>&) {
            listed = x.slot<EFileErrorListing>().errors;
            return ExportValue{};
        });
    }

    WageFileRequest request(int quarterOfYear = 1)
    {
        WageFileRequest r;
        r.definition.Report = "Quarter End";
        r.definition.STATEFEDERAL = "S";
        r.definition.StateID = "MA";
        r.definition.W2YEAR = 2025;
        r.definition.QUARTER = static_cast<Byte>(quarterOfYear);
        r.definition.Filename = target.string();
        r.contactName = "PAT MOORE";
        r.contactPhone = "(617) 555-0142";
        r.contactExtension = "12345";
        r.amended = 'Y';
        return r;
    }

    ic::File written()
    {
        return readBack(target, ic::massachusettsLayout());
    }
};

TEST_F(MassachusettsCompany, TheFileKeepsTheLayoutAndReportsTheQuartersGross)
{
    WageFileErrorList errors;
    ui.expectMessage("File Export Complete", "File Export is now complete.");
    EXPECT_EQ(WriteMassachusettsWageFile(s, request(), errors), WageFileOutcome::Written);
    ui.done();
    EXPECT_TRUE(errors.empty());
    const ic::File f = written();
    ASSERT_EQ(f.records.size(), 6u);

    for (std::size_t i : {0u, 1u}) {
        const auto& r = f.records[i];
        SCOPED_TRACE(r.code);
        EXPECT_EQ(r["Year"], "2025");
        EXPECT_EQ(r["Employer Account Number"], "12345678");
        EXPECT_EQ(ic::clipped(r["Employer Name"]), "TESSARO DEMO BUILDERS");
        EXPECT_EQ(ic::clipped(r["Street Address"]), "100 MAIN STREET SUITE 4");   // both lines, none of it cut
        EXPECT_EQ(ic::clipped(r["City"]), "SALEM");
        EXPECT_EQ(r["State"], "OR");
        EXPECT_EQ(r["ZIP Code"], "97301");
        EXPECT_EQ(r["ZIP Code Extension"], "-1234");
    }
    EXPECT_EQ(ic::clipped(f.records[0]["Contact Name"]), "PAT MOORE");
    EXPECT_EQ(f.records[0]["Contact Phone"], "6175550142");
    EXPECT_EQ(f.records[0]["Contact Extension"], "1234");
    EXPECT_EQ(f.records[1]["Amended"], "Y");
    EXPECT_EQ(f.records[1]["Quarter Month"], "03");

    // One S record per employee with Massachusetts gross in the quarter, in the state rows' order: Lena's
    // unemployment wages alone give her none.
    const auto rows = db.numbers("SELECT p.EmployeeID, p.Q1StateGrossUser, e.HireDate FROM PREMPS r JOIN PRPRIORS p ON "
                                 "p.EmployeeID = r.EmployeeID AND p.StateID = r.StateID JOIN PREMP e ON e.EmployeeID = "
                                 "r.EmployeeID WHERE r.StateID = 'MA' AND p.EarningsYear = 2025 AND p.Q1StateGrossUser <> 0 "
                                 "ORDER BY r.rowid");
    const auto s = ic::ofCode(f, "S");
    ASSERT_EQ(s.size(), 2u);
    ASSERT_EQ(rows.size(), 2u);
    long long total = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ic::number(s[i]["Gross Wages"]), rows[i][1]);
        EXPECT_EQ(ic::number(s[i]["Gross Wages"]), paidInQuarter(static_cast<std::uint16_t>(rows[i][0]), "StateWages"));
        EXPECT_EQ(s[i]["Quarter Month"] + s[i]["Quarter Year"], "0325");
        const Date hired(static_cast<std::int32_t>(rows[i][2]));
        const std::string mm = (hired.month() < 10 ? "0" : "") + std::to_string(hired.month());
        EXPECT_EQ(s[i]["Hire Month and Year"], mm + std::to_string(hired.year()).substr(2));
        EXPECT_EQ(s[i]["Separation Month and Year"], "    ");
        total += ic::number(s[i]["Gross Wages"]);
    }
    EXPECT_EQ(ic::clipped(s[0]["Employee Last Name"]), "LINDQVIST");
    EXPECT_EQ(ic::clipped(s[1]["Employee First Name"]), "MARCUS");
    EXPECT_EQ(ic::number(f.records[4]["Total Number of Employees"]), 2);
    EXPECT_EQ(ic::number(f.records[4]["Total Gross Wages"]), total);
    EXPECT_EQ(ic::number(f.records[5]["Total Number of Employees"]), 2);
    EXPECT_EQ(ic::number(f.records[5]["Total Gross Wages in File"]), total);
    EXPECT_EQ(ui.filesWritten, std::vector<std::string>{target.string()});
}

// A quarter without Massachusetts gross writes the employer records and zero totals.
TEST_F(MassachusettsCompany, AQuarterWithoutGrossHasNoEmployeeRecords)
{
    WageFileErrorList errors;
    ui.expectMessage("File Export Complete", "File Export is now complete.");
    EXPECT_EQ(WriteMassachusettsWageFile(s, request(2), errors), WageFileOutcome::Written);
    ui.done();
    const ic::File f = written();
    ASSERT_EQ(f.records.size(), 4u);
    EXPECT_EQ(f.records[1]["Quarter Month"], "06");
    EXPECT_EQ(f.records[2]["Total Number of Employees"], "0000000");
    EXPECT_EQ(f.records[3]["Total Number of Employees"], "0000000000");
}

// Blank mandatory fields are listed, each with its positions, record code and the records before it; a
// Massachusetts state without its account number is one of them.
TEST_F(MassachusettsCompany, BlankFieldsAreListedAndTheClerkDecides)
{
    // The employee form refuses an employee without names: such a row comes only from an older file.
    Alias<PREMP> e(s);
    e.EmployeeID = quarter::hourlyOregon;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.FirstName = "";
    e.LastName = "";
    ASSERT_EQ(put(e), err::None);
    ui.on("BrowsePRState").pick("MA").press("&Change").press("Close");
    ui.on("UpdatePRState").type("?PRS:TaxID", "").press("&OK");
    callProcedure(s, "BROWSEPRSTATE@F");
    ui.done();
    auto r = request();
    r.contactName = "";
    WageFileErrorList errors;
    ui.expectMessage("NOTE...", "File Export found 4 Error(s).");
    ui.expectMessage("Question", "Do you wish to continue File Export at this time?");
    ui.expectMessage("File Export Complete", "File Export is now complete.");
    EXPECT_EQ(WriteMassachusettsWageFile(s, r, errors), WageFileOutcome::Written);
    ui.done();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].REFERENCE, "Contact Name [Position 164 through 193]");
    EXPECT_EQ(listed[0].USERENTRY.str(), "[" + std::string(30, ' ') + "]");
    EXPECT_EQ(listed[0].RECORDINDICATORCODE, "A");
    EXPECT_EQ(listed[0].ERRORSSN, "123456789");
    EXPECT_EQ(listed[0].ERRRECORDNUMBER, 1u);
    EXPECT_EQ(listed[1].REFERENCE, "Employer Account Number [Position 6 through 13]");
    EXPECT_EQ(listed[1].USERENTRY.str(), "[" + std::string(8, ' ') + "]");
    EXPECT_EQ(listed[2].REFERENCE, "Employee First Name [Position 31 through 42]");
    EXPECT_EQ(listed[3].REFERENCE, "Employee Last Name [Position 11 through 30]");
    EXPECT_EQ(listed[3].RECORDINDICATORCODE, "S");
    EXPECT_EQ(listed[3].ERRORSSN, "456789012");
    EXPECT_EQ(listed[3].ERRRECORDNUMBER, 4u);   // A, E, Grace's S, then his
    EXPECT_EQ(listed[3].ERRORDESCRIPTION, WageFileErrorList::kMustNotBeBlank);
    EXPECT_EQ(ic::ofCode(written(), "S").size(), 2u);
}

// A user who may not see executives' payroll gets no file that reports one.
TEST_F(MassachusettsCompany, AnExecutiveIsReportedOnlyForAUserWhoMaySeeHim)
{
    hideExecutive(quarter::hourlyOregon);
    WageFileErrorList errors;
    expectExecutiveRefusal();
    EXPECT_EQ(WriteMassachusettsWageFile(s, request(), errors), WageFileOutcome::NotWritten);
    ui.done();
    EXPECT_FALSE(fs::exists(target));
}

} // namespace
} // namespace tespr::massachusetts_file_test
