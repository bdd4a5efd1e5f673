// Session liveness: each session holds an advisory lock on a file of its own in the company's sessions
// folder while it lives, so that another session can tell a dead owner of locks and journal entries from
// a busy one. Internal to platform/data.
#pragma once

#include <filesystem>
#include <string>

namespace tespr::sqlitedb {

// A new session's owner id, unique across processes and sessions: its liveness file's name.
std::string newOwnerId();

class Liveness {
public:
    Liveness(std::filesystem::path companyFile, std::string owner);
    ~Liveness();
    Liveness(const Liveness&) = delete;
    Liveness& operator=(const Liveness&) = delete;

    // Makes and locks this session's file; an err:: code, with `why` said, when it cannot.
    int claim(std::string& why);
    // Before this session leaves work of its own in the database: its file made again should it have
    // gone (a cleaner of temporary files), so that no other session takes the work for a dead one's.
    int keepAlive(std::string& why);

    // -1 when the owner is alive, else the descriptor of its file, locked here, or -2 when it has none.
    int lockIfDead(const std::string& owner) const;
    bool alive(const std::string& owner) const;
    // Removes a dead owner's file while holding its lock (from lockIfDead), and lets the lock go.
    void sweep(const std::string& owner, int fd) const;
    // Lets a lock from lockIfDead go, leaving the file.
    static void release(int fd);
    // Sweeps the files of sessions that died holding nothing else.
    void sweepDead() const;

private:
    std::filesystem::path dir() const;
    std::filesystem::path fileOf(const std::string& owner) const;

    std::filesystem::path company_;
    std::string owner_;
    int fd_ = -1;
};

} // namespace tespr::sqlitedb
