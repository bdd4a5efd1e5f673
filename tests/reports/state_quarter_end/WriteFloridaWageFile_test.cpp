// The Florida wage file from the export window, read back by the reader of Florida's public layout
// (FloridaLayout.h) and checked against sums made here with SQL over the quarter company's rows: records,
// positions and zero fill, the totals record against the employee records, the period of the definition's
// year, the months' paid employees, the faults listed and the executive rule.
//
// The quarter company pays in California and Oregon only. Florida comes in as a clerk brings it: the state
// added in the state list and form, the employees' Florida state rows added in the employee state form,
// and their Florida quarter figures typed as reported figures in the state figures form, set to what the
// posted checks paid them in the quarter. The company's name, EIN and address belong to the suite's company
// record, which payroll only shows, so they are written to that row here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/runtime/TextRecords.h"
#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "reports/state_quarter_end/WageFiles.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/state_quarter_end/FloridaLayout.h"
#include "tests/reports/state_quarter_end/WageFileClerk.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/QuarterCompany.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;
namespace fl = testing::florida;
namespace quarter = testing::quarter;

constexpr const char* kFloridaTaxId = "1234567-8";
constexpr const char* kFloridaRate = "2.7";

struct FloridaCompany : ::testing::Test, testing::wagefile::WageFileClerk {
    fs::path target = company.folder() / "florida.txt";

    FloridaCompany()
    {
        // A year after the quarter: the file's period year is the definition's, never today's.
        company.clock().set(Date::fromYmd(2026, 6, 15));
        companyIdentity("12-3456789", "32301-1234");
        addState("FL", kFloridaTaxId, kFloridaRate);   // no income tax to withhold
        // Lena and Marcus worked the first quarter in Florida; Grace's Florida figures are of the second.
        floridaQuarter(quarter::hourlyCalifornia, 1);
        floridaQuarter(quarter::hourlyOregon, 1);
        floridaQuarter(quarter::salariedOregon, 2);
        editEmployee(quarter::hourlyCalifornia, [](ScriptUi::Visit& v) {
            v.type("?PRE:MIDDLE", "j.r.").type("?PRE:SUFFIX", "Jr.").choose("?CURRENTTAB", "&Personal").type("?PRE:SSN", "123-45-6789");
        });
    }

    void companyIdentity(const char* ein, const char* zip)
    {
        WageFileClerk::companyIdentity([&](SYSTEMS& sys) {
            sys.FedTaxID = ein;
            sys.ZIP = zip;
            sys.Address2 = "Ste 4";
        });
    }

    // The employee's Florida state row, and as the quarter's reported Florida figures what his checks of the
    // quarter company's quarter paid him (the voided check and its reversal together nothing).
    void floridaQuarter(std::uint16_t id, int quarterOfYear)
    {
        reportQuarter(id, "FL", quarterOfYear, paidInQuarter(id, "StateWages"), paidInQuarter(id, "SUTAWages"));
    }

    // The quarter-end definition of Florida as the definition form leaves it in the buffer.
    void definition(int quarterOfYear)
    {
        auto& PRLIM = s.buffer<PRLIMITS>();
        clear(On<PRLIMITS>(s));
        PRLIM.Report = "Quarter End";
        PRLIM.STATEFEDERAL = "S";
        PRLIM.StateID = "FL";
        PRLIM.W2YEAR = 2025;
        PRLIM.QUARTER = static_cast<Byte>(quarterOfYear);
    }

    // The window run as the clerk fills it; the messages the run shows are expected by the caller.
    void exportFile(const std::string& contact = "PAT MOORE")
    {
        ui.on("ExportStateEOQ")
            .check([](Window& w) { EXPECT_EQ(w.control("?Format").display(), "Florida Unemployment Tax"); })
            .type("?PRLIM:Filename", target.string())
            .type("?ContactName", contact)
            .type("?ContactPhone", "(850) 555-0142")
            .type("?ContactExtension", "12")
            .type("?ContactEmail", "pat@tessaro.example")
            .type("?ContactFax", "850-555-0143 x9")
            .press("?ExportNow")
            .press("?Close");
        callProcedure(s, "EXPORTSTATEEOQ@F");
        ui.done();
    }

    fl::File written()
    {
        fl::File f = fl::read(testing::fileBytes(target));
        for (auto& fault : f.faults)
            ADD_FAILURE() << fault;
        return f;
    }

    // Reported Florida figures of the year by SQL, per employee in the state key's order, for a quarter.
    std::vector<std::vector<long long>> floridaFigures(int quarterOfYear)
    {
        const std::string q = "Q" + std::to_string(quarterOfYear);
        return db.numbers("SELECT p.EmployeeID, p." + q + "StateGrossUser, p." + q + "UnemploymentWagesUser FROM PRPRIORS p " +
                          "JOIN PREMPS e ON e.EmployeeID = p.EmployeeID AND e.StateID = p.StateID WHERE p.StateID = 'FL' " +
                          "AND p.EarningsYear = 2025 AND (p." + q + "StateGrossUser <> 0 OR p." + q +
                          "UnemploymentWagesUser <> 0) ORDER BY e.rowid");
    }

    // The employees of `ids` paid in the month by a check that is no void nor a void's reversal.
    long long paidInMonth(const std::string& ids, int month)
    {
        return db.numbers("SELECT COUNT(DISTINCT t.EmployeeID) FROM PRTRANS t JOIN GLFISCAL f ON f.FiscalPeriod = t.FPPaid "
                          "WHERE f.StartDate = " + testing::wagefile::dayNumber(2025, month, 1) + " AND f.EndDate <> f.StartDate AND t.Voided = 0 "
                          "AND t.EmployeeID IN (" + ids + ")")[0][0];
    }
};

TEST_F(FloridaCompany, TheFileKeepsFloridasLayoutAndReportsTheQuartersFigures)
{
    definition(1);
    ui.expectMessage("File Export Complete", "File Export is now complete.");
    exportFile();
    const fl::File f = written();
    ASSERT_EQ(f.records.size(), 5u);

    const auto& ra = f.records[0];
    EXPECT_EQ(ra["Submitter EIN"], "123456789");
    EXPECT_EQ(ra["Reemployment Tax Account Number"], "1234567");
    EXPECT_EQ(trim(ra["Company Name"]), "TESSARO DEMO BUILDERS");
    EXPECT_EQ(trim(ra["Contact Name"]), "PAT MOORE");
    EXPECT_EQ(trim(ra["Contact Phone Number"]), "8505550142");
    EXPECT_EQ(trim(ra["Contact Phone Extension"]), "12");
    EXPECT_EQ(trim(ra["Contact E-Mail"]), "pat@tessaro.example");
    EXPECT_EQ(ra["Contact Fax"], "8505550143");

    const auto& re = f.records[1];
    EXPECT_EQ(re["Employer EIN"], "123456789");
    EXPECT_EQ(re["Delivery Address"], "100 MAIN STREET STE 4 ");   // both lines
    EXPECT_EQ(trim(re["City"]), "SALEM");
    EXPECT_EQ(re["State Abbreviation"], "OR");
    EXPECT_EQ(re["ZIP Code"] + re["ZIP Code Extension"], "323011234");

    // One RS per employee with Florida figures in the quarter, in the state key's order, each the year
    // figures of its row; Grace's second-quarter figures are not in the first quarter's file.
    const auto figures = floridaFigures(1);
    const auto rs = fl::ofCode(f, "RS");
    ASSERT_EQ(rs.size(), figures.size());
    ASSERT_EQ(rs.size(), 2u);
    long long gross = 0, unemployment = 0;
    for (std::size_t i = 0; i < rs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs[i]["Reporting Period"], "032025");
        EXPECT_EQ(fl::number(rs[i]["State Quarterly Unemployment Insurance Total Wages"]), figures[i][1]);
        EXPECT_EQ(fl::number(rs[i]["State Quarterly Unemployment Insurance Taxable Wages"]), figures[i][2]);
        EXPECT_EQ(rs[i]["State Employer Account Number"], fixedField(kFloridaTaxId, 20));
        gross += figures[i][1];
        unemployment += figures[i][2];
    }
    EXPECT_EQ(rs[0]["Social Security Number"], "123456789");
    EXPECT_EQ(trim(rs[0]["Employee First Name"]), "LENA");
    EXPECT_EQ(trim(rs[0]["Employee Middle Name"]), "JR.");      // only the first point goes
    EXPECT_EQ(trim(rs[0]["Suffix"]), "JR");
    EXPECT_EQ(trim(rs[1]["Employee Last Name"]), "BELL");
    EXPECT_EQ(rs[1]["Social Security Number"], "456789012");

    // The totals are the employee records' sums; the tax the state's rate of the unemployment wages.
    const auto& rt = f.records[4];
    EXPECT_EQ(rt.code, "RT");
    EXPECT_EQ(fl::number(rt["Total Gross Wages"]), gross);
    long long rsGross = 0;
    for (auto& r : rs)
        rsGross += fl::number(r["State Quarterly Unemployment Insurance Total Wages"]);
    EXPECT_EQ(fl::number(rt["Total Gross Wages"]), rsGross);
    EXPECT_EQ(fl::number(rt["Tax Due"]), std::llround(unemployment * 2.7 / 100));
    const std::string ids = std::to_string(quarter::hourlyCalifornia) + "," + std::to_string(quarter::hourlyOregon);
    EXPECT_EQ(fl::number(rt["Employees Paid Month 1"]), paidInMonth(ids, 1));
    EXPECT_EQ(fl::number(rt["Employees Paid Month 2"]), paidInMonth(ids, 2));
    EXPECT_EQ(fl::number(rt["Employees Paid Month 3"]), paidInMonth(ids, 3));
    EXPECT_EQ(paidInMonth(ids, 1), 2);
}

TEST_F(FloridaCompany, AQuarterOfOtherFiguresHasItsOwnEmployeesAndPeriod)
{
    definition(2);
    ui.expectMessage("File Export Complete", "File Export is now complete.");
    exportFile();
    const fl::File f = written();
    const auto rs = fl::ofCode(f, "RS");
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(trim(rs[0]["Employee Last Name"]), "LINDQVIST");
    EXPECT_EQ(rs[0]["Reporting Period"], "062025");
    EXPECT_EQ(fl::number(rs[0]["State Quarterly Unemployment Insurance Total Wages"]), floridaFigures(2)[0][1]);
    // The months are the second quarter's, in which the quarter company paid nobody.
    const auto& rt = f.records.back();
    const std::string grace = std::to_string(quarter::salariedOregon);
    EXPECT_EQ(fl::number(rt["Employees Paid Month 1"]), paidInMonth(grace, 4));
    EXPECT_EQ(fl::number(rt["Employees Paid Month 2"]), paidInMonth(grace, 5));
    EXPECT_EQ(fl::number(rt["Employees Paid Month 3"]), paidInMonth(grace, 6));
}

TEST_F(FloridaCompany, TheZipCodeHasNineDigits)
{
    definition(1);
    bool first = true;
    for (auto [zip, written9] : {std::pair{"32301", "323019999"}, {"32301-1234", "323011234"}, {"323011234", "323011234"}}) {
        SCOPED_TRACE(zip);
        companyIdentity("12-3456789", zip);
        if (!first)
            ui.expectMessage("Replace File?", "The file " + target.string() + " already exists.|Do you want to replace it?");
        first = false;
        ui.expectMessage("File Export Complete", "File Export is now complete.");
        exportFile();
        const fl::File f = written();
        ASSERT_GE(f.records.size(), 2u);
        EXPECT_EQ(f.records[1]["ZIP Code"] + f.records[1]["ZIP Code Extension"], written9);
    }
}

// Blank mandatory fields are listed with their positions; the clerk who stops gets no file.
TEST_F(FloridaCompany, BlankFieldsAreListedAndTheClerkMayStop)
{
    // The employee form refuses an employee without a first name: one comes only from an older file.
    Alias<PREMP> e(s);
    e.EmployeeID = quarter::hourlyOregon;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.FirstName = "";
    ASSERT_EQ(put(e), err::None);
    // Both address lines no longer fit the employer record's 22 positions.
    companyIdentity("12-3456789", "32301-1234");
    WageFileClerk::companyIdentity([](SYSTEMS& sys) { sys.Address2 = "Suite 4"; });
    definition(1);
    // The error list window the export opens shows this export's faults.
    ui.on("BrowseW2Errors")
        .check([](Window& w) {
            const auto& rows = w.control("?List").rows;
            ASSERT_EQ(rows.size(), 3u);
            EXPECT_EQ(rows[0].at(1).text, "123-45-6789");
            EXPECT_EQ(rows[2].at(2).text, "First Name [Position 19 through 33]");
        })
        .press("&Close");
    ui.expectMessage("NOTE...", "File Export found 3 Error(s).");
    ui.expectMessage("Question", "Do you wish to continue File Export at this time?", 2);
    ui.expectMessage("NOTE...", "Export Process was halted due to errors.  Please make the necessary corrections "
                                "before reporting again.");
    ui.on("ExportStateEOQ").type("?PRLIM:Filename", target.string()).type("?ContactName", "").press("?ExportNow");
    callProcedure(s, "EXPORTSTATEEOQ@F");
    ui.done();
    EXPECT_FALSE(fs::exists(target));

    const std::vector<EFileError>& listed = s.slot<EFileErrorListing>().errors;
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].REFERENCE, "Contact Name [Position 396 through 422]");
    EXPECT_EQ(listed[0].USERENTRY.str(), "[" + std::string(27, ' ') + "]");
    EXPECT_EQ(listed[0].RECORDINDICATORCODE, "RA");
    EXPECT_EQ(listed[0].ERRORSSN, "123456789");
    EXPECT_EQ(listed[0].ERRRECORDNUMBER, 1u);
    // The address is not cut without a word: the clerk sees it whole.
    EXPECT_EQ(listed[1].REFERENCE, "Address [Position 119 through 140]");
    EXPECT_EQ(listed[1].USERENTRY.str(), "[100 MAIN STREET SUITE 4]");
    EXPECT_EQ(listed[1].RECORDINDICATORCODE, "RE");
    EXPECT_EQ(listed[2].REFERENCE, "First Name [Position 19 through 33]");
    EXPECT_EQ(listed[2].RECORDINDICATORCODE, "RS");
    EXPECT_EQ(listed[2].ERRORSSN, "456789012");
    EXPECT_EQ(listed[2].ERRRECORDNUMBER, 4u);   // RA, RE, Lena's RS, then his
    EXPECT_EQ(listed[2].ERRORDESCRIPTION, WageFileErrorList::kMustNotBeBlank);
}

// A user who may not see executives' payroll gets no file that reports one, and no file without him either.
TEST_F(FloridaCompany, AnExecutiveIsReportedOnlyForAUserWhoMaySeeHim)
{
    hideExecutive(quarter::hourlyOregon);
    definition(1);
    expectExecutiveRefusal();
    exportFile();
    EXPECT_FALSE(fs::exists(target));

    userRights(s).EXECPR = 1;
    ui.expectMessage("File Export Complete", "File Export is now complete.");
    exportFile();
    EXPECT_EQ(fl::ofCode(written(), "RS").size(), 2u);
}

} // namespace
} // namespace tespr
