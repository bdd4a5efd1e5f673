// Children forked from a small process made early in a test, rather than from the test's own process: a
// process grown large (a sanitizer's heap above all) is slow to fork and slow to end, and a test that kills
// many children pays for both each time. The server is itself a forked child; it forks one child per
// request and reaps it, and a child works as if forked from the test at the moment the server was made.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "tests/support/ChildProcess.h"

namespace tespr::testing {

class ForkServer {
public:
    // `work` runs in each child with the text start() was given; the child ends when it returns (or
    // throws), unless it ends itself or is killed first.
    explicit ForkServer(std::function<void(const std::string& request)> work)
    {
        server_ = startChild([&] { serve(work); });
        if (server_ < 0)
            throw std::runtime_error("cannot start the fork server");
    }
    ~ForkServer()
    {
        sendLine("quit");
        waitChild(server_);
    }
    ForkServer(const ForkServer&) = delete;
    ForkServer& operator=(const ForkServer&) = delete;

    // A child working on `request`: its process ID, negative when none was made.
    pid_t start(const std::string& request)
    {
        sendLine("start " + request);
        return static_cast<pid_t>(std::stol(readLine()));
    }
    // The exit code of a child of start(), or minus the signal that ended it (as waitChild).
    int wait(pid_t child)
    {
        sendLine("wait " + std::to_string(child));
        return std::stoi(readLine());
    }

private:
    [[noreturn]] void serve(const std::function<void(const std::string&)>& work)
    {
        for (;;) {
            const std::string line = readLineFrom(ch_.toChild[0]);
            if (line.rfind("start ", 0) == 0) {
                const std::string request = line.substr(6);
                const pid_t child = startChild([&] { work(request); });
                writeLine(ch_.toParent[1], std::to_string(child));
            } else if (line.rfind("wait ", 0) == 0) {
                writeLine(ch_.toParent[1], std::to_string(waitChild(static_cast<pid_t>(std::stol(line.substr(5))))));
            } else {
                ::_exit(0);   // "quit", or the test went away
            }
        }
    }
    void sendLine(const std::string& line) { writeLine(ch_.toChild[1], line); }
    std::string readLine()
    {
        std::string line = readLineFrom(ch_.toParent[0]);
        if (line.empty())
            throw std::runtime_error("the fork server did not answer");
        return line;
    }
    static void writeLine(int fd, const std::string& line)
    {
        const std::string text = line + "\n";
        (void)!::write(fd, text.data(), text.size());
    }
    static std::string readLineFrom(int fd)
    {
        std::string line;
        for (char c; (c = Channel::receive(fd, 600000)) != 0 && c != '\n';)
            line += c;
        return line;
    }

    Channel ch_;
    pid_t server_ = -1;
};

} // namespace tespr::testing
