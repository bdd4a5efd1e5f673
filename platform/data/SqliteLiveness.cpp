// Liveness files. A sweep removes only a file it has locked itself, and a session counts its file as its
// own only once it holds the lock and the name still leads to it; so a sweep that catches the file
// between its making and its locking costs a retry, never a live session judged dead.
#include "platform/data/SqliteLiveness.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <random>
#include <thread>

#include "platform/data/Errors.h"
#include "platform/data/testing/DatabaseHooks.h"

namespace tespr {

namespace sqlitedb {

namespace {

std::function<void()>& livenessGapHook()
{
    static std::function<void()> hook;
    return hook;
}

// Whether the descriptor is still the file the path names (a sweep may have removed it meanwhile).
bool sameFile(int fd, const std::string& path)
{
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::string newOwnerId()
{
    std::random_device rd;
    std::mt19937_64 gen((std::uint64_t(rd()) << 32) ^ rd() ^ std::uint64_t(::getpid()));
    static std::atomic<unsigned> counter{0};
    char buf[64];
    std::snprintf(buf, sizeof buf, "s%d-%u-%016llx", int(::getpid()), counter++, static_cast<unsigned long long>(gen()));
    return buf;
}

Liveness::Liveness(std::filesystem::path companyFile, std::string owner)
    : company_(std::move(companyFile)), owner_(std::move(owner))
{
}

Liveness::~Liveness()
{
    if (fd_ >= 0) {
        ::unlink(fileOf(owner_).c_str());
        ::close(fd_);
    }
}

std::filesystem::path Liveness::dir() const { return std::filesystem::path(company_.string() + ".sessions"); }
std::filesystem::path Liveness::fileOf(const std::string& owner) const { return dir() / (owner + ".live"); }

int Liveness::claim(std::string& why)
{
    const std::string folder = dir().string();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        why = company_.string() + ": " + std::strerror(errno);
        return err::AccessDenied;
    }
    const std::string path = fileOf(owner_).string();
    for (int attempt = 0; attempt < 2000; ++attempt) {
        int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0) {
            why = company_.string() + ": " + std::strerror(errno);
            return err::AccessDenied;
        }
        if (auto hook = livenessGapHook())   // a copy: the hook may clear itself
            hook();
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path)) {
            fd_ = fd;
            return err::None;
        }
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    why = "cannot lock the session's liveness file " + path;
    return err::AccessDenied;
}

int Liveness::keepAlive(std::string& why)
{
    if (fd_ >= 0 && sameFile(fd_, fileOf(owner_).string()))
        return err::None;
    const int before = fd_;
    fd_ = -1;
    if (int rc = claim(why)) {
        fd_ = before;
        return rc;
    }
    if (before >= 0)
        ::close(before);
    return err::None;
}

// One without a file is dead (a file goes only with its session or with a sweep that held its lock). A
// file this process may not open counts as alive: no session is ever undone on a guess.
int Liveness::lockIfDead(const std::string& owner) const
{
    if (owner == owner_)
        return -1;
    int fd = ::open(fileOf(owner).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? -2 : -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool Liveness::alive(const std::string& owner) const
{
    if (owner.empty())
        return false;
    // A name read from elsewhere that is no session's file name tells nothing.
    if (owner.find('/') != std::string::npos || owner.front() == '.')
        return true;
    const int fd = lockIfDead(owner);
    if (fd >= 0)
        ::close(fd);
    return fd == -1;
}

void Liveness::sweep(const std::string& owner, int fd) const
{
    if (fd < 0)
        return;
    const std::string path = fileOf(owner).string();
    if (sameFile(fd, path))
        ::unlink(path.c_str());
    ::close(fd);
}

void Liveness::release(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

void Liveness::sweepDead() const
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir(), ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".live")
            continue;
        const std::string owner = name.substr(0, name.size() - 5);
        sweep(owner, lockIfDead(owner));
    }
}

} // namespace sqlitedb

void testing::setLivenessGapHook(std::function<void()> hook) { sqlitedb::livenessGapHook() = std::move(hook); }

} // namespace tespr
