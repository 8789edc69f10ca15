/*
 * Checks that a lent buffer has one holder at a time and is as long as asked. One test holds more
 * and larger leases than the pool began with; the other lets a crew of threads borrow and return
 * buffers through 2000 jobs. A lease gives its buffer back when its scope ends, so the pool is
 * declared before its leases and outlives them.
 */
#include "core/memory/lent_buffers.h"
#include "core/memory/work_crew.h"

#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <vector>

TEST(LentBuffers, LeasesHeldAtOnceGetBuffersOfTheirOwnOfTheSizeAsked)
{
    LentBuffers buffers(2, 100);
    {
        const LentBuffers::Lease a(buffers, 100);
        const LentBuffers::Lease b(buffers, 40);
        const LentBuffers::Lease beyond(buffers, 100);  // more than were made
        const LentBuffers::Lease larger(buffers, 5000); // none left: made at its size
        const std::set<char*> distinct{a.data(), b.data(), beyond.data(), larger.data()};
        EXPECT_EQ(distinct.size(), 4u);
        std::memset(a.data(), 1, 100);
        std::memset(b.data(), 2, 40);
        std::memset(beyond.data(), 3, 100);
        std::memset(larger.data(), 4, 5000); // the sanitized build tells of a short buffer
    }
    {
        // Given back, buffers are lent again; one too small is made larger first.
        std::vector<std::unique_ptr<LentBuffers::Lease>> leases;
        for (int i = 0; i < 4; ++i) {
            leases.push_back(std::make_unique<LentBuffers::Lease>(buffers, 3000));
            std::memset(leases.back()->data(), 5, 3000);
        }
        const LentBuffers::Lease another(buffers, 10);
        std::set<char*> distinct{another.data()};
        for (const auto& lease : leases)
            distinct.insert(lease->data());
        EXPECT_EQ(distinct.size(), 5u);
    }
    const LentBuffers::Lease again(buffers, 10);
    EXPECT_NE(again.data(), nullptr);
}

TEST(LentBuffers, JobsOnSeveralThreadsNeverShareABuffer)
{
    constexpr std::size_t kBytes = 4096;
    WorkCrew crew(3);
    LentBuffers buffers(4, kBytes);
    std::atomic<int> shared{0};
    crew.run(2000, [&](std::size_t job) {
        const LentBuffers::Lease lease(buffers, kBytes);
        // Marks run from 1 to 251: job 250 writes 251 and job 251 starts at 1 again, so jobs that
        // run close together write different bytes.
        const char mark = char(job % 251 + 1);
        std::memset(lease.data(), mark, kBytes);
        // Reads back 68 of the 4096 bytes, from 0 to 4087; another job writing here meanwhile
        // would leave its own mark.
        for (std::size_t k = 0; k < kBytes; k += 61)
            if (lease.data()[k] != mark)
                shared.fetch_add(1);
    });
    EXPECT_EQ(shared.load(), 0);
}
