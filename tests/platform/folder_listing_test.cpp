/*
 * Checks folder listing against real folders: what is listed, in which order, under which names
 * and sizes, and what fails. Most tests share the tree that SetUp builds under "top", and take the
 * expected order from Qt's own walk of the same folder, since it depends on the file system.
 * ListEntries and ListFiles return finished entries, while a FolderListing is an object to reuse:
 * a later read or readSubFolder replaces its entries. Whatever is needed beyond that, such as the
 * opened parent folder, has to be taken from it first.
 */
#include "platform/failure.h"
#include "platform/folder_listing.h"
#include "platform/read_only_file.h"
#include "platform/system_codec.h"
#include "support/deep_tree.h"
#include "support/ordinary_user.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"

#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds one entry of each kind a listing has to tell apart: files, an empty file, hidden ones,
// folders, a pipe, and links to a file, to a folder and to nothing. The folder album.mp3 is named
// like a song, so a listing that went by the name would be caught.
class FolderListingTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        writeFile("top/song.mp3", QByteArray(5, 'x'));
        writeFile("top/Übung née.MP3", QByteArray(12, 'x'));
        writeFile("top/empty");
        writeFile("top/.hidden.mp3", "xx");
        writeFile("top/.hiddenFolder/inside.mp3", "xx");
        writeFile("top/album.mp3/track.mp3", "xxx");
        makeFolder("top/Sub folder");
        ASSERT_EQ(mkfifo(path("top/pipe").toUtf8().constData(), 0600), 0);
        ASSERT_EQ(symlink("song.mp3", path("top/link to song.mp3").toUtf8().constData()), 0);
        ASSERT_EQ(symlink("Sub folder", path("top/link to folder").toUtf8().constData()), 0);
        ASSERT_EQ(symlink("nowhere", path("top/broken link").toUtf8().constData()), 0);
    }

    // The names of `folder` in the order the file system hands them out, hidden ones dropped.
    QStringList fileSystemOrder(const QString& folder)
    {
        QStringList names;
        // QDirIterator does not sort, which is what makes it usable as the reference order.
        // QDir::System brings in the pipe and the broken link, so the tests take those names out
        // themselves.
        QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            it.next();
            if (!it.fileName().startsWith(u'.'))
                names.append(it.fileName());
        }
        return names;
    }

    static QStringList names(const std::vector<FolderEntry>& entries)
    {
        QStringList result;
        for (const auto& entry : entries)
            result.append(entry.name);
        return result;
    }
};

} // namespace

TEST_F(FolderListingTest, EntriesAreFilesAndFoldersInFileSystemOrderWithoutHiddenOrSpecialOnes)
{
    const auto entries = ListEntries(path("top"));
    QStringList expected = fileSystemOrder(path("top"));
    // Links are judged by their target: the one to song.mp3 stays in as a file, while the links to
    // a folder and to nothing are dropped.
    expected.removeAll("pipe");
    expected.removeAll("link to folder");
    expected.removeAll("broken link");
    EXPECT_EQ(names(entries), expected);

    auto find = [&](const QString& name) {
        return *std::find_if(entries.begin(), entries.end(),
                             [&](const FolderEntry& e) { return e.name == name; });
    };
    EXPECT_EQ(find("song.mp3"), (FolderEntry{"song.mp3", false, 5}));
    EXPECT_EQ(find("Übung née.MP3"), (FolderEntry{"Übung née.MP3", false, 12}));
    EXPECT_EQ(find("empty"), (FolderEntry{"empty", false, 0}));
    // The size is that of the target, 5 bytes, and not the 8 bytes of the link's own text
    // "song.mp3".
    EXPECT_EQ(find("link to song.mp3"), (FolderEntry{"link to song.mp3", false, 5}));
    EXPECT_TRUE(find("album.mp3").isFolder);
    EXPECT_TRUE(find("Sub folder").isFolder);
}

TEST_F(FolderListingTest, FileListingLeavesFoldersOut)
{
    const QStringList files = names(ListFiles(path("top")));
    QStringList expected = fileSystemOrder(path("top"));
    for (const char* other : {"pipe", "link to folder", "broken link", "album.mp3", "Sub folder"})
        expected.removeAll(other);
    EXPECT_EQ(files, expected);
}

TEST_F(FolderListingTest, NamesThatAreNotUtf8AreListedAndNameTheirFilesAgain)
{
    const QByteArray folder = path("bytes").toUtf8();
    ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
    // Names that are no valid UTF-8 in different ways, beside two that are. The bytes ED B2 80
    // would be U+DC80 if decoded as a character, the very unit that stands for a stray byte 80.
    // They must come out as three stray bytes, or two different names would decode alike.
    const QByteArrayList files = {"caf\xe9.mp3",
                                  "\xff\xfe.mp3",
                                  "ok.mp3",
                                  "\xc3\xa9t\xc3\xa9.mp3",
                                  "\xed\xb2\x80 looks like a stray byte.mp3",
                                  "cut \xe2\x82.mp3"};
    for (const QByteArray& name : files) {
        // The files are made by system calls on raw bytes, so the names on disk owe nothing to a
        // conversion from QString.
        const int fd = open((folder + "/" + name).constData(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        close(fd);
    }
    ASSERT_EQ(mkdir((folder + "/Latin-1 \xc9t\xe9").constData(), 0700), 0);
    ASSERT_EQ(close(open((folder + "/Latin-1 \xc9t\xe9/inside.mp3").constData(), O_CREAT | O_WRONLY, 0600)),
              0);

    QByteArrayList listed;
    QString latinFolder;
    for (const auto& entry : ListEntries(path("bytes"))) {
        listed.append(EncodeText(entry.name)); // back to the very bytes of the name
        if (entry.isFolder)
            latinFolder = entry.name;
    }
    // Both lists are sorted because the order of the listing is up to the file system.
    std::sort(listed.begin(), listed.end());
    QByteArrayList expected = files;
    expected.append("Latin-1 \xc9t\xe9");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);

    // Each stray byte is one character of its own, shown as the replacement character.
    EXPECT_EQ(latinFolder, QStringLiteral("Latin-1 ") + QChar(0xDCC9) + u't' + QChar(0xDCE9));
    // A stray byte is held as 0xDC00 plus its value, so C9 is 0xDCC9 and E9 is 0xDCE9. ShownText
    // turns both into the same U+FFFD, so its result is for display and cannot be used to reach
    // the folder.
    EXPECT_EQ(ShownText(latinFolder), QStringLiteral("Latin-1 \uFFFDt\uFFFD"));
    // The name reaches the system as its bytes: the folder lists by its decoded name.
    const std::vector<FolderEntry> inside = ListFiles(path("bytes/") + latinFolder);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].name, "inside.mp3");
}

TEST_F(FolderListingTest, TrailingSeparatorMakesNoDifference)
{
    EXPECT_EQ(ListEntries(path("top")), ListEntries(path("top") + "/"));
}

TEST_F(FolderListingTest, FoldersThatCannotBeListedFail)
{
    EXPECT_THROW(ListEntries(path("missing")), CommandFailure);
    EXPECT_THROW(ListFiles(path("top/song.mp3")), CommandFailure);
    // An empty path is a failure and does not fall back to the current folder.
    EXPECT_THROW(ListFiles(QString()), CommandFailure);
}

TEST_F(FolderListingTest, LinkToFolderIsOnlyOpenedWhenAllowed)
{
    FolderListing listing;
    EXPECT_NO_THROW(listing.read(path("top/link to folder"), FolderListing::Files, true));
    // The last argument decides whether the path itself may be a link to a folder. The next line
    // shows that refusing links does not hinder a real folder.
    EXPECT_THROW(listing.read(path("top/link to folder"), FolderListing::Files, false), CommandFailure);
    EXPECT_NO_THROW(listing.read(path("top/Sub folder"), FolderListing::Files, false));
}

TEST_F(FolderListingTest, UnreadableFolderFails)
{
    const QString locked = makeFolder("locked");
    writeFile("locked/a.mp3");
    // Root may list a folder whatever its mode, so the refusal can be seen only as an ordinary
    // user.
    AsOrdinaryUser(dir.path(), [&] {
        ASSERT_EQ(chmod(locked.toUtf8().constData(), 0), 0);
        EXPECT_THROW(ListFiles(locked), CommandFailure);
        // The mode is given back so that the folder's contents can be reached and removed again.
        chmod(locked.toUtf8().constData(), 0700);
    });
}

// A folder and a file whose full paths are longer than the system takes in one call are reached by
// those paths, a stretch at a time, also through a folder its user may pass but not list; a
// sub-folder is opened relative to its open parent, never through a link.
TEST_F(FolderListingTest, FoldersAndFilesDeeperThanTheLongestPathAreReached)
{
    makeFolder("deep");
    DeepTreeRemoval removal(path("deep"));
    AsOrdinaryUser(dir.path(), [&] {
        // Thirty names of 200 bytes, each with a separator, make 30 * 201 = 6030 bytes, well over
        // the 4096 checked below. The chain runs from the top down, so back() is the deepest
        // folder.
        const std::vector<QString> chain =
            MakeDeepChain(path("deep"), QByteArray(200, 'd'), 30, {{"a.mp3", "12345"}});
        ASSERT_EQ(chain.size(), 30u);
        const QString deepest = chain.back();
        ASSERT_GT(deepest.toUtf8().size(), 4096);
        // Every folder on the way, so that the end of each stretch is one.
        const auto everyFolderAbove = [&](unsigned mode) {
            // One less than the chain's length leaves the deepest folder with its own mode, as
            // that one has to be listed.
            ASSERT_TRUE(SetChainMode(path("deep"), QByteArray(200, 'd'), int(chain.size()) - 1, mode));
        };
        // Mode 0111 lets a user pass through a folder but not read its names. Opening the folders
        // on the way for reading would fail here.
        everyFolderAbove(0111);

        FolderListing listing;
        listing.read(deepest + "/", FolderListing::Files | FolderListing::Folders);
        ASSERT_EQ(listing.entries().size(), 1u);
        EXPECT_EQ(listing.nameText(listing.entries()[0]), "a.mp3");
        EXPECT_EQ(listing.fileSize(listing.entries()[0]), 5);
        EXPECT_THROW(listing.read(deepest + "/missing", FolderListing::Files), CommandFailure);

        ReadOnlyFile file(deepest + "/a.mp3");
        ASSERT_TRUE(file.isOpen()) << file.errorString().toStdString();
        char bytes[8] = {};
        // Reading 8 bytes from offset 1 of a 5-byte file gives the 4 that are left, not an error.
        // The array starts zeroed, so the text compared next ends after them.
        EXPECT_EQ(file.readAt(1, bytes, sizeof bytes), 4);
        EXPECT_EQ(QByteArray(bytes), "2345");
        ReadOnlyFile missing(deepest + "/missing.mp3");
        EXPECT_FALSE(missing.isOpen());
        // A missing file must not be mistaken for a forbidden one, even though the folders above
        // it cannot be listed.
        EXPECT_FALSE(missing.accessDenied());
        // The folder read next is one of those above the deepest, so it needs its read permission
        // back.
        everyFolderAbove(0755);

        // One level up, its sub-folder by name.
        listing.read(chain[chain.size() - 2], FolderListing::Folders);
        ASSERT_EQ(listing.entries().size(), 1u);
        const std::shared_ptr<const ListedFolder> parent = listing.opened();
        // The name is copied because readSubFolder replaces the entries it came from; the string
        // also supplies the closing zero that c_str() needs.
        const std::string name(listing.name(listing.entries()[0]));
        listing.readSubFolder(*parent, name.c_str(), deepest + "/", FolderListing::Files);
        ASSERT_EQ(listing.entries().size(), 1u);
        EXPECT_EQ(listing.nameText(listing.entries()[0]), "a.mp3");
    });
}

TEST_F(FolderListingTest, SubFolderIsOpenedRelativeToItsParentAndNeverThroughALink)
{
    FolderListing listing;
    listing.read(path("top"), FolderListing::Folders);
    const std::shared_ptr<const ListedFolder> parent = listing.opened();
    listing.readSubFolder(*parent, "album.mp3", path("top/album.mp3/"), FolderListing::Files);
    ASSERT_EQ(listing.entries().size(), 1u);
    EXPECT_EQ(listing.nameText(listing.entries()[0]), "track.mp3");
    // The same link that read opens when allowed is refused here, so a walk down sub-folders
    // cannot leave the tree or run in a circle through a link.
    EXPECT_THROW(
        listing.readSubFolder(*parent, "link to folder", path("top/link to folder/"), FolderListing::Files),
        CommandFailure);
    EXPECT_THROW(listing.readSubFolder(*parent, "missing", path("top/missing/"), FolderListing::Files),
                 CommandFailure);
    // The parent's listing was replaced; it is still open for its sub-folders.
    listing.readSubFolder(*parent, "Sub folder", path("top/Sub folder/"), FolderListing::Files);
    // An empty folder is a success without entries. The two failures before it have not spoiled
    // the listing for further use.
    EXPECT_TRUE(listing.entries().empty());
    // The listing's own folder as the parent, held by nothing else.
    listing.read(path("top"), FolderListing::Folders);
    // The call replaces the very folder it was given as the parent, so that folder has to stay
    // open until the sub-folder has been opened from it.
    listing.readSubFolder(*listing.opened(), "album.mp3", path("top/album.mp3/"), FolderListing::Files);
    ASSERT_EQ(listing.entries().size(), 1u);
    EXPECT_EQ(listing.nameText(listing.entries()[0]), "track.mp3");
}

TEST_F(FolderListingTest, SizesAreReadLaterWhenNotAskedFor)
{
    FolderListing listing;
    listing.read(path("top"), FolderListing::Files);
    ASSERT_FALSE(listing.entries().empty());
    // Removed between the listing and the first question for its size, which shows that fileSize
    // asks the file system at that moment. The answer is then nullopt, distinct from the 0 of an
    // empty file.
    QFile::remove(path("top/empty"));
    for (const auto& entry : listing.entries()) {
        const QString name = listing.nameText(entry);
        if (name == "song.mp3" || name == "link to song.mp3") {
            EXPECT_EQ(listing.fileSize(entry), 5) << name.toStdString();
        } else if (name == "empty") {
            EXPECT_EQ(entry.size, FolderListing::kSizeUnread);
            EXPECT_EQ(listing.fileSize(entry), std::nullopt); // gone since it was listed
        } else if (name == "Übung née.MP3") {
            EXPECT_EQ(listing.fileSize(entry), 12);
        }
    }
    listing.read(path("top"), FolderListing::Folders);
    for (const auto& entry : listing.entries())
        EXPECT_TRUE(entry.isFolder);
}

TEST(FolderListingVolumes, FolderOnAnotherVolumeIsMarked)
{
    struct stat root, proc;
    // A differing st_dev is what tells two volumes apart. Where /proc is missing or on the root's
    // volume there is nothing to test, so the test is skipped.
    if (stat("/", &root) != 0 || stat("/proc", &proc) != 0 || root.st_dev == proc.st_dev)
        GTEST_SKIP() << "no /proc mounted on a volume of its own";
    FolderListing listing;
    listing.read("/", FolderListing::Folders);
    bool seen = false;
    for (const auto& entry : listing.entries()) {
        if (listing.name(entry) == "proc") {
            seen = true;
            EXPECT_TRUE(entry.otherVolume);
        }
    }
    // Without this the test would also pass if "proc" were not listed at all.
    EXPECT_TRUE(seen);
}

TEST(FolderListingPaths, TrailingSeparatorIsAddedOnce)
{
    EXPECT_EQ(WithTrailingSeparator("/music"), "/music/");
    EXPECT_EQ(WithTrailingSeparator("/music/"), "/music/");
    // The root already ends in its separator and must not become "//".
    EXPECT_EQ(WithTrailingSeparator("/"), "/");
}
