// Forms 1095-C/1094-C and 1095-B/1094-B on a copy of the quarter company whose employees were given
// coverage data here (the quarter company has none): what each box holds against the employees' and the
// company's rows read with SQL, an employee whose record cannot be read skipped and named, a zero SSN left
// blank, the employer's whole street, the filer's own contact, the 1094-C monthly rule and its thirty
// members; and the printed PDF read back with positions, each value inside its box.
#include <filesystem>
#include <sstream>

#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "reports/health_coverage/CoverageForms.h"
#include "suite/tesdata/PRALE.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PRINSURE.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/reports/health_coverage/BoxText.h"
#include "tests/reports/health_coverage/CoverageTest.h"

namespace tespr {
namespace {

using namespace testing::quarter;
constexpr std::int32_t missingEmployee = 999;

struct CoverageForms : QuarterCoverageTest {
    CoverageForms()
    {
        c.clock().set(Date::fromYmd(2026, 1, 15));
        change(hourlyOregon, [](PREMP& e) {
            e.SSN = 123456789;
            e.Middle = "Q";
            e.Address2 = "Apt 4";
            e.SELFINSUREDCOVERAGE = 1;
            e.HealthCoverage = "X";
            e.CoverageSeries1 = "1E";
            e.CoverageSeries2 = "2C";
            e.LOWPREMIUMJAN = Decimal("12.34");
            e.POLICYORIGIN = "B";
            e.InsuranceProviderID = 2;
        });
        change(salariedCalifornia, [](PREMP& e) {
            e.BirthDate = Date::fromYmd(1980, 6, 1);
            e.CoverageSeries1 = "Di1A  " + std::string(20, ' ');
            e.HealthCoverage = " X";
            e.POLICYORIGIN = "C";
        });
        // Seven dependants with coverage and one without: the employee and five print.
        c.add(PREMPDEP{.EMPLOYEEID = hourlyOregon, .FirstName = "None", .LastName = "Covered"});
        for (int i = 1; i <= 7; ++i)
            c.add(PREMPDEP{.EMPLOYEEID = hourlyOregon, .FirstName = Str<20>("Kid" + std::to_string(i)),
                           .LastName = "Bell", .BIRTHDATE = Date::fromYmd(2010, 1, i), .CoverageMonths = " X"});
        c.add(PRINSURE{.RecordID = 1, .ProviderName = "Base Company Record", .DGEName = "County Benefits Office",
                       .InsuranceContact = "Pat Filer", .AGGREGATEDGROUP = 1, .MinimumOfferIndicator = "            X",
                       .EMPLOYEECOUNTJAN = 41, .FULLTIMECOUNTALL = 40, .FULLTIMECOUNTJAN = 39,
                       .AggregatedGroupIndicator = "X           X", .TransitionReliefIndicator = "A           B"});
        c.add(PRINSURE{.RecordID = 2, .ProviderName = "Acme Health", .ProviderEIN = "12-3456789",
                       .ProviderCity = "Salem", .InsuranceContact = "Provider Person"});
        for (int i = 1; i <= 31; ++i)
            c.add(PRALE{.Name = Str<50>("Member " + std::to_string(i)), .EIN = Str<10>("99-00000" + std::to_string(i))});
        // A street of the employer longer than twenty characters.
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        EXPECT_EQ(next(sys), err::None);
        sys.Address2 = "Suite 200, North Building";
        sys.FedTaxID = "93-1234567";
        sys.PHONE = "(503) 555-0199";
        EXPECT_EQ(put(sys), err::None);
        // Bell, an employee who is not on file, and Hale are tagged, in that order.
        m.REPORTYEAR = 2025;
        for (std::int32_t id : {std::int32_t(hourlyOregon), missingEmployee, std::int32_t(salariedCalifornia)})
            m.CoverageEmployeeQueue.push_back({.mark = 1, .icon = 2, .employeeId = id});
        m.CoverageEmployeeQueue.push_back({.mark = 0, .employeeId = hourlyCalifornia});
    }
    template <class F>
    void change(std::uint16_t id, F f)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        f(e);
        ASSERT_EQ(put(e), err::None);
    }
    std::vector<std::string> row(const std::string& query)
    {
        auto rows = sqlRows(c.folder(), query);
        return rows.empty() ? std::vector<std::string>{} : rows[0];
    }
    // The employee's name, street and country-and-ZIP line, built from the row as the form describes them.
    std::vector<std::string> employeeTexts(int id)
    {
        auto r = row("SELECT FirstName, Middle, LastName, Address1, Address2, City, State, Zip, Country FROM PREMP "
                     "WHERE EmployeeID = " + std::to_string(id));
        std::string name = r[0] + (r[1].empty() ? "" : " " + r[1] + (r[1].size() == 1 ? "." : "")) + " " + r[2];
        std::string street = r[3] + (r[4].empty() ? "" : ", " + r[4]);
        return {name, street, r[5], r[6], (r[8].empty() ? "USA" : r[8]) + "  " + r[7]};
    }
    std::vector<std::string> companyTexts()
    {
        auto r = row("SELECT COMPANYNAME, FedTaxID, ADDRESS1, Address2, CITY, STATE, ZIP, Country, PHONE FROM SYSTEMS");
        return {r[0], r[1], r[2] + (r[3].empty() ? "" : ", " + r[3]), r[4], r[5],
                (r[7].empty() ? "USA" : r[7]) + "  " + r[6], r[8]};
    }
    // Prints through the procedure, the previewer's Print pressed, and answers the PDF of the pages printed.
    std::filesystem::path printed(void (*print)(Session&, CoverageModule&), const std::string& name)
    {
        auto printer = std::make_shared<report::RecordingPrinter>();
        report::setPrinter(s, printer);
        ui.answerPreview(true);
        ui.expectMessage("Employees Skipped", unreadableNote({missingEmployee}));
        print(s, m);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
        EXPECT_EQ(printer->jobs.size(), 1u);
        const auto pdf = c.folder() / (name + ".pdf");
        EXPECT_TRUE(report::writePdf(printer->jobs.at(0).pages, pdf.string()));
        return pdf;
    }

    CoverageModule m;
};

TEST_F(CoverageForms, FormsCHoldTheTaggedEmployeesRecordsAndSkipTheUnreadable)
{
    const CoverageFormsC run = collectFormsC(s, m);
    ASSERT_EQ(run.forms.size(), 2u);
    EXPECT_EQ(run.unreadable, (std::vector<std::int32_t>{missingEmployee}));
    const auto& bell = run.forms[0];
    const auto& hale = run.forms[1];
    EXPECT_EQ(bell.employeeId, hourlyOregon);
    EXPECT_EQ(hale.employeeId, salariedCalifornia);
    const auto texts = employeeTexts(hourlyOregon);
    EXPECT_EQ((std::vector<std::string>{bell.name, bell.street, bell.city, bell.state, bell.countryZip}), texts);
    EXPECT_EQ(bell.name, "Marcus Q. Bell");
    EXPECT_EQ(bell.ssn, "123-45-6789");
    EXPECT_EQ(hale.ssn, "");                                   // SSN 0: box 2 blank
    const auto company = companyTexts();
    EXPECT_EQ((std::vector<std::string>{bell.employer.name, bell.employer.ein, bell.employer.street,
                                        bell.employer.city, bell.employer.state, bell.employer.countryZip,
                                        bell.employer.phone}),
              company);
    // Line 14: a whole-year code in the All 12 Months box only; month codes print as stored.
    EXPECT_EQ(bell.line14[0], "1E");
    EXPECT_EQ(bell.line14[1], "");
    EXPECT_EQ(bell.line16[0], "2C");
    EXPECT_EQ(hale.line14[0], "");
    EXPECT_EQ(hale.line14[1], "1A");
    EXPECT_EQ(bell.line15[1], "12.34");
    EXPECT_EQ(bell.line15[0], "");
    // Part III: the employee and the first five dependants with coverage; Hale is not self-insured.
    ASSERT_EQ(bell.covered.size(), 6u);
    EXPECT_TRUE(bell.covered[0].allYear);
    EXPECT_EQ(bell.covered[1].name, "Kid1 Bell");
    EXPECT_EQ(bell.covered[5].name, "Kid5 Bell");
    EXPECT_TRUE(bell.covered[1].ssn.empty());
    EXPECT_EQ(bell.covered[1].birthDate, Date::fromYmd(2010, 1, 1));
    EXPECT_TRUE(bell.covered[1].months[0]);
    EXPECT_FALSE(bell.covered[1].months[1]);
    EXPECT_TRUE(hale.covered.empty());

    const auto& t = run.transmittal;
    EXPECT_EQ(t.forms, 2u);
    EXPECT_EQ(t.contact, "Pat Filer");
    EXPECT_TRUE(t.aggregatedYes);
    EXPECT_FALSE(t.aggregatedNo);
    // Offered all year: only row 23 carries (a), (d) and (e); the counts print every month.
    EXPECT_TRUE(t.months[0].offerYes);
    EXPECT_TRUE(t.months[0].aggregated);
    EXPECT_EQ(t.months[0].relief, "B");
    EXPECT_FALSE(t.months[1].offerYes || t.months[1].offerNo || t.months[1].aggregated);
    EXPECT_EQ(t.months[1].relief, "");
    EXPECT_EQ(t.months[0].fullTime, "40");
    EXPECT_EQ(t.months[0].total, "");
    EXPECT_EQ(t.months[1].fullTime, "39");
    EXPECT_EQ(t.months[1].total, "41");
    ASSERT_EQ(t.members.size(), 30u);
    EXPECT_EQ(t.members[29].first, "Member 30");
}

TEST_F(CoverageForms, FormsBLeaveAZeroSsnBlankAndTakeTheFilersOwnContact)
{
    m.MASKSSN = 1;
    const CoverageFormsB run = collectFormsB(s, m);
    ASSERT_EQ(run.forms.size(), 2u);
    EXPECT_EQ(run.unreadable, (std::vector<std::int32_t>{missingEmployee}));
    const auto& bell = run.forms[0];
    const auto& hale = run.forms[1];
    EXPECT_EQ(bell.ssn, "XXX-XX-6789");
    EXPECT_EQ(hale.ssn, "");
    EXPECT_EQ(hale.birthDate, Date::fromYmd(1980, 6, 1));
    // Origin B shows the employer with its whole street; origin C leaves Part II empty.
    EXPECT_TRUE(bell.employerShown);
    EXPECT_EQ(bell.employer.street, companyTexts()[2]);
    EXPECT_GT(bell.employer.street.size(), 20u);
    EXPECT_FALSE(hale.employerShown);
    EXPECT_EQ(hale.employer.name, "");
    // Bell's provider; Hale has none, so his provider boxes are blank.
    EXPECT_EQ(bell.providerName, "Acme Health");
    EXPECT_EQ(bell.providerCountryZip, "USA  ");
    EXPECT_EQ(hale.providerName, "");
    EXPECT_EQ(hale.providerCountryZip, "");
    // Part IV is always filled: Hale's row 1 has his date of birth for the missing SSN.
    ASSERT_EQ(hale.covered.size(), 1u);
    EXPECT_EQ(hale.covered[0].ssn, "");
    EXPECT_TRUE(hale.covered[0].months[0]);
    // The contact is the filer's, not that of the provider read last.
    EXPECT_EQ(run.transmittal.contact, "Pat Filer");
    EXPECT_EQ(run.transmittal.forms, 2u);
    EXPECT_EQ(run.transmittal.employer.street, companyTexts()[2]);
}

// A box of a page and what it holds: the value region is the box below its caption line.
struct PrintedBox {
    int page;
    const char* name;
    int x, y, width, height;
    std::string value;
    bool field = true;        // a captioned field (else a grid cell, the value anywhere in it)
};

// The words of a value as the PDF's reader splits them: blanks between words count once.
std::string asWords(const std::string& value)
{
    std::string out;
    std::istringstream in(value);
    for (std::string w; in >> w;)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

void expectBoxes(const std::filesystem::path& pdf, const std::vector<PrintedBox>& boxes)
{
    const auto words = boxtext::pdfWords(pdf);
    ASSERT_FALSE(words.empty());
    for (const auto& b : boxes) {
        const int top = b.field ? b.y + 150 : b.y;
        EXPECT_EQ(boxtext::textIn(words, b.page, b.x, top, b.width, b.y + b.height - top), asWords(b.value))
            << "page " << b.page << " " << b.name;
    }
}

TEST_F(CoverageForms, PrintedFormsCPutEachValueInsideItsBox)
{
    const auto pdf = printed(PrintCoverageC, "Forms C");
    const auto e = employeeTexts(hourlyOregon);
    const auto co = companyTexts();
    // Pages: Bell's 1095-C, Hale's 1095-C, then the three pages of the 1094-C.
    expectBoxes(pdf, {
        {1, "1 Name of employee", 300, 1150, 2500, 430, e[0]},
        {1, "2 SSN", 2800, 1150, 1400, 430, "123-45-6789"},
        {1, "3 Street address", 300, 1580, 3900, 430, e[1]},
        {1, "4 City or town", 300, 2010, 1500, 430, e[2]},
        {1, "6 Country and ZIP", 2800, 2010, 1400, 430, e[4]},
        {1, "7 Name of employer", 4250, 1150, 2500, 430, co[0]},
        {1, "8 EIN", 6750, 1150, 1450, 430, co[1]},
        {1, "9 Street address", 4250, 1580, 2500, 430, co[2]},
        {1, "10 Telephone", 6750, 1580, 1450, 430, co[6]},
        {1, "13 Country and ZIP", 6750, 2010, 1450, 430, co[5]},
        {1, "14 All 12 Months", 1700, 3000, 500, 400, "1E", false},
        {1, "15 Jan", 2200, 3400, 500, 400, "12.34", false},
        {1, "16 All 12 Months", 1700, 3800, 500, 400, "2C", false},
        {1, "17 (a) name", 500, 5000, 2100, 400, "Marcus Bell", false},
        {1, "18 (c) birth date", 3700, 5400, 1000, 400, "1/01/2010", false},
        {2, "2 SSN (zero)", 2800, 1150, 1400, 430, ""},
        {2, "14 Jan", 2200, 3000, 500, 400, "1A", false},
        {3, "1 Name of ALE Member", 300, 1150, 2600, 430, co[0]},
        {3, "7 Person to contact", 300, 2440, 2600, 430, "Pat Filer"},
        {3, "9 Designated Government Entity", 4250, 1150, 2500, 430, "County Benefits Office"},
        {3, "18 Forms submitted", 300, 3250, 7900, 430, "2"},
        {4, "23 (b) full-time", 3400, 1750, 1300, 450, "40", false},
        {4, "23 (e) relief", 7000, 1750, 1200, 450, "B", false},
        {4, "24 (c) total", 4700, 2200, 1300, 450, "41", false},
        {4, "24 (e) relief", 7000, 2200, 1200, 450, "", false},
        {5, "36 Name", 500, 1500, 2500, 420, "Member 1", false},
        {5, "65 Name", 4450, 1500 + 14 * 420, 2500, 420, "Member 30", false},
    });
    EXPECT_EQ(boxtext::textIn(boxtext::pdfWords(pdf), 5, 0, 0, 8500, 11000).find("Member 31"), std::string::npos);
}

TEST_F(CoverageForms, PrintedFormsBPutEachValueInsideItsBox)
{
    const auto pdf = printed(PrintCoverageB, "Forms B");
    const auto co = companyTexts();
    expectBoxes(pdf, {
        {1, "1 Name of responsible individual", 300, 1150, 3200, 430, "Marcus Q. Bell"},
        {1, "2 SSN", 3500, 1150, 1500, 430, "123-45-6789"},
        {1, "8 Origin", 6600, 1150, 1600, 430, "B"},
        {1, "10 Employer name", 300, 2700, 3500, 430, co[0]},
        {1, "12 Street address", 300, 3130, 5300, 430, co[2]},
        {1, "16 Provider name", 300, 4250, 3500, 430, "Acme Health"},
        {1, "17 Provider EIN", 3800, 4250, 1800, 430, "12-3456789"},
        {1, "23 (a) name", 500, 6250, 2100, 400, "Marcus Bell", false},
        {2, "2 SSN (zero)", 3500, 1150, 1500, 430, ""},
        {2, "3 Date of birth", 5000, 1150, 1600, 430, "6/01/1980"},
        {2, "10 Employer name (origin C)", 300, 2700, 3500, 430, ""},
        {2, "16 Provider name (none)", 300, 4250, 3500, 430, ""},
        {2, "23 (c) birth date", 3700, 6250, 1000, 400, "6/01/1980", false},
        {3, "1 Filer's name", 300, 1150, 4000, 430, co[0]},
        {3, "3 Person to contact", 300, 1580, 4000, 430, "Pat Filer"},
        {3, "5 Street address", 300, 2010, 5900, 430, co[2]},
        {3, "9 Forms submitted", 300, 2870, 5900, 430, "2"},
    });
}

} // namespace
} // namespace tespr
