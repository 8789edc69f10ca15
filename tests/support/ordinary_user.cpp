/*
 * Runs a test body without root's rights, which would bypass file permissions: root hands the
 * folder to nobody and forks a child that drops its rights, while any other user runs the body
 * directly.
 */
#include "support/ordinary_user.h"

#include <QFile>

#include <cstdio>
#include <ftw.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

int GiveToNobody(const char* path, const struct stat*, int, FTW*)
{
    return lchown(path, kNobody, kNobody) == 0 ? 0 : -1;
}

} // namespace

void AsOrdinaryUser(const QString& folder, const std::function<void()>& body)
{
    if (geteuid() != 0) {
        body();
        return;
    }
    ASSERT_EQ(nftw(QFile::encodeName(folder).constData(), GiveToNobody, 16, FTW_PHYS), 0);
    // Output still buffered at the fork would be printed by both processes.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The user id goes last, since without root the groups could no longer be changed.
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
        if (dropped)
            body();
        else
            ADD_FAILURE() << "could not become nobody";
        std::fflush(stdout);
        std::fflush(stderr);
        // The child's failures reach the parent only through this exit code.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run as nobody failed (status " << status << ")";
}
