// A second session in a child process, for the tests of several users and of deaths: a pipe each way
// between the processes, the child's end that never returns into the test, and a child killed at a
// moment it chose.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace tespr::testing {

// One end of a pipe between the two processes; a read gives up after a while so that no test hangs.
struct Channel {
    int toChild[2], toParent[2];
    Channel()
    {
        if (::pipe(toChild) || ::pipe(toParent))
            throw std::runtime_error("pipe");
    }
    ~Channel()
    {
        for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
            ::close(fd);
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    static void send(int fd, char c) { (void)!::write(fd, &c, 1); }
    static char receive(int fd, int timeoutMs = 20000)
    {
        pollfd p{fd, POLLIN, 0};
        char c = 0;
        if (::poll(&p, 1, timeoutMs) != 1 || ::read(fd, &c, 1) != 1)
            return 0;
        return c;
    }
};

// The child's part ends the child: an exception must not carry it on into the parent's tests.
template <class F>
[[noreturn]] void inChild(F f)
{
    try {
        f();
    } catch (...) {
        ::_exit(99);
    }
    ::_exit(0);
}

// Runs `f` in a child process that inChild ends; the child's process ID, negative when none was made.
template <class F>
pid_t startChild(F f)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        inChild(f);
    return pid;
}

// What waitChild gives for a process that is no child of this one.
inline constexpr int notAChild = -1000;

// The child's exit code, or minus the signal that ended it.
inline int waitChild(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return notAChild;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Runs `work` in a child process and kills it (SIGKILL) once the child calls the `say` it is given with
// what the parent is to know (the number of the row it made, the marker it kept); that text, or nothing
// when the child ended otherwise.
inline std::optional<std::string> killedAfterSaying(
    const std::function<void(const std::function<void(const std::string&)>& say)>& work)
{
    Channel ch;
    const pid_t child = startChild([&] {
        work([&](const std::string& text) {
            for (char c : text)
                Channel::send(ch.toParent[1], c);
            Channel::send(ch.toParent[1], '\n');
            for (;;)
                ::pause();
        });
    });
    if (child < 0)
        return std::nullopt;
    std::string text;
    bool said = false;
    for (char c; !said && (c = Channel::receive(ch.toParent[0])) != 0;)
        if (c == '\n')
            said = true;
        else
            text += c;
    ::kill(child, SIGKILL);
    if (waitChild(child) != -SIGKILL || !said)
        return std::nullopt;
    return text;
}

// The same for a child that has nothing to tell (a form open, a row reserved): true when it was killed so.
inline bool killedWhenReady(const std::function<void(const std::function<void()>& ready)>& work)
{
    return killedAfterSaying([&](const std::function<void(const std::string&)>& say) { work([&] { say({}); }); })
        .has_value();
}

} // namespace tespr::testing
