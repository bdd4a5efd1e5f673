// Makes the reporting company afresh in the folder given (the reporting_company fixture of CTest) from the
// posted company of this run, so that every test run starts from what the code of this build posts.
#include <filesystem>
#include <iostream>

#include "tests/support/CompanyMaking.h"
#include "tests/support/ReportingCompany.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : t::reporting::reportingCompanyFolder();
    if (t::making::makeAfresh(folder, t::reporting::makeReportingCompany, std::cout, std::cerr) != 0)
        return 1;
    std::cout << "reporting company: " << folder.string() << "\n";
    return 0;
}
