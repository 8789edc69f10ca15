#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads a batch of work may use: the machine's, at least one and at most `most`.
unsigned MachineThreads(unsigned most = 8);
// The `most` of work that waits on memory or the system more than it computes: every thread.
inline constexpr unsigned kEveryThread = ~0u;
// The stretches a walk over `count` independent items is cut into, one per thread: one below
// `worthThreads` items, where waking threads costs more than it saves, else MachineThreads(most).
std::size_t StretchesFor(std::size_t count, std::size_t worthThreads = 50000, unsigned most = 8);

// A few threads that help the calling thread through one batch of independent jobs at a time. The
// threads wait between batches, so a small batch costs a wake-up, not a thread start.
class WorkCrew {
public:
    explicit WorkCrew(int helpers);
    ~WorkCrew();
    WorkCrew(const WorkCrew&) = delete;
    WorkCrew& operator=(const WorkCrew&) = delete;

    // Calls job(0) to job(count - 1), each once, on the calling thread and the helpers; returns when
    // all have returned. A job must not throw.
    void run(std::size_t count, const std::function<void(std::size_t)>& job);
    // The same in two steps: start hands the jobs to the helpers alone and returns at once, so
    // that the calling thread can do other work; finish takes what is left on the calling thread
    // and returns when all have returned. `job` must live until then; with no helpers, finish
    // runs every job.
    void start(std::size_t count, const std::function<void(std::size_t)>& job);
    void finish();
    // Calls job(0) to job(count - 1) on the helpers and deliver(i) on the calling thread, in order,
    // each once job(i) has returned; job(i) starts only after deliver(i - window) has returned, so
    // that at most `window` results wait at once. With no helpers, the calling thread alternates.
    // Neither may throw. The helpers must be free: no batch of start may be running.
    void runInOrder(std::size_t count, std::size_t window, const std::function<void(std::size_t)>& job,
                    const std::function<void(std::size_t)>& deliver);

private:
    void help();
    void work();

    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* job_ = nullptr;
    std::size_t count_ = 0;
    std::size_t next_ = 0;     // the next job to hand out
    std::size_t finished_ = 0; // jobs returned
    unsigned long batch_ = 0;  // counts the batches handed out
    bool stopping_ = false;
};
