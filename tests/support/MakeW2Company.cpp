// Makes the W-2 company afresh in the folder given (the w2_company fixture of CTest) from the year company
// of this build, so that every test run starts from what the code of this build posts.
#include "tests/support/CompanyMaking.h"
#include "tests/support/W2Company.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    return t::making::fixtureMain(argc, argv, t::w2co::w2CompanyFolder(), t::w2co::makeW2Company, "W-2 company");
}
