// Subsystems open one another through the procedure table by name; a name the host's table lacks fails
// only when a clerk presses the button. Every name the library's sources open that way must be entered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/library/Library.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

std::set<std::string> namesOpenedByName(const fs::path& root)
{
    static const std::regex opened(R"re((?:tableProcedure|callProcedure)\((?:[A-Za-z_.]+, )?"([^"]+)")re");
    std::set<std::string> names;
    for (const char* folder : {"core", "setup", "employees", "time", "checks", "interfaces", "reports", "app", "suite"}) {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& file : fs::recursive_directory_iterator(root / folder)) {
            if (file.path().extension() != ".cpp")
                continue;
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string body = text.str();
            for (std::sregex_iterator m(body.begin(), body.end(), opened), end; m != end; ++m)
                names.insert((*m)[1].str());
        }
    }
    return names;
}

TEST(ProcedureNames, EveryProcedureOpenedByNameIsInTheHostsTable)
{
    const char* source = std::getenv("TESPR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    registerExports();
    const auto names = namesOpenedByName(source);
    ASSERT_GT(names.size(), 10u);   // the scan found the library's calls
    for (const auto& name : names)
        EXPECT_TRUE(ExportTable::instance().findProcedure(name)) << name;
}

} // namespace
} // namespace tespr
