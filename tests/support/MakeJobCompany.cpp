// Makes the job company afresh in the folder given (the job_company fixture of CTest) from the posted
// company of this run, so that every test run starts from what the code of this build posts.
#include "tests/support/CompanyMaking.h"
#include "tests/support/JobCompany.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    return t::making::fixtureMain(argc, argv, t::jobs::jobCompanyFolder(), t::jobs::makeJobCompany, "job company");
}
