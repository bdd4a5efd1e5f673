// Makes the close-year company's railroad variant afresh in the folder given (the close_year_railroad
// fixture of CTest) from the close-year company of this build.
#include "tests/support/CloseYearCompany.h"
#include "tests/support/CompanyMaking.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    return t::making::fixtureMain(argc, argv, t::closeyear::closeYearRailroadFolder(), t::closeyear::makeCloseYearRailroad,
                                  "close-year railroad company");
}
