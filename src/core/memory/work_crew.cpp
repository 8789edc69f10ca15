/*
 * Hands out a batch's indices one by one, under a mutex that guards the job, its counters and the
 * batch number. Helpers and the calling thread draw from the same loop, work. Each start needs its
 * finish before the next start, as both reset the shared counters. runInOrder runs one long loop
 * per helper as such a batch and orders the results through atomics.
 */
#include "core/memory/work_crew.h"

#include <algorithm>
#include <atomic>
#include <memory>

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
        // Helpers wait for a changed batch number, so stopping_ alone would not get them past the
        // wait.
        ++batch_;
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
    start(count, job);
    finish();
}

void WorkCrew::start(std::size_t count, const std::function<void(std::size_t)>& job)
{
    {
        std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        next_ = 0;
        finished_ = 0;
        ++batch_;
    }
    wake_.notify_all();
}

void WorkCrew::finish()
{
    work();
    std::unique_lock lock(mutex_);
    // No index may be left here, yet helpers can still be inside a job.
    done_.wait(lock, [&] { return finished_ == count_; });
    // A helper that wakes only now finds no job and goes back to waiting.
    job_ = nullptr;
    count_ = 0;
    finished_ = 0;
}

void WorkCrew::runInOrder(std::size_t count, std::size_t window, const std::function<void(std::size_t)>& job,
                          const std::function<void(std::size_t)>& deliver)
{
    if (helpers_.empty()) {
        for (std::size_t i = 0; i < count; ++i) {
            job(i);
            deliver(i);
        }
        return;
    }
    // Every helper takes the next job until none is left; the caller waits for each in turn. The
    // job whose slot is taken waits for the delivery that frees it, which needs no job after it.
    window = std::max<std::size_t>(window, 1);
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> delivered = 0;
    const auto done = std::make_unique<std::atomic<std::size_t>[]>(window); // slot i % window: i + 1
    const std::function<void(std::size_t)> take = [&](std::size_t) {
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            // With a window of 4, job 6 waits until delivered is 3, that is, until deliver(2) has
            // returned.
            for (std::size_t d = delivered.load(); d + window <= i; d = delivered.load())
                delivered.wait(d);
            job(i);
            done[i % window].store(i + 1);
            done[i % window].notify_one();
        }
    };
    start(helpers_.size(), take);
    for (std::size_t i = 0; i < count; ++i) {
        std::atomic<std::size_t>& slot = done[i % window];
        for (std::size_t d = slot.load(); d != i + 1; d = slot.load())
            slot.wait(d);
        deliver(i);
        delivered.store(i + 1);
        delivered.notify_all();
    }
    // Helpers may still be leaving take, which refers to this function's locals.
    finish();
}

// Takes jobs of the current batch until none is left.
void WorkCrew::work()
{
    std::unique_lock lock(mutex_);
    while (job_ && next_ < count_) {
        const std::size_t index = next_++;
        const auto* job = job_;
        // Unlocked while the job runs, or the jobs would run one at a time.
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
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return batch_ != seen; });
            if (stopping_)
                return;
            seen = batch_;
        }
        work();
    }
}

unsigned MachineThreads(unsigned most)
{
    // hardware_concurrency may return 0, which becomes 1; a `most` of 0 is raised, as clamp needs
    // ordered bounds.
    return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(most, 1u));
}

std::size_t StretchesFor(std::size_t count, std::size_t worthThreads, unsigned most)
{
    return count < worthThreads ? 1 : MachineThreads(most);
}
