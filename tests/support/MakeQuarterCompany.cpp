// Makes the quarter company afresh in the folder given (the quarter_company fixture of CTest), so that
// every test run starts from what the code of this build posts.
#include "tests/support/CompanyMaking.h"
#include "tests/support/QuarterCompany.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    return t::making::fixtureMain(argc, argv, t::quarter::quarterCompanyFolder(), t::quarter::makeQuarterCompany,
                                  "quarter company");
}
