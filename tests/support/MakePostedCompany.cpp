// Makes the posted company afresh in the folder given (the posted_company fixture of CTest), so that every
// test run starts from what the code of this build posts.
#include <filesystem>
#include <iostream>

#include "tests/support/CompanyMaking.h"
#include "tests/support/PostedCompany.h"

int main(int argc, char** argv)
{
    namespace t = tespr::testing;
    const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : t::posted::postedCompanyFolder();
    if (t::making::makeAfresh(folder, t::posted::makePostedCompany, std::cout, std::cerr) != 0)
        return 1;
    std::cout << "posted company: " << folder.string() << "\n";
    return 0;
}
