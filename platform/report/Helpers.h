// Helper threads kept for the life of the process, shared by the report kit's parallel work (drawing a
// PDF's pages, reading a long report's page files). A thread's first pages set up its own font map,
// shaping caches, scaled fonts and malloc arena; threads started for each PDF paid for all of that again
// on every report, a good part of a long report's time on eight cores.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tespr::report {

class Helpers {
public:
    static Helpers& shared();
    ~Helpers();
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

    // Starts `task` on `count` helpers; the answer waits in its destructor until every one has returned.
    class Batch {
    public:
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch();

    private:
        friend class Helpers;
        explicit Batch(int count) : left_(count) {}
        void finished();
        std::mutex mutex_;
        std::condition_variable done_;
        int left_;
    };

    std::unique_ptr<Batch> start(int count, std::function<void()> task);

private:
    Helpers() = default;
    void serve();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    int idle_ = 0;
    bool stopping_ = false;
};

} // namespace tespr::report
