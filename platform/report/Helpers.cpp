#include "platform/report/Helpers.h"

#include <algorithm>

namespace tespr::report {

Helpers& Helpers::shared()
{
    static Helpers helpers;
    return helpers;
}

Helpers::~Helpers()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_)
        t.join();
}

Helpers::Batch::~Batch()
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return left_ == 0; });
}

void Helpers::Batch::finished()
{
    std::lock_guard lock(mutex_);
    if (--left_ == 0)
        done_.notify_all();
}

std::unique_ptr<Helpers::Batch> Helpers::start(int count, std::function<void()> task)
{
    std::unique_ptr<Batch> batch(new Batch(count));
    {
        std::lock_guard lock(mutex_);
        // More helpers are started when a caller asks for more than are idle, so that two reports
        // written at once each get theirs; none is ever stopped before the process ends.
        const int unclaimed = std::max(0, idle_ - int(queue_.size()));
        for (int k = unclaimed; k < count; ++k)
            threads_.emplace_back([this] { serve(); });
        for (int k = 0; k < count; ++k)
            queue_.push_back([task, b = batch.get()] {
                task();
                b->finished();
            });
    }
    wake_.notify_all();
    return batch;
}

void Helpers::serve()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        --idle_;
        if (queue_.empty())
            return;
        auto job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace tespr::report
