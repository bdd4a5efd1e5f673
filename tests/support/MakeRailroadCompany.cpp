// Makes the railroad company afresh in the folder given (the railroad_company fixture of CTest) from the
// posted company of this build, so that every test run starts from what the code of this build posts.
#include "tests/support/CompanyMaking.h"
#include "tests/support/RailroadCompany.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    return t::making::fixtureMain(argc, argv, t::railroad::railroadCompanyFolder(), t::railroad::makeRailroadCompany,
                                  "railroad company");
}
