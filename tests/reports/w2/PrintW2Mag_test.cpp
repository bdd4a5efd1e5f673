// The electronic W-2 file of the year company, read back by the reader of the SSA's publication
// (Efw2Reader.h): layout, order and totals, every employee's amounts against sums made here with SQL over
// the year records and the posted checks, the state records, the faults the file cannot hold listed
// instead of written, and the file's life: halted, killed and written by two clerks at once, nothing with
// an SSN stays where it should not.
//
// The company's EIN, address and telephone belong to the suite's company record, which payroll only shows,
// so they are written to that row here, as is a distinctive SSN on one employee (the employee form's own
// tests cover typing it). The definition is a row of PRLIMITS as the W-2 definition form stores it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Paths.h"
#include "platform/window/ScriptUi.h"
#include "reports/w2/W2.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/support/CompanyEin.h"
#include "tests/reports/w2/Efw2Reader.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/PostedClerk.h"
#include "tests/reports/w2/W2RunFixture.h"
#include "tests/support/W2Company.h"
#include "tests/support/YearCompany.h"

namespace tespr::efw2_file_test {
namespace {

namespace fs = std::filesystem;
namespace ef = testing::efw2;
namespace year = testing::year;

constexpr const char* kSsn = "987654329";
constexpr long long kSsnNumber = 987654329;
constexpr const char* kComplete = "Electronic file creation is now complete. Before submitting|your file, you may want "
                                  "to test your file report using the |AccuWage program.";

// A Ui that lets the test act when a question comes (the work file then exists).
struct PausingUi : ScriptUi {
    std::function<void()> atQuestion;
    int message(const MessageBox& box) override
    {
        if (box.caption == "Question" && atQuestion)
            std::exchange(atQuestion, nullptr)();
        return ScriptUi::message(box);
    }
};

// A clerk of the year company on a session of its own, who writes W-2 files.
struct FileClerk {
    TestCompany company;
    Session& s = company.session();
    PausingUi ui;

    FileClerk(fs::path folder, bool owns, const char* user) : company(std::move(folder), owns)
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = user;
        s.currentFolder = company.folder();
        company.clock().set(Date::fromYmd(2026, 1, 20), Time::fromHms(9, 30, 15));
        userRights(s).EXECPR = 1;
    }

    std::uint32_t definition(const std::function<void(PRLIMITS&)>& set = {})
    {
        PRLIMITS d;
        d.Report = "W2";
        d.ReportTitle = "Year End";
        d.W2YEAR = 2025;
        d.NONTAXDEDUCTIONS = 1;
        d.INCLUDEOTHER = 1;
        d.QUARTER = 4;
        d.PRINTORDER = "N";
        d.ORIENTATION = "R";
        d.LABELFORMAT = "AB12CD34";
        d.Groups = "payroll@tessaro.example";
        d.W2Filename = (company.folder() / "efile").string() + "^W2REPORT.txt";
        if (set)
            set(d);
        return company.add(d).LimitID;
    }
    fs::path target() const { return company.folder() / "efile" / "W2REPORT.txt"; }

    // Runs the writer for the definition; the clerk answers as the script says.
    void write(std::uint32_t id)
    {
        fs::create_directories(company.folder() / "efile");
        s.REPORTFILTER = std::to_string(id);
        ui.on("PrintW2Mag");
        callProcedure(s, "PRINTW2MAG@F");
    }
    void expectSuccess(bool oklahoma = false)
    {
        ui.expectMessage("Reminder", "Electronic file was saved as: " + target().string() +
                                         ".|This file can now be uploaded to the Social Security Administration.");
        if (oklahoma) {
            const fs::path copy = target().parent_path() / "W2_001_2025_123456789.txt";
            ui.expectMessage("Oklahoma Reporting", "Because Oklahoma wages were reported, a copy of the electronic|file "
                                                   "was made and given the following filename:|" + copy.string() +
                                                   ".|This file can now be uploaded to the Oklahoma Tax Commission.");
        }
        ui.expectMessage("Electronic File Creation", kComplete);
    }
};

struct W2File : ::testing::Test, FileClerk {
    testing::CompanyDatabase db{company.folder(), false};

    W2File() : FileClerk(year::copyOfYearCompany(), true, year::clerkUser)
    {
        // A clerk who may see pay but whose user row has no name: the file's contact name is blank.
        company.add(USERFILE{.USERID = "ZZZ", .ViewPayAmounts = 1});
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        EXPECT_EQ(next(sys), err::None);
        sys.FedTaxID = "12-3456789";
        sys.ZIP = "97301-1234";
        sys.PHONE = "(503) 555-0100 x12";
        sys.Address2 = "";
        EXPECT_EQ(put(sys), err::None);
        Alias<PREMP> e(s);
        e.EmployeeID = year::salariedOregon;
        EXPECT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.SSN = static_cast<Long>(kSsnNumber);
        e.LastName = "Lindqvist, Jr";
        EXPECT_EQ(put(e), err::None);
        typeSsns(s);
    }

    ef::File read(const fs::path& path) const { return ef::readEfw2(ef::fileBytes(path.string())); }

    long long sql(const std::string& q)
    {
        const auto rows = db.numbers(q);
        if (rows.empty() || rows[0].empty())
            throw std::runtime_error("no row for " + q);
        return rows[0][0];
    }
    // A year figure of the employee, in cents.
    long long prior(std::uint16_t id, const std::string& column)
    {
        return sql("SELECT " + column + " FROM PRPRIOR WHERE EarningsYear = 2025 AND EmployeeID = " + std::to_string(id));
    }
    // What the employee's paid checks of 2025 hold in a column (a void and its reversal together none).
    long long paid(std::uint16_t id, const std::string& column)
    {
        return sql("SELECT COALESCE(SUM(" + column + "), 0) FROM PRTRANS WHERE Paid = 1 AND EmployeeID = " +
                   std::to_string(id) + " AND CheckDate BETWEEN " + std::to_string(Date::fromYmd(2025, 1, 1).dayNumber()) +
                   " AND " + std::to_string(Date::fromYmd(2025, 12, 31).dayNumber()));
    }
    // Employee ids in the order of the name key.
    std::vector<long long> byName()
    {
        std::vector<long long> ids;
        for (auto& r : db.numbers("SELECT EmployeeID FROM PREMP ORDER BY UPPER(LastName), UPPER(FirstName), UPPER(Middle)"))
            ids.push_back(r[0]);
        return ids;
    }
    std::string ssnOf(long long id)
    {
        std::string t = std::to_string(sql("SELECT SSN FROM PREMP WHERE EmployeeID = " + std::to_string(id)));
        return std::string(9 - t.size(), '0') + t;
    }
};

TEST_F(W2File, KeepsThePublishedLayoutAndAgreesWithTheYear)
{
    const auto id = definition();
    expectSuccess();
    write(id);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    const ef::File f = read(target());
    EXPECT_TRUE(f.faults.empty()) << ::testing::PrintToString(f.faults);

    const auto& ra = f.records[0];
    EXPECT_EQ(ra["Submitter's EIN"], "123456789");
    EXPECT_EQ(ra["User Identification"], "AB12CD34");
    EXPECT_EQ(ra["Company Location Address"], "." + std::string(21, ' '));   // no second address line
    EXPECT_EQ(ra["Company ZIP Code"] + ra["Company ZIP Code Extension"], "973011234");
    EXPECT_EQ(ef::clipped(ra["Contact Phone Number"]), "5035550100");
    EXPECT_EQ(ef::clipped(ra["Contact Phone Extension"]), "X12");
    EXPECT_EQ(ef::clipped(ra["Contact E-Mail/Internet"]), "payroll@tessaro.example");
    EXPECT_EQ(f.records[1]["Tax Year"], "2025");
    EXPECT_EQ(f.records[1]["Kind of Employer"], "N");
    EXPECT_EQ(f.records[1]["Employment Code"], "R");

    // One RW per employee, in name order, each amount the year's.
    const auto rw = f.of("RW");
    const auto ids = byName();
    ASSERT_EQ(rw.size(), ids.size());
    const long long base = sql("SELECT SSLIMIT FROM SYSTEMS");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto e = static_cast<std::uint16_t>(ids[i]);
        SCOPED_TRACE(e);
        const auto& r = rw[i];
        EXPECT_EQ(r["Social Security Number"], ssnOf(e));
        const long long exempt = sql("SELECT COALESCE(SUM(p.YEARUSER), 0) FROM PRPRIORD p JOIN PRDED d ON d.DEDNUMBER = "
                                     "p.DedNumber WHERE d.ACCRUAL = 0 AND d.EXEMPTFEDTAX = 1 AND p.EARNINGSYEAR = 2025 AND "
                                     "p.EmployeeID = " + std::to_string(e));
        const long long accrued = sql("SELECT COALESCE(SUM(p.MATCHYEARUSER), 0) FROM PRPRIORD p JOIN PRDED d ON "
                                      "d.DEDNUMBER = p.DedNumber WHERE d.ACCRUAL <> 0 AND d.EXEMPTFEDTAX = 0 AND "
                                      "p.EARNINGSYEAR = 2025 AND p.EmployeeID = " + std::to_string(e));
        EXPECT_EQ(r.number("Wages, Tips and Other Compensation"), prior(e, "YTDFedGrossUser") - exempt + accrued);
        EXPECT_EQ(r.number("Federal Income Tax Withheld"), paid(e, "Federal"));
        EXPECT_EQ(r.number("Social Security Tax Withheld"), paid(e, "SSWithheld"));
        EXPECT_EQ(r.number("Medicare Tax Withheld"), paid(e, "MCWithheld"));
        const long long tips = prior(e, "YTDSSTipsUser");
        EXPECT_EQ(r.number("Social Security Wages"),
                  std::min(base, prior(e, "YTDSSWAGEUSER") - tips + prior(e, "YTDNonSSUser")));
        EXPECT_EQ(r.number("Social Security Tips"), tips);
        EXPECT_EQ(r.number("Medicare Wages and Tips"), prior(e, "YTDMCWAGEUSER") + prior(e, "YTDNonMCUser"));
        EXPECT_EQ(r.number("Dependent Care Benefits"), prior(e, "W210"));
    }
    // The employee over the Social Security base is reported at the base.
    const auto over = std::find(ids.begin(), ids.end(), year::socialSecurityCrosser) - ids.begin();
    EXPECT_EQ(rw[static_cast<std::size_t>(over)].number("Social Security Wages"), base);
    // A comma leaves the last name.
    const auto grace = std::find(ids.begin(), ids.end(), year::salariedOregon) - ids.begin();
    EXPECT_EQ(ef::clipped(rw[static_cast<std::size_t>(grace)]["Employee Last Name"]), "LINDQVIST JR");

    // One RS per employee and state with figures, the state's own layout; Oregon's RV the sums.
    // One RS per employee and state with figures, after his RW, in the state's own layout.
    std::size_t states = 0;
    long long employee = 0;
    std::size_t nth = 0;
    for (const auto& r : f.records) {
        if (r.code() == "RW")
            employee = ids[nth++];
        if (r.code() != "RS")
            continue;
        ++states;
        const std::string state = r["State Code"] == "06" ? "CA" : "OR";
        SCOPED_TRACE(std::to_string(employee) + " " + state);
        EXPECT_EQ(r["Social Security Number"], ssnOf(employee));
        const std::string where = " FROM PRPRIORS WHERE EarningsYear = 2025 AND EmployeeID = " + std::to_string(employee) +
                                  " AND StateID = '" + state + "'";
        EXPECT_EQ(r.number("State Taxable Wages"),
                  sql("SELECT YTDStateGrossUser - YTDStateNonTaxableDedUser + YTDStateTaxableAccrualUser" + where));
        EXPECT_EQ(r.number("State Income Tax Withheld"), sql("SELECT YTDStateTaxUser" + where));
        EXPECT_NE(ef::clipped(r["State Employer Account Number"]), "");
        if (state == "CA") {
            EXPECT_EQ(r["Reporting Period"], "122025");
            EXPECT_EQ(r.number("Quarter Total Wages"), sql("SELECT Q4StateGrossUser" + where));
            EXPECT_EQ(r.number("Quarter Taxable Wages"), sql("SELECT Q4UnemploymentWagesUser" + where));
        }
    }
    EXPECT_EQ(states, ids.size());
    ASSERT_EQ(f.of("RV").size(), 2u);
    EXPECT_EQ(f.of("RF")[0].number("Number of RW Records"), static_cast<long long>(ids.size()));
    // No work file in the company's or the current folder, and none left in the temporary folder.
    EXPECT_FALSE(fs::exists(company.folder() / "W2.txt"));
    EXPECT_FALSE(fs::exists(s.currentFolder / "W2.txt"));
    for (const auto& entry : fs::directory_iterator(processTempFolder()))
        EXPECT_EQ(entry.path().filename().string().rfind("w2file", 0), std::string::npos) << entry.path();
}

// An employee named in the employee form with accented letters, an apostrophe and a comma, living at an
// address longer than its field: the file holds his name in upper-case ASCII (the reader refuses any other
// byte), his apartment in the location address, nothing cut; an employee without a Social Security number
// and a letter with no ASCII form are listed, and the clerk decides.
TEST_F(W2File, NamesAndAddressesAreUpperCaseAsciiAndNothingIsCutUnsaid)
{
    auto edit = [&](std::uint16_t id, const std::function<void(ScriptUi::Visit&)>& typed) {
        s.buffer<PREMP>().EmployeeID = id;
        ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
        auto& v = ui.on("UpdatePREmp");
        typed(v);
        v.press("?OK");
        s.GLOBALREQUEST = ChangeRecord;
        callProcedure(s, "UPDATEPREMP@F");
        ui.done();
        ASSERT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    };
    edit(year::hourlyCalifornia, [](ScriptUi::Visit& v) {
        v.type("?PRE:FIRSTNAME", "Zo\xC3\xAB").type("?PRE:MIDDLE", "\xC3\x89mile").type("?PRE:LASTNAME", "O'Brien-Pe\xC3\xB1" "a, Jr")
            .type("?PRE:ADDRESS1", "1200 SW Main St, Apt #4").type("?PRE:ADDRESS2", "").type("?PRE:CITY", "Saint-\xC3\x89tienne");
    });
    const std::string zoe = ssnOf(year::hourlyCalifornia);
    // Another without a number, one with a letter of no Latin alphabet.
    Alias<PREMP> e(s);
    e.EmployeeID = year::hourlyOregon;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.SSN = 0;
    ASSERT_EQ(put(e), err::None);
    edit(year::salariedCalifornia, [](ScriptUi::Visit& v) { v.type("?PRE:FIRSTNAME", "Li \xE6\x9D\x8E"); });

    const auto id = definition();
    ui.expectMessage("NOTE...", "Electronic Reporting found 2 Error(s).");
    ui.on("BrowseW2Errors").press("?Close");
    ui.expectMessage("Question", "Do you wish to continue creating the |disk file at this time?", 1);
    expectSuccess();
    write(id);
    ui.done();
    const auto& errors = s.slot<EFileErrorListing>().errors;
    ASSERT_EQ(errors.size(), 2u);
    std::map<std::string, std::string> listed;   // field, user entry
    for (const auto& x : errors)
        listed[x.REFERENCE.str()] = x.USERENTRY.str();
    EXPECT_EQ(listed["Employee First Name [Position 12 through 26]"], "[Li \xE6\x9D\x8E]");
    EXPECT_EQ(listed["Social Security Number [Position 3 through 11]"].substr(0, 6), "[Bell,");

    const ef::File f = read(target());
    EXPECT_TRUE(f.faults.empty()) << ::testing::PrintToString(f.faults);
    std::optional<ef::Record> rw;
    for (const auto& r : f.of("RW"))
        if (r["Social Security Number"] == zoe)
            rw = r;
    ASSERT_TRUE(rw);
    EXPECT_EQ(ef::clipped((*rw)["Employee First Name"]), "ZOE");
    EXPECT_EQ(ef::clipped((*rw)["Employee Middle Name or Initial"]), "EMILE");
    EXPECT_EQ(ef::clipped((*rw)["Employee Last Name"]), "O'BRIEN-PENA JR");   // the comma leaves
    EXPECT_EQ(ef::clipped((*rw)["Delivery Address"]), "1200 SW MAIN ST");
    EXPECT_EQ(ef::clipped((*rw)["Location Address"]), "APT #4");
    EXPECT_EQ(ef::clipped((*rw)["City"]), "SAINT-ETIENNE");
    const std::string bytes = ef::fileBytes(target().string());
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}

// Maryland's and Oklahoma's own layouts: the state records carry the federal amounts, the exemptions and the
// moment (Maryland), the locality's tax type and wages (Oklahoma); each state's total is its records' sums,
// and Oklahoma wages bring a copy of the file under the Oklahoma name.
//
// The year company pays in California and Oregon only; the two states, their locality and the employees'
// year figures there are rows as the state, locality and figures forms store them.
TEST_F(W2File, MarylandAndOklahomaKeepTheirStatesLayouts)
{
    company.add(PRSTATE{.StateID = "MD", .StateName = "Maryland", .TaxID = "MD-7788"});
    company.add(PRSTATE{.StateID = "OK", .StateName = "Oklahoma", .TaxID = "OK-123456789012345678"});
    company.add(PRLOCAL{.LocalID = "OKC", .StateID = "OK", .LocalName = "Oklahoma City", .TaxID = "C1-OKC", .TAXTYPE = 1});
    const std::uint16_t md = year::hourlyCalifornia, ok = year::salariedOregon;
    company.add(PREMPS{.EmployeeID = md, .StateID = "MD"});
    company.add(PREMPS{.EmployeeID = ok, .StateID = "OK"});
    company.add(PRPRIORS{.EmployeeID = md, .EarningsYear = 2025, .StateID = "MD", .YTDStateGrossUser = Decimal("1000.00"),
                         .YTDStateTaxUser = Decimal("45.50")});
    company.add(PRPRIORS{.EmployeeID = ok, .EarningsYear = 2025, .StateID = "OK", .YTDStateGrossUser = Decimal("2000.00"),
                         .YTDStateTaxUser = Decimal("80.00")});
    company.add(PRPRIORL{.EmployeeID = ok, .EarningsYear = 2025, .LocalityID = "OKC", .YTDLocalGrossUser = Decimal("2000.00"),
                         .YTDLocalTaxUser = Decimal("20.00")});
    Alias<PREMP> e(s);
    e.EmployeeID = md;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.StateExempt = Decimal(3);
    ASSERT_EQ(put(e), err::None);

    const auto id = definition([](PRLIMITS& d) { d.NameFrom = "12345678X"; d.NameTo = "Payroll Manager of the Year"; });
    expectSuccess(true);
    write(id);
    ui.done();
    const ef::File f = read(target());
    EXPECT_TRUE(f.faults.empty()) << ::testing::PrintToString(f.faults);

    std::vector<ef::Record> rw;
    const ef::Record* mdRs = nullptr;
    const ef::Record* okRs = nullptr;
    for (const auto& r : f.records) {
        if (r.code() == "RW")
            rw.push_back(r);
        if (r.code() == "RS" && r["State Code"] == "24")
            mdRs = &r;
        if (r.code() == "RS" && r["State Code"] == "40")
            okRs = &r;
        if (r.code() == "RS" && (mdRs == &r || okRs == &r)) {
            EXPECT_EQ(r["Social Security Number"], rw.back()["Social Security Number"]);
        }
    }
    ASSERT_TRUE(mdRs && okRs);
    EXPECT_EQ(mdRs->number("State Taxable Wages"), 1000'00);
    EXPECT_EQ(mdRs->number("State Income Tax Withheld"), 45'50);
    EXPECT_EQ((*mdRs)["Employer EIN"], "123456789");
    EXPECT_EQ((*mdRs)["State Exemptions"], "03");
    EXPECT_EQ((*mdRs)["Creation Date"] + (*mdRs)["Creation Time"], "20260120093015");
    const auto ids = byName();
    const auto mdAt = static_cast<std::size_t>(std::find(ids.begin(), ids.end(), md) - ids.begin());
    EXPECT_EQ(mdRs->number("Federal Wages"), rw[mdAt].number("Wages, Tips and Other Compensation"));
    EXPECT_EQ(mdRs->number("Federal Income Tax Withheld"), rw[mdAt].number("Federal Income Tax Withheld"));
    EXPECT_EQ((*okRs)["Tax Type Code"], "C");
    EXPECT_EQ(okRs->number("Local Taxable Wages"), 2000'00);
    EXPECT_EQ(okRs->number("Local Income Tax Withheld"), 20'00);
    EXPECT_EQ((*okRs)["Supplemental Data"], "OK-123456789012");

    const auto rv = f.of("RV");
    ASSERT_EQ(rv.size(), 4u);   // California, Oregon, Maryland, Oklahoma, as they first came
    const auto mdRv = std::find_if(rv.begin(), rv.end(), [](const ef::Record& r) { return r.text.rfind("RV24MW508", 0) == 0; });
    ASSERT_NE(mdRv, rv.end());
    EXPECT_EQ((*mdRv)["State ID"], "12345678");
    EXPECT_EQ(ef::clipped((*mdRv)["Contact Title"]), "PAYROLL MANAGER");
    EXPECT_EQ((*mdRv)["Location Address"], "." + std::string(21, ' '));
    const auto okRv = std::find_if(rv.begin(), rv.end(), [](const ef::Record& r) { return r.text.rfind("RV40", 0) == 0; });
    ASSERT_NE(okRv, rv.end());
    EXPECT_EQ(okRv->number("Local Wages"), 2000'00);
    EXPECT_EQ(okRv->number("Local Income Tax"), 20'00);
    EXPECT_EQ(ef::fileBytes((target().parent_path() / "W2_001_2025_123456789.txt").string()),
              ef::fileBytes(target().string()));
}

// Box-12 amounts typed on the year figures go to the fields the publication gives their codes: W to the
// HSA field of RW, EE to its own field of RO (never into code G or the nonqualified 457 field), box 11 to
// the nonqualified field, allocated tips to RO; an employee with only such amounts still gets his records.
TEST_F(W2File, EachCodeGoesWhereThePublicationPutsIt)
{
    Alias<PRPRIOR> p(s);
    p.EmployeeID = year::hourlyCalifornia;
    p.EarningsYear = 2025;
    ASSERT_EQ(get(p, PRP::KEYEMPLOYEEYEAR), err::None);
    p.W212aCode = "W";
    p.W212AAMOUNT = Decimal("1200.00");
    p.W212bCode = "EE";
    p.W212BAMOUNT = Decimal("800.00");
    p.W212cCode = "G";
    p.W212CAMOUNT = Decimal("300.00");
    p.W211 = Decimal("450.00");
    p.W28 = Decimal("75.25");
    ASSERT_EQ(put(p), err::None);

    expectSuccess();
    write(definition([](PRLIMITS& d) { d.INCLUDEOTHER = 0; }));
    ui.done();
    const ef::File f = read(target());
    EXPECT_TRUE(f.faults.empty()) << ::testing::PrintToString(f.faults);
    EXPECT_TRUE(f.of("RS").empty());
    EXPECT_TRUE(f.of("RV").empty());
    const auto ids = byName();
    const auto i = static_cast<std::size_t>(std::find(ids.begin(), ids.end(), year::hourlyCalifornia) - ids.begin());
    const auto rw = f.of("RW")[i];
    EXPECT_EQ(rw.number("Employer Contributions to a Health Savings Account"), 1200'00);
    EXPECT_EQ(rw.number("Deferred Compensation Contributions to Section 457(b)"), 300'00);
    EXPECT_EQ(rw.number("Nonqualified Plan Section 457 Distributions or Contributions"), 0);
    EXPECT_EQ(rw.number("Nonqualified Plan Not Section 457 Distributions or Contributions"), 450'00);
    const auto ro = f.of("RO");
    ASSERT_EQ(ro.size(), 1u);
    EXPECT_EQ(f.records[std::size_t(3 + i)].code(), "RO");   // right after his RW
    EXPECT_EQ(ro[0].number("Designated Roth Contributions under a Governmental Section 457(b) Plan"), 800'00);
    EXPECT_EQ(ro[0].number("Medical Savings Account"), 0);
    EXPECT_EQ(ro[0].number("Allocated Tips"), 75'25);
    EXPECT_EQ(f.of("RU")[0].number("Code EE"), 800'00);
}

// What a field cannot hold is listed, never written malformed: a negative amount, a state whose postal
// code has no state code; the clerk who goes on gets the file with zeros and a blank code there. A year
// kept with two digits is this century's, and the definition is not rewritten.
TEST_F(W2File, FaultsAreListedAndTheFileStaysWellFormed)
{
    Alias<PRPRIOR> p(s);
    p.EmployeeID = year::hourlyOregon;
    p.EarningsYear = 2025;
    ASSERT_EQ(get(p, PRP::KEYEMPLOYEEYEAR), err::None);
    p.W210 = Decimal("-50.00");   // a clerk's correction in the W-2 figures that went below nothing
    ASSERT_EQ(put(p), err::None);
    // A territory's state row, employee state row and figures, as the state and employee forms store them.
    company.add(PRSTATE{.StateID = "GU", .StateName = "Guam", .TaxID = "GU-1"});
    company.add(PREMPS{.EmployeeID = year::hourlyOregon, .StateID = "GU"});
    company.add(PRPRIORS{.EmployeeID = year::hourlyOregon, .EarningsYear = 2025, .StateID = "GU",
                         .YTDStateGrossUser = Decimal("100.00"), .YTDStateTaxUser = Decimal("5.00")});

    const auto id = definition([](PRLIMITS& d) { d.W2YEAR = 25; });
    ui.expectMessage("NOTE...", "Electronic Reporting found 2 Error(s).");
    ui.on("BrowseW2Errors").press("?Close");
    ui.expectMessage("Question", "Do you wish to continue creating the |disk file at this time?", 1);
    expectSuccess();
    write(id);
    ui.done();

    const auto& errors = s.slot<EFileErrorListing>().errors;
    ASSERT_EQ(errors.size(), 2u);
    const std::string ssn = ssnOf(year::hourlyOregon);
    EXPECT_EQ(errors[0].REFERENCE.str(), "Dependent Care Benefits [Position 276 through 286]");
    EXPECT_EQ(errors[0].USERENTRY.str(), "[-5000]");
    EXPECT_EQ(errors[0].ERRORSSN.str(), ssn);
    EXPECT_EQ(errors[0].RECORDINDICATORCODE.str(), "RW");
    EXPECT_EQ(errors[1].REFERENCE.str(), "State Code [Position 3 through 4]");
    EXPECT_EQ(errors[1].USERENTRY.str(), "[GU]");
    EXPECT_EQ(errors[1].RECORDINDICATORCODE.str(), "RS");
    EXPECT_EQ(*s.slot<EFileErrorListing>().recordsTested, 4u + 4u);

    const ef::File f = read(target());
    EXPECT_EQ(f.records[1]["Tax Year"], "2025");
    std::vector<std::string> faults = f.faults;
    // The reader finds the blank code too; nothing else is amiss.
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("State Code [274-275]"), std::string::npos);
    bool guam = false;
    for (const auto& r : f.of("RS"))
        if (r["State Employer Account Number"].rfind("GU-1", 0) == 0) {
            guam = true;
            EXPECT_EQ(r["State Code"], "  ");
            EXPECT_EQ(r.number("State Taxable Wages"), 100'00);
        }
    EXPECT_TRUE(guam);
    EXPECT_EQ(sql("SELECT W2YEAR FROM PRLIMITS WHERE LimitID = " + std::to_string(id)), 25);
}

// A run that stops writes nothing anywhere: halted after the faults, refused for executives, or with
// nothing to report.
TEST_F(W2File, ARunThatStopsLeavesNoFile)
{
    struct Case {
        const char* what;
        std::function<std::uint32_t()> prepare;
        std::function<void()> expect;
    } cases[] = {
        {"halted", [&] {
             s.USERID = "ZZZ";   // no name on the user row: the contact name is blank
             return definition();
         },
         [&] {
             ui.expectMessage("NOTE...", "Electronic Reporting found 1 Error(s).");
             ui.on("BrowseW2Errors").press("?Close");
             ui.expectMessage("Question", "Do you wish to continue creating the |disk file at this time?", 2);
             ui.expectMessage("NOTE...", "The electronic file creation process was halted |due to errors. Please make "
                                         "the necessary corrections |before reporting again.");
         }},
        {"executive", [&] {
             Alias<PREMP> e(s);
             e.EmployeeID = year::salariedCalifornia;
             get(e, PRE::KEYEMPLOYEEID);
             e.Executive = 1;
             put(e);
             userRights(s).EXECPR = 0;
             return definition();
         },
         [&] {
             ui.expectMessage("Executive Payroll", "This file would report executive payroll records, which you are "
                                                   "not allowed to see.|No file was written.");
         }},
        // A folder outside the company is refused before the file is built: no fault is looked for, nothing
        // asked (the blank contact name would be one).
        {"outside the company", [&] {
             s.USERID = "ZZZ";
             return definition([](PRLIMITS& d) { d.W2Filename = "/tmp^W2REPORT.txt"; });
         },
         [&] {
             ui.expectMessage("File Not Allowed", "The file ../W2REPORT.txt is outside the company folder and the "
                                                  "folders its setup names.");
         }},
        // Without the company's nine-digit EIN nothing of the file is built.
        {"no EIN", [&] {
             testing::giveCompanyEin(s, "");
             return definition();
         },
         [&] {
             ui.expectMessage("Employer Identification Number",
                              "The employer identification number (EIN) is blank.|The electronic W-2 file cannot be "
                              "filed without it: enter the company's nine-digit EIN as the Federal ID in Federal Tax "
                              "Setup before writing the file.");
         }},
        {"an EIN short of a digit", [&] {
             testing::giveCompanyEin(s, "12-345678");
             return definition();
         },
         [&] {
             ui.expectMessage("Employer Identification Number",
                              "The employer identification number (EIN) 12-345678 does not have nine digits.|Enter "
                              "the company's nine-digit EIN as the Federal ID in Federal Tax Setup before writing the "
                              "file.");
         }},
        {"nobody", [&] { return definition([](PRLIMITS& d) { d.StateID = "NV"; }); },
         [&] { ui.expectMessage("No File Created", "No records were found within W2 Printing Limits."); }},
        // The first file error ends the run: no success, no copy, no folder shown.
        {"target unwritable", [&] {
             fs::create_directories(target());
             return definition();
         },
         [&] {
             ui.expectMessage("Replace File?", "The file " + target().string() + " already exists.|Do you want to "
                                               "replace it?");
             ui.expectMessage("NOTE...", std::string(std::strerror(EISDIR)) + " creating upload file " +
                                             target().string() + ".");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto id = c.prepare();
        c.expect();
        write(id);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
        EXPECT_FALSE(fs::is_regular_file(target()));
        EXPECT_TRUE(company.shell().opened.empty());
        for (const auto& entry : fs::directory_iterator(processTempFolder()))
            EXPECT_EQ(entry.path().filename().string().rfind("w2file", 0), std::string::npos) << entry.path();
        s.USERID = year::clerkUser;
        userRights(s).EXECPR = 1;
        testing::giveCompanyEin(s, "12-3456789");
    }
}

// Whether a file holds the SSN.
bool holdsSsn(const fs::path& file)
{
    return ef::fileBytes(file.string()).find(kSsn) != std::string::npos;
}
std::vector<fs::path> filesWithSsn(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file() && name.rfind("company.db", 0) != 0 && holdsSsn(it->path()))
            found.push_back(it->path());
    }
    return found;
}

// A clerk's process killed while its work file exists leaves no file with an SSN: not in the company
// folder, not at the target, and the dead process's temporary folder goes with the next sweep.
TEST_F(W2File, AKilledRunLeavesNoFileWithSsns)
{
    const auto id = definition();
    const fs::path root = processTempFolder().parent_path();
    const auto said = testing::killedAfterSaying([&](const std::function<void(const std::string&)>& say) {
        const fs::path own = root / ("tespr-" + std::to_string(::getpid()) + "-w2kill");
        moveProcessTempFolder(own);
        // No name on the clerk's user row: a fault, so the clerk is asked while the work file exists.
        FileClerk clerk(company.folder(), false, "ZZZ");
        clerk.ui.expectMessage("NOTE...", "Electronic Reporting found 1 Error(s).");
        clerk.ui.on("BrowseW2Errors").press("?Close");
        clerk.ui.atQuestion = [&] {
            std::string files;
            for (const auto& e : fs::directory_iterator(own))
                if (holdsSsn(e.path()))
                    files += e.path().string() + ";";
            say(own.string() + "|" + files);
        };
        clerk.ui.expectMessage("Question", "Do you wish to continue creating the |disk file at this time?", 1);
        clerk.write(id);
    });
    ASSERT_TRUE(said.has_value());
    const std::string folder = said->substr(0, said->find('|'));
    EXPECT_NE(said->find("w2file"), std::string::npos) << "the work file held the SSN while the clerk was asked";
    EXPECT_TRUE(fs::exists(folder));
    sweepDeadTempFolders(root);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(filesWithSsn(company.folder()).empty());
    EXPECT_FALSE(fs::exists(target()));
}

// Two clerks writing the file at once each get their own: the first is still asked about his faults, with
// his work file written, while the second writes hers whole.
TEST_F(W2File, TwoClerksAtOnceEachGetTheirOwnFile)
{
    const auto california = definition([](PRLIMITS& d) { d.StateID = "CA"; });
    const auto oregon = definition([&](PRLIMITS& d) {
        d.StateID = "OR";
        d.W2Filename = (company.folder() / "efile").string() + "^OREGON.txt";
    });
    s.USERID = "ZZZ";
    ui.expectMessage("NOTE...", "Electronic Reporting found 1 Error(s).");
    ui.on("BrowseW2Errors").press("?Close");
    ui.atQuestion = [&] {
        std::thread other([&] {
            FileClerk second(company.folder(), false, year::clerkUser);
            const fs::path target = company.folder() / "efile" / "OREGON.txt";
            second.ui.expectMessage("Reminder", "Electronic file was saved as: " + target.string() +
                                                    ".|This file can now be uploaded to the Social Security "
                                                    "Administration.");
            second.ui.expectMessage("Electronic File Creation", kComplete);
            second.write(oregon);
            second.ui.done();
        });
        other.join();
    };
    ui.expectMessage("Question", "Do you wish to continue creating the |disk file at this time?", 1);
    expectSuccess();
    write(california);
    ui.done();

    const ef::File ca = read(target()), orf = read(company.folder() / "efile" / "OREGON.txt");
    EXPECT_TRUE(orf.faults.empty()) << ::testing::PrintToString(orf.faults);
    EXPECT_EQ(ca.of("RW").size(), 2u);
    EXPECT_EQ(orf.of("RW").size(), 2u);
    for (const auto& r : ca.of("RS"))
        EXPECT_EQ(r["State Code"], "06");
    for (const auto& r : orf.of("RS"))
        EXPECT_EQ(r["State Code"], "41");
    EXPECT_EQ(ef::clipped(ca.records[0]["Contact Name"]), "");
    EXPECT_NE(ef::clipped(orf.records[0]["Contact Name"]), "");
}

// The W-2 run on the W-2 company with the electronic file asked for: the file's amounts are the W-2s' boxes
// (Maryland's five box-12 codes, Oklahoma's tips taken once from box 3, allocated tips), and the
// Maryland and Oklahoma state records and the Oklahoma copy follow.
TEST(W2RunFile, TheFileCarriesTheW2sBoxes)
{
    namespace co = testing::w2co;
    W2Session w(co::copyOfW2Company());
    readyForTheFile(w);
    const fs::path folder = w.c.folder() / "efile";
    fs::create_directories(folder);
    const auto id = w.definition([&](PRLIMITS& d) {
        d.REPORTTYPE = "N";
        d.INCLUDEGL = 1;
        d.INCLUDEOTHER = 1;
        d.W2Filename = folder.string() + "^W2REPORT.txt";
    });
    w.ui.on("PrintW2Mag");
    const fs::path target = folder / "W2REPORT.txt", copy = folder / "W2_001_2025_123456789.txt";
    w.ui.expectMessage("Reminder", "Electronic file was saved as: " + target.string() +
                                       ".|This file can now be uploaded to the Social Security Administration.");
    w.ui.expectMessage("Oklahoma Reporting", "Because Oklahoma wages were reported, a copy of the electronic|file was "
                                             "made and given the following filename:|" + copy.string() +
                                             ".|This file can now be uploaded to the Oklahoma Tax Commission.");
    w.ui.expectMessage("Electronic File Creation", kComplete);
    w.run(id);
    const ef::File f = ef::readEfw2(ef::fileBytes(target.string()));
    EXPECT_TRUE(f.faults.empty()) << ::testing::PrintToString(f.faults);
    EXPECT_EQ(ef::fileBytes(copy.string()), ef::fileBytes(target.string()));

    // Each employee's first W-2 against his RW (and RO) record, found by his last name (the company's SSNs
    // are not all typed).
    std::map<std::string, std::pair<ef::Record, std::optional<ef::Record>>> byName;
    std::string last;
    for (const auto& r : f.records) {
        if (r.code() == "RW")
            byName.insert_or_assign(last = ef::clipped(r["Employee Last Name"]), std::pair{r, std::optional<ef::Record>()});
        if (r.code() == "RO")
            byName.at(last).second = r;
    }
    std::map<std::uint32_t, std::map<std::string, Decimal>> codes;   // every form's box-12 entries by employee
    for (const auto& e : w.data().W2Queue)
        if (e.W2EMPLOYEEID)
            for (int i = 0; i < 4; ++i)
                if (!clip(e.box12Code(i)).empty())
                    codes[e.W2EMPLOYEEID][clip(e.box12Code(i))] += e.box12Amount(i);
    std::size_t checked = 0;
    for (const auto& e : w.data().W2Queue) {
        if (e.kind != w2::FormKind::First)
            continue;
        SCOPED_TRACE(e.W2EMPLOYEEID);
        const auto it = byName.find(clip(e.W2LASTNAME.view()));
        ASSERT_NE(it, byName.end());
        const ef::Record& rw = it->second.first;
        auto cents = [](const Decimal& d) { return static_cast<long long>(d.round(2).rescale(2).mantissa()); };
        const char* fields[] = {"Wages, Tips and Other Compensation", "Federal Income Tax Withheld", "Social Security Wages",
                                "Social Security Tax Withheld", "Medicare Wages and Tips", "Medicare Tax Withheld",
                                "Social Security Tips"};
        for (int b = 1; b <= 7; ++b)
            EXPECT_EQ(rw.number(fields[b - 1]), cents(e.box(b))) << "box " << b;
        EXPECT_EQ(rw.number("Dependent Care Benefits"), cents(e.box(10)));
        EXPECT_EQ(rw.number("Nonqualified Plan Section 457 Distributions or Contributions") +
                      rw.number("Nonqualified Plan Not Section 457 Distributions or Contributions"),
                  cents(e.box(11)));
        const std::map<std::string, const char*> inRw = {
            {"D", "Deferred Compensation Contributions to Section 401(k)"},
            {"AA", "Designated Roth Contributions under a Section 401(k) Plan"},
            {"W", "Employer Contributions to a Health Savings Account"},
            {"DD", "Cost of Employer-Sponsored Health Coverage"},
            {"C", "Employer Cost of Premiums for Group Term Life Insurance over $50,000"}};
        for (const auto& [code, field] : inRw) {
            const auto& mine = codes[e.W2EMPLOYEEID];
            EXPECT_EQ(rw.number(field), mine.count(code) ? cents(mine.at(code)) : 0) << code;
        }
        if (e.W2EMPLOYEEID == co::oklahomaSalaried) {
            EXPECT_EQ(rw.number("Social Security Tips"), co::socialSecurityTipsCents);
            ASSERT_TRUE(it->second.second.has_value());
            EXPECT_EQ(it->second.second->number("Allocated Tips"), co::allocatedTipsCents);
        }
        ++checked;
    }
    EXPECT_EQ(checked, f.of("RW").size());
    EXPECT_EQ(codes[co::marylandHourly].size(), 5u);
    bool md = false, ok = false;
    for (const auto& r : f.of("RS")) {
        md = md || r["State Code"] == "24";
        ok = ok || r["State Code"] == "40";
    }
    EXPECT_TRUE(md && ok);
}

// A company kept deep in the disk: a new definition's file in the company folder, whose whole name does not
// fit the definition, is kept relative to the company folder, opens again whole, and the run writes it there.
TEST(W2RunFile, ADefinitionOfACompanyKeptDeepInTheDiskKeepsItsFolderAndTheRunWritesThere)
{
    namespace co = testing::w2co;
    struct Parent {
        fs::path folder = TestCompany::makeFolder();
        ~Parent()
        {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    } parent;
    const fs::path deep = parent.folder / "Construction accounting" / "Harbor Builders payroll company";
    fs::create_directories(deep.parent_path());
    fs::rename(co::copyOfW2Company(), deep);
    W2Session w(deep);
    w.s.currentFolder = deep;   // as the program opens a company
    readyForTheFile(w);
    const std::string fileName = "W2Report2025.txt";
    ASSERT_GT(deep.string().size() + 1 + fileName.size(), 59u);

    w.ui.on("BrowseW2Limits").press("?Insert").press("?Close");
    w.ui.on("UpdateW2Limits")
        .type("?PRLIM:ReportTitle", "Deep year end")
        .choose("?PRLIM:REPORTTYPE", "N")
        .choose("?Sheet", "Electronic Filing")
        .type("?PRLIM:INCLUDEGL", "1")
        .check([&](Window& x) { EXPECT_EQ(x.control("?LOC:FOLDERNAME").display(), w.s.currentFolder.string()); })
        .type("?PERSONALIDENTIFICATIONNUMBER", "TD24DEEP")
        .type("?PRLIM:FILENAME", "Dana Moss")
        .type("?PRLIM:NAMETO", "Payroll Manager")
        .type("?PRLIM:FIELDLIST", "payroll@harbor.example")
        .choose("?PREFERREDMETHOD", "2")
        .press("?OK");
    w.s.GLOBALREQUEST = 0;
    BrowseW2Limits(w.s);
    w.ui.done();
    Alias<PRLIMITS> d(w.s);
    ASSERT_EQ(last(d, PRLIM::KEYLIMITID), err::None);
    EXPECT_EQ(d.W2Filename.str(), ".^" + fileName);

    // Opened again, the folder shows whole.
    w.ui.on("UpdateW2Limits")
        .check([&](Window& x) {
            EXPECT_EQ(fs::path(x.control("?LOC:FOLDERNAME").display()), fs::path(w.s.DATAPATH).lexically_normal());
        })
        .press("?Cancel");
    w.s.buffer<PRLIMITS>() = d;
    w.s.GLOBALREQUEST = ChangeRecord;
    UpdateW2Limits(w.s);
    w.ui.done();

    const fs::path target = fs::weakly_canonical(deep) / fileName;
    w.ui.on("PrintW2Mag");
    w.ui.expectMessage("Reminder", "Electronic file was saved as: " + target.string() +
                                       ".|This file can now be uploaded to the Social Security Administration.");
    w.ui.expectMessage("Electronic File Creation", kComplete);
    w.run(d.LimitID);
    ASSERT_TRUE(fs::exists(target));
    const ef::File f = ef::readEfw2(ef::fileBytes(target.string()));
    EXPECT_TRUE(f.faults.empty()) << ::testing::PrintToString(f.faults);
    EXPECT_FALSE(f.of("RW").empty());
}

} // namespace
} // namespace tespr::efw2_file_test
