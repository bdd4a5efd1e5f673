// Makes the reporting company afresh in the folder given (the reporting_company fixture of CTest) from the
// posted company of this run, so that every test run starts from what the code of this build posts.
#include "tests/support/CompanyMaking.h"
#include "tests/support/ReportingCompany.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    return t::making::fixtureMain(argc, argv, t::reporting::reportingCompanyFolder(), t::reporting::makeReportingCompany,
                                  "reporting company");
}
