// The TransXML payroll file parsed by xmllint and read back: the root's namespace lines, its elements in the
// layout's order, amounts and hours with exactly two places, the craft code and labor class rule, the
// zip code's parts, the days with hours, the fringe rates left out at zero, the ethnicity codes, the
// definition's benefit programs and the check's other deductions (no accruals, no direct deposits).
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/certified/EcprFiles.h"
#include "suite/tesdata/APLIMITS.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRTDED.h"
#include "tests/reports/certified/ExportLines.h"
#include "tests/support/FileBytes.h"

namespace tespr::transxml_export_test {
namespace {

namespace fs = std::filesystem;
namespace ex = testing::certified_exports;
namespace cert = tespr::certified;

struct TransXmlExport : ::testing::Test, ex::LineRecords {
    TestCompany c;
    ScriptUi ui;
    Session& s = c.session();
    fs::path folder = c.folder() / "xml";

    TransXmlExport()
    {
        s.setUi(ui);
        fs::create_directories(folder);
        definition.LimitID = 12;
        definition.MATERIAL = 3;
        definition.W2Filename = folder.string();
        check.Federal = Decimal("60.10");
        check.State = Decimal("20.00");
        wage.LaborClass = "JOURNEY";
    }

    pugi::xml_document write(const std::vector<cert::CraftLine>& lines, fs::path* file = nullptr)
    {
        auto w = cert::makeTransXmlWriter(s, definition);
        w->open(s);
        const auto files = ex::writeWeek(*w, s, c.shell(), week(), lines);
        w->close(s);
        pugi::xml_document doc;
        EXPECT_EQ(files.size(), 1u);
        if (files.empty())
            return doc;
        if (file)
            *file = files[0];
        EXPECT_EQ(ex::xmllintComplaint(files[0]), "");
        // A blank standing alone in an element is content (the middle initial of no middle name).
        EXPECT_TRUE(doc.load_file(files[0].c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
        fs::remove(files[0]);
        return doc;
    }
};

TEST_F(TransXmlExport, ElementsInOrderWithTwoPlaces)
{
    c.add(APLIMITS{.REPORT = "CertifiedReportBenefitProgram", .VendorFrom = 12, .NameFrom = "Ann Lee",
                   .NameTo = "(559) 555-0100", .LienCPFilename = "Carpenters Health", .LienUPFilename = "H-77",
                   .LIENCFFILENAME = "Fringe Health/Welfare", .LienUFFilename = "Plan"});
    c.add(APLIMITS{.REPORT = "CertifiedReportBenefitProgram", .VendorFrom = 13, .LienCPFilename = "Another's"});
    c.add(PRDED{.DEDNUMBER = 3, .DESCRIPTION = "Union Dues"});
    c.add(PRDED{.DEDNUMBER = 4, .DESCRIPTION = "Pension Match", .ACCRUAL = 1});
    c.add(PRDED{.DEDNUMBER = 5, .DESCRIPTION = "Checking", .DIRECTDEPOSIT = 1});
    for (UShort n : {3, 4, 5, 9})
        c.add(PRTDED{.TransID = check.TransID, .DedNumber = n, .AMOUNT = Decimal("12.50")});
    cert::CraftLine l = line();
    l.HEALTWELLFARERATE = Decimal("4.10");
    l.PENSIONRATE = Decimal("3.00");

    fs::path file;
    pugi::xml_document doc = write({l}, &file);
    EXPECT_EQ(file.filename(), "6789_A1_2021-01-09.xml");

    std::vector<std::string> paths;
    ex::elementPaths(doc, "", paths);
    const std::string r = "Payroll", e = r + "/PayrollEmployees/PayrollEmployee", a = e + "/employeeAddress/txl:StreetAddress",
                      lb = e + "/PayrollEmployeeLabors/PayrollEmployeeLabor";
    auto cur = [&](const std::string& at, const char* name) {
        return std::vector<std::string>{at + "/" + name, at + "/" + name + "/txl:Currency",
                                        at + "/" + name + "/txl:Currency/txl:amount"};
    };
    std::vector<std::string> expected = {r, r + "/vendorID", r + "/contractID", r + "/payrollNumber",
                                         r + "/payrollBeginDate", r + "/payrollEndDate",
                                         r + "/fringeBenefitPaymentType", r + "/comments",
                                         r + "/PayrollBenefitPrograms", r + "/PayrollBenefitPrograms/PayrollBenefitProgram"};
    for (const char* p : {"benefitProgramName", "benefitAccountID", "trusteeContactPerson", "trusteeContactPhoneNumber",
                          "benefitProgramType", "benefitProgramClass"})
        expected.push_back(r + "/PayrollBenefitPrograms/PayrollBenefitProgram/" + p);
    expected.push_back(r + "/PayrollEmployees");
    expected.push_back(e);
    for (const char* p : {"lastName", "firstName", "middleInitial", "PartialSsn", "vendorSuppliedEmployeeID", "gender",
                          "ethnicity", "employeeAddress"})
        expected.push_back(e + "/" + p);
    expected.push_back(a);
    for (const char* p : {"txl:street", "txl:cityName", "txl:stateCode", "txl:postalCodeID", "txl:postalCodeExtension",
                          "txl:addressCategory"})
        expected.push_back(a + "/" + p);
    for (const char* p : {"changeIndicator", "salariedEmployeeIndicator", "PayrollEmployeeLabors"})
        expected.push_back(e + "/" + p);
    expected.push_back(lb);
    for (const char* p : {"craftCode", "laborClass", "projectID", "ojtProgramIndicator"})
        expected.push_back(lb + "/" + p);
    for (const char* p : {"straightTimeHourlyRate", "overtimeHourlyRate", "healthWellfareRate", "pensionRate"})
        for (auto& x : cur(lb, p))
            expected.push_back(x);
    for (const char* p : {"apprentice", "totalHours", "straightTimeHours", "overtimeHours"})
        expected.push_back(lb + "/" + p);
    for (const char* p : {"grossPay", "totalDeductions", "netPay", "fringeBenefits", "grossProjectAmountEarned",
                          "regularHourlyRate", "fICAAmount", "federalWithholdingTaxAmount", "stateWithholdingTaxAmount"})
        for (auto& x : cur(lb, p))
            expected.push_back(x);
    const std::string h = lb + "/PayrollEmployeeLaborHours";
    expected.push_back(h);
    // Days 1, 2 and 4 have hours; day 2 has overtime, day 4 only premium hours.
    for (bool over : {false, true, true}) {
        for (const char* p : {"", "/laborHourDate", "/hourlyHours", "/hourlyHours/straightTimeHours"})
            expected.push_back(h + "/PayrollEmployeeLaborHour" + p);
        if (over)
            expected.push_back(h + "/PayrollEmployeeLaborHour/hourlyHours/overtimeHours");
    }
    const std::string o = lb + "/PayrollEmployeeOtherDeductions";
    expected.push_back(o);
    for (int k = 0; k < 2; ++k) {
        expected.push_back(o + "/PayrollEmployeeOtherDeduction");
        expected.push_back(o + "/PayrollEmployeeOtherDeduction/description");
        for (auto& x : cur(o + "/PayrollEmployeeOtherDeduction", "amount"))
            expected.push_back(x);
    }
    EXPECT_EQ(paths, expected);

    struct Expected {
        const char* element;
        const char* value;
    };
    const Expected values[] = {
        {"vendorID", "1000012345"},   {"contractID", "C-12"},          {"payrollNumber", "3"},
        {"payrollBeginDate", "2021-01-03"}, {"payrollEndDate", "2021-01-09"}, {"fringeBenefitPaymentType", "Plan Funds"},
        {"benefitProgramName", "Carpenters Health"}, {"trusteeContactPhoneNumber", "(559) 555-0100"},
        {"lastName", "O\"Brien, Jr"}, {"middleInitial", " "},            {"PartialSsn", "5678"},
        {"vendorSuppliedEmployeeID", "7"}, {"gender", "Male"},           {"ethnicity", "AS"},
        {"txl:postalCodeID", "93612"}, {"txl:postalCodeExtension", "6789"}, {"txl:addressCategory", "H"},
        {"salariedEmployeeIndicator", "false"}, {"craftCode", "CARP1"},  {"laborClass", "JOURNEY"},
        {"projectID", "A1"},           {"totalHours", "18.75"},          {"straightTimeHours", "15.50"},
        {"overtimeHours", "3.25"},     {"laborHourDate", "2021-01-03"},  {"description", "Union Dues"},
    };
    for (const Expected& v : values)
        EXPECT_EQ(ex::textOf(doc, v.element), v.value) << v.element;
    const pugi::xml_node labor = doc.first_element_by_path(lb.c_str());
    EXPECT_EQ(std::string(labor.child("overtimeHourlyRate").first_element_by_path("txl:Currency/txl:amount").text().get()),
              "40.69");
    EXPECT_EQ(std::string(labor.child("grossPay").first_element_by_path("txl:Currency/txl:amount").text().get()),
              "900.50");
    // The day with premium hours only: no straight time, its premium hours as overtime.
    auto days = labor.child("PayrollEmployeeLaborHours").children("PayrollEmployeeLaborHour");
    std::vector<std::string> seen;
    for (const pugi::xml_node& d : days)
        seen.push_back(std::string(d.child("laborHourDate").text().get()) + " " +
                       d.child("hourlyHours").child("straightTimeHours").text().get() + " " +
                       d.child("hourlyHours").child("overtimeHours").text().get());
    EXPECT_EQ(seen, (std::vector<std::string>{"2021-01-03 8.00 ", "2021-01-04 7.50 2.00", "2021-01-06 0.00 1.25"}));
    // The other deductions: dues, and a deduction number without a record, by its number.
    std::vector<std::string> deductions;
    for (const pugi::xml_node& d : labor.child("PayrollEmployeeOtherDeductions").children())
        deductions.push_back(d.child("description").text().get());
    EXPECT_EQ(deductions, (std::vector<std::string>{"Union Dues", "Deduction 9"}));

    const std::regex twoPlaces(R"(-?[0-9]+\.[0-9]{2})");
    for (const pugi::xpath_node& n : doc.select_nodes("//txl:amount | //totalHours | //straightTimeHours | //overtimeHours"))
        EXPECT_TRUE(std::regex_match(std::string(n.node().text().get()), twoPlaces)) << n.node().name();
}

TEST_F(TransXmlExport, RootStartTagHasALinePerNamespace)
{
    auto w = cert::makeTransXmlWriter(s, definition);
    w->open(s);
    const auto files = ex::writeWeek(*w, s, c.shell(), week(), {line()});
    ASSERT_EQ(files.size(), 1u);
    const std::string bytes = testing::fileBytes(files[0]);
    const std::regex start("<\\?xml version=\"1\\.0\" encoding=\"UTF-8\"\\?>\r\n<Payroll\r\n"
                           "\\s+xmlns:xsi=\"[^\"]+\"\r\n\\s+xmlns:xlink=\"[^\"]+\"\r\n\\s+xmlns:txl=\"[^\"]+\"\r\n"
                           "\\s+xmlns=\"[^\"]+\">\r\n");
    const std::string head = bytes.substr(0, bytes.find(">\r\n", bytes.find("<Payroll")) + 3);
    EXPECT_TRUE(std::regex_match(head, start)) << head;
    // No benefit programs for the definition: no element for them.
    EXPECT_EQ(bytes.find("PayrollBenefitPrograms"), std::string::npos);
}

TEST_F(TransXmlExport, CraftCodeAndLaborClass)
{
    struct Case {
        const char* laborClass;
        const char* craftCode;
        const char* expectedClass;  // nullptr: no laborClass element
    };
    const Case cases[] = {{"1", "CARP", "CARP1"}, {"JOURNEY", "CARP1", "JOURNEY"}, {"", "CARP1", nullptr},
                          {"CARP", "", "CARP1"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.laborClass);
        wage.LaborClass = k.laborClass;
        pugi::xml_document doc = write({line()});
        const pugi::xml_node labor =
            doc.first_element_by_path("Payroll/PayrollEmployees/PayrollEmployee/PayrollEmployeeLabors/PayrollEmployeeLabor");
        EXPECT_EQ(std::string(labor.child("craftCode").text().get()), k.craftCode);
        if (k.expectedClass)
            EXPECT_EQ(std::string(labor.child("laborClass").text().get()), k.expectedClass);
        else
            EXPECT_FALSE(labor.child("laborClass"));
    }
}

TEST_F(TransXmlExport, EmployeeCodesAndAddressParts)
{
    struct Case {
        const char* ethnic;
        const char* code;
    };
    const Case cases[] = {{"American Indian", "NA"}, {"Asian", "SA"},  {"African American", "AA"},
                          {"Caucasian", "WH"},       {"Hispanic", "HS"}, {"Pacific", "AS"},
                          {"Mixed", "TWM"},          {"Other", "OTH"},   {"", ""},
                          {"asian", ""},             {"Two or More", ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ethnic);
        employee.EthnicCode = k.ethnic;
        pugi::xml_document doc = write({line()});
        EXPECT_EQ(ex::textOf(doc, "ethnicity"), k.code);
    }
    // A five-digit zip has no extension; a second street line and a salaried employee.
    employee.Zip = "12345";
    employee.Address2 = "Apt 2";
    employee.Middle = "  Quinn";
    employee.PayType = "Salary";
    pugi::xml_document doc = write({line()});
    const pugi::xml_node street =
        doc.first_element_by_path("Payroll/PayrollEmployees/PayrollEmployee/employeeAddress/txl:StreetAddress");
    std::vector<std::string> streets;
    for (const pugi::xml_node& n : street.children("txl:street"))
        streets.push_back(n.text().get());
    EXPECT_EQ(streets, (std::vector<std::string>{"5 Elm", "Apt 2"}));
    EXPECT_EQ(std::string(street.child("txl:postalCodeID").text().get()), "12345");
    EXPECT_FALSE(street.child("txl:postalCodeExtension"));
    EXPECT_EQ(ex::textOf(doc, "middleInitial"), "Q");
    EXPECT_EQ(ex::textOf(doc, "salariedEmployeeIndicator"), "true");
}

} // namespace
} // namespace tespr::transxml_export_test
