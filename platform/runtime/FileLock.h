// Files several processes write: an exclusive lock across processes on a lock file, and a write that goes
// on until every byte is out (or fails).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

namespace tespr {

// Holds an exclusive lock on `lockFile` (made with `mode` when missing) until destroyed. Another user's
// lock file that cannot be opened to write is locked through a read handle; when it cannot be opened at
// all, held() is false and the caller goes on unlocked or refuses.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& lockFile, mode_t mode = 0666);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Writes all `size` bytes to `fd`, again after an interrupted write; false on any failure.
bool writeAll(int fd, const void* data, std::size_t size);

} // namespace tespr
