/*
 * Runs a numbered batch of jobs on a fixed set of threads plus the calling one. start() publishes
 * the batch under the mutex, and finish() works along, then waits until every job has returned.
 * The job is held by pointer, so it must outlive finish().
 */
#include "core/work_crew.h"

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
        // Helpers wait for a changed batch number, not for the stop flag, so without this step
        // they would sleep on and join() would hang.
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
    done_.wait(lock, [&] { return finished_ == count_; });
    job_ = nullptr;
    count_ = 0;
    finished_ = 0;
}

// Takes jobs of the current batch until none is left.
void WorkCrew::work()
{
    std::unique_lock lock(mutex_);
    while (job_ && next_ < count_) {
        // Claimed under the lock, so no index runs twice.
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
