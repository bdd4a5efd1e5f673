// Makes the posted company afresh in the folder given (the posted_company fixture of CTest), so that every
// test run starts from what the code of this build posts.
#include "tests/support/CompanyMaking.h"
#include "tests/support/PostedCompany.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    return t::making::fixtureMain(argc, argv, t::posted::postedCompanyFolder(), t::posted::makePostedCompany, "posted company");
}
