/*
 * Gives the report tests a scratch folder that lives as long as its object, a file's bytes in one
 * vector, and a child program's exit status with what it printed.
 */
#include "tests/platform/report/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tespr::report::test {

ScratchDir::ScratchDir()
{
    // mkdtemp writes the chosen name over the X's, so the string must be writable and path_ is
    // taken from it only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "tespr-report-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no scratch folder");
    path_ = pattern;
}

ScratchDir::~ScratchDir()
{
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Ran run(const std::vector<std::string>& argv)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    Ran r;
    char buf[4096];
    ssize_t n;
    // Read to the end before waitpid: a child printing more than the pipe holds would otherwise
    // block while this side waits for it.
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        r.out.append(buf, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace tespr::report::test
