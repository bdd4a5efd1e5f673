// The outside tools that read the check job's PDFs back: qpdf for pages, pdftotext for text.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/layouts/Layouts.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/data/testing/TestCompany.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

extern char** environ;

namespace tespr {

struct ToolRun {
    int exit = -1;
    std::string out;
};

// Runs a tool with an argument list (no shell) and keeps what it wrote to standard output.
inline ToolRun runTool(std::vector<std::string> args)
{
    const auto outFile = uniqueTempFile("tool", ".txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ToolRun r;
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    r.out = text.str();
    std::filesystem::remove(outFile);
    return r;
}

inline int pdfPages(const std::string& pdf, const std::string& password = {})
{
    std::vector<std::string> args{"qpdf"};
    if (!password.empty())
        args.push_back("--password=" + password);
    args.insert(args.end(), {"--show-npages", pdf});
    auto r = runTool(args);
    return r.exit == 0 ? std::stoi(r.out) : -1;
}

inline std::string pdfText(const std::string& pdf, const std::string& password = {})
{
    std::vector<std::string> args{"pdftotext", "-layout", "-q"};
    if (!password.empty())
        args.insert(args.end(), {"-upw", password});
    args.insert(args.end(), {pdf, "-"});
    return runTool(args).out;
}

inline unsigned fileMode(const std::filesystem::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0u;
}

} // namespace tespr
