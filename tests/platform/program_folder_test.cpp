/*
 * Tests which folder the program keeps its files in, given the folder of its executable and a
 * per-user folder. The per-user folder is chosen when an installed data folder exists or when the
 * executable's folder cannot be written; otherwise the executable's folder serves. Choosing the
 * per-user folder also creates it and copies the shipped texts it lacks. The layouts are built
 * inside the fixture's own folder, so no real home folder is involved.
 */
#include "platform/program_folder.h"
#include "support/program_folder_fixture.h"
#include "support/unwritable_place.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Folders of a prefix laid out as an install lays them, and a per-user folder not yet made.
class ProgramFolderLookupTest : public ProgramFolderTest {
protected:
    QString installedTexts() const
    {
        // Joined to the bin folder and then cleaned as text, which folds any ".." so that the
        // result can be compared as a plain string.
        return QDir::cleanPath(
            QDir(path("prefix/bin")).filePath(QStringLiteral(MARROWQUILL_DATA_FROM_BINARY)));
    }
    void shipTexts(const QString& folder)
    {
        QDir().mkpath(folder);
        for (const char* name : {"Header.txt", "Footer.txt", "Readme.txt"}) {
            QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // Each text contains its own file name, so a copy stored under the wrong name would be
            // noticed. The file is closed at the end of each pass, which flushes it.
            file.write(QByteArray("shipped ") + name);
        }
    }
    // This only builds the path and creates nothing, so a test can check whether the folder was
    // made.
    QString perUser() const { return path("home/.local/share/Marrowquill"); }
};

TEST_F(ProgramFolderLookupTest, AnInstalledProgramKeepsItsFilesPerUserWithTheShippedTexts)
{
    const QString bin = makeFolder("prefix/bin");
    shipTexts(installedTexts());
    // Writable as it is here (root, a user's own prefix), the folder of the executable is still not used.
    ASSERT_TRUE(QFileInfo(bin).isWritable());

    EXPECT_EQ(ShippedTextsFolder(bin), installedTexts());
    EXPECT_EQ(ProgramFolderFor(bin, perUser()), perUser());
    for (const char* name : {"Header.txt", "Footer.txt", "Readme.txt"})
        EXPECT_EQ(readBytes(QDir(perUser()).filePath(QString::fromLatin1(name))),
                  QByteArray("shipped ") + name);
    // Nothing may be written beside the executable, even though that folder is writable here.
    EXPECT_FALSE(QFileInfo::exists(QDir(bin).filePath("Header.txt")));
}

TEST_F(ProgramFolderLookupTest, AUsersOwnTextsAreKeptAndTheMissingOnesCopied)
{
    const QString bin = makeFolder("prefix/bin");
    shipTexts(installedTexts());
    // The per-user folder already exists with just one text, so copying must be decided file by
    // file and not by whether the folder is there.
    writeFile("home/.local/share/Marrowquill/Header.txt", "my header");
    // The source loses its owner write bit. A copy that took over these permissions would leave
    // the user a text that cannot be edited.
    ASSERT_TRUE(QFile::setPermissions(QDir(installedTexts()).filePath("Footer.txt"),
                                      QFile::ReadOwner | QFile::ReadOther));

    EXPECT_EQ(ProgramFolderFor(bin, perUser()), perUser());
    EXPECT_EQ(readBytes(QDir(perUser()).filePath("Header.txt")), "my header");
    // The user edits the copy of a text the package installed read-only.
    EXPECT_EQ(readBytes(QDir(perUser()).filePath("Footer.txt")), "shipped Footer.txt");
    EXPECT_TRUE(QFileInfo(QDir(perUser()).filePath("Footer.txt")).permissions() & QFile::WriteOwner);
}

TEST_F(ProgramFolderLookupTest, AWritableFolderWithoutAnInstalledDataFolderIsTheProgramFolder)
{
    // No data folder lies at the installed position relative to this one, so its own texts count
    // as the shipped ones.
    const QString portable = makeFolder("portable");
    shipTexts(portable);
    EXPECT_EQ(ShippedTextsFolder(portable), portable);
    EXPECT_EQ(ProgramFolderFor(portable, perUser()), portable);
    EXPECT_FALSE(QFileInfo::exists(perUser()));
}

TEST_F(ProgramFolderLookupTest, AnUnwritableCopyTakesItsTextsToThePerUserFolder)
{
    const QString medium = makeFolder("medium");
    shipTexts(medium);
    // The texts have to be in place before the mount, since nothing can be written there
    // afterwards.
    ReadOnlyMount readOnly(medium);
    if (!readOnly.available())
        GTEST_SKIP() << readOnly.why.toStdString();
    EXPECT_EQ(ProgramFolderFor(medium, perUser()), perUser());
    EXPECT_EQ(readBytes(QDir(perUser()).filePath("Readme.txt")), "shipped Readme.txt");
}

} // namespace
