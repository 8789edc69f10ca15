/*
 * Runs the command line inside the test process and checks its exit status, standard output and
 * standard error. The fixture's run() puts the test's own program folder in front of the
 * arguments, points descriptors 1 and 2 at temporary files during the call, and returns what they
 * caught. One test carries a list from creation to reopening; the other goes through a table of
 * bad calls.
 */
#include "app/cli/cli_run.h"
#include "support/program_folder_fixture.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct CliResult {
    int status;
    QByteArray out;
    QByteArray err;
};

// The command line run in this process, its standard output and error caught in files as a
// script would catch them.
class CliRunTest : public ProgramFolderTest {
protected:
    CliResult run(QStringList args)
    {
        // Prepending reverses the order: the folder goes in first so that the option name ends up
        // before it.
        args.prepend(dir.path());
        args.prepend(QStringLiteral("--program-folder"));
        QTemporaryFile out, err;
        EXPECT_TRUE(out.open() && err.open());
        // Text still buffered from before the call would otherwise land in the capture files.
        std::fflush(stdout);
        std::fflush(stderr);
        const int savedOut = dup(1), savedErr = dup(2);
        dup2(out.handle(), 1);
        dup2(err.handle(), 2);
        const int status = RunCli(args);
        // Buffered output must reach the files before the descriptors are put back, or it would go
        // to the test's own output.
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(savedOut, 1);
        dup2(savedErr, 2);
        close(savedOut);
        close(savedErr);
        return {status, readBytes(out.fileName()), readBytes(err.fileName())};
    }
};

TEST_F(CliRunTest, ACommandRunsInProcessFromStartUpToItsPrintedTable)
{
    writeFile(QStringLiteral("Header.txt"), "My list\r\n");
    writeFile(QStringLiteral("Footer.txt"), "The end\r\n");
    writeFile(QStringLiteral("music/one/a.mp3"), QByteArray(1000, 'x'));
    writeFile(QStringLiteral("music/b.mp3"), QByteArray(24, 'x'));
    const CliResult created = run({QStringLiteral("create"), path("music")});
    EXPECT_EQ(created.status, 0) << created.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("Data/listl.dat"))); // the start-up made the program folder's files
    EXPECT_TRUE(created.out.contains("b.mp3\t24\t"));
    // The two files hold 1000 + 24 = 1024 bytes, about 0.001 MB, which shows as 0.00.
    EXPECT_TRUE(created.out.endsWith("Status: Total: 2 files.  0.00 MB.\n")) << created.out.toStdString();

    // The test writes no list.txt itself, so this step depends on the create run before it.
    const CliResult opened = run({QStringLiteral("open"), path("list.txt")});
    EXPECT_EQ(opened.status, 0) << opened.err.toStdString();
    EXPECT_EQ(opened.out.count('\n'), 3);
}

TEST_F(CliRunTest, UsageErrorsAndFailuresHaveTheirStatusAndOneUsageLine)
{
    struct Case {
        QStringList args;
        int status;
        const char* err; // the beginning of standard error
    };
    // Status 2 goes with a call that cannot be understood, 1 with a command that was understood
    // but failed, so the last case expects no usage line.
    const std::vector<Case> cases = {
        {{}, 2, "usage: marrowquill-cli [--program-folder DIR] [--volumes FILE] COMMAND [ARG...]\n"},
        {{"no-such-command"}, 2, "usage: marrowquill-cli [--program-folder DIR] [--volumes FILE] COMMAND"},
        {{"open"}, 2, "usage: marrowquill-cli [--program-folder DIR] [--volumes FILE] open LIST [--columns C,C,...]\n"},
        {{"probe"}, 2, "usage: marrowquill-cli [--program-folder DIR] [--volumes FILE] probe FILE...\n"},
        {{"tag-read"}, 2, "usage: marrowquill-cli [--program-folder DIR] [--volumes FILE] tag-read FILE\n"},
        {{"duplicates", "list.txt", "5"},
         2,
         "usage: marrowquill-cli [--program-folder DIR] [--volumes FILE] duplicates"},
        {{"transform", "shout", "--", "x"},
         2,
         "transform: unknown operation shout\nusage: marrowquill-cli [--program-folder DIR] [--volumes FILE] "
         "transform"},
        {{"create"}, 1, "Create List: No path selected."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliResult result = run(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.err.startsWith(c.err)) << result.err.toStdString();
    }
}

} // namespace
