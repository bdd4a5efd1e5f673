#include "platform/runtime/Shell.h"

#include <cerrno>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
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

// The desktop's opener: what it prints (no program for a kind of file, a browser not found) is its own,
// never a line of ours, so it writes to nothing.
constexpr const char* kOpener = "xdg-open";

// A machine without a desktop session has nothing to open a document or folder with.
bool desktopPresent()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v)
            return true;
    return false;
}

RunResult spawn(const std::string& program, const std::vector<std::string>& args, bool wait, bool quiet = false)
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

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (quiet)
        for (int fd : {STDOUT_FILENO, STDERR_FILENO})
            ::posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    bool searchPath = program.find('/') == std::string::npos;
    int rc = searchPath ? ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                        : ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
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
    if (!desktopPresent())
        return false;
    RunResult r = spawn(kOpener, {target}, true, true);
    return r.started && r.exitCode == 0;
}

RunResult SystemShell::run(const std::string& program, const std::vector<std::string>& args, bool wait)
{
    // The opener started as a program (a folder shown after an export) is left out as open() leaves it.
    if (program == kOpener) {
        if (!desktopPresent())
            return {};
        return spawn(program, args, wait, true);
    }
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
