/*
 * Checks which files of a folder ListMp3Files returns, in what order, and how it cuts the shown
 * name from the file name. Each test writes files below a temporary program folder and compares
 * "name|fileName" pairs.
 */
#include "platform/failure.h"
#include "rename/mp3_folder.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"

namespace {

class Mp3FolderTest : public ProgramFolderTest {
protected:
    QStringList names()
    {
        QStringList shown;
        for (const Mp3File& file : ListMp3Files(path("Folder/")))
            shown.append(file.name + QLatin1Char('|') + file.fileName);
        return shown;
    }
};

TEST_F(Mp3FolderTest, NamesEndingInMp3InTheOrderOfFoldedCodePoints)
{
    // U+FF21 comes before U+1D11E by code point, after it by UTF-16 unit.
    for (const char* name : {"𝄞 clef.mp3", "Ａ wide.MP3", "b.Mp3", "a.mp3", "notes.txt", "mp3", "c.mp3x"})
        writeFile(QStringLiteral("Folder/") + QString::fromUtf8(name));
    // A folder is not listed, even when its name ends in ".mp3".
    makeFolder("Folder/d.mp3");
    EXPECT_EQ(names(), (QStringList{"a|a.mp3", "b|b.Mp3", "Ａ wide|Ａ wide.MP3", "𝄞 clef|𝄞 clef.mp3"}));
}

// Characters are code points: the clef is two UTF-16 units but counts once, so "𝄞mp3" has four and
// leaves an empty name.
TEST_F(Mp3FolderTest, TheNameIsTheFileNameLessItsLastFourCharacters)
{
    writeFile(QString::fromUtf8("Folder/x𝄞mp3"));
    writeFile(QString::fromUtf8("Folder/𝄞mp3"));
    EXPECT_EQ(names(), (QStringList{"|𝄞mp3", "x|x𝄞mp3"}));
}

TEST_F(Mp3FolderTest, AMissingFolderFails)
{
    EXPECT_THROW(ListMp3Files(path("Missing/")), CommandFailure);
}

} // namespace
