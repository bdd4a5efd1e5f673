// The outside tools that read the PDFs back, and a fixture for layouts that print records a test lays out
// itself (records the builder could not make): a company with three employees and a recording printer.
// The stock layouts' own tests print what the real builder made (tests/checks/layouts/LayoutFixture.h).
//
//   7 Ann Lee, "ann@example.com", voucher password "sesame", full-amount direct deposit
//   8 Bob Diaz, no e-mail, paid by check
//   9 Cal Fox, "cal.example.com" (no "@"), full-amount direct deposit without a password
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/layouts/Layouts.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

extern char** environ;

namespace tespr {

struct ToolRun {
    int exit = -1;
    std::string out;
};

// Runs a tool with an argument list (no shell) and keeps what it wrote to standard output.
inline ToolRun runTool(std::vector<std::string> args)
{
    const auto outFile = uniqueTempFile("tool", ".txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ToolRun r;
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    r.out = text.str();
    std::filesystem::remove(outFile);
    return r;
}

inline int pdfPages(const std::string& pdf, const std::string& password = {})
{
    std::vector<std::string> args{"qpdf"};
    if (!password.empty())
        args.push_back("--password=" + password);
    args.insert(args.end(), {"--show-npages", pdf});
    auto r = runTool(args);
    return r.exit == 0 ? std::stoi(r.out) : -1;
}

inline std::string pdfText(const std::string& pdf, const std::string& password = {})
{
    std::vector<std::string> args{"pdftotext", "-layout", "-q"};
    if (!password.empty())
        args.insert(args.end(), {"-upw", password});
    args.insert(args.end(), {pdf, "-"});
    return runTool(args).out;
}

// A comma- or tab-separated file as Python's csv module reads it, row by row; a blank line is a row of no
// field, one empty field a row of one.
inline std::vector<std::vector<std::string>> csvRows(const std::string& file, char delimiter)
{
    const auto r = runTool({"python3", "-c",
                            "import csv, sys\n"
                            "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                            "    for row in csv.reader(f, delimiter=sys.argv[2]):\n"
                            "        print(len(row), *row, sep='\\x1f')\n",
                            file, std::string(1, delimiter)});
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::size_t at = 0;
        for (std::size_t sep; (sep = line.find('\x1f', at)) != std::string::npos; at = sep + 1)
            cells.push_back(line.substr(at, sep - at));
        cells.push_back(line.substr(at));
        cells.erase(cells.begin());     // the count
        rows.push_back(std::move(cells));
    }
    return rows;
}

// A report's text export (tab-separated) as csv reads it, with a blank line read as one empty field, as the
// register's and the earnings reports' tests take it.
inline std::vector<std::vector<std::string>> exportRows(const std::string& file)
{
    auto rows = csvRows(file, '\t');
    for (auto& r : rows)
        if (r.empty())
            r.emplace_back();
    return rows;
}

// The report frame's PDF step for a test session: the report's own pages as one PDF under the name asked for.
inline report::PdfWriter pagesAsPdf()
{
    return [](Session&, const report::Report&, const std::vector<std::string>& files,
              const report::PdfRequest& want) -> std::optional<std::string> {
        std::vector<report::PageMetafile> pages;
        for (auto& f : files)
            pages.push_back(*report::readMetafile(f));
        return report::writePdf(pages, want.fileName) ? std::optional(want.fileName) : std::nullopt;
    };
}

inline unsigned fileMode(const std::filesystem::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
}

// A print record with the fields the layouts and the split read.
inline PRCPRINT printRecord(std::uint16_t employee, std::string checkNo, const char* type, const char* net,
                            std::string name)
{
    PRCPRINT r{};
    r.EmployeeID = employee;
    r.CheckNumber = checkNo;
    r.LongCheckNumber = std::string(checkNo.size() < 6 ? 6 - checkNo.size() : 0, '0') + checkNo;
    r.Type = type;
    r.NetPayWTD = *Decimal::parse(net);
    r.NetPayYTD = *Decimal::parse(net) * Decimal(10);
    r.TaxableWTD = *Decimal::parse("1000.00");
    r.FedTaxWTD = *Decimal::parse("120.00");
    r.CheckDate = Date::fromYmd(2025, 1, 17);
    r.PeriodEndDate = Date::fromYmd(2025, 1, 12);
    r.FullName = name;
    r.Address1 = "12 Main St";
    r.Address2 = "Reno NV 89501";
    r.BankLine1 = "FIRST BANK OF RENO";
    r.BankLine2 = "RENO, NV";
    r.NetAmountInWords = "Seven Hundred Fifty and 25/100 Dollars";
    r.EmpNameNumberSSN = "(" + std::to_string(employee) + ") " + name;
    r.MICRLine = "C" + std::string(r.LongCheckNumber.view()) + "C A121000358A 123456789C";
    r.DeductionName1 = "LOAN";
    r.Deduction1WTD = *Decimal::parse("40.00");
    return r;
}

struct PrintCheckServerFixture : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
    CheckModule& m = checkModule(s);
    // The print records the builder lays out, by pass ("All", "Checks", "Vouchers").
    std::map<std::string, std::vector<PRCPRINT>> records;

    PrintCheckServerFixture()
    {
        static const bool registered = [] {
            registerLayoutExports(ExportTable::instance());
            return true;
        }();
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        report::setPrinter(s, printer);
        overrideProcedure(s, "CREATEPRCPRINT@F", noArguments([this](Session& ss) {
            emptyPrintJob(ss);
            for (const PRCPRINT& r : records[m.CHECKPASS]) {
                ss.buffer<PRCPRINT>() = r;
                addPrintRecord(ss);
            }
        }));
        c.add(SYSTEMS{.COMPANYNAME = "Sierra Builders", .PRCheckFormat = "Magnetic"});
        employee(7, "Ann", "Lee", "ann@example.com", "sesame", 1);
        employee(8, "Bob", "Diaz", "", "", 0);
        employee(9, "Cal", "Fox", "cal.example.com", "", 1);
        m.CHECKFORMAT = "Magnetic";
        m.APPDATAFOLDER = (c.folder() / "appdata").string();
    }
    ~PrintCheckServerFixture() override { removeCheckPdfs(s); }

    void employee(std::uint16_t id, const char* first, const char* last, const char* email, const char* password,
                  std::uint8_t directDeposit)
    {
        PREMP e{};
        e.EmployeeID = id;
        e.FirstName = first;
        e.LastName = last;
        e.FullName = std::string(last) + ", " + first;
        e.Email = email;
        e.VoucherPassword = sealVoucherPassword(s, password);
        e.DirectDeposit = directDeposit;
        e.DirectDepositFullAmt = directDeposit;
        c.add(e);
    }

    // The job's folder and one of its files on this machine.
    std::filesystem::path folder() { return std::filesystem::path(m.APPDATAFOLDER) / "Norvane"; }
    std::string file(const std::string& name) { return (folder() / name).string(); }
};

} // namespace tespr
