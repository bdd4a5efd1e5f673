// The reports' own files on the reporting company, under their default names and names the clerk typed,
// asked for through the file API's rights: never given to a clerk without the pay right, given to one with it,
// and the same after a rename and a hard link, since the record follows the file and not its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <httplib.h>

#include "app/serve/CompanyFiles.h"
#include "app/serve/FileRights.h"
#include "app/serve/Server.h"
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "core/pdfreport/PdfReport.h"
#include "platform/data/Records.h"
#include "platform/runtime/FileOrigins.h"
#include "platform/runtime/Paths.h"
#include "platform/secrets/Secrets.h"
#include "platform/runtime/Shell.h"
#include "platform/session/ClerkFiles.h"
#include "checks/register/Register.h"
#include "reports/eeo/Eeo.h"
#include "reports/earnings/DeductionReports.h"
#include "reports/earnings/EarningsDefinitions.h"
#include "reports/earnings/EarningsReport.h"
#include "reports/employee_lists/EmployeeListDefinition.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "reports/state_quarter_end/IcesaWageFile.h"
#include "reports/unions/UnionDefinitionForm.h"
#include "reports/liability/Liability.h"
#include "reports/quarter_end/FederalQuarterEndFigures.h"
#include "reports/quarter_end/QuarterEnd.h"
#include "reports/unions/Unions.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/app/serve/ServeClients.h"
#include "tests/reports/state_quarter_end/WageFileClerk.h"
#include "tests/support/AuditCompany.h"
#include "tests/support/EeoCompany.h"
#include "tests/support/JobCompany.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/QuarterCompany.h"
#include "tests/support/ReportRuns.h"
#include "tests/support/ReportingCompany.h"

namespace tespr::serve::reportfilestest {
namespace {

namespace fs = std::filesystem;
using namespace testing::posted;

struct Clerk;

// What the host installs for a clerk's session (core/library's window services): no file replaced that she may
// not be given, a report's file recorded with the rights it showed her, an export's with what it holds.
void hostFileRights(Session& s)
{
    clerkFileRights(s).holds = holdsRight;
    clerkFileRights(s).exported = exportRightsShown;
    report::reportState(s).fileRights = fileRightsShown;
}

// The posted company's union dues and the fringe table of its union.
inline constexpr UShort unionDues = 1, unionTable = 1;

struct Family {
    const char* name;
    std::filesystem::path (*company)();   // the made company the family's own tests run on
    void (*choose)(Clerk&);             // saves a definition and hands its id to the report
    void (*print)(Session&);
    bool asksPreview;                   // "Do you wish to PREVIEW this Report?" before it runs
    const char* pdfName;                // the PDF's name as the family's dispatcher gives it
};

struct Clerk : PostedClerk {
    TestCompany& c = company;

    explicit Clerk(std::filesystem::path (*made)()) : PostedClerk(made())
    {
        s.DATAPATH = c.folder().string();
        userRights(s).EXECPR = 1;
        installPdfReports(s);
        hostFileRights(s);
        fs::create_directories(c.folder() / "kept");
    }

    // A definition of a family of report definitions with its defaults, then `limits`, handed over as the
    // family's browse hands it.
    void saved(const DefinitionFamily& family, void (*limits)(PRLIMITS&) = nullptr)
    {
        PRLIMITS d{};
        d.Report = family.report;
        d.ReportTitle = "Kept";
        d.USERID = clerkUser;
        std::get<std::function<void(PRLIMITS&)>>(family.defaults)(d);
        if (limits)
            limits(d);
        handOver(family.handOver, c.add(d).LimitID);
    }
    void handOver(DefinitionFamily::HandOver how, ULong id)
    {
        auto& row = s.buffer<PRLIMITS>();
        row.LimitID = id;
        if (how == DefinitionFamily::HandOver::DecimalVariable)
            s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
        else
            s.REPORTFILTER = std::to_string(id);
    }

    // A deduction definition of the union dues: a report, or the 401(k) file at `file` (blank: the clerk names it).
    ULong deductions(DeductionReportType type, const std::string& file)
    {
        PRLIMITS d{};
        d.Report = kDeductionFamily;
        d.ReportTitle = "Plan deductions";
        d.USERID = clerkUser;
        d.INCLUDEOTHER = static_cast<Byte>(type);
        d.REFTO = Decimal(static_cast<long long>(unionDues));
        d.PRINTORDER = "A";
        d.PRINTINACTIVE = 1;
        d.OTHERINCOME = 1;
        d.W2YEAR = firstRunYear;
        d.INCLUDEEARNINGSSUMMARY = 1;
        d.ORIENTATION = "P";
        d.REFFROM = Decimal(static_cast<long long>(unionTable));
        d.JobFrom = "PLAN-7";
        d.W2Filename = file.empty() ? std::string() : (c.folder() / file).string();
        d.DATETO = Date::fromYmd(2025, 1, 31);
        const ULong id = c.add(d).LimitID;
        c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = kDeductionList, .NumericValue = unionDues});
        return id;
    }

    // The 401(k) file of the union dues at `file` (relative to the company folder), as its window writes it.
    void export401k(const std::string& file)
    {
        s.REPORTFILTER = std::to_string(deductions(Export401k, file));
        ui.on("View401kExportFile").press("?Export").press("?Close");
        View401kExportFile(s);
        ui.done();
    }

    // The family's report to a PDF at `file` (relative to the company folder).
    void toPdf(const Family& f, const std::string& file)
    {
        f.choose(*this);
        testing::runToPdf(c, ui, c.folder() / file, f.print, asked(f));
    }
    void toExport(const Family& f, const std::string& file)
    {
        f.choose(*this);
        testing::runToExport(s, ui, c.folder() / file, f.print, asked(f));
    }
    std::function<void()> asked(const Family& f)
    {
        if (!f.asksPreview)
            return {};
        return [this] { ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1); };
    }
};

const Family kFamilies[] = {
    {"earnings", testing::reporting::copyOfReportingCompany, [](Clerk& k) { k.saved(earningsFamily()); },
     PrintPREarnings, true, "Earnings Detail Report.pdf"},
    {"payroll summary", testing::reporting::copyOfReportingCompany,
     [](Clerk& k) { k.saved(earningsFamily(), [](PRLIMITS& d) { d.LABELFORMAT = "M"; }); }, PrintQVLEarnings, true,
     "Payroll Summary.pdf"},
    {"deductions", testing::reporting::copyOfReportingCompany,
     [](Clerk& k) { k.handOver(DefinitionFamily::HandOver::ReportFilter, k.deductions(SingleDeduction, "")); },
     PrintDeductionReport, false, "Deduction Report.pdf"},
    {"unions", testing::reporting::copyOfReportingCompany,
     [](Clerk& k) { k.saved(unionFamily(UnionFamily::MonthEnd), [](PRLIMITS& d) { d.REPORTTYPE = "D"; }); },
     PrintPRUnionReport, true, "Union Report.pdf"},
    {"time off", testing::reporting::copyOfReportingCompany,
     [](Clerk& k) {
         // The accounts and cost code time off is paid from, as the payroll setup keeps them.
         Alias<SYSTEMS> sys(k.s);
         setStored(On<SYSTEMS>(sys));
         ASSERT_EQ(next(sys), err::None);
         sys.VacationPay = "6000";
         sys.VacationPay2 = "5100";
         sys.SickPay = "5100";
         sys.PensionPayCostCode = "2000000000L";
         sys.VacationTitle = "Vacation";
         sys.SickTitle = "Sick Leave";
         ASSERT_EQ(put(sys), err::None);
         k.saved(unionFamily(UnionFamily::TimeOff), [](PRLIMITS& d) {
             d.INCLUDEFRINGES = 1;
             d.INCLUDEOTHER = 1;
             d.INCLUDETAXDEFERRED = 1;
         });
     },
     PrintVacationReport, true, "Time Off Report.pdf"},
    {"employee list", testing::reporting::copyOfReportingCompany,
     [](Clerk& k) {
         k.saved(employeelists::employeeListFamily(), [](PRLIMITS& d) {
             employeelists::setDefaults(d, 2025, 1);
             d.LABELFORMAT = "4143";
         });
     },
     PrintEmployeeList, false, "Employee Listing.pdf"},
    {"federal quarter", testing::quarter::copyOfQuarterCompany,
     [](Clerk& k) {
         definitionPrinting(k.s).PRINTPREVIEW = 1;
         PRLIMITS d{};
         d.Report = "Quarter End";
         d.STATEFEDERAL = "F";
         d.PRINTORDER = "I";
         d.W2YEAR = testing::quarter::year;
         d.QUARTER = testing::quarter::quarterOfYear;
         d.FPFROM = 1;
         d.FPTO = 3;
         d = federalquarter::loadedDefinition(d);
         d.ReportTitle = "Federal first quarter";
         d.USERID = testing::quarter::clerkUser;
         d.INCLUDEOTHER = 1;
         k.handOver(DefinitionFamily::HandOver::ReportFilter, k.c.add(d).LimitID);
     },
     PrintFedEndOfQuarter, false, "Federal Quarter End Report.pdf"},
    {"WC audit", testing::audit::copyOfAuditCompany,
     [](Clerk& k) {
         definitionPrinting(k.s).PRINTPREVIEW = 1;
         PRLIMITS d{};
         d.USERID = clerkUser;
         d.Report = std::string(kWcAuditFamily);
         d.ReportTitle = "Audit by employee";
         d.WCREPORTTYPE = 2;
         d.LABOR = d.MATERIAL = d.SUBCONTRACT = d.EQUIPMENT = d.GENERAL = d.BURDEN = 1;
         d.ORIENTATION = "P";
         d.SELECTEDDATES = 1;
         d.DATEFROM = Date::fromYmd(2025, 1, 1);
         d.DATETO = Date::fromYmd(2026, 2, 28);
         k.handOver(DefinitionFamily::HandOver::ReportFilter, k.c.add(d).LimitID);
     },
     [](Session& s) { callProcedure(s, "PRINTWCSERVER@F"); }, false, "Workers Comp Audit Report.pdf"},
    {"liability audit", testing::audit::copyOfAuditCompany,
     [](Clerk& k) {
         k.c.clock().set(Date::fromYmd(2026, 3, 20));
         definitionPrinting(k.s).PRINTPREVIEW = 1;
         k.saved(lbAuditFamily(), [](PRLIMITS& d) { d.WCREPORTTYPE = 1; });
     },
     PRINTLBSERVER, false, "General Liability Audit Report.pdf"},
    {"check register", copyOfPostedCompany,
     [](Clerk& k) {
         GLLIMITS d{};
         d.Report = "PR Check Register";
         d.ReportTitle = "Weekly register";
         d.USERID = clerkUser;
         d.AccountFrom = checkingAccount;
         k.s.REPORTFILTER = std::to_string(k.c.add(d).LimitID);
     },
     PrintPRCkRegister, false, "Payroll Check Register.pdf"},
};

// The reports that show rates beside pay amounts, and say so; the others show pay amounts alone.
bool showsRates(const Family& f) { return std::string_view(f.name) == "employee list"; }

// Files a window writes of its own, each on the company its own tests use: under the name the window offers and
// under `typed` (where the clerk may name it); then `check` with the writer's session, the company's folder and
// the files written, relative to it.
using Written = std::function<void(Session& s, const fs::path& folder, const std::vector<std::string>& files)>;
struct Writer {
    const char* name;
    void (*run)(const std::string& typed, const Written& check);
};

void k401(const std::string& typed, const Written& check)
{
    Clerk k(testing::reporting::copyOfReportingCompany);
    k.ui.answerFile((k.c.folder() / "401k.csv").string());
    k.export401k("");
    k.export401k(typed);
    check(k.s, k.c.folder(), {"401k.csv", typed});
}

// The quarter company's Oregon employees, their quarter confirmed in the state figures form as the wage file
// reads it.
void icesa(const std::string& typed, const Written& check)
{
    namespace quarter = testing::quarter;
    testing::wagefile::WageFileClerk k;
    hostFileRights(k.s);
    k.company.clock().set(Date::fromYmd(2025, 4, 9));
    k.companyIdentity([](SYSTEMS& sys) {
        sys.ZIP = "97301-1234";
        sys.PHONE = "1 (503) 555-0100";
        sys.NAICS = "236220";
    });
    for (auto id : {quarter::salariedOregon, quarter::hourlyOregon})
        k.reportQuarter(id, "OR", 1, k.paidInQuarter(id, "StateWages"));
    PRLIMITS d{};
    d.Report = "Quarter End";
    d.STATEFEDERAL = "S";
    d.REPORTTYPE = "3";
    d.PRIORYEAR = 1;
    d.StateID = "OR";
    d.W2YEAR = 2025;
    d.QUARTER = 1;
    const fs::path folder = k.company.folder();
    fs::create_directories(folder / "kept");
    for (const fs::path& target : {folder / "wages.ice", folder / typed}) {
        k.ui.answerFile(target.string());
        k.ui.expectMessage("Export File Created", "The program has created a file called " +
                                                      target.filename().string() + "|located in the " +
                                                      target.parent_path().string() + " folder.");
        EXPECT_EQ(IcesaWageFile(k.s, d, false), 0);
        k.ui.done();
    }
    check(k.s, folder, {"wages.ice", typed});
}

// The EEO-1 data file of the EEO company's February, beside the report; it has a name of its own only.
void eeo1(const std::string&, const Written& check)
{
    PostedClerk k(testing::eeo::copyOfEeoCompany());
    k.s.setShell(std::make_shared<RecordingShell>());
    k.company.clock().set(Date::fromYmd(2025, 3, 3));
    report::reportState(k.s).pdfFolder = report::PdfFolder::Company;
    userRights(k.s).EXECPR = 1;
    hostFileRights(k.s);
    Alias<SYSTEMS> sys(k.s);
    setStored(On<SYSTEMS>(sys));
    ASSERT_EQ(next(sys), err::None);
    sys.FedTaxID = "12-3456789";
    sys.PHONE = "(559) 555-0142";
    sys.NAICS = "236220";
    ASSERT_EQ(put(sys), err::None);
    PRLIMITS d{};
    d.USERID = clerkUser;
    d.Report = "EEO";
    d.ReportTitle = "February";
    d.REPORTTYPE = "1";
    d.REPORTBASEDON = "C";
    d.ORIENTATION = "L";
    d.SELECTEDDATES = 1;
    d.DATEFROM = Date::fromYmd(2025, 2, 1);
    d.DATETO = Date::fromYmd(2025, 2, 28);
    d.INCLUDEADDRESS = 1;
    d.INCLUDESTATESSUMMARY = 1;
    d.CostCodeTo = "123456789";
    d.NameFrom = "Dana Whitfield";
    d.W2Filename = "payroll@tessaro.example";
    d.INCLUDEOTHER = 1;
    const ULong id = k.company.add(d).LimitID;
    k.s.buffer<PRLIMITS>().LimitID = id;
    ASSERT_EQ(get(k.s, PRLIM::KEYLIMITID), err::None);
    k.s.REPORTFILTER = std::to_string(id);
    k.ui.answerPreview(false);
    RunEEOReport(k.s);
    k.ui.done();
    check(k.s, k.company.folder(), {"File120250000001.txt"});
}

// The certified payroll's CSV, eCPR and TransXML files of the job company's weeks, to the folder the
// definition names: the company folder, and one the clerk typed.
void certifiedExports(const std::string& typed, const Written& check)
{
    namespace jobs = testing::jobs;
    PostedClerk k(jobs::copyOfJobCompany());
    userRights(k.s).EXECPR = 1;
    hostFileRights(k.s);
    const fs::path folder = k.company.folder();
    std::vector<std::string> files;
    for (const fs::path& to : {folder, folder / fs::path(typed).parent_path()}) {
        fs::create_directories(to);
        for (int kind : {1, 2, 3}) {
            PRLIMITS d{};
            d.Report = "Certified";
            d.ReportTitle = "Exports";
            d.USERID = jobs::clerkUser;
            d.REPORTTYPE = "C";
            d.DATEFROM = Date::fromYmd(jobs::year, jobs::monthEndWeekMonth, jobs::monthEndWeekDay);
            d.DATETO = Date::fromYmd(jobs::year, jobs::lastWeekMonth, jobs::lastWeekDay);
            d.W2YEAR = 1;
            d.PRINTINACTIVE = 1;
            d.MATERIAL = static_cast<Byte>(kind);
            d.W2Filename = to.string();
            const PRLIMITS added = k.company.add(d);
            k.s.buffer<PRLIMITS>() = added;
            k.s.REPORTFILTER = std::to_string(added.LimitID);
            definitionPrinting(k.s).PRINTPREVIEW = 0;
            k.ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 2);
            k.company.shell().runs.clear();
            callProcedure(k.s, "PRINTCERTSERVER@F");
            k.ui.done();
            std::size_t found = 0;
            for (const auto& r : k.company.shell().runs)
                if (r.program == "xdg-open" && r.args.size() == 1 && fs::path(r.args[0]).parent_path() == to) {
                    files.push_back(fs::path(r.args[0]).lexically_relative(folder).generic_string());
                    ++found;
                }
            EXPECT_GT(found, 0u) << "export kind " << kind << " to " << to;
        }
    }
    check(k.s, folder, files);
}

const Writer kWriters[] = {
    {"401(k) file", k401},
    {"ICESA wage file", icesa},
    {"EEO-1 file", eeo1},
    {"certified exports", certifiedExports},
};

// Who asks: no right at all, checks only, pay amounts, every right but the executives', and every right.
const PayRights kNone{}, kChecks{.printChecks = true}, kAmounts{.payAmounts = true},
    kAllButExecutives{.payAmounts = true, .wageRates = true, .printChecks = true},
    kEvery{.payAmounts = true, .wageRates = true, .printChecks = true, .executives = true};

// What a file written by a clerk with the pay and rates rights holds: pay amounts, rates where it shows them,
// and the executives' pay where she may see it and the company pays an executive.
std::string writtenBy(Session& s, bool rates)
{
    bool executive = false;
    if (userRights(s).EXECPR == 1)
        for (auto& e : walk<PREMP>(s, PRE::KEYEMPLOYEEID))
            executive = executive || e.Executive == 1;
    return std::string(viewPayAmountsRight) + (rates ? "+" + std::string(viewWageRatesRight) : std::string()) +
           (executive ? "+" + std::string(executivesRight) : std::string());
}

// A file as the file API's rights give it: recorded with `recorded`, not merely refused for want of a record,
// and given to those who hold every right of it alone.
void asked(const fs::path& folder, const std::string& file, const std::string& recorded)
{
    SCOPED_TRACE(file);
    ASSERT_TRUE(fs::is_regular_file(folder / file));
    ASSERT_GT(fs::file_size(folder / file), 0u);
    EXPECT_EQ(fileOrigin(folder, folder / file).value_or("none"), recorded);
    const bool withExecutives = recorded.find(executivesRight) != std::string::npos;
    const CompanyFiles files(folder);
    EXPECT_FALSE(mayOpen(kNone, files, file));
    EXPECT_FALSE(mayOpen(kChecks, files, file));
    EXPECT_EQ(mayOpen(kAmounts, files, file), recorded == viewPayAmountsRight);
    EXPECT_EQ(mayOpen(kAllButExecutives, files, file), !withExecutives);
    EXPECT_TRUE(mayOpen(kEvery, files, file));
}

// Renames `renamed` and hard-links `linked`, each under a name of no pay document, and asks for both again.
void movedAndLinked(const fs::path& folder, const std::string& renamed, const std::string& linked,
                    const std::string& recorded)
{
    fs::create_directories(folder / "notes");
    fs::create_hard_link(folder / linked, folder / "notes/lunch.pdf");
    fs::rename(folder / renamed, folder / "notes/readme.txt");
    for (const char* file : {"notes/readme.txt", "notes/lunch.pdf"})
        asked(folder, file, recorded);
    if (renamed != linked)
        asked(folder, linked, recorded);
}

// A report printed by a clerk who may see executives, with the executive's pay on it, goes to no clerk
// without that right, whatever other rights she holds.
TEST(ReportFileRights, EveryReportsFilesGoOnlyToClerksWithTheRightsTheyShowUnderAnyNameOrLink)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        Clerk k(f.company);
        const fs::path folder = k.c.folder();
        // Its PDF under its own name and under a name the clerk typed, as harmless as she likes, and its export.
        const std::string typed = std::string("kept/") + f.name + " lunch menu.pdf";
        const std::string text = std::string("kept/") + f.name + ".txt";
        k.toPdf(f, f.pdfName);
        k.toPdf(f, typed);
        k.toExport(f, text);

        const std::string printed = writtenBy(k.s, showsRates(f));
        for (const std::string& file : {std::string(f.pdfName), typed, text})
            asked(folder, file, printed);
        movedAndLinked(folder, f.pdfName, text, printed);
    }
}

// An export holds the pay amounts it declares whoever writes it, and an executive's pay when its clerk may see
// executives and the company pays one.
TEST(ReportFileRights, FilesTheWindowsWriteGoOnlyToClerksWithThePayRightAndTheExecutivesTheyHoldUnderAnyNameOrLink)
{
    bool executives = false;
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        const std::string typed = std::string("kept/") + w.name + " lunch menu.txt";
        bool checked = false;
        w.run(typed, [&](Session& s, const fs::path& folder, const std::vector<std::string>& files) {
            checked = true;
            const std::string recorded = writtenBy(s, false);
            executives = executives || recorded.find(executivesRight) != std::string::npos;
            for (const std::string& file : files)
                asked(folder, file, recorded);
            movedAndLinked(folder, files.front(), files.back(), recorded);
        });
        EXPECT_TRUE(checked);
    }
    EXPECT_TRUE(executives) << "no export held an executive's pay";
}

const Family& family(std::string_view name)
{
    for (const Family& f : kFamilies)
        if (name == f.name)
            return f;
    throw std::logic_error("no report family " + std::string(name));
}

// Clerks of the reporting company signed in through `tespr serve`, each asking the file API for the reports
// and exports the others' windows wrote: each is given what her rights would show her in the window, and a
// clerk without the right is answered for a file as for a name that is not there. A report that says nothing
// of rates shows pay amounts alone, so a clerk with the pay right alone is given it whoever printed it; an
// export holds an executive's pay when its clerk may see executives. A clerk prints over her own file again,
// as the posting clerk prints her proof listing each week.
TEST(ReportFileRights, ServedClerksAreGivenWhatTheirRightsShowThemOfWhatOthersPrinted)
{
    constexpr const char* password = "rights by the book";
    Clerk k(testing::reporting::copyOfReportingCompany);
    const fs::path folder = k.c.folder();
    // Pay amounts, rates and executives (the fixture's clerk), pay amounts alone, rates alone, pay amounts and
    // executives, pay amounts and rates, check printing alone, and none.
    struct User {
        const char* id;
        Byte pay, rates, executives, checks;
    } users[] = {{"AMT", 1, 0, 0, 0}, {"RAT", 0, 1, 0, 0}, {"EXE", 1, 0, 1, 0}, {"PAR", 1, 1, 0, 0},
                 {"CHK", 0, 0, 0, 1}, {"NON", 0, 0, 0, 0}};
    const char* const everyone[] = {clerkUser, "AMT", "RAT", "EXE", "PAR", "CHK", "NON"};
    {
        Alias<USERFILE> clerk(k.s);
        clerk.USERID = clerkUser;
        ASSERT_EQ(get(clerk, USR::KEYUSERID), err::None);
        clerk.ViewExecutivePayroll = 1;
        ASSERT_EQ(put(clerk), err::None);
    }
    for (const User& u : users)
        k.c.add(USERFILE{.USERID = u.id, .FirstName = u.id, .ViewWageRates = u.rates, .PrintChecks = u.checks,
                         .ViewPayAmounts = u.pay, .ViewExecutivePayroll = u.executives});
    for (const char* id : everyone)
        SecretStore::forCompany(folder).keepUserPassword(id, password);

    // Each clerk's report or export, written in her session as her windows write it.
    const auto writeAs = [&](const char* user, const std::string& file, const std::function<void()>& write) {
        SCOPED_TRACE(std::string(user) + " writes " + file);
        k.s.USERID = user;
        Alias<USERFILE> row(k.s);
        row.USERID = user;
        ASSERT_EQ(get(row, USR::KEYUSERID), err::None);
        userRights(k.s).EXECPR = row.ViewExecutivePayroll;
        fs::create_directories((folder / file).parent_path());
        const auto before = fs::exists(folder / file) ? fs::last_write_time(folder / file) : fs::file_time_type{};
        write();
        ASSERT_TRUE(fs::exists(folder / file));
        EXPECT_NE(fs::last_write_time(folder / file), before) << "not written";
    };
    const auto printAs = [&](const char* user, const char* report, const std::string& file) {
        writeAs(user, file, [&] { k.toPdf(family(report), file); });
    };
    const auto exportAs = [&](const char* user, const std::string& file) {
        writeAs(user, file, [&] {
            if (fs::exists(folder / file))
                k.ui.expectMessage("Replace File?", "The file " + (folder / file).string() +
                                                        " already exists.|Do you want to replace it?", 1);
            k.export401k(file);
        });
    };
    printAs(clerkUser, "earnings", "everything/Earnings Detail Report.pdf");
    printAs("AMT", "earnings", "amounts/Earnings Detail Report.pdf");
    printAs("EXE", "earnings", "executives/Earnings Detail Report.pdf");
    printAs("PAR", "earnings", "pay and rates/Earnings Detail Report.pdf");
    printAs("PAR", "employee list", "pay and rates/Employee Listing.pdf");
    printAs("RAT", "employee list", "rates/Employee Listing.pdf");
    printAs("RAT", "employee list", "rates/Employee Listing.pdf");   // her own, again
    printAs("NON", "employee list", "none/Employee Listing.pdf");
    exportAs(clerkUser, "everything/401k.csv");
    exportAs("PAR", "pay and rates/401k.csv");
    exportAs("PAR", "pay and rates/401k.csv");   // her own, again
    // What the check run's window writes, by a clerk who may print checks and see no executive.
    writeAs("CHK", "checks/Paychecks.txt", [&] {
        FileRightScope window(k.s, printChecksRight);
        ASSERT_EQ(writeClerkTextFile(k.s, folder / "checks/Paychecks.txt", {"check 1001 1234.56"}), 0);
    });

    LoadOptions load;
    load.currentFolder = processTempFolder();
    loadLibrary(load);
    test::RunningServer served;
    ServeOptions o;
    o.folder = folder;
    o.port = 0;
    const int port = served.start(std::move(o));
    std::map<std::string, test::BrowserClerk> clerks;
    for (const char* id : everyone) {
        test::BrowserClerk c(port);
        auto in = c.signIn(id, password);
        ASSERT_TRUE(in && in->status == 200) << id;
        clerks.emplace(id, std::move(c));
    }
    const auto download = [](const test::BrowserClerk& c, const std::string& path) {
        return c.get("/api/files/download?path=" + httplib::detail::encode_query_param(path));
    };
    struct Asked {
        const char* file;
        std::set<std::string> given;
    } asked[] = {
        {"everything/Earnings Detail Report.pdf", {clerkUser, "EXE"}},
        {"amounts/Earnings Detail Report.pdf", {clerkUser, "AMT", "EXE", "PAR"}},
        {"executives/Earnings Detail Report.pdf", {clerkUser, "EXE"}},
        {"pay and rates/Earnings Detail Report.pdf", {clerkUser, "AMT", "EXE", "PAR"}},
        {"pay and rates/Employee Listing.pdf", {clerkUser, "PAR"}},
        {"rates/Employee Listing.pdf", {clerkUser, "RAT", "PAR"}},
        {"none/Employee Listing.pdf", {clerkUser, "AMT", "RAT", "EXE", "PAR", "CHK", "NON"}},
        {"everything/401k.csv", {clerkUser, "EXE"}},
        {"pay and rates/401k.csv", {clerkUser, "AMT", "EXE", "PAR"}},
        {"checks/Paychecks.txt", {clerkUser, "CHK"}},
    };
    for (const Asked& a : asked) {
        const std::string filed = [&] {
            std::ifstream in(folder / a.file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        for (const auto& [id, c] : clerks) {
            SCOPED_TRACE(id + " asks for " + a.file);
            auto r = download(c, a.file);
            ASSERT_TRUE(r);
            const bool given = a.given.contains(id);
            EXPECT_EQ(r->status, given ? 200 : 404);
            EXPECT_EQ(r->body == filed, given);
        }
    }
    // To a clerk without the right, a file that is there is answered as one that is not.
    for (const char* id : {"NON", "CHK"}) {
        auto there = download(clerks.at(id), "everything/Earnings Detail Report.pdf");
        auto missing = download(clerks.at(id), "everything/Earnings Summary.pdf");
        ASSERT_TRUE(there && missing);
        EXPECT_EQ(std::pair(there->status, there->body), std::pair(missing->status, missing->body)) << id;
    }
    served.stop();
}

} // namespace
} // namespace tespr::serve::reportfilestest
