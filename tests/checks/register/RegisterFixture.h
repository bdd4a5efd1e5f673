// The check register's company: a copy of the posted company (tests/support/PostedCompany.h), whose checks
// the real check runs paid from the checking account "1010", clerk DEM allowed to see pay amounts, a
// recording printer and the PDF generator. Helpers run the register and read its export back with Python's
// csv module and its PDF with pdftotext; the tests sum the posted rows themselves.
#pragma once

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/register/Register.h"
#include "platform/runtime/Picture.h"
#include "core/definitions/Definitions.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRTDED.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/support/PostedClerk.h"

namespace tespr {

using Rows = std::vector<std::vector<std::string>>;
using namespace testing::posted;

struct RegisterCompany : PostedClerk {
    TestCompany& c = company;

    explicit RegisterCompany(std::filesystem::path folder = copyOfPostedCompany()) : PostedClerk(std::move(folder))
    {
        // The report's own pages as one PDF.
        report::reportState(s).pdfWriter = pagesAsPdf();
    }

    // The paid checks of the checking account, as the register chooses them with no limits set.
    std::vector<PRTRANS> paidChecks()
    {
        return postedRows(s, [](const PRTRANS& t) {
            return t.Paid == 1 && clip(t.CheckingAccount.view()) == checkingAccount;
        });
    }

    ULong definition(std::function<void(GLLIMITS&)> limits = {})
    {
        GLLIMITS d{};
        d.Report = "PR Check Register";
        d.ReportTitle = "Weekly register";
        d.USERID = clerkUser;
        d.AccountFrom = checkingAccount;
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
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        PrintPRCkRegister(s);
        ui.done();
        return csvRows(file.string());
    }

    static Rows csvRows(const std::string& file) { return exportRows(file); }

    // The register of definition `id` as a PDF, read back with pdftotext.
    std::string pdf(ULong id)
    {
        const auto file = c.folder() / "Payroll Check Register.pdf";
        s.REPORTFILTER = std::to_string(id);
        ui.answerPreview(false, {.pdf = true});
        ui.answerFile(file.string());
        ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
        PrintPRCkRegister(s);
        ui.done();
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
