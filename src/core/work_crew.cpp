#include "core/work_crew.h"

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// How long a helper looks out for the next batch before it sleeps: a scan hands out a batch per
// folder, far sooner than a sleeping thread would wake up again.
constexpr auto kWatchTime = std::chrono::microseconds(200);

// A short pause of the spinning thread that leaves the core to its sibling and asks nothing of the system.
inline void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    for (int i = 0; i < 16; ++i)
        _mm_pause();
#else
    std::this_thread::yield();
#endif
}

} // namespace

WorkCrew::WorkCrew(int helpers)
{
    for (int i = 0; i < helpers; ++i)
        helpers_.emplace_back([this] { help(); });
}

WorkCrew::~WorkCrew()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        batch_.fetch_add(1);
    }
    wake_.notify_all();
    for (auto& helper : helpers_)
        helper.join();
}

void WorkCrew::run(std::size_t count, const std::function<void(std::size_t)>& job)
{
    if (helpers_.empty() || count < 2) {
        for (std::size_t i = 0; i < count; ++i)
            job(i);
        return;
    }
    bool sleepers;
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        finished_ = 0;
        batch_.fetch_add(1);
        sleepers = sleeping_ > 0;
    }
    if (sleepers)
        wake_.notify_all();
    work();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_ == count_; });
    job_ = nullptr;
}

// Takes jobs of the current batch until none is left.
void WorkCrew::work()
{
    std::unique_lock lock(mutex_);
    while (job_ && next_ < count_) {
        const std::size_t index = next_++;
        const auto* job = job_;
        lock.unlock();
        (*job)(index);
        lock.lock();
        if (++finished_ == count_)
            done_.notify_all();
    }
}

void WorkCrew::help()
{
    unsigned long seen = 0;
    for (;;) {
        const auto watchUntil = std::chrono::steady_clock::now() + kWatchTime;
        while (batch_.load() == seen && std::chrono::steady_clock::now() < watchUntil)
            Pause();
        {
            std::unique_lock lock(mutex_);
            ++sleeping_;
            wake_.wait(lock, [&] { return batch_.load() != seen; });
            --sleeping_;
            if (stopping_)
                return;
            seen = batch_.load();
        }
        work();
    }
}
