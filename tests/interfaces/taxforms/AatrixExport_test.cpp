// The tax-forms export run: the control file read back by Python's INI parser, the data file's records at
// their field positions, the period rules, and the forms program started only as a plain file of its own
// folder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/library/Library.h"
#include "interfaces/taxforms/TaxForms.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/IniFile.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

// Cuts at each tab and keeps empty fields, so an index in the result is the field's position in
// the record, with the kind at 0. "a\t\tb" gives three fields, and an empty line gives one empty
// field.
std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> f;
    std::size_t at = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', at);
        // After a tab at the very end, `at` equals the line's length and substr gives an empty
        // string, so trailing empty fields count too. The size checks on CMP, EMP and GEN depend
        // on that.
        f.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos)
            return f;
        at = tab + 1;
    }
}

// Gives the file's lines without their newlines. A file that can't be opened gives an empty list
// rather than an error, so callers check the size before they index.
std::vector<std::string> lines(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

// The fields of every line of a kind, split at the tabs.
std::vector<std::vector<std::string>> records(const std::vector<std::string>& all, const std::string& kind)
{
    std::vector<std::vector<std::string>> out;
    // The kind is matched together with its tab, so a longer kind that merely starts with the same
    // letters is not taken. The records stay in file order.
    for (const auto& l : all)
        if (l.rfind(kind + "\t", 0) == 0)
            out.push_back(split(l));
    return out;
}

// Sets up one company with two employees and five checks for the export tests. `c` must stay the
// first member: `s`, `data` and `program` are initialized from it, and members are built in the
// order they are declared.
struct AatrixExportTest : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    fs::path data = c.folder() / "forms data";
    fs::path program = c.folder() / "forms";

    AatrixExportTest()
    {
        // The fixture is built anew for each test, but the static's initializer runs once per
        // process, so the exports are registered a single time. The comma expression merely gives
        // the static a value.
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        // The forms are done the year after: box 13 flags of today's year would be the wrong ones.
        c.clock().set(Date::fromYmd(2026, 2, 1));
        suiteSettings(s).INIPATH = c.folder().string();
        fs::create_directories(data);
        fs::create_directories(program);
        writeTaxFormsFolders(s, {program.string(), data.string()});
        // Comes back as the VENDOR line of config.ini.
        IniFile(taxFormsSettingsFile(s)).write("Norvane Tessaro", "AatrixVendorCode", "NV01");

        // FedTaxID is expected in three places: COMPANY in config.ini, the last folder of
        // COMPANYDIR, and field 20 of the CMP record.
        SYSTEMS sys{.COMPANYNAME = "Demo Builders", .ADDRESS1 = "1 Main St", .CITY = "Albany", .STATE = "NY",
                    .ZIP = "12207", .PHONE = "518-555-0100", .FedTaxID = "12-3456789"};
        // The VER line shows this as "rev.  9.5": the last zero is dropped and two blanks stand
        // before the number.
        sys.Revision = Decimal("9.50");
        c.add(sys);
        // NY alone has a state record. Its TaxID ends the withholding PIM line and its
        // UnempAccountNumber the unemployment one, while the PIM lines of WY and PR end in an
        // empty field.
        c.add(PRSTATE{.StateID = "NY", .TaxID = "NYW-1", .UnempAccountNumber = "NYU-2"});

        // The SSN is a number of eight digits here, so the export has to put back the leading
        // zero: 12345678 becomes "012345678".
        PREMP ann{.EmployeeID = 7, .FirstName = "Ann", .LastName = "Lee", .Middle = "Q", .SSN = 12345678,
                  .TaxTable = 2, .Address1 = "5 Elm", .City = "Troy", .State = "NY", .Zip = "12180",
                  .UnempState = "NY", .HireDate = Date::fromYmd(2020, 1, 5), .PayType = "Hourly", .Sex = "Female"};
        ann.RegularRate = 18.5;
        c.add(ann);
        c.add(PREMP{.EmployeeID = 8, .FirstName = "Bo", .LastName = "Moe", .PayType = "Salary"});
        // Ann's W-2 box 13 flags of the forms' year and of another year.
        c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2025, .W213a = 1});
        c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2026, .W213b = 1});

        // Two checks in the 2nd quarter, one posted but not printed, one outside the quarter; Bo only outside.
        check(1, 7, 2, Date::fromYmd(2025, 4, 10));
        // The dates sit on the edges of the quarter: June 30 is its last day and must be taken,
        // while July 1 and March 31 are one day outside. Check 3 is dated inside it but has Paid
        // 0, and is left out.
        check(2, 7, 1, Date::fromYmd(2025, 6, 30));
        check(3, 7, 0, Date::fromYmd(2025, 5, 1));
        check(4, 7, 2, Date::fromYmd(2025, 7, 1));
        check(5, 8, 2, Date::fromYmd(2025, 3, 31));
        // One detail row that must give four items. Each amount differs, so a value in the wrong
        // item shows: 30.00 withholding, 5.00 unemployment and 2.00 disability become ESI lines,
        // and 7.25 workers comp becomes an ELI line under WCState, not State.
        PRDETAIL ny{.TransID = 1, .WCState = "WY", .State = "NY", .UnempState = "NY", .Description = "Labor, site"};
        ny.Amount = Decimal("1000.00");
        ny.StateWith = Decimal("30.00");
        ny.StateUnempWith = Decimal("5.00");
        ny.SDIWithheld = Decimal("2.00");
        ny.WCEmplr = Decimal("7.25");
        c.add(ny);
        // Has a withholding amount and nothing else, so it adds a single ESI line, the fourth.
        PRDETAIL pr{.TransID = 2, .State = "PR", .Description = "Shop"};
        pr.Amount = Decimal("200.00");
        pr.StateWith = Decimal("4.00");
        c.add(pr);
        // Details of the three checks that must be left out. If one of those checks were taken,
        // its detail would show as an extra ESI line.
        for (long id : {3L, 4L, 5L}) {
            PRDETAIL other{.TransID = Long(id), .State = "NY"};
            other.Amount = Decimal("100.00");
            other.StateWith = Decimal("1.00");
            c.add(other);
        }
    }
    void check(long id, UShort employee, Byte paid, Date date)
    {
        // The period ends three days before the check date, so the two dates can't be mixed up
        // unnoticed: check 1 of 04/10/2025 must show 04/07/2025 in the last field of its GEN, ESI
        // and ELI lines.
        PRTRANS t{.TransID = Long(id), .EmployeeID = employee, .Paid = paid, .PeriodEndDate = date - 3,
                  .CheckDate = date};
        t.GrossPay = Decimal("1000.00");
        // Zero on purpose: field 4 of GEN must then be empty, not "0.00".
        t.NetPay = Decimal("0");
        t.SSWages = Decimal("1000.00");
        t.SSWithheld = Decimal("62.00");
        t.FUTAWages = Decimal("1000.00");
        t.FedUnemp = Decimal("6.00");
        c.add(t);
    }
    // Stores an export definition and returns it. AccountFrom holds the period type, JobFrom the
    // period's name and FPFROM the year. The form name has trailing blanks, which must be gone in
    // the FORM=NYS45 line.
    PRLIMITS definition(const char* type, const char* period, const char* kind = "S")
    {
        return c.add(PRLIMITS{.Report = "Aatrix", .AccountFrom = type, .JobFrom = period, .FPFROM = 2025,
                              .StateID = "NY", .REPORTTYPE = kind, .NameFrom = "NYS45  "});
    }
    // AatrixExport takes nothing but the session, so the definition is handed over in the
    // session's PRLIMITS buffer. A caller may therefore change its copy after definition() without
    // saving it, as the date range test does.
    void run(const PRLIMITS& d)
    {
        s.buffer<PRLIMITS>() = d;
        AatrixExport(s);
    }
    // config.ini as Python's INI parser reads it (key, tab, value lines under no section).
    std::string parsedConfig()
    {
        const fs::path script = c.folder() / "read_config.py";
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before Python runs. The parser refuses keys outside a section, hence the added
        // [top]. With optionxform set to str the keys keep their capitals, and without
        // interpolation a percent sign in a path is plain text.
        std::ofstream(script) << "import configparser, sys\n"
                                 "p = configparser.ConfigParser(delimiters=('\\t',), interpolation=None)\n"
                                 "p.optionxform = str\n"
                                 "p.read_string('[top]\\n' + open(sys.argv[1]).read())\n"
                                 "print('|'.join(k + '=' + v for k, v in p['top'].items()))\n";
        // The quotes are needed because the data folder's name, "forms data", contains a blank.
        const std::string command = "python3 '" + script.string() + "' '" + (data / "config.ini").string() + "'";
        std::string out;
        // If Python can't be started or stops on a parse error, nothing is printed and the result
        // is empty, so the caller's comparison fails.
        if (FILE* p = ::popen(command.c_str(), "r")) {
            char buf[512];
            while (std::fgets(buf, sizeof buf, p))
                out += buf;
            ::pclose(p);
        }
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }
};

TEST_F(AatrixExportTest, QuarterWritesControlAndDataFilesAtTheirPositions)
{
    ui.expectMessage("Aatrix Form is Unavailable",
                     "Aatrix Software must be installed correctly to view this form.|Notepad will display the "
                     "data in the proper Aatrix format.");
    // With the definition's year of 2025 this covers 04/01/2025 to 06/30/2025, the dates expected
    // in the DAT line.
    run(definition("One Quarter", "2nd Quarter"));

    EXPECT_EQ(parsedConfig(), "MODE=Normal|FORM=NYS45|DATA=" + data.string() + "/AtrxData.auf|COMPANY=12-3456789|"
                              "COMPANYDIR=" + data.string() + "/Companies/12-3456789|VENDOR=NV01");

    const auto all = lines(data / "AtrxData.auf");
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all[0], "VER\t1.8\tDemo Builders\tNorvane, rev.  9.5");
    EXPECT_EQ(all[1], "DAT\t2025\t2\t\t04/01/2025\t06/30/2025");

    // One PIM per code, in first use: NY withholding, NY unemployment emp (1102), WY comp co, PR withholding.
    // NY disability emp shares 1102 and gets no line of its own.
    const auto pims = records(all, "PIM");
    ASSERT_EQ(pims.size(), 4u);
    EXPECT_EQ(pims[0], (std::vector<std::string>{"PIM", "NY State Withholding Emp", "1031", "Labor, site", "1031",
                                                  "NY", "F", "NYW-1"}));
    EXPECT_EQ(pims[1], (std::vector<std::string>{"PIM", "NY State Unemployment Emp", "1102", "Labor, site", "1102",
                                                  "NY", "F", "NYU-2"}));
    EXPECT_EQ(pims[2], (std::vector<std::string>{"PIM", "WY State Workers Comp Co", "2043", "Labor, site", "2043",
                                                  "WY", "F", ""}));
    // The PR line carries its code in field 2 but has field 4 empty, where the other three repeat
    // the code.
    EXPECT_EQ(pims[3], (std::vector<std::string>{"PIM", "PR State Withholding Emp", "9099", "Shop", "", "PR", "F", ""}));
    EXPECT_EQ(all[2].substr(0, 4), "PIM\t");

    const auto cmp = records(all, "CMP");
    ASSERT_EQ(cmp.size(), 1u);
    // The count includes the kind at index 0 and any empty fields at the end, so a dropped
    // trailing tab is noticed.
    EXPECT_EQ(cmp[0].size(), 35u);
    EXPECT_EQ(cmp[0][1], "Demo Builders");
    EXPECT_EQ(cmp[0][6], "NY");
    EXPECT_EQ(cmp[0][9], "12207");
    EXPECT_EQ(cmp[0][20], "12-3456789");

    // Ann alone: Bo's only check lies outside the quarter; one EMP before her two taken checks.
    const auto emp = records(all, "EMP");
    ASSERT_EQ(emp.size(), 1u);
    ASSERT_EQ(emp[0].size(), 50u);
    EXPECT_EQ(emp[0][1], "Ann");
    EXPECT_EQ(emp[0][5], "012345678");
    EXPECT_EQ(emp[0][22], "X");
    EXPECT_EQ(emp[0][24], "01/05/2020");
    EXPECT_EQ(emp[0][25], "");
    EXPECT_EQ(emp[0][28], "18.50");
    EXPECT_EQ(emp[0][30], "H");
    EXPECT_EQ(emp[0][42], "Married");
    EXPECT_EQ(emp[0][43], "7");
    // The flags of the forms' year (2025), not of today's.
    EXPECT_EQ(emp[0][44], "X");
    EXPECT_EQ(emp[0][45], "");

    const auto gen = records(all, "GEN");
    ASSERT_EQ(gen.size(), 2u);
    EXPECT_EQ(gen[0].size(), 21u);
    EXPECT_EQ(gen[0][1], "04/10/2025");
    EXPECT_EQ(gen[0][2], "1000.00");
    EXPECT_EQ(gen[0][4], "");  // zero net pay
    EXPECT_EQ(gen[0][6], "62.00");
    EXPECT_EQ(gen[0][20], "04/07/2025");
    EXPECT_EQ(gen[1][1], "06/30/2025");

    const auto esi = records(all, "ESI");
    ASSERT_EQ(esi.size(), 4u);
    EXPECT_EQ(esi[0], (std::vector<std::string>{"ESI", "NY", "04/10/2025", "1031", "1000.00", "1000.00", "", "30.00",
                                                 "", "", "", "", "04/07/2025"}));
    // The disability item shares code 1102 with the unemployment item before it. It gets no PIM
    // line of its own, yet its amount is still written as a separate ESI line and not added to the
    // other.
    EXPECT_EQ(esi[2][3], "1102");
    EXPECT_EQ(esi[2][7], "2.00");
    const auto eli = records(all, "ELI");
    ASSERT_EQ(eli.size(), 1u);
    // Unlike the ESI lines, which have the 1000.00 in fields 4 and 5, this one leaves field 4
    // empty.
    EXPECT_EQ(eli[0], (std::vector<std::string>{"ELI", "WY", "04/10/2025", "2043", "", "1000.00", "", "7.25", "", "",
                                                 "", "", "04/07/2025"}));

    // Line order: EMP, then per check its GEN followed by that check's items.
    std::vector<std::string> kinds;
    // The first six lines are VER, DAT and the four PIM lines, so the order is compared from the
    // seventh on.
    for (std::size_t i = 6; i < all.size(); ++i)
        kinds.push_back(all[i].substr(0, 3));
    EXPECT_EQ(kinds, (std::vector<std::string>{"CMP", "EMP", "GEN", "ESI", "ESI", "ESI", "ELI", "GEN", "ESI"}));
}

TEST_F(AatrixExportTest, NothingIsLeftBesideTheTwoFilesAndTheDataFileIsTheOwnersAlone)
{
    ui.expectMessage("Aatrix Form is Unavailable",
                     "Aatrix Software must be installed correctly to view this form.|Notepad will display the "
                     "data in the proper Aatrix format.");
    run(definition("One Year", ""));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data))
        names.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before the
    // comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"AtrxData.auf", "config.ini"}));
    for (const char* work : {"Aatrix.txt", "Import.txt"})
        EXPECT_FALSE(fs::exists(c.folder() / work)) << work;
    struct stat st {};
    ASSERT_EQ(::stat((data / "AtrxData.auf").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions. 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // No forms program: the data file goes to the viewer.
    EXPECT_TRUE(c.shell().runs.empty());
    EXPECT_EQ(c.shell().opened, (std::vector<std::string>{(data / "AtrxData.auf").string()}));
}

TEST_F(AatrixExportTest, FormsProgramStartsOnlyAsAPlainFileOfItsOwnFolder)
{
    const fs::path exe = program / "AatrixForms.exe";
    // A folder or a link by the program's name is not started; neither is one in the data folder.
    fs::create_directory(exe);
    std::ofstream(data / "AatrixForms.exe") << "x";
    ui.expectMessage("Aatrix Form is Unavailable",
                     "Aatrix Software must be installed correctly to view this form.|Notepad will display the "
                     "data in the proper Aatrix format.");
    run(definition("One Year", ""));
    fs::remove(exe);
    // The link leads to an existing plain file, so a check that followed links would accept it.
    // The run must look at the entry itself.
    fs::create_symlink(data / "AatrixForms.exe", exe);
    ui.expectMessage("Aatrix Form is Unavailable",
                     "Aatrix Software must be installed correctly to view this form.|Notepad will display the "
                     "data in the proper Aatrix format.");
    run(definition("One Year", ""));
    EXPECT_TRUE(c.shell().runs.empty());

    // Removes the link and not the file it leads to, so a plain file can take the name.
    fs::remove(exe);
    std::ofstream(exe) << "x";
    // No message is expected this time, since the program is now there. The run list was empty
    // until here, so its single entry belongs to this run.
    run(definition("One Year", ""));
    ASSERT_EQ(c.shell().runs.size(), 1u);
    EXPECT_EQ(c.shell().runs[0].program, exe.string());
    EXPECT_TRUE(c.shell().runs[0].args.empty());
    EXPECT_TRUE(c.shell().runs[0].wait);
}

// A data folder outside the company is taken only when the server's operator named it in the suite settings
// file: one the clerk typed in the setup window is refused there, and the run writes nothing to it.
TEST_F(AatrixExportTest, AnOutsideDataFolderOnlyWhereTheServersOperatorNamedIt)
{
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    const fs::path top = fs::temp_directory_path() / ("tespr-forms-" + std::to_string(::getpid()));
    const fs::path outside = top / "forms data";
    fs::create_directories(outside);
    // Removes the folder when the test ends, also when a failed ASSERT returns early.
    struct Removed {
        fs::path p;
        ~Removed() { fs::remove_all(p); }
    } removed{top};
    // The message gives the path relative to the company folder, so this text fits only while that
    // folder and `top` have the same parent.
    const std::string refusal = "The file ../" + top.filename().string() + "/forms data is outside the company "
                                "folder and the folders its setup names.";

    ui.expectMessage("Aatrix Program Interface", refusal);
    // OK is refused and leaves the window open, so the script needs Cancel to get out. The folder
    // stored before must still be there afterwards.
    ui.on("SetupAatrix").type("?AatrixDataPath", outside.string()).press("?OK").press("?Cancel");
    SetupAatrix(s);
    EXPECT_EQ(readTaxFormsFolders(s).data, data.string());

    // Stores the outside folder directly, past the window's check, to show that the export makes
    // the check again by itself.
    writeTaxFormsFolders(s, {program.string(), outside.string()});
    ui.expectMessage("Aatrix Write Error", refusal + "|Nothing was handed to the forms program.");
    run(definition("One Year", ""));
    EXPECT_TRUE(fs::is_empty(outside));

    // Named by the operator (a folder above it, among others): the setup keeps it and the run writes there.
    IniFile(taxFormsSettingsFile(s)).write("Norvane Tessaro", "AatrixServerFolders", "/nowhere; " + top.string());
    ui.on("SetupAatrix").type("?AatrixDataPath", outside.string()).press("?OK");
    SetupAatrix(s);
    EXPECT_EQ(readTaxFormsFolders(s).data, outside.string());
    ui.expectMessage("Aatrix Form is Unavailable",
                     "Aatrix Software must be installed correctly to view this form.|Notepad will display the "
                     "data in the proper Aatrix format.");
    run(definition("One Year", ""));
    EXPECT_TRUE(fs::exists(outside / "AtrxData.auf"));
    ui.done();
}

TEST_F(AatrixExportTest, HistoryWritesFourLinesAndAnEmptyRangeFindsNoData)
{
    ui.expectMessage("No Data Found", "There are no checks in the date range you selected.");
    PRLIMITS d = definition("Date Range", "", "H");
    // The range starts after it ends, so no check can fall inside it.
    d.DATEFROM = Date::fromYmd(2025, 6, 30);
    d.DATETO = Date::fromYmd(2025, 4, 1);
    run(d);
    // A history run names neither FORM nor DATA, and the control file is written even though no
    // checks were found.
    EXPECT_EQ(parsedConfig(), "MODE=History|COMPANY=12-3456789|COMPANYDIR=" + data.string() +
                                  "/Companies/12-3456789|VENDOR=NV01");
    EXPECT_FALSE(fs::exists(data / "AtrxData.auf"));
}

TEST(TaxFormsPeriod, TypesAndPeriods)
{
    struct Case {
        const char* type;
        const char* period;
        int year;
        std::string start, end, quarter, month;
    };
    // February 2024 checks the leap day. December checks that the end of the month is found
    // without running into the next year.
    const Case cases[] = {
        {"One Year", "", 2025, "01/01/2025", "12/31/2025", "", ""},
        {"One Quarter", "4th Quarter", 2025, "10/01/2025", "12/31/2025", "4", ""},
        {"One Month", "February", 2024, "02/01/2024", "02/29/2024", "", "2"},
        {"One Month", "December", 2025, "12/01/2025", "12/31/2025", "", "12"},
    };
    for (const Case& k : cases) {
        PRLIMITS d{.AccountFrom = k.type, .JobFrom = k.period, .FPFROM = UShort(k.year)};
        const TaxFormsPeriod p = taxFormsPeriod(d);
        EXPECT_TRUE(p.set) << k.type;
        EXPECT_EQ(taxFormsDate(p.start), k.start) << k.type << k.period;
        EXPECT_EQ(taxFormsDate(p.end), k.end) << k.type << k.period;
        EXPECT_EQ(p.quarter, k.quarter);
        EXPECT_EQ(p.month, k.month);
    }
    // An unknown period type is reported through `set` being false.
    EXPECT_FALSE(taxFormsPeriod(PRLIMITS{.AccountFrom = "Weekly", .FPFROM = 2025}).set);
}

TEST(TaxFormsItemCodes, CodesByItemAndState)
{
    struct Case {
        TaxItem item;
        const char* state;
        std::uint16_t code;
    };
    // PR and an empty state both give 9099 for withholding. Unemployment and disability of NY
    // employees share 1102, which is why the export writes one PIM line for the two.
    const Case cases[] = {
        {TaxItem::StateWithholding, "AL", 1001}, {TaxItem::StateWithholding, "GA", 1009},
        {TaxItem::StateWithholding, "WY", 9051}, {TaxItem::StateWithholding, "WV", 1042},
        {TaxItem::StateWithholding, "PR", 9099}, {TaxItem::StateWithholding, "", 9099},
        {TaxItem::UnemploymentCo, "AK", 1043},   {TaxItem::UnemploymentCo, "WY", 1093},
        {TaxItem::UnemploymentCo, "OS", 9199},   {TaxItem::UnemploymentEmp, "NY", 1102},
        {TaxItem::UnemploymentEmp, "CA", 9205},  {TaxItem::DisabilityCo, "NJ", 1096},
        {TaxItem::DisabilityCo, "CA", 9405},     {TaxItem::DisabilityEmp, "NY", 1102},
        {TaxItem::DisabilityEmp, "RI", 1098},    {TaxItem::CompCo, "WY", 2043},
        {TaxItem::CompEmp, "WY", 9651},          {TaxItem::CompEmp, "WA", 9648},
        {TaxItem::CompEmp, "PR", 9699},
    };
    for (const Case& k : cases)
        EXPECT_EQ(taxItemCode(k.item, k.state), k.code) << int(k.item) << " " << k.state;
}

TEST(TaxFormsValues, AmountsAndDates)
{
    EXPECT_EQ(taxFormsAmount(Decimal("18.5")), "18.50");
    // Zero becomes an empty field, while 0.05 keeps its leading zero.
    EXPECT_EQ(taxFormsAmount(Decimal("0")), "");
    EXPECT_EQ(taxFormsAmount(Decimal("0.05")), "0.05");
    // Half a cent is rounded away from zero: -12.345 gives -12.35, not -12.34.
    EXPECT_EQ(taxFormsAmount(Decimal("-12.345")), "-12.35");
    // Too wide for a field of 9 is written whole, never cut.
    EXPECT_EQ(taxFormsAmount(Decimal("1234567.89")), "1234567.89");
    EXPECT_EQ(taxFormsDate(Date::fromYmd(2020, 1, 5)), "01/05/2020");
    EXPECT_EQ(taxFormsDate(Date()), "");
}

} // namespace
} // namespace tespr
