/*
 * Checks the settings file of ten lines, the overrides that adjust settings, and the first start
 * of the program. WriteSettingsFile and ReadSettingsFile have to agree on the order of the lines,
 * since the file carries no names for them; a line that is missing or cannot be converted fails
 * the whole read with a CommandFailure. StartUp writes the default file where there is none and
 * leaves an existing one as it is.
 */
#include "core/command/start_up.h"
#include "core/list/settings_file.h"
#include "platform/failure.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// In order: single list, by folders, path, size, bit rate, header and footer, summary, file type,
// html, playlist. The two styles are words, the flags numbers with a blank on each side.
const QByteArray kDefaultFile = "True\r\nFalse\r\n 1 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\nmp3\r\n 0 \r\n 0 \r\n";

class SettingsFileTest : public ProgramFolderTest {};

TEST_F(SettingsFileTest, WritesTheDefaultFileAndReadsItBack)
{
    const QString file = path("lists.dat");
    WriteSettingsFile(file, Settings{});
    EXPECT_EQ(readBytes(file), kDefaultFile);
    EXPECT_EQ(ReadSettingsFile(file), Settings{});
}

TEST_F(SettingsFileTest, ReadsEveryLineIntoItsSetting)
{
    // Every value differs from its default, so a setting that is not read would show. Numbers come
    // with and without blanks, lines end in bare line feeds, and the last has no end.
    const QString file = writeFile("s.dat", "False\nTrue\n0\n 0 \n1\n0\n0\nzip\n 1 \n1");
    Settings expected;
    expected.singleList = false;
    expected.byFolders = true;
    expected.includePath = 0;
    expected.includeSize = 0;
    expected.includeBitRate = 1;
    expected.headerAndFooter = 0;
    expected.summary = 0;
    expected.fileType = "zip";
    expected.html = 1;
    expected.playlist = 1;
    EXPECT_EQ(ReadSettingsFile(file), expected);
}

struct LineCase {
    // Becomes part of the test's name, so it must be unique and hold letters and digits only,
    // without blanks.
    const char* name;
    QByteArray file;
    bool converts;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsLines : public SettingsFileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(SettingsLines, ConvertOrFail)
{
    const QString file = writeFile("s.dat", GetParam().file);
    if (GetParam().converts)
        EXPECT_NO_THROW(ReadSettingsFile(file));
    else
        EXPECT_THROW(ReadSettingsFile(file), CommandFailure);
}

// The two style lines take a word or a number, the flags a number only, and an empty line passes
// as the file type but not as a flag. tooShort stops after eight lines, and the two flags it lacks
// do not fall back to their defaults.
INSTANTIATE_TEST_SUITE_P(
    Conversion, SettingsLines,
    ::testing::Values(LineCase{"defaults", kDefaultFile, true},
                      LineCase{"numbersForTheStyle", "1\n0\n1\n1\n0\n1\n1\nmp3\n0\n0\n", true},
                      LineCase{"emptyFileType", "True\nFalse\n1\n1\n0\n1\n1\n\n0\n0\n", true},
                      LineCase{"extraLinesIgnored", kDefaultFile + "more\nand more\n", true},
                      LineCase{"emptyFlagLine", "True\nFalse\n\n1\n0\n1\n1\nmp3\n0\n0\n", false},
                      LineCase{"wordInFlagLine", "True\nFalse\n1\n1\nyes\n1\n1\nmp3\n0\n0\n", false},
                      LineCase{"styleNeitherWordNorNumber", "Maybe\nFalse\n1\n1\n0\n1\n1\nmp3\n0\n0\n",
                               false},
                      LineCase{"flagOutOfRange", "True\nFalse\n1\n1\n0\n1\n1\nmp3\n0\n99999\n", false},
                      LineCase{"tooShort", "True\nFalse\n1\n1\n0\n1\n1\nmp3\n", false},
                      LineCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, MissingFileFails)
{
    // Reading does not create the file; writing the defaults is left to StartUp.
    EXPECT_THROW(ReadSettingsFile(path("none.dat")), CommandFailure);
}

// Bounded by what a settings file needs, not by what the file holds: a line past 64 KB is refused
// unread, and a message quotes no more than 200 characters of a line it cannot convert.
TEST_F(SettingsFileTest, ALongLineIsRefusedAndABadOneQuotedShort)
{
    // Returns the message of the failure, or an empty string when the file was read, so comparing
    // with QString() below means success.
    const auto failureOf = [&](const QByteArray& bytes) {
        const QString file = writeFile("long.dat", bytes);
        try {
            ReadSettingsFile(file);
        } catch (const CommandFailure& failure) {
            return failure.message();
        }
        return QString();
    };
    const QByteArray good = "True\r\nFalse\r\n 1 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n";
    const QByteArray tail = "\r\n 0 \r\n 0 \r\n";
    // A file type of 64 KB is still read; one byte more is not.
    EXPECT_EQ(failureOf(good + QByteArray(64 * 1024, 'x') + tail), QString());
    const QString tooLong = failureOf(good + QByteArray(64 * 1024 + 1, 'x') + tail);
    EXPECT_TRUE(tooLong.endsWith(": line 8 is longer than 65536 bytes.")) << tooLong.toStdString();
    // 3 MB without a line end: the length limit has to stop the read, as no line feed would.
    const QString unended = failureOf(QByteArray(3 << 20, 'T'));
    EXPECT_TRUE(unended.endsWith(": line 1 is longer than 65536 bytes.")) << unended.toStdString();

    // 1,000 characters are within the length limit, so this line is read and fails only when
    // converted; the message shows the first 200 and an ellipsis.
    const QString bad = failureOf("True\r\n" + QByteArray(1000, 'y') + "\r\n");
    EXPECT_TRUE(bad.endsWith(", line 2 cannot be converted: \"" + QString(200, QLatin1Char('y')) + "…\""))
        << bad.toStdString();
}

struct OverrideCase {
    const char* name;
    Settings before;
    Settings after;
};

void PrintTo(const OverrideCase& c, std::ostream* os)
{
    *os << c.name;
}

// Starts from the defaults, so a case names only the settings that matter to it and expects the
// others at their defaults.
Settings with(std::function<void(Settings&)> change)
{
    Settings s;
    change(s);
    return s;
}

class BuildOverrides : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(BuildOverrides, ChangeOnlyWhatTheyMust)
{
    Settings settings = GetParam().before;
    ApplyBuildOverrides(settings);
    EXPECT_EQ(settings, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Order, BuildOverrides,
                         ::testing::Values(OverrideCase{"mp3KeepsBitRate",
                                                        with([](Settings& s) { s.includeBitRate = 1; }),
                                                        with([](Settings& s) { s.includeBitRate = 1; })},
                                           OverrideCase{"upperCaseTypeIsNotProbed", with([](Settings& s) {
                                                            s.includeBitRate = 1;
                                                            // Differs from the default mp3 in letter case alone,
                                                            // and that is enough to turn the bit rate off.
                                                            s.fileType = "MP3";
                                                        }),
                                                        with([](Settings& s) { s.fileType = "MP3"; })},
                                           OverrideCase{"otherTypeIsNotProbed", with([](Settings& s) {
                                                            s.includeBitRate = 1;
                                                            s.fileType = "zip";
                                                        }),
                                                        with([](Settings& s) { s.fileType = "zip"; })},
                                           OverrideCase{"fourLetterTypeIsNotProbed", with([](Settings& s) {
                                                            s.includeBitRate = 1;
                                                            s.fileType = "flac";
                                                        }),
                                                        with([](Settings& s) { s.fileType = "flac"; })},
                                           OverrideCase{"listOfTypesKeepsBitRate", with([](Settings& s) {
                                                            s.includeBitRate = 1;
                                                            // flac alone loses the bit rate in the case before,
                                                            // while this list of two types keeps it.
                                                            s.fileType = "flac;ogg";
                                                        }),
                                                        with([](Settings& s) {
                                                            s.includeBitRate = 1;
                                                            s.fileType = "flac;ogg";
                                                        })},
                                           OverrideCase{"playlistShape", with([](Settings& s) {
                                                            // These values, with the defaults for size, header,
                                                            // footer and summary, are at odds with the expected
                                                            // result, so each override has to act.
                                                            s.singleList = false;
                                                            s.byFolders = true;
                                                            s.includePath = 0;
                                                            s.includeBitRate = 1;
                                                            s.html = 1;
                                                            s.playlist = 1;
                                                        }),
                                                        with([](Settings& s) {
                                                            // The result is a single list of bare paths. The bit
                                                            // rate and html go back to 0, the bit rate even
                                                            // though the type is mp3, which keeps it outside a
                                                            // playlist; byFolders is left as it was.
                                                            s.singleList = true;
                                                            s.byFolders = true;
                                                            s.includePath = 1;
                                                            s.includeSize = 0;
                                                            s.headerAndFooter = 0;
                                                            s.summary = 0;
                                                            s.playlist = 1;
                                                        })}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileTypeOverride, TurnsOffTheBitRateOnlyAndLeavesThePlaylistShapeAlone)
{
    Settings settings = with([](Settings& s) {
        s.fileType = "Mp3";
        s.includeBitRate = 1;
        s.playlist = 1;
        s.html = 1;
    });
    // Applied alone, this must leave html set next to playlist, a pair of which
    // ApplyBuildOverrides clears html.
    ApplyFileTypeOverride(settings);
    EXPECT_EQ(settings, with([](Settings& s) {
                  s.fileType = "Mp3";
                  s.playlist = 1;
                  s.html = 1;
              }));
}

class StartUpTest : public ProgramFolderTest {};

TEST_F(StartUpTest, FirstStartMakesDataFolderAndDefaultSettings)
{
    StartUp(state);
    EXPECT_TRUE(QFileInfo(path("Data")).isDir());
    EXPECT_EQ(readBytes(path("Data/lists.dat")), kDefaultFile);
}

TEST_F(StartUpTest, ExistingSettingsFileIsLeftAlone)
{
    // Differs from the default file in several values and in its bare line feeds, so both a reset
    // and a mere rewriting would change the bytes.
    const QByteArray own = "False\nTrue\n0\n0\n0\n0\n0\ntxt\n0\n0\n";
    writeFile("Data/lists.dat", own);
    StartUp(state);
    EXPECT_EQ(readBytes(path("Data/lists.dat")), own);
}

TEST_F(StartUpTest, UnwritableProgramFolderFails)
{
    writeFile("Data"); // a file where the folder should be
    // A failure to make the folder ends the start with an exception rather than letting it go on
    // without a settings file.
    EXPECT_THROW(StartUp(state), CommandFailure);
}

} // namespace
