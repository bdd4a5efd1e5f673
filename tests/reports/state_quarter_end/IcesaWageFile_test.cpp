// The ICESA wage file of the quarter company's states, read back by the reader of the public layout
// (IcesaLayout.h) and checked against sums made here with SQL over the posted rows: records, positions and
// zero fill, the total and final records against the employee records, the FIPS codes, the taxable wages
// as the year rows' unemployment wages, the months of employment, and the refusals that write nothing.
//
// The posting keeps the calculated quarter figures of PRPRIORS; the file reads the reported ones, which the
// clerk confirms in the state figures form: they are typed there as what the posted checks paid. The
// company's EIN, ZIP, telephone and NAICS code belong to the suite's company record, which payroll only
// shows, so they are written to that row here.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/state_quarter_end/IcesaWageFile.h"
#include "reports/state_quarter_end/StateFipsCodes.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/reports/state_quarter_end/IcesaLayout.h"
#include "tests/support/QuarterCompany.h"
#include "tests/support/FileBytes.h"

namespace tespr::icesa_file_test {
namespace {

namespace fs = std::filesystem;
namespace ic = testing::icesa;
namespace quarter = testing::quarter;

const std::string inQuarter =
    "t.CheckDate BETWEEN " + ic::dayNumber(2025, 1, 1) + " AND " + ic::dayNumber(2025, 3, 31);

struct IcesaCompany : ::testing::Test, ic::WageFileClerk {
    fs::path target = company.folder() / "wages.ice";

    IcesaCompany()
    {
        company.clock().set(Date::fromYmd(2025, 4, 9));
        companyIdentity([](SYSTEMS& sys) {
            sys.ZIP = "97301-1234";
            sys.PHONE = "1 (503) 555-0100 ext. 12";   // eleven digits and an extension: ten fit
            sys.NAICS = "236220";
        });
        for (auto id : {quarter::hourlyCalifornia, quarter::salariedCalifornia, quarter::salariedOregon, quarter::hourlyOregon})
            reportQuarter(id, id < quarter::salariedOregon ? "CA" : "OR", 1, paidInQuarter(id, "StateWages"));
        editEmployee(quarter::hourlyCalifornia, [](ScriptUi::Visit& v) {
            v.type("?PRE:MIDDLE", "jo").choose("?CURRENTTAB", "&Personal").type("?PRE:SSN", "123-45-6789");
        });
    }

    void stateTaxId(const char* state, const char* id)
    {
        Alias<PRSTATE> st(s);
        st.StateID = state;
        ASSERT_EQ(get(st, PRS::KEYSTATEID), err::None);
        st.TaxID = id;
        ASSERT_EQ(put(st), err::None);
    }

    static PRLIMITS definition(const char* state, int quarterOfYear)
    {
        PRLIMITS d;
        d.Report = "Quarter End";
        d.STATEFEDERAL = "S";
        d.REPORTTYPE = "3";
        d.PRIORYEAR = 1;
        d.StateID = state;
        d.W2YEAR = 2025;
        d.QUARTER = static_cast<Byte>(quarterOfYear);
        return d;
    }

    // The file written for the definition to the target the clerk names.
    ic::File write(const PRLIMITS& d, bool replacing = false)
    {
        ui.answerFile(target.string());
        if (replacing)
            ui.expectMessage("Replace File?", "The file " + target.string() + " already exists.|Do you want to replace it?");
        ui.expectMessage("Export File Created", "The program has created a file called wages.ice|located in the " +
                                                    target.parent_path().string() + " folder.");
        EXPECT_EQ(IcesaWageFile(s, d, false), 0);
        ui.done();
        return readBack(target, ic::icesaLayout());
    }

    // Employees of the state by SQL, in name order: id, reported gross of the quarter, posted unemployment
    // wages of the quarter's checks (the void and its reversal together none).
    std::vector<std::vector<long long>> stateEmployees(const std::string& state, int quarterOfYear)
    {
        const std::string q = "Q" + std::to_string(quarterOfYear);
        return db.numbers("SELECT e.EmployeeID, p." + q + "StateGrossUser, (SELECT COALESCE(SUM(t.SUTAWages), 0) FROM "
                          "PRTRANS t WHERE t.EmployeeID = e.EmployeeID AND t.Paid = 1 AND " + inQuarter + ") FROM PREMP e "
                          "JOIN PRPRIORS p ON p.EmployeeID = e.EmployeeID WHERE p.StateID = '" + state + "' AND "
                          "p.EarningsYear = 2025 ORDER BY UPPER(e.LastName), UPPER(e.FirstName)");
    }

    // Whether the employee was paid, by a check that is no void nor a void's reversal, for a period ending
    // on the 12th to the 18th of the month.
    bool employedIn(long long employee, int month)
    {
        return db.numbers("SELECT COUNT(*) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID WHERE t.Voided = 0 "
                          "AND d.EmployeeID = " + std::to_string(employee) + " AND d.PeriodEndDate BETWEEN " +
                          ic::dayNumber(2025, month, 12) + " AND " + ic::dayNumber(2025, month, 18))[0][0] > 0;
    }
};

TEST_F(IcesaCompany, EachStatesFileAgreesWithThePostedQuarter)
{
    struct Case {
        const char* state;
        const char* fips;
        const char* account;
        const char* rate;
        long long ratePerMillion;   // the employer's rate in millionths of a share
        long long base;
    } cases[] = {{"CA", "06", "12345678", ".03400", 34000, quarter::firstStateUnemploymentBaseCents},
                 {"OR", "41", "551", ".02400", 24000, 54300'00}};
    bool replacing = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const ic::File f = write(definition(c.state, 1), replacing);
        replacing = true;
        const auto employees = stateEmployees(c.state, 1);
        ASSERT_EQ(employees.size(), 2u);
        ASSERT_EQ(f.records.size(), 7u);

        const auto& a = f.records[0];
        EXPECT_EQ(a["Payment Year"], "2025");
        EXPECT_EQ(a["Transmitter's Federal EIN"], "123456789");
        EXPECT_EQ(ic::clipped(a["Transmitter Name"]), "TESSARO DEMO BUILDERS");
        EXPECT_EQ(ic::clipped(a["Transmitter Street Address"]), "100 MAIN STREET");
        EXPECT_EQ(ic::clipped(a["Transmitter City"]), "SALEM");
        EXPECT_EQ(a["Transmitter State"], "OR");
        EXPECT_EQ(a["Transmitter ZIP Code"], "97301");
        EXPECT_EQ(a["Transmitter ZIP Code Extension"], "-1234");
        EXPECT_EQ(ic::clipped(a["Transmitter Contact"]), "HUMAN RESOURCES MGR");
        EXPECT_EQ(a["Transmitter Contact Telephone Number"], "5035550100");
        EXPECT_EQ(a["Date Created"], "04092025");
        const auto& b = f.records[1];
        EXPECT_EQ(ic::clipped(b["Organization Name"]), "TESSARO DEMO BUILDERS");
        EXPECT_EQ(b["ZIP Code"] + b["ZIP Code Extension"], "97301-1234");
        const auto& e = f.records[2];
        EXPECT_EQ(e["Federal EIN"], "123456789");
        EXPECT_EQ(e["ZIP Code"], "97301");
        EXPECT_EQ(e["ZIP Code Extension"], "-1234");
        EXPECT_EQ(e["State Identifier Code"], c.fips);
        EXPECT_EQ(ic::clipped(e["State Unemployment Insurance Account Number"]), c.account);
        EXPECT_EQ(e["NAICS Code"], "236220");
        EXPECT_EQ(e["Reporting Period"], "03");

        // One S record per employee of the state, in name order: the quarter's reported gross, the posted
        // unemployment wages (which the posting stopped at the base check by check), the months employed.
        long long wages = 0, taxable = 0, months[3] = {};
        const auto s = ic::ofCode(f, "S");
        ASSERT_EQ(s.size(), employees.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            SCOPED_TRACE(i);
            const long long id = employees[i][0];
            EXPECT_EQ(ic::number(s[i]["State Quarterly Total Gross Wages"]), employees[i][1]);
            EXPECT_EQ(ic::number(s[i]["State Quarterly Unemployment Insurance Taxable Wages"]), employees[i][2]);
            EXPECT_EQ(ic::number(s[i]["State Quarterly Unemployment Insurance Taxable Wages"]),
                      std::min(employees[i][1], c.base));
            EXPECT_EQ(s[i]["State Code"], c.fips);
            EXPECT_EQ(ic::clipped(s[i]["State Unemployment Insurance Account Number"]), c.account);
            EXPECT_EQ(s[i]["Reporting Quarter Month"] + s[i]["Reporting Year"], "032025");
            for (int m = 0; m < 3; ++m) {
                EXPECT_EQ(s[i]["Month " + std::to_string(m + 1) + " Employment"], employedIn(id, m + 1) ? "1" : "0");
                months[m] += employedIn(id, m + 1);
            }
            wages += ic::number(s[i]["State Quarterly Total Gross Wages"]);
            taxable += ic::number(s[i]["State Quarterly Unemployment Insurance Taxable Wages"]);
        }
        if (std::string(c.state) == "CA") {
            EXPECT_EQ(ic::clipped(s[1]["Employee Last Name"]), "ORTIZ");
            EXPECT_EQ(ic::clipped(s[1]["Employee First Name"]), "LENA");
            EXPECT_EQ(s[1]["Employee Middle Initial"], "J");
            EXPECT_EQ(s[1]["Social Security Number"], "123456789");
            EXPECT_EQ(s[0]["Social Security Number"], "234567890");
        }

        // The total and final records are the sums of the S records; the tax due the rate of the taxable
        // wages in whole dollars, the cents dropped.
        const auto& t = f.records[5];
        EXPECT_EQ(ic::number(t["Total Number of Employees"]), 2);
        EXPECT_EQ(ic::number(t["State Quarterly Unemployment Insurance Total Wages"]), wages);
        EXPECT_EQ(ic::number(t["State Quarterly Unemployment Insurance Taxable Wages"]), taxable);
        EXPECT_EQ(t["Unemployment Insurance Employer Rate"], c.rate);
        EXPECT_EQ(ic::number(t["Unemployment Insurance Tax Due"]), taxable * c.ratePerMillion / 100'000'000);
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(ic::number(t["Month " + std::to_string(m + 1) + " Employment for Employer"]), months[m]);
        EXPECT_EQ(months[0] + months[1] + months[2], 6);
        const auto& fin = f.records[6];
        EXPECT_EQ(ic::number(fin["Total Number of Employees"]), 2);
        EXPECT_EQ(ic::number(fin["Total Unemployment Insurance Total Wages in File"]), wages);
        EXPECT_EQ(ic::number(fin["Total Unemployment Insurance Taxable Wages in File"]), taxable);
    }
}

// The clerk's file deep inside the company is written under its whole name, however long its path: a path
// held in the definition's 100 characters was cut to the folder and the year.
TEST_F(IcesaCompany, AFileDeepInTheCompanyIsWrittenUnderItsWholeName)
{
    fs::path folder = company.folder();
    for (int i = 0; i < 4; ++i)
        folder /= std::string(48, char('a' + i));
    fs::create_directories(folder);
    target = folder / "2025 WAGES QTR 1.ICE";
    ASSERT_GT(target.string().size(), 200u);
    ui.answerFile(target.string());
    ui.expectMessage("Export File Created", "The program has created a file called 2025 WAGES QTR 1.ICE|located "
                                            "in the " + folder.string() + " folder.");
    EXPECT_EQ(IcesaWageFile(s, definition("CA", 1), false), 0);
    ui.done();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"2025 WAGES QTR 1.ICE"});
    EXPECT_EQ(readBack(target, ic::icesaLayout()).records.size(), 7u);
}

// The taxable wages are the unemployment wages of the state's year row, as the clerk reported them, not a
// base the file applies to the gross again; an employee with no wages in the quarter, whatever he was paid
// earlier in the year, has no wage record in it.
TEST_F(IcesaCompany, TaxableWagesAreTheYearRowsUnemploymentWages)
{
    reportQuarter(quarter::hourlyOregon, "OR", 2, 45000'00, 31250'75);
    reportQuarter(quarter::hourlyCalifornia, "CA", 2, 2500'00);
    const ic::File f = write(definition("OR", 2));
    const auto s = ic::ofCode(f, "S");
    ASSERT_EQ(s.size(), 1u);   // Lindqvist, paid nothing in the second quarter, is not in it
    EXPECT_EQ(ic::clipped(s[0]["Employee Last Name"]), "BELL");
    EXPECT_EQ(ic::number(s[0]["State Quarterly Total Gross Wages"]), 45000'00);
    EXPECT_EQ(ic::number(s[0]["State Quarterly Unemployment Insurance Taxable Wages"]), 31250'75);
    EXPECT_EQ(s[0]["Reporting Quarter Month"], "06");
    EXPECT_EQ(ic::number(f.records.back()["Total Number of Employees"]), 1);
    EXPECT_EQ(ic::number(f.records.back()["Total Unemployment Insurance Taxable Wages in File"]), 31250'75);

    // California's base of 7,000.00 was used up in the first quarter: no unemployment wages were reported.
    const ic::File ca = write(definition("CA", 2), true);
    const auto lena = ic::ofCode(ca, "S");
    ASSERT_EQ(lena.size(), 1u);
    EXPECT_EQ(ic::clipped(lena[0]["Employee Last Name"]), "ORTIZ");
    EXPECT_EQ(ic::number(lena[0]["State Quarterly Total Gross Wages"]), 2500'00);
    EXPECT_EQ(ic::number(lena[0]["State Quarterly Unemployment Insurance Taxable Wages"]), 0);
}

// What no file may be written for: the clerk is told why, and no file appears.
TEST_F(IcesaCompany, RefusalsWriteNothing)
{
    struct Case {
        const char* what;
        std::function<PRLIMITS()> prepare;
        const char* caption;
        std::string text;
        std::string file = {};   // the file the clerk names first, when the refusal comes after it
    } cases[] = {
        {"current month to date", [] { return definition("CA", 5); }, "Wage File",
         "A state wage file reports one calendar quarter: choose the First, Second, Third or Fourth Quarter in the "
         "definition.|No file was written."},
        {"fiscal-period range", [] { return definition("CA", 6); }, "Wage File",
         "A state wage file reports one calendar quarter: choose the First, Second, Third or Fourth Quarter in the "
         "definition.|No file was written."},
        {"all states", [] { return definition("", 1); }, "ICESA Wage File",
         "The ICESA wage file is written for one state of the state setup: choose the state in the definition.|No "
         "file was written."},
        {"negative gross",
         [this] {
             reportQuarter(quarter::salariedOregon, "OR", 1, -125'50);
             return definition("OR", 1);
         },
         "Negative Wages",
         "Lindqvist, Grace (employee 203) has unemployment gross of -125.50 in the quarter, below zero: the wage file has no "
         "place for a sign.|Correct the employee's state figures; no file was written.",
         target.string()},
        {"a file outside the company", [] { return definition("CA", 1); }, "File Not Allowed",
         "The file ../wages.ice is outside the company folder and the folders its setup names.", "/tmp/wages.ice"},
        {"executive without the right",
         [this] {
             editEmployee(quarter::hourlyCalifornia, [](ScriptUi::Visit& v) {
                 v.choose("?CURRENTTAB", "&Personal").choose("?PRE:EXECUTIVE", "1");
             });
             userRights(s).EXECPR = 0;
             return definition("CA", 1);
         },
         "Executive Payroll",
         "This file would report executive payroll records, which you are not allowed to see.|No file was written.",
         target.string()},
        // Refused before the clerk is asked for a file name.
        {"no EIN",
         [this] {
             companyIdentity([](SYSTEMS& sys) { sys.FedTaxID = ""; });
             return definition("CA", 1);
         },
         "Employer Identification Number",
         "The employer identification number (EIN) is blank.|A wage file cannot be filed without it: enter the "
         "company's nine-digit EIN as the Federal ID in Federal Tax Setup before writing the file."},
        // A state's tax ID the file's nine digits cannot hold, rather than another number filed for it.
        {"a tax ID with letters",
         [this] {
             companyIdentity([](SYSTEMS&) {});   // the EIN back
             stateTaxId("OR", "OR-ABC-123456789012");
             return definition("OR", 1);
         },
         "ICESA Wage File",
         "The Tax ID of OR in the state setup (OR-ABC-123456789012) is not a number of at most nine digits, as the "
         "ICESA wage file keeps it.|Correct the Tax ID in the state setup. No file was written."},
        {"a tax ID of ten digits",
         [this] {
             companyIdentity([](SYSTEMS&) {});   // the EIN back
             stateTaxId("OR", "1234-567-890");
             return definition("OR", 1);
         },
         "ICESA Wage File",
         "The Tax ID of OR in the state setup (1234-567-890) is not a number of at most nine digits, as the ICESA "
         "wage file keeps it.|Correct the Tax ID in the state setup. No file was written."},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PRLIMITS d = c.prepare();
        if (!c.file.empty())
            ui.answerFile(c.file);
        ui.expectMessage(c.caption, c.text);
        EXPECT_EQ(IcesaWageFile(s, d, false), 1);
        ui.done();
        EXPECT_FALSE(fs::exists(target));
    }

    // After a cancelled report nothing is asked or written.
    userRights(s).EXECPR = 1;
    const auto shown = ui.messages.size();
    EXPECT_EQ(IcesaWageFile(s, definition("OR", 1), true), 2);
    EXPECT_EQ(ui.messages.size(), shown);
    EXPECT_FALSE(fs::exists(target));
}

// A voided check and its reversal together paid nothing: they make nobody employed in their month. The
// rows are typed here because the quarter company's void is of a period ending on the 10th, outside the
// days the months count.
TEST(IcesaMonths, AVoidedCheckAndItsReversalCountForNoMonth)
{
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    s.setUi(ui);
    s.currentFolder = c.folder();
    userRights(s).EXECPR = 1;
    c.add(SYSTEMS{.COMPANYNAME = "Tessaro Demo Builders", .ZIP = "20001", .PHONE = "202 555 0100",
                  .FedTaxID = "12-3456789"});
    c.add(PRSTATE{.StateID = "DC", .StateName = "District of Columbia", .TaxID = "DC-1", .UnempEmployerRate = 2.7,
                  .UnempWageLimit = Decimal(9000)});
    c.add(PREMP{.EmployeeID = 7, .FirstName = "Ada", .LastName = "Park", .Status = 1, .SSN = 123456789});
    c.add(PRPRIORS{.EmployeeID = 7, .EarningsYear = 2025, .StateID = "DC", .Q1StateGrossUser = Decimal(3000),
                   .Q1UnemploymentWagesUser = Decimal(3000)});
    // February's only check voided, and its reversal; March's paid.
    c.add(PRTRANS{.TransID = 1, .EmployeeID = 7, .Paid = 1, .PeriodEndDate = Date::fromYmd(2025, 2, 14), .Voided = 2});
    c.add(PRTRANS{.TransID = 2, .EmployeeID = 7, .Paid = 1, .PeriodEndDate = Date::fromYmd(2025, 2, 14), .Voided = 1});
    c.add(PRTRANS{.TransID = 3, .EmployeeID = 7, .Paid = 1, .PeriodEndDate = Date::fromYmd(2025, 3, 14)});
    for (Long id : {1, 2, 3})
        c.add(PRDETAIL{.TransID = id, .EmployeeID = 7, .PeriodEndDate = id == 3 ? Date::fromYmd(2025, 3, 14)
                                                                                  : Date::fromYmd(2025, 2, 14)});

    c.add(USERFILE{.USERID = "DEM", .ViewPayAmounts = 1});
    s.USERID = "DEM";
    const fs::path target = c.folder() / "dc.ice";
    ui.answerFile(target.string());
    ui.expectMessage("Export File Created",
                     "The program has created a file called dc.ice|located in the " + c.folder().string() + " folder.");
    PRLIMITS d;
    d.StateID = "DC";
    d.W2YEAR = 2025;
    d.QUARTER = 1;
    EXPECT_EQ(IcesaWageFile(s, d, false), 0);
    ui.done();
    const ic::File f = ic::read(testing::fileBytes(target), ic::icesaLayout());
    for (auto& fault : f.faults)
        ADD_FAILURE() << fault;
    const auto employees = ic::ofCode(f, "S");
    ASSERT_EQ(employees.size(), 1u);
    const auto& e = employees[0];
    EXPECT_EQ(e["Month 1 Employment"] + e["Month 2 Employment"] + e["Month 3 Employment"], "001");
    EXPECT_EQ(e["State Code"], "11");
    EXPECT_EQ(f.records[2]["State Identifier Code"], "11");
    const auto& t = f.records[4];
    EXPECT_EQ(ic::number(t["Month 2 Employment for Employer"]), 0);
    EXPECT_EQ(ic::number(t["Month 3 Employment for Employer"]), 1);
    EXPECT_EQ(ic::number(t["Unemployment Insurance Tax Due"]), 81);   // 2.7% of 3,000.00
}

// The state codes of FIPS PUB 5-2, the District of Columbia's among them.
TEST(IcesaStateCodes, AreThePublicationsNumbers)
{
    const std::map<std::string, std::string> codes = {
        {"AL", "01"}, {"CA", "06"}, {"dc", "11"}, {"DC", "11"}, {"FL", "12"}, {"MA", "25"},
        {"OK", "40"}, {"OR", "41"}, {"WY", "56"}, {"PR", "72"}, {"VI", "78"}, {"ON", "  "}, {"", "  "}};
    for (auto& [postal, fips] : codes)
        EXPECT_EQ(fipsStateCode(postal), fips) << postal;
}

} // namespace
} // namespace tespr::icesa_file_test
