// Makes the close-year company afresh in the folder given (the close_year_company fixture of CTest), so
// that every test run starts from what the code of this build posts.
#include "tests/support/CloseYearCompany.h"
#include "tests/support/CompanyMaking.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    return t::making::fixtureMain(argc, argv, t::closeyear::closeYearCompanyFolder(), t::closeyear::makeCloseYearCompany,
                                  "close-year company");
}
