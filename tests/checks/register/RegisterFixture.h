// The check register's company: the posted week of the check run's tests (Ann Lee, Bob Diaz, Cal Fox),
// its checks stamped paid on the checking account "1000" as the check run leaves them, clerk "JQ" allowed
// to see pay amounts, a recording printer and the PDF generator. Helpers run the register and read its
// export back with Python's csv module and its PDF with pdftotext.
#pragma once

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "checks/register/Register.h"
#include "reports/definitions/Definitions.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRTDED.h"
#include "tests/checks/paychecks/CheckRunFixture.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"

namespace tespr {

using Rows = std::vector<std::vector<std::string>>;

struct RegisterCompany : RunCompany {
    TestCompany& c = company;
    Session& s = x;
    CheckClerk& clerk = jane;

    RegisterCompany()
    {
        // The report's own pages as one PDF.
        report::reportState(s).pdfWriter = [](Session&, const report::Report&, const std::vector<std::string>& files,
                                              const report::PdfRequest& want) -> std::optional<std::string> {
            std::vector<report::PageMetafile> pages;
            for (auto& f : files)
                pages.push_back(*report::readMetafile(f));
            return report::writePdf(pages, want.fileName) ? std::optional(want.fileName) : std::nullopt;
        };
        seeWages("JQ", true);
        // The week's three checks, paid from "1000" in period 1: Diaz 1001, Lee 1002, Fox 1003.
        const char* numbers[] = {"", "1002", "1001", "1003"};
        Alias<PRTRANS> t(s);
        setStored(On<PRTRANS>(t));
        std::vector<PRTRANS> all;
        while (next(t) == err::None)
            all.push_back(t);
        for (auto& row : all)
            stamp(row.TransID, numbers[row.EmployeeID], "1000");
    }

    void seeWages(const char* user, bool on)
    {
        Alias<USERFILE> u(s);
        u.USERID = user;
        if (get(u, USR::KEYUSERID) != err::None)
            throw std::runtime_error(std::string("no user ") + user);
        u.ViewPayAmounts = on ? 1 : 0;
        put(u);
    }

    void stamp(Long transId, const std::string& checkNo, const std::string& account, int paid = 1,
               bool deposit = false)
    {
        Alias<PRTRANS> t(s);
        t.TransID = transId;
        if (get(t, PRTR::KEYTRANSID) != err::None)
            throw std::runtime_error("no transaction " + std::to_string(transId));
        t.Paid = static_cast<Byte>(paid);
        t.CheckNo = checkNo;
        t.CheckDate = Date::fromYmd(2026, 1, 12);
        t.CheckingAccount = account;
        t.FPPaid = 1;
        t.DirectDeposit = deposit ? 1 : 0;
        put(t);
    }

    PRTRANS transOf(std::uint16_t employee)
    {
        Alias<PRTRANS> t(s);
        t.EmployeeID = employee;
        EXPECT_EQ(get(t, PRTR::KEYEMPLOYEEID, 1), err::None);
        return t;
    }

    ULong definition(std::function<void(GLLIMITS&)> limits = {})
    {
        GLLIMITS d{};
        d.Report = "PR Check Register";
        d.ReportTitle = "Weekly register";
        d.USERID = "JQ";
        d.AccountFrom = "1000";
        if (limits)
            limits(d);
        return c.add(d).LimitID;
    }

    // Runs the register of definition `id` through the previewer's export; the exported file's rows as
    // Python's csv module reads them (tab-separated).
    Rows exported(ULong id)
    {
        const auto file = c.folder() / "register.txt";
        std::filesystem::remove(file);
        s.REPORTFILTER = std::to_string(id);
        clerk.ui.answerPreview(false, {.exportText = true});
        clerk.ui.answerFile(file.string());
        PrintPRCkRegister(s);
        clerk.ui.done();
        return csvRows(file.string());
    }

    static Rows csvRows(const std::string& file)
    {
        const auto r = runTool({"python3", "-c",
                                "import csv, sys\n"
                                "with open(sys.argv[1], newline='') as f:\n"
                                "    for row in csv.reader(f, delimiter='\\t'):\n"
                                "        print('\\x1f'.join(row))\n",
                                file});
        Rows rows;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cells;
            std::size_t at = 0;
            for (std::size_t sep; (sep = line.find('\x1f', at)) != std::string::npos; at = sep + 1)
                cells.push_back(line.substr(at, sep - at));
            cells.push_back(line.substr(at));
            rows.push_back(cells);
        }
        return rows;
    }

    // The register of definition `id` as a PDF, read back with pdftotext.
    std::string pdf(ULong id)
    {
        const auto file = c.folder() / "Payroll Check Register.pdf";
        s.REPORTFILTER = std::to_string(id);
        clerk.ui.answerPreview(false, {.pdf = true});
        clerk.ui.answerFile(file.string());
        clerk.ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
        PrintPRCkRegister(s);
        clerk.ui.done();
        return pdfText(file.string());
    }
};

struct RegisterTest : ::testing::Test, RegisterCompany {};

// The row that begins with `first`, or an empty one.
inline std::vector<std::string> rowOf(const Rows& rows, const std::string& first)
{
    for (auto& r : rows)
        if (!r.empty() && r[0] == first)
            return r;
    return {};
}

inline std::string money(const Decimal& v) { return trim(format(v, "@n-21.2")); }

} // namespace tespr
