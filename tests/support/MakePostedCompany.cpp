// Makes the posted company afresh in the folder given (the posted_company fixture of CTest), so that every
// test run starts from what the code of this build posts.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tests/support/PostedCompany.h"

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : tespr::testing::posted::postedCompanyFolder();
    const fs::path fresh = folder.string() + ".new";
    fs::remove_all(fresh);
    if (tespr::testing::posted::makePostedCompany(fresh, std::cout, std::cerr) != 0)
        return 1;
    std::ofstream(fresh / "posted-company.made") << "made by the posted_company fixture\n";
    fs::remove_all(folder);
    fs::rename(fresh, folder);
    std::cout << "posted company: " << folder.string() << "\n";
    return 0;
}
