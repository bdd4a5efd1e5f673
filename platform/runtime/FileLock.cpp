/*
 * Keeps other processes out with flock on a descriptor held open for the object's life, and loops
 * over write until the buffer is out.
 */
#include "platform/runtime/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tespr {

FileLock::FileLock(const std::filesystem::path& lockFile, mode_t mode)
    : fd_(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode))
{
    // flock needs no write access, so a read-only handle can still take the exclusive lock.
    if (fd_ < 0 && errno == EACCES)
        fd_ = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0)
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_);  // closing drops the lock
}

bool writeAll(int fd, const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // write may take fewer bytes than asked; the next pass resumes after them.
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace tespr
