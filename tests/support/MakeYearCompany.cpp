// Makes the year company afresh in the folder given (the year_company fixture of CTest) from the quarter
// company of this build, so that every test run starts from what the code of this build posts.
#include "tests/support/CompanyMaking.h"
#include "tests/support/YearCompany.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    return t::making::fixtureMain(argc, argv, t::year::yearCompanyFolder(), t::year::makeYearCompany, "year company");
}
