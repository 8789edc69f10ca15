/*
 * Checks that a ListLineBuffer holds the same lines as the text file it is loaded from or written
 * to. LoadTextLines is the yardstick: files are loaded both ways and compared, and an edited
 * buffer is written through a TextFileWriter and read back. The buffer thus has to agree with its
 * file after edits as well as after a load, even when a text holds line feeds. The last test
 * covers the search for a line that contains a text.
 */
#include "core/files/text_file_writer.h"
#include "core/list/list_line_buffer.h"
#include "core/list/list_text.h"
#include "platform/failure.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class ListLineBufferTest : public ProgramFolderTest {
protected:
    // The buffer written as a list text file and read back by the program's line reader.
    QStringList writtenAndReadBack(const ListLineBuffer& buffer)
    {
        const QString file = path("written.txt");
        TextFileWriter writer(file);
        buffer.writeTo(writer);
        writer.commit();
        return LoadTextLines(file);
    }
};

TEST_F(ListLineBufferTest, LoadSplitsLikeTheLineReader)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList lines;
    };
    // Larger than the room a load maps on one thread.
    QByteArray large;
    QStringList largeLines;
    // Gives 9,000 lines of more than 1,000 characters, about 9 MB. The number in front makes every
    // line different, so a lost or swapped line would show; every third line ends in a bare line
    // feed, the others in CR LF.
    for (int i = 0; i < 9000; ++i) {
        largeLines.append(QString::number(i) + QString(1000, QLatin1Char(i % 2 ? 'x' : 'y')));
        large.append(largeLines.last().toLatin1() + (i % 3 ? "\r\n" : "\n"));
    }
    // One carriage return right before a line feed belongs to the line end, so \r\r\n gives a line
    // holding one \r. At the end of the file a last \r is dropped too, though no line feed follows
    // it.
    const Case cases[] = {
        {"empty file", "", {}},
        {"CR LF", "a\r\nbb\r\n\r\nc\r\n", {"a", "bb", "", "c"}},
        {"LF", "a\nbb\n", {"a", "bb"}},
        {"mixed, last line without its end", "a\r\nb\nc", {"a", "b", "c"}},
        {"last line ends in a carriage return only", "a\r\nb\r", {"a", "b"}},
        {"carriage returns inside a line stay", "a\rb\r\n\r\r\n", {"a\rb", "\r"}},
        {"a lone line feed", "\n", {""}},
        {"system code page",
         QString::fromUtf8("Été/Мумий.mp3\r\nx\r\n").toUtf8(),
         {QString::fromUtf8("Été/Мумий.mp3"), "x"}},
        {"a large file", large, largeLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = writeFile("list.txt", c.bytes);
        const ListLineBuffer buffer = ListLineBuffer::load(file);
        // Comparing with the line reader catches the two drifting apart; comparing with the
        // written-out lines catches both being wrong in the same way.
        EXPECT_EQ(buffer.lines(), LoadTextLines(file));
        EXPECT_EQ(buffer.lines(), c.lines);
        // Ends the test on a wrong count, because the loop below would otherwise index past the
        // expected lines.
        ASSERT_EQ(buffer.count(), c.lines.size());
        for (qsizetype i = 0; i < buffer.count(); ++i)
            EXPECT_EQ(buffer.line(i), c.lines[i]);
        EXPECT_EQ(buffer.isEmpty(), c.lines.isEmpty());
        // Loaded from any line ends, the buffer equals one built from its lines.
        EXPECT_EQ(buffer, ListLineBuffer(c.lines));
    }
}

TEST_F(ListLineBufferTest, AFileLongerThanItsSizeSaysIsReadToItsEnd)
{
    // The system gives files under /proc the size 0, as it would a file that grows while it is read.
    const QString file = QStringLiteral("/proc/self/mountinfo");
    if (!QFileInfo(file).isReadable() || QFileInfo(file).size() != 0)
        GTEST_SKIP() << "no file that is longer than its size";
    const QStringList lines = ListLineBuffer::load(file).lines();
    // What is mounted differs between machines, so only the shape is checked: several lines, the
    // last of them with fields parted by blanks.
    EXPECT_GT(lines.size(), 1);
    EXPECT_TRUE(lines.last().contains(QLatin1Char(' '))) << lines.last().toStdString();
}

TEST_F(ListLineBufferTest, AMissingFileThrows)
{
    EXPECT_THROW(ListLineBuffer::load(path("none.txt")), CommandFailure);
    EXPECT_THROW(ListLineBuffer::load(makeFolder("folder.txt")), CommandFailure);
}

TEST_F(ListLineBufferTest, WritingGivesEveryLineWithCrLf)
{
    const QString file = writeFile("list.txt", QString::fromUtf8("a\nÉté\r\nlast").toUtf8());
    const ListLineBuffer buffer = ListLineBuffer::load(file);
    TextFileWriter writer(path("out.txt"));
    buffer.writeTo(writer);
    writer.commit();
    EXPECT_EQ(readBytes(path("out.txt")), QString::fromUtf8("a\r\nÉté\r\nlast\r\n").toUtf8());
}

TEST_F(ListLineBufferTest, ReplacingALineKeepsEveryOtherLine)
{
    ListLineBuffer buffer =
        ListLineBuffer::load(writeFile("list.txt", "first\r\nsecond\r\nthird\r\nTotal: 3\r\n"));
    // The new texts are longer, shorter, empty or of equal length and go in out of order, so a
    // line that overwrites or shifts its neighbour would show.
    buffer.replace(1, QString::fromUtf8("a much longer second line, Été"));
    buffer.replace(3, "Total: 2");
    buffer.replace(0, "");
    buffer.replace(2, "3");
    const QStringList expected = {"", QString::fromUtf8("a much longer second line, Été"), "3", "Total: 2"};
    EXPECT_EQ(buffer.lines(), expected);
    EXPECT_EQ(writtenAndReadBack(buffer), expected);

    buffer.append("after");
    EXPECT_EQ(buffer.count(), 5);
    EXPECT_EQ(buffer.line(4), "after");
    EXPECT_EQ(buffer.line(3), "Total: 2");

    buffer.clear();
    EXPECT_TRUE(buffer.isEmpty());
    buffer.append("again");
    EXPECT_EQ(buffer.lines(), QStringList({"again"}));
}

TEST_F(ListLineBufferTest, ATextWithLineFeedsTakesTheLinesTheFileReadsBackAs)
{
    // A file name may hold a line feed; the buffer must never differ from the file written from it.
    struct Case {
        const char* what;
        QString text;
        QStringList lines;
    };
    // A text gets its own CR LF when written, which explains the last two results: "a\n" becomes
    // a, \n, \r\n and reads back as "a" and an empty line, while "a\r" becomes a, \r, \r\n and
    // loses only the second \r. Replacing one line can thus add a line and move the later ones
    // down.
    const Case cases[] = {
        {"one line feed", "two\nlines.mp3", {"two", "lines.mp3"}},
        {"CR LF inside", "a\r\nb", {"a", "b"}},
        {"ends in a line feed", "a\n", {"a", ""}},
        {"ends in a carriage return", "a\r", {"a\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListLineBuffer buffer(QStringList{"before", "old", "after"});
        buffer.replace(1, c.text);
        const QStringList expected = QStringList{"before"} + c.lines + QStringList{"after"};
        EXPECT_EQ(buffer.lines(), expected);
        EXPECT_EQ(writtenAndReadBack(buffer), expected);

        // Appending must split the text in the same way, and the text appended next must start a
        // line of its own.
        ListLineBuffer appended;
        appended.append(c.text);
        appended.append("next");
        EXPECT_EQ(appended.lines(), c.lines + QStringList{"next"});
        EXPECT_EQ(writtenAndReadBack(appended), appended.lines());
    }
}

TEST_F(ListLineBufferTest, RemovingALineMovesTheLaterOnesUp)
{
    ListLineBuffer buffer(QStringList{"one", "Été", "three", ""});
    buffer.remove(1);
    EXPECT_EQ(buffer, (QStringList{"one", "three", ""}));
    buffer.remove(2);
    buffer.remove(0);
    EXPECT_EQ(buffer, QStringList{"three"});
    EXPECT_EQ(writtenAndReadBack(buffer), QStringList{"three"});
    buffer.remove(0);
    EXPECT_TRUE(buffer.isEmpty());
}

// The first line holding the text anywhere, letter case ignored as QString::contains ignores it:
// the bytes of ASCII lines are searched at once, every other line is compared as text.
TEST_F(ListLineBufferTest, FindsTheFirstLineThatContainsATextCaseIgnored)
{
    struct Case {
        const char* what;
        QStringList lines;
        QString text;
        qsizetype from;
        // Index counted from the start of the buffer whatever the starting line, or -1 when
        // nothing matches.
        qsizetype found;
    };
    // U+212A, the Kelvin sign, folds to k, so a line with non-ASCII letters can match an ASCII
    // text that its bytes do not spell; skipping it would give 2 and not 1.
    const Case cases[] = {
        {"an earlier line holding it inside", {"head", "banana.mp3     2", "a.mp3     3"}, "a.mp3", 0, 1},
        {"letter case ignored", {"head", "Grand TOTAL: all", "Total: 2 files"}, "Total: ", 0, 1},
        {"from a later line on", {"Total: 1", "x", "total: 2"}, "Total: ", 1, 2},
        {"none", {"a.mp3", "b.mp3"}, "c.mp3", 0, -1},
        {"no lines", {}, "a", 0, -1},
        {"the text at the very end", {"x", "abc"}, "C", 0, 1},
        {"a text longer than every line", {"ab", "cd"}, "abcd", 0, -1},
        {"a line feed never matches across lines", {"ab", "cd"}, "b\nc", 0, -1},
        {"accented lines before the match", {"Été.mp3", "ÉTÉ/x.mp3", "/x.MP3"}, "/X.mp3", 0, 1},
        {"a non-ASCII letter folding to an ASCII one", {"a.mp3", "\u212A.mp3", "k.mp3"}, "k.mp3", 0, 1},
        {"a non-ASCII text", {"ete.mp3", "x ÉTÉ.mp3", "été.mp3"}, "été", 0, 1},
        {"an ASCII match inside a non-ASCII line", {"é Total: 3", "Total: 4"}, "total: ", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ListLineBuffer buffer(c.lines);
        EXPECT_EQ(buffer.findContaining(c.text, c.from), c.found);
    }
}

} // namespace
