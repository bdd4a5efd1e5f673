// What the tests of the certified payroll's export writers hand them, and the outside readers they check
// the files with (Python's csv module, xmllint). The writers only format the figures the report hands
// them, per printed craft line; the report's figures against the posted pay are its own tests'. So these
// cases give the writers records and figures typed here, chosen to show the layouts' edge cases (a quote in
// a name, a rate of four places, an employee without middle name), which posted pay does not all have.
#pragma once

#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/session/Session.h"
#include "reports/certified/CraftLines.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/JCWAGE.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::testing::certified_exports {

namespace cert = tespr::certified;

// One employee's craft line of a week ending Saturday 9 January 2021.
struct LineRecords {
    SYSTEMS company{.COMPANYNAME = "Ridge & Sons Building", .ADDRESS1 = "100 Main St", .Address2 = "Suite 4",
                    .CITY = "Fresno", .STATE = "CA", .ZIP = "93721-1234", .LICENSETYPE = "B", .LICENSENUM = "778899",
                    .PWCRNUMBER = "1000012345", .INSURANCENUM = "WC-55", .FedTaxID = "12-3456789"};
    PRLIMITS definition{};
    JCHEADER job{.JOBID = "J100", .JOBNAME = "School", .CertifiedJob = 1, .PayrollNumber = 3, .ProjectID = "A1",
                 .ProjectNum = "P-9", .ContractID = "C-12", .ContractAgency = "City of Fresno",
                 .AwardingBodyID = "AB1", .CertifiedEmail = "pay@ridge.example"};
    PREMP employee{.EmployeeID = 7, .FirstName = "Dan", .LastName = "O\"Brien, Jr", .Middle = "",
                   .FullName = "Dan O\"Brien, Jr", .SSN = 12345678, .FedExempt = 2, .Address1 = "5 Elm",
                   .City = "Clovis", .State = "CA", .Zip = "93612-6789", .PayType = "Hourly", .Sex = "Male",
                   .EthnicCode = "Pacific"};
    PRCERT craft{.CertifiedID = "CARP1", .Description = "Carpenter Journeyman"};
    PRTRANS check{.TransID = 41, .EmployeeID = 7, .CheckNo = "1001", .GrossPay = Decimal("900.50"),
                  .NetPay = Decimal("700.25")};
    JCWAGE wage{};

    cert::CertifiedWeek week(bool work = true, cert::Layout layout = cert::Layout::Contractor)
    {
        cert::CertifiedWeek w{.definition = definition, .job = job, .company = company, .layout = layout};
        const Date end = Date::fromYmd(2021, 1, 9);
        for (int d = 0; d < 7; ++d)
            w.dates[d] = end - (6 - d);
        w.payrollNumber = 3;
        w.work = work;
        return w;
    }

    cert::CraftFigures figures()
    {
        cert::CraftFigures l;
        l.craftId = craft.CertifiedID.view();
        l.DAY[0] = Decimal(8);
        l.DAY[1] = Decimal("7.50");
        l.DAYO[1] = Decimal(2);
        l.DAYP[3] = Decimal("1.25");
        l.CRAFTHOURS = Decimal("15.50");
        l.CRAFTHOURSO = Decimal(2);
        l.CRAFTHOURSP = Decimal("1.25");
        l.RATEREG = Decimal("27.1250");
        l.RATEOVT = Decimal("40.6875");
        l.RATEPREM = Decimal("54.2500");
        l.FRINGERATEREG = Decimal("8.50");
        l.CRAFTGROSS = Decimal("600.10");
        l.TRANSGROSS = Decimal("900.50");
        l.FICA = Decimal("68.89");
        l.DEDUCTIONS = Decimal("31.00");
        l.TOTALDEDUCTIONS = Decimal("200.25");
        l.fringeTotal = Decimal("131.75");
        return l;
    }
    cert::CraftLine line() { return cert::CraftLine{figures(), employee, craft, check, wage}; }
};

// What a program printed on its standard output; throws when it could not run. The arguments are paths of
// the test's own folders, quoted for the shell popen uses.
inline std::string commandOutput(const std::vector<std::string>& argv, int* status = nullptr)
{
    std::string command;
    for (const std::string& a : argv)
        command += "'" + a + "' ";
    command += "2>&1";
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        throw std::runtime_error("cannot run " + argv.front());
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p))
        out.append(buffer, n);
    const int rc = ::pclose(p);
    if (status)
        *status = rc;
    return out;
}

// Whether xmllint reads the file as well-formed XML (its complaint otherwise).
inline std::string xmllintComplaint(const std::filesystem::path& file)
{
    int status = 0;
    const std::string out = commandOutput({"xmllint", "--noout", file.string()}, &status);
    return status == 0 ? std::string() : out.empty() ? "xmllint failed" : out;
}

// The document's elements in document order, each as its path from the root ("a/b/c").
inline void elementPaths(const pugi::xml_node& node, const std::string& at, std::vector<std::string>& out)
{
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string path = at.empty() ? child.name() : at + "/" + child.name();
        out.push_back(path);
        elementPaths(child, path, out);
    }
}

} // namespace tespr::testing::certified_exports

namespace tespr::testing::certified_exports {

// One job and week through a writer as the report drives it: the header, the employees (when the week has
// work) and the footer. Answers what the session's shell was asked to open meanwhile (the files written).
template <class Shell>
std::vector<std::string> writeWeek(cert::CraftLineWriter& w, Session& s, Shell& shell, const cert::CertifiedWeek& week,
                                   const std::vector<cert::CraftLine>& lines)
{
    const std::size_t before = shell.runs.size();
    w.weekHeader(s, week);
    if (week.work) {
        w.employeesOpen(s, week);
        for (const cert::CraftLine& l : lines)
            w.craftLine(s, week, l);
        w.employeesClose(s, week);
    }
    w.weekFooter(s, week);
    std::vector<std::string> files;
    for (std::size_t i = before; i < shell.runs.size(); ++i)
        files.push_back(shell.runs[i].args.at(0));
    return files;
}

// The text of the first element of this name, searched in document order.
inline std::string textOf(const pugi::xml_node& root, const char* name)
{
    const pugi::xml_node n = root.find_node([&](const pugi::xml_node& x) { return std::string(x.name()) == name; });
    return n ? n.text().get() : "<missing>";
}

} // namespace tespr::testing::certified_exports
