// Reserved file names, each held by a lock on its owner file for as long as this process lives.
#include "platform/runtime/NameReservation.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>

namespace tespr {

namespace fs = std::filesystem;

namespace {

// The owner locks this process holds, by reserved file.
struct HeldNames {
    std::mutex mutex;
    std::map<std::string, int> fds;
};

HeldNames& heldNames()
{
    static HeldNames held;
    return held;
}

enum class Owner { Taken, Busy, Failed };

struct OwnerLock {
    Owner state = Owner::Failed;
    int fd = -1;
    bool leftOver = false;   // the owner file was there already: its process is gone
};

// Locks the owner file of a name, made when missing. Busy while a live process holds it; a lock of one
// that is removed at the same moment is taken again on the file now there.
OwnerLock lockOwner(const fs::path& owner)
{
    OwnerLock out;
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(owner.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        bool leftOver = false;
        if (fd < 0) {
            if (errno != EEXIST)
                return out;
            fd = ::open(owner.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0) {
                if (errno == ENOENT)
                    continue;
                return out;
            }
            leftOver = true;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            out.state = Owner::Busy;
            return out;
        }
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && ::lstat(owner.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
            held.st_dev == named.st_dev) {
            out.state = Owner::Taken;
            out.fd = fd;
            out.leftOver = leftOver;
            return out;
        }
        ::close(fd);
    }
    return out;
}

bool emptyRegularFile(const fs::path& file)
{
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

// Made exclusively: 1 made, 0 there already, -1 cannot be made.
int makeExclusively(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return 1;
    }
    return errno == EEXIST ? 0 : -1;
}

} // namespace

fs::path reservationOwnerFile(const fs::path& file)
{
    return file.parent_path() / ("." + file.filename().native() + ".owner");
}

fs::path reserveFileName(const fs::path& folder, std::string_view base)
{
    const fs::path name{std::string(base)};
    const std::string stem = name.stem().string(), extension = name.extension().string();
    for (int n = 1; n < 1000; ++n) {
        const fs::path candidate = folder / (n == 1 ? std::string(base) : stem + " (" + std::to_string(n) + ")" + extension);
        const fs::path owner = reservationOwnerFile(candidate);
        const OwnerLock lock = lockOwner(owner);
        if (lock.state == Owner::Busy)
            continue;   // a live run's name
        if (lock.state == Owner::Failed) {
            // No owner file can be kept here: the name is taken as a plain exclusive file.
            const int made = makeExclusively(candidate);
            if (made == 1)
                return candidate;
            if (made < 0)
                break;
            continue;
        }
        const int made = makeExclusively(candidate);
        // The empty file of a run that died holding this name is taken over as it stands.
        if (made == 1 || (made == 0 && lock.leftOver && emptyRegularFile(candidate))) {
            std::lock_guard<std::mutex> guard(heldNames().mutex);
            heldNames().fds[candidate.string()] = lock.fd;
            return candidate;
        }
        // Someone's own file: it stays, and so does no owner file of ours.
        ::unlink(owner.c_str());
        ::close(lock.fd);
        if (made < 0)
            break;
    }
    return folder / std::string(base);
}

void releaseFileName(const fs::path& file)
{
    int fd = -1;
    {
        std::lock_guard<std::mutex> guard(heldNames().mutex);
        auto& fds = heldNames().fds;
        if (auto it = fds.find(file.string()); it != fds.end()) {
            fd = it->second;
            fds.erase(it);
        }
    }
    if (emptyRegularFile(file))
        ::unlink(file.c_str());
    if (fd >= 0) {
        // Removed while still locked, so that no other run takes the owner file for a dead one's.
        ::unlink(reservationOwnerFile(file).c_str());
        ::close(fd);
    }
}

} // namespace tespr
