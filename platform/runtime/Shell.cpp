#include "platform/runtime/Shell.h"

#include <cerrno>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tespr {

namespace {

std::optional<int> waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return std::nullopt;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return std::nullopt;
}

RunResult spawn(const std::string& program, const std::vector<std::string>& args, bool wait)
{
    if (program.empty())
        return {};
    std::vector<std::string> argv0;
    argv0.reserve(args.size() + 1);
    argv0.push_back(program);
    argv0.insert(argv0.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv0)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    bool searchPath = program.find('/') == std::string::npos;
    int rc = searchPath ? ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                        : ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0)
        return {};
    RunResult r;
    r.started = true;
    if (wait) {
        r.exitCode = waitFor(pid);
    } else {
        std::thread([pid] { waitFor(pid); }).detach();
    }
    return r;
}

} // namespace

bool SystemShell::open(std::string_view pathOrUrl)
{
    std::string target(pathOrUrl);
    if (target.empty())
        return false;
    // The opener must take the target as a target, never as one of its options.
    if (target[0] == '-')
        target = "./" + target;
    RunResult r = spawn("xdg-open", {target}, true);
    return r.started && r.exitCode == 0;
}

RunResult SystemShell::run(const std::string& program, const std::vector<std::string>& args, bool wait)
{
    return spawn(program, args, wait);
}

bool RecordingShell::open(std::string_view pathOrUrl)
{
    opened.emplace_back(pathOrUrl);
    return opens;
}

RunResult RecordingShell::run(const std::string& program, const std::vector<std::string>& args, bool wait)
{
    runs.push_back({program, args, wait});
    RunResult r = result;
    if (!wait)
        r.exitCode.reset();
    return r;
}

} // namespace tespr
