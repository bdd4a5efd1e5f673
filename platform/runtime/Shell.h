// Opening documents and starting programs. Programs always get an argument list, never a command line for a
// shell to parse, so nothing in a file name or a user's text can run as a command.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tespr {

struct RunResult {
    bool started = false;
    // Set when the caller waited and the program ended normally.
    std::optional<int> exitCode;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a document, folder or web address with the desktop's program for it; false when none started.
    virtual bool open(std::string_view pathOrUrl) = 0;
    // Starts a program (searched on PATH when it names no folder) and, when asked, waits for its end.
    virtual RunResult run(const std::string& program, const std::vector<std::string>& args, bool wait) = 0;
};

// The real thing: the desktop opener and posix_spawn. Programs not waited for are reaped in the background.
class SystemShell : public Shell {
public:
    bool open(std::string_view pathOrUrl) override;
    RunResult run(const std::string& program, const std::vector<std::string>& args, bool wait) override;
};

// For tests: remembers every request and answers as told.
class RecordingShell : public Shell {
public:
    struct Call {
        std::string program;  // empty for open()
        std::vector<std::string> args;
        bool wait = false;
    };
    bool open(std::string_view pathOrUrl) override;
    RunResult run(const std::string& program, const std::vector<std::string>& args, bool wait) override;

    std::vector<std::string> opened;
    std::vector<Call> runs;
    bool opens = true;
    RunResult result{true, 0};
};

} // namespace tespr
