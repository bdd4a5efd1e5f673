// Makes the new-year company afresh in the folder given (the new_year_company fixture of CTest) from the
// year company of this build, so that every test run starts from what the code of this build posts.
#include "tests/support/CompanyMaking.h"
#include "tests/support/NewYearCompany.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    return t::making::fixtureMain(argc, argv, t::newyear::newYearCompanyFolder(), t::newyear::makeNewYearCompany,
                                  "new-year company");
}
