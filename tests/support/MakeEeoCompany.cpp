// Makes the EEO company afresh in the folder given (the eeo_company fixture of CTest) from the job company of
// this run.
#include "tests/support/CompanyMaking.h"
#include "tests/support/EeoCompany.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    return t::making::fixtureMain(argc, argv, t::eeo::eeoCompanyFolder(), t::eeo::makeEeoCompany, "EEO company");
}
