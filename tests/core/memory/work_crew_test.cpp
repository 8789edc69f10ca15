/*
 * Checks that a crew runs each job of a batch once, whether the caller waits in run, works on
 * between start and finish, or takes results in order through runInOrder. The same crew is used
 * for batch after batch, so state left over from one would upset the next. Jobs write to counters
 * on the caller's stack, which therefore have to outlive the batch. With 0 helpers the same
 * results are expected from the caller alone.
 */
#include "core/memory/work_crew.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

TEST(WorkCrew, EveryJobOfEveryBatchRunsOnce)
{
    for (int helpers : {0, 1, 3}) {
        WorkCrew crew(helpers);
        // The sizes rise and fall on purpose: after 100 jobs come 3, where a job left over from
        // the larger batch would have no counter.
        for (std::size_t count : {0u, 1u, 2u, 7u, 100u, 3u, 1000u}) {
            std::vector<std::atomic<int>> runs(count);
            crew.run(count, [&](std::size_t i) { runs[i].fetch_add(1); });
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(runs[i].load(), 1) << "helpers " << helpers << ", job " << i << " of " << count;
        }
    }
}

TEST(WorkCrew, HelpersShareTheWorkAndRunReturnsOnlyWhenAllAreDone)
{
    WorkCrew crew(3);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<int> finished = 0;
    crew.run(64, [&](std::size_t) {
        // One thread alone would need at least 128 ms for the 64 jobs, which leaves the helpers
        // time to wake and take some.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        {
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        // Counted as the job's last step, so 64 right after run shows that it waited for the jobs
        // to end, not merely to be handed out.
        finished.fetch_add(1);
    });
    EXPECT_EQ(finished.load(), 64);
    // How many threads get a job is up to the scheduler, so no more than a second one is asked
    // for.
    EXPECT_GT(threads.size(), 1u);
}

TEST(WorkCrew, StartedJobsRunWhileTheCallerWorksAndFinishWaitsForThem)
{
    for (int helpers : {0, 1, 3}) {
        WorkCrew crew(helpers);
        crew.finish(); // nothing started: returns at once
        for (std::size_t count : {0u, 1u, 5u, 200u}) {
            std::vector<std::atomic<int>> runs(count);
            std::atomic<bool> callerDone = false;
            std::atomic<int> beforeCallerDone = 0;
            const std::function<void(std::size_t)> job = [&](std::size_t i) {
                if (!callerDone.load())
                    beforeCallerDone.fetch_add(1);
                runs[i].fetch_add(1);
            };
            crew.start(count, job);
            // Without helpers nobody can be relied on to run a job before finish, so an early
            // start is expected only of a crew that has some.
            if (helpers > 0 && count > 0) {
                // The helpers begin without the caller, which may go on with its own work.
                for (int wait = 0; wait < 2000 && beforeCallerDone.load() == 0; ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                EXPECT_GT(beforeCallerDone.load(), 0) << helpers;
            }
            callerDone = true;
            crew.finish();
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(runs[i].load(), 1) << "helpers " << helpers << ", job " << i << " of " << count;
        }
        // run still works between started batches.
        std::atomic<int> ran = 0;
        crew.run(10, [&](std::size_t) { ran.fetch_add(1); });
        EXPECT_EQ(ran.load(), 10);
    }
}

TEST(WorkCrew, InOrderEveryResultIsDeliveredInTurnAndFewAreHeldAtOnce)
{
    // 8 helpers are more than the widest window of 5, so there the window has to hold threads
    // back.
    for (int helpers : {0, 1, 3, 8}) {
        WorkCrew crew(helpers);
        for (const std::size_t window : {std::size_t(1), std::size_t(2), std::size_t(5)}) {
            for (const std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(300)}) {
                SCOPED_TRACE(testing::Message() << helpers << " helpers, window " << window << ", " << count);
                std::vector<std::atomic<int>> results(count);
                std::atomic<std::size_t> delivered = 0;
                std::atomic<int> tooEarly = 0;
                std::vector<std::size_t> order;
                crew.runInOrder(
                    count, window,
                    [&](std::size_t i) {
                        // With window 2 and 3 results delivered, jobs 3 and 4 may run but 5 may
                        // not. The delivered count only grows, so reading it late can miss an
                        // early start but never invent one.
                        if (i >= delivered.load() + window)
                            tooEarly.fetch_add(1);
                        if (i % 7 == 0) // some jobs take longer, so that later ones finish first
                            std::this_thread::sleep_for(std::chrono::microseconds(200));
                        results[i].fetch_add(1);
                    },
                    [&](std::size_t i) {
                        EXPECT_EQ(results[i].load(), 1) << i;
                        // The vector has no lock, so this relies on deliveries never overlapping.
                        order.push_back(i);
                        // With window 1, job i + 1 may begin only after this store.
                        delivered.store(i + 1);
                    });
                EXPECT_EQ(tooEarly.load(), 0);
                // Stops here on a wrong size, as the loop below would otherwise read past the end.
                ASSERT_EQ(order.size(), count);
                for (std::size_t i = 0; i < count; ++i)
                    EXPECT_EQ(order[i], i);
            }
        }
        // The crew still runs plain batches afterwards.
        std::atomic<int> ran = 0;
        crew.run(10, [&](std::size_t) { ran.fetch_add(1); });
        EXPECT_EQ(ran.load(), 10);
    }
}

TEST(WorkCrew, SmallWalksStayOnOneThreadAndLargeOnesTakeAtMostTheMachinesThreads)
{
    EXPECT_EQ(StretchesFor(0), 1u);
    EXPECT_EQ(StretchesFor(49999), 1u);
    // From 50,000 items on the number of stretches no longer depends on the count: 200 times as
    // many give the same.
    for (const std::size_t count : {std::size_t(50000), std::size_t(10'000'000)}) {
        EXPECT_GE(StretchesFor(count), 1u);
        EXPECT_LE(StretchesFor(count), 8u);
        EXPECT_EQ(StretchesFor(count), MachineThreads());
    }
    // The argument is an upper limit, yet a limit of 0 still gives one thread.
    EXPECT_EQ(MachineThreads(1), 1u);
    EXPECT_LE(MachineThreads(4), 4u);
    EXPECT_GE(MachineThreads(0), 1u);
}
