/*
 * Checks how opening a file or address through the shell ends: which error a result code becomes,
 * which codes the checks on a local file give, and how ShellOpen passes a refusal on to its
 * caller. The opener is a callback, so a test can record the URL handed over or refuse it without
 * launching a program. The tests below the code table, with those for browsed folder paths, are
 * built only outside Windows.
 */
#include "platform/browsed_folder.h"
#include "platform/shell_open.h"
#include "support/ordinary_user.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"

#include <QFile>

#include <unistd.h>

TEST(ShellErrorForCode, FollowsTheTableOfResultCodes)
{
    // Base for codes that have no small number of their own: 27 becomes B + 27 = -2147220429. The
    // literal in the row for 11 equals B + 11.
    constexpr qint64 B = -2147220456;
    const struct {
        int code;
        qint64 number;
        const char* description;
    } cases[] = {
        {0, 7, "Out of memory"},
        {2, 53, "File not found"},
        {3, 76, "Path not found"},
        {5, 75, "Path/file access error"},
        {8, 7, "Out of memory"},
        {11, -2147220445, "The executable file is invalid or corrupt"},
        {26, 75, "A sharing violation occurred."},
        {27, B + 27, "This file type does not have a valid file association."},
        {28, 286, "The file could not be opened due to time out.  Please try again in a moment."},
        {29, 285,
         "The file could not be opened because the DDE transaction failed.  Please try again in a moment."},
        {30, 285,
         "The file could not be opened because the target application is busy.  Please try again in a "
         "moment."},
        {31, B + 31, "No application is associated with this file type."},
        {32, 48, "The specified dynamic-link library was not found."},
        {1, B + 1, "An error occurred occurred whilst trying to open or print the selected file."},
        {20, B + 20, "An error occurred occurred whilst trying to open or print the selected file."},
    };
    for (const auto& c : cases) {
        const ShellError error = ShellErrorForCode(c.code);
        EXPECT_EQ(error.number, c.number) << c.code;
        EXPECT_EQ(error.description, QString::fromLatin1(c.description)) << c.code;
        EXPECT_TRUE(error.source.endsWith(QStringLiteral(".GShell")));
    }
}

#ifndef _WIN32
class ShellOpenTest : public ProgramFolderTest {};

TEST_F(ShellOpenTest, LocalFilesAreCheckedBeforeTheOpenerIsAsked)
{
    const auto always = [](const QString&) { return true; };
    const auto never = [](const QString&) { return false; };
    const QString song = writeFile(QStringLiteral("music/song.mp3"), "x");
    // Results above 32 mean the file may be opened; 31 is the code ShellErrorForCode describes as
    // having no associated application.
    EXPECT_GT(ShellCheckLocalFile(song, always), 32);
    EXPECT_EQ(ShellCheckLocalFile(song, never), 31);
    // A missing file gives 2 only while its folder exists; without the folder the result is 3.
    EXPECT_EQ(ShellCheckLocalFile(path(QStringLiteral("music/gone.mp3")), always), 2);
    EXPECT_EQ(ShellCheckLocalFile(path(QStringLiteral("nowhere/gone.mp3")), always), 3);
    // Root may read a file whatever its permission bits say, so the refusal with 5 can only be
    // seen as an ordinary user.
    AsOrdinaryUser(dir.path(), [&] {
        QFile(song).setPermissions({});
        EXPECT_EQ(ShellCheckLocalFile(song, always), 5);
    });
}

TEST_F(ShellOpenTest, ANameThatIsNotUtf8IsFoundAndHandedOnByItsOwnBytes)
{
    const QString song = writeNativeFile("music/caf\xe9.mp3", "x");
    EXPECT_GT(ShellCheckLocalFile(song, [](const QString&) { return true; }), 32);
    QUrl opened;
    EXPECT_TRUE(ShellOpen(song, 1, {}, {}, "open", [&](const QUrl& url) {
        opened = url;
        return true;
    }));
    // The lone byte E9 has to reach the URL unchanged. Encoded as UTF-8 it would become %C3%A9 and
    // name another file.
    EXPECT_TRUE(opened.toEncoded().endsWith("/music/caf%E9.mp3")) << opened.toEncoded().toStdString();
}

TEST_F(ShellOpenTest, RefusalsReachTheCallerAsTheirError)
{
    // Both openers write to this list, so an empty list proves that the missing file was refused
    // before any opener was asked.
    QList<QUrl> asked;
    const UrlOpener accepting = [&](const QUrl& url) {
        asked << url;
        return true;
    };
    const UrlOpener refusing = [&](const QUrl& url) {
        asked << url;
        return false;
    };
    const QString open = QStringLiteral("open");

    ShellError error;
    EXPECT_FALSE(ShellOpen(path(QStringLiteral("missing.mp3")), 1, {}, {}, open, accepting, &error));
    EXPECT_EQ(error.code, 2);
    EXPECT_EQ(error.description, "File not found");
    EXPECT_TRUE(asked.isEmpty());

    EXPECT_TRUE(ShellOpen(QStringLiteral("https://example.org/"), 1, {}, {}, open, accepting, &error));
    EXPECT_EQ(asked.last(), QUrl(QStringLiteral("https://example.org/")));
    // A refusal by the opener itself comes back as 31 too, the same code as a local file without
    // an application.
    EXPECT_FALSE(ShellOpen(QStringLiteral("https://example.org/"), 1, {}, {}, open, refusing, &error));
    EXPECT_EQ(error.code, 31);
}

TEST(BrowsedFolderPath, DrivesKeepTheirSeparatorFoldersHaveNone)
{
    EXPECT_EQ(BrowsedFolderPath(QString()), "");
    // The root is nothing but its separator; removing it would leave the same empty text as no
    // folder at all.
    EXPECT_EQ(BrowsedFolderPath(QStringLiteral("/")), "/");
    QTemporaryDir dir;
    EXPECT_EQ(BrowsedFolderPath(dir.path() + QStringLiteral("/")), dir.path());
    EXPECT_EQ(BrowsedFolderPath(dir.path()), dir.path());
}
#endif
