#include "core/scan/bit_rate.h"
#include "core/scan/scanner.h"
#include "core/text/case_order.h"
#include "platform/failure.h"
#include "support/deep_tree.h"
#include "support/mounted_volume.h"
#include "support/mp3_bytes.h"
#include "support/ordinary_user.h"
#include "support/probed_scanner.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/reference_case_order.h"
#include "support/scripted_host.h"

#include <QDirIterator>

#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct MatchCase {
    const char* name;
    const char* type;
    bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* out)
{
    *out << '"' << c.name << "\" with type \"" << c.type << '"';
}

class MatchesFileTypeTest : public ::testing::TestWithParam<MatchCase> {};

const MatchCase kMatchCases[] = {
    {"a.mp3", "mp3", true},
    {"B.MP3", "mp3", true},
    {"song.Mp3", "MP3", true},
    {"xmp3", "mp3", true}, // no dot needed
    {"mp3", "mp3", true},
    {"a.mp3.txt", "mp3", false},
    {"a.mp4", "mp3", false},
    {"p3", "mp3", false},
    // any type but one of three characters matches by extension, case ignored
    {"ra", "ra", false},
    {"song.ra", "ra", true},
    {"Song.RA", "ra", true},
    {"song.flac", "flac", true},
    {"song.FLAC", "Flac", true},
    {"songflac", "flac", false},
    {"song.flac.part", "flac", false},
    {"song.oflac", "flac", false},
    {"song.", "", false},
    {"naïve.ÖPUS", "öpus", true},
    {"naïve.opus", "öpus", false},
    // several types: each by extension, three characters too
    {"a.mp3", "mp3;flac", true},
    {"a.FLAC", "mp3;flac", true},
    {"xmp3", "mp3;flac", false},
    {"a.m4a", "mp3;flac", false},
    {"a.m4a", " mp3 ; M4A ;", true},
    {"a.ogg", "mp3;;ogg", true},
    {"a.mp3", ";", false},
    {"a.mp3", "mp3;", true},
    {"Übung.OGG", "ogg;opus", true},
    {"a.opus", "ogg;opus", true},
    {"Übung.MP3", "mp3", true},
    {"chanson.mpÄ", "MPä", true},
    {"chanson.mpä", "mpa", false},
    {"ÄMP", "äMp", true},
    {"a.mp3", "", false},
    // characters, not UTF-16 units: a character outside the BMP is one of the three
    {"song.𝄞ab", "𝄞AB", true},
    {"x𝄞𝄞𝄞", "𝄞𝄞𝄞", true},
    {"ab𝄞", "b𝄞", false},
};

// The folders and records of a scan, with what the host was asked to show.
class ScannerTest : public ProgramFolderTest {
protected:
    ScanOptions options{"mp3", false, "DISK 1"};
    ScriptedHost host;
    std::vector<CatalogueRecord> records;
    QStringList probed;
    std::mutex probing;
    int probeThreads = 1;
    std::function<void()> recorded; // called after each record, when set

    // The probe answers with the file's name, so that a record shows which file was probed for it.
    ProbedScanner scanner()
    {
        return ProbedScanner(
            host, options,
            [this](const CatalogueRecord& r) {
                records.push_back(r);
                if (recorded)
                    recorded();
            },
            [this](const QString& file) {
                {
                    std::lock_guard lock(probing);
                    probed.append(file);
                }
                if (file.endsWith("broken.mp3"))
                    throw CommandFailure("cannot read " + file);
                return "[" + QFileInfo(file).fileName() + "]";
            },
            probeThreads);
    }

    QString root() const { return dir.path() + "/"; }

    // What a scan of the whole folder on so many threads hands on and throws.
    struct Outcome {
        std::vector<CatalogueRecord> records;
        QString failure;
    };
    Outcome run(int threads, bool recursive)
    {
        probeThreads = threads;
        records.clear();
        Outcome outcome;
        try {
            if (recursive)
                scanner().RecurseTree(dir.path());
            else
                scanner().FolderListScan({dir.path()});
        } catch (const CommandFailure& failure) {
            outcome.failure = failure.message();
        }
        outcome.records = records;
        return outcome;
    }

    // The files of the records as paths below the temporary folder.
    QStringList found() const
    {
        QStringList result;
        for (const auto& r : records)
            result.append(r.Directory.mid(root().size()) + r.FileName);
        return result;
    }

    // The visible entries of a folder in the file system's own order.
    static QStringList listed(const QString& folder, QDir::Filters filter)
    {
        QStringList names;
        QDirIterator it(folder, filter | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            it.next();
            if (!it.fileName().startsWith(u'.') && !it.fileInfo().isSymLink())
                names.append(it.fileName());
        }
        return names;
    }

    // What the recursive scan must produce, walked independently of the scanner.
    void depthFirst(const QString& relative, QStringList& out)
    {
        const QString folder = path(relative);
        for (const QString& name : listed(folder, QDir::Files))
            if (MatchesFileType(name, options.fileType))
                out.append(relative + name);
        for (const QString& name : listed(folder, QDir::Dirs))
            depthFirst(relative + name + "/", out);
    }

    void makeCollection()
    {
        writeFile("Rock/a.mp3", "12345");
        writeFile("Rock/B.MP3", "1");
        writeFile("Rock/cover.jpg", "x");
        writeFile("Rock/notes.mp3.txt", "x");
        writeFile("Rock/Live/c.mp3");
        writeFile("Rock/Live/Encore/d.mp3");
        writeFile("Rock/.hidden.mp3");
        writeFile("Rock/.Secret/e.mp3");
        writeFile("Rock/.Secret/Deeper/f.mp3");
        writeFile("Jazz/Ünïcødé Ärtist/Ålbum/søng.mp3", "abc");
        writeFile("Jazz/xmp3");
        writeFile("Jazz/Album.mp3/inside.mp3");
        writeFile("top.mp3", "12");
    }
};

} // namespace

TEST_P(MatchesFileTypeTest, LastThreeCharactersOrExtensionCaseIgnored)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(MatchesFileType(QString::fromUtf8(c.name), QString::fromUtf8(c.type)), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Names, MatchesFileTypeTest, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The scanner decides most names on their bytes; it must agree with the rule on every case.
TEST_F(ScannerTest, ScanMatchesExactlyWhatTheRuleMatches)
{
    for (const MatchCase& c : kMatchCases) {
        QTemporaryDir folder;
        QFile file(folder.filePath(QString::fromUtf8(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        records.clear();
        options.fileType = QString::fromUtf8(c.type);
        scanner().RecurseTree(folder.path());
        EXPECT_EQ(records.size(), c.matches ? 1u : 0u) << c.name << " / " << c.type;
    }
}

TEST_F(ScannerTest, RecurseTreeIsDepthFirstFilesBeforeFoldersInListingOrder)
{
    makeCollection();
    scanner().RecurseTree(dir.path());

    QStringList expected;
    depthFirst("", expected);
    EXPECT_EQ(found(), expected);
    EXPECT_TRUE(expected.contains("Jazz/Ünïcødé Ärtist/Ålbum/søng.mp3"));
    EXPECT_TRUE(expected.contains("Jazz/xmp3"));
    EXPECT_TRUE(expected.contains("Jazz/Album.mp3/inside.mp3"));
    EXPECT_TRUE(expected.contains("Rock/B.MP3"));
    EXPECT_FALSE(expected.contains("Jazz/Album.mp3")); // a folder named like the type is no file
    for (const QString& file : found())
        EXPECT_FALSE(file.contains(u'.' + QString("hidden")) || file.contains(".Secret"))
            << file.toStdString();
    EXPECT_EQ(records.size(), 8u);
}

TEST_F(ScannerTest, RecordsCarryFolderNameSizeAndLabel)
{
    makeCollection();
    scanner().RecurseTree(dir.path());
    const auto song =
        std::find_if(records.begin(), records.end(), [](auto& r) { return r.FileName == "søng.mp3"; });
    ASSERT_NE(song, records.end());
    EXPECT_EQ(*song, (CatalogueRecord{"", "DISK 1", root() + "Jazz/Ünïcødé Ärtist/Ålbum/", "søng.mp3", 3}));
    for (const auto& r : records) {
        EXPECT_TRUE(r.Directory.endsWith('/'));
        EXPECT_EQ(r.Size, QFileInfo(r.Directory + r.FileName).size());
    }
    EXPECT_TRUE(probed.isEmpty());
}

TEST_F(ScannerTest, BitRatesAreProbedWithTheFullPathWhenAsked)
{
    writeFile("one/a.mp3");
    writeFile("one/b.txt");
    options.probeBitRates = true;
    scanner().RecurseTree(path("one"));
    EXPECT_EQ(probed, QStringList{path("one/a.mp3")});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].BitRate, "[a.mp3]");
}

// A list of types probes only its MP3 files (the probe reads MPEG audio); the others keep an empty
// cell, on one thread and on several.
TEST_F(ScannerTest, AListOfTypesProbesOnlyItsMp3Files)
{
    writeFile("one/a.mp3");
    writeFile("one/b.FLAC");
    writeFile("one/C.Mp3");
    writeFile("one/xmp3");
    options.fileType = "flac;mp3";
    options.probeBitRates = true;
    for (const int threads : {1, 3}) {
        probeThreads = threads;
        records.clear();
        probed.clear();
        scanner().FolderListScan({path("one")});
        probed.sort();
        EXPECT_EQ(probed, QStringList({path("one/C.Mp3"), path("one/a.mp3")}));
        ASSERT_EQ(records.size(), 3u);
        for (const auto& r : records)
            EXPECT_EQ(r.BitRate, r.FileName.endsWith("FLAC") ? QString() : "[" + r.FileName + "]");
    }
}

// Probing on several threads changes nothing of what the sink receives, nor of the failures.
class ScannerThreadsTest : public ScannerTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        ScannerTest::SetUp();
        probeThreads = GetParam();
        options.probeBitRates = true;
        for (int album = 0; album < 6; ++album) {
            for (int track = 0; track < 25; ++track)
                writeFile(QString("Artist/Album %1/%2.mp3").arg(album).arg(track), QByteArray(track, 'x'));
            writeFile(QString("Artist/Album %1/cover.jpg").arg(album));
        }
    }

    static QStringList bitRates(const std::vector<CatalogueRecord>& records)
    {
        QStringList texts;
        for (const auto& r : records) {
            EXPECT_EQ(r.BitRate, "[" + r.FileName + "]");
            EXPECT_EQ(r.Size, QFileInfo(r.Directory + r.FileName).size());
            texts.append(r.Directory + r.FileName);
        }
        return texts;
    }
};

TEST_P(ScannerThreadsTest, RecordsComeInListingOrder)
{
    QStringList expected;
    depthFirst("", expected);
    scanner().RecurseTree(dir.path());
    EXPECT_EQ(found(), expected);
    bitRates(records);

    records.clear();
    scanner().FolderListScan({dir.path()});
    expected.clear();
    for (int album = 0; album < 6; ++album) {
        const QString folder = QString("Artist/Album %1/").arg(album);
        for (const QString& name : listed(path(folder), QDir::Files))
            if (name.endsWith(".mp3"))
                expected.append(folder + name);
    }
    EXPECT_EQ(found(), expected);
    bitRates(records);
}

TEST_P(ScannerThreadsTest, FirstFailureOfAFolderEndsItWhereTheListingHasIt)
{
    writeFile("Artist/Album 3/broken.mp3");
    QStringList listedBefore; // the files of the failing folder that come before the broken one
    for (const QString& name : listed(path("Artist/Album 3"), QDir::Files)) {
        if (name == "broken.mp3")
            break;
        if (name.endsWith(".mp3"))
            listedBefore.append("Artist/Album 3/" + name);
    }
    scanner().RecurseTree(dir.path());
    QStringList inFailed;
    for (const QString& file : found()) {
        if (file.startsWith("Artist/Album 3/"))
            inFailed.append(file);
    }
    EXPECT_EQ(inFailed, listedBefore);
    EXPECT_EQ(records.size(), 125u + listedBefore.size());

    records.clear();
    EXPECT_THROW(scanner().FolderListScan({dir.path()}), CommandFailure);
    EXPECT_EQ(records.size(), 75u + listedBefore.size()); // Album 0 to 2, then Album 3 up to the failure
}

INSTANTIATE_TEST_SUITE_P(Threads, ScannerThreadsTest, ::testing::Values(1, 4));

// Files of many folders go to the probe threads together; what reaches the sink and what is
// thrown must be what one thread gives, folder by folder: failing folders at several depths, with
// and without sub-folders, before and after more files than one hand-off holds, and in the root.
TEST_F(ScannerTest, ProbingManyFoldersAtOnceGivesTheRecordsAndFailureOfOneThread)
{
    for (int a = 0; a < 4; ++a) {
        for (int t = 0; t < 6; ++t)
            writeFile(QString("A%1/t%2.mp3").arg(a).arg(t));
        for (int sub = 0; sub < 3; ++sub) {
            for (int t = 0; t < 4; ++t) {
                writeFile(QString("A%1/Sub%2/s%3.mp3").arg(a).arg(sub).arg(t));
                writeFile(QString("A%1/Sub%2/Deep/d%3.mp3").arg(a).arg(sub).arg(t));
            }
        }
    }
    for (int t = 0; t < 700; ++t) {
        writeFile(QString("Big/f%1.mp3").arg(t, 3, 10, QChar('0')));
        // Handed off while the walk is below the failing folder, its later sub-folders still to come.
        writeFile(QString("A1/Sub0/Many/m%1.mp3").arg(t, 3, 10, QChar('0')));
    }
    writeFile("A1/broken.mp3");           // its sub-folders go with it
    writeFile("A2/Sub1/Deep/broken.mp3"); // the deepest folder alone
    writeFile("Z/broken.mp3");            // after the large folder
    options.probeBitRates = true;

    for (bool rootFails : {false, true}) {
        if (rootFails)
            writeFile("broken.mp3");
        for (bool recursive : {true, false}) {
            SCOPED_TRACE(testing::Message() << "root fails " << rootFails << ", recursive " << recursive);
            const Outcome one = run(1, recursive);
            const Outcome many = run(4, recursive);
            EXPECT_EQ(many.failure, one.failure);
            EXPECT_EQ(many.records.size(), one.records.size());
            EXPECT_TRUE(many.records == one.records);
            EXPECT_EQ(one.failure.isEmpty(), recursive && !rootFails);
            if (recursive && !rootFails)
                EXPECT_GT(one.records.size(), 750u);
        }
    }
}

// The lengths of the files are read on the probe threads while the walk lists the next folders,
// which stay open meanwhile. What reaches the sink and what is thrown must be what one thread
// gives, with and without bit rates, and only a few hand-offs' worth of folders may be open at once.
TEST_F(ScannerTest, MeasuringManyFoldersAtOnceGivesTheRecordsAndFailureOfOneThread)
{
    for (int f = 0; f < 400; ++f) // more folders of one file than a hand-off holds open
        writeFile(QString("One/%1/only.mp3").arg(f, 3, 10, QChar('0')), QByteArray(f % 5, 'x'));
    for (int t = 0; t < 700; ++t)
        writeFile(QString("Big/f%1.mp3").arg(t, 3, 10, QChar('0')), QByteArray(t % 7, 'x'));
    // Its names can be listed but not its files' lengths, which fail on the probe threads.
    writeFile("Mid/Locked/a.mp3", "abc");
    writeFile("Mid/Locked/b.mp3");
    writeFile("Mid/Locked/c.txt");
    writeFile("Mid/Next/c.mp3", "12");
    writeFile("Z/z.mp3");
    const auto openDescriptors = [] {
        return QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    };
    const QByteArray locked = path("Mid/Locked").toUtf8();
    AsOrdinaryUser(dir.path(), [&] {
        ASSERT_EQ(chmod(locked.constData(), 0400), 0);
        const qsizetype before = openDescriptors();
        qsizetype mostOpen = before;
        recorded = [&] {
            if (records.size() % 16 == 0)
                mostOpen = std::max(mostOpen, openDescriptors());
        };
        for (bool probe : {false, true}) {
            options.probeBitRates = probe;
            for (bool recursive : {true, false}) {
                SCOPED_TRACE(testing::Message() << "bit rates " << probe << ", recursive " << recursive);
                const Outcome one = run(1, recursive);
                const Outcome many = run(4, recursive);
                EXPECT_EQ(many.failure, one.failure);
                EXPECT_TRUE(many.records == one.records);
                EXPECT_EQ(openDescriptors(), before);
                if (recursive) {
                    EXPECT_EQ(one.failure, "");
                    EXPECT_EQ(one.records.size(), 400u + 700u + 2u);
                    EXPECT_TRUE(found().contains("Mid/Next/c.mp3"));
                    EXPECT_FALSE(found().contains("Mid/Locked/a.mp3"));
                } else {
                    EXPECT_TRUE(one.failure.contains("Mid/Locked")) << one.failure.toStdString();
                }
                for (const CatalogueRecord& r : many.records)
                    EXPECT_EQ(r.Size, QFileInfo(r.Directory + r.FileName).size());
            }
        }
        EXPECT_LT(mostOpen - before, 200);
        chmod(locked.constData(), 0700);
    });
}

// A file deleted once its folder is listed, before its length is read, is passed over as one thread
// passes it over, not catalogued with an unknown length.
TEST_F(ScannerTest, AFileDeletedAfterItsFolderWasListedIsPassedOver)
{
    QStringList files;
    for (int f = 0; f < 400; ++f)
        files.append(writeFile(QString("One/%1/only.mp3").arg(f, 3, 10, QChar('0')), "abc"));
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        probeThreads = threads;
        records.clear();
        recorded = [&] {
            if (records.size() == 1)
                for (const QString& file : files)
                    QFile::remove(file);
        };
        scanner().RecurseTree(dir.path());
        EXPECT_GE(records.size(), 1u);
        EXPECT_LT(records.size(), 400u);
        for (const CatalogueRecord& r : records)
            EXPECT_EQ(r.Size, 3);
        for (const QString& file : files)
            writeFile(file.mid(root().size()), "abc");
    }
}

TEST_F(ScannerTest, RootWithAndWithoutSeparatorScanAlike)
{
    makeCollection();
    scanner().RecurseTree(dir.path());
    const auto without = records;
    records.clear();
    scanner().RecurseTree(root());
    EXPECT_EQ(records, without);
}

TEST_F(ScannerTest, RecurseTreeShowsEverySubFolderAndYieldsPerEntry)
{
    writeFile("a.mp3");
    writeFile("Sub/b.mp3");
    writeFile("Sub/Inner/c.txt");
    writeFile(".hidden/d.mp3");
    scanner().RecurseTree(dir.path());
    QStringList expected = {"Scanning . . . " + root() + "Sub", "Scanning . . . " + root() + "Sub/Inner"};
    EXPECT_EQ(host.statuses, expected);
    EXPECT_EQ(host.yields, 5); // a.mp3, Sub; b.mp3, Inner; c.txt
}

// A failure while a sub-folder's files are catalogued ends that sub-folder, with its own
// sub-folders; the parent goes on with its next sub-folder.
TEST_F(ScannerTest, RecurseTreeSkipsASubFolderWhoseFilesFail)
{
    writeFile("Bad/broken.mp3");
    writeFile("Bad/Below/lost.mp3");
    writeFile("Good/kept.mp3");
    writeFile("root.mp3");
    options.probeBitRates = true;
    scanner().RecurseTree(dir.path());
    EXPECT_TRUE(found().contains("root.mp3"));
    EXPECT_TRUE(found().contains("Good/kept.mp3"));
    EXPECT_FALSE(found().contains("Bad/Below/lost.mp3"));
}

TEST_F(ScannerTest, FailureAmongTheRootsOwnFilesReachesTheCommand)
{
    writeFile("broken.mp3");
    writeFile("Sub/a.mp3");
    options.probeBitRates = true;
    EXPECT_THROW(scanner().RecurseTree(dir.path()), CommandFailure);
    EXPECT_THROW(scanner().FolderListScan({dir.path()}), CommandFailure);
}

TEST_F(ScannerTest, MissingRootFailsEveryScan)
{
    QStringList folders;
    EXPECT_THROW(scanner().RecurseTree(path("missing")), CommandFailure);
    EXPECT_THROW(scanner().FolderListScan({dir.path(), path("missing")}), CommandFailure);
    EXPECT_THROW(scanner().GetAllFolders(path("missing"), folders), CommandFailure);
}

TEST_F(ScannerTest, FolderListScanFailsOnTheFirstProbeFailureBelowARoot)
{
    writeFile("Sub/broken.mp3");
    options.probeBitRates = true;
    EXPECT_THROW(scanner().FolderListScan({dir.path()}), CommandFailure);
}

// Writing a record is never a failure of reading, so no scan may swallow it.
TEST_F(ScannerTest, SinkFailureBelowTheRootReachesTheCommand)
{
    writeFile("Sub/Deeper/a.mp3");
    auto failing = [](const CatalogueRecord&) { throw CommandFailure("disk full"); };
    ProbedScanner scan(host, options, failing, {});
    EXPECT_THROW(scan.RecurseTree(dir.path()), CommandFailure);
    EXPECT_THROW(scan.FolderListScan({dir.path()}), CommandFailure);
}

TEST_F(ScannerTest, UnreadableSubFolderIsSkippedByEveryScan)
{
    writeFile("A/a.mp3");
    writeFile("Locked/x.mp3");
    writeFile("Locked/Inner/y.mp3");
    writeFile("Z/z.mp3");
    const QByteArray locked = path("Locked").toUtf8();
    AsOrdinaryUser(dir.path(), [&] {
        ASSERT_EQ(chmod(locked.constData(), 0), 0);
        scanner().RecurseTree(dir.path());
        QStringList files = found();
        files.sort();
        EXPECT_EQ(files, (QStringList{"A/a.mp3", "Z/z.mp3"}));
        records.clear();
        scanner().FolderListScan({dir.path()});
        EXPECT_EQ(found(), (QStringList{"A/a.mp3", "Z/z.mp3"}));
        EXPECT_THROW(scanner().RecurseTree(path("Locked")), CommandFailure);
        EXPECT_THROW(scanner().FolderListScan({path("Locked")}), CommandFailure);
        chmod(locked.constData(), 0700);
    });
}

// Every folder left out for what it is not allowed is counted, once, by either scan on any number of
// threads: one its user may not enter, and one whose names can be listed but whose files cannot be
// measured (the folder-list scan ends at that one, as it always has).
TEST_F(ScannerTest, TheFoldersThatCannotBeReadAreCounted)
{
    writeFile("A/a.mp3");
    writeFile("Locked/x.mp3");
    writeFile("Locked/Inner/y.mp3");
    writeFile("B/b.mp3");
    writeFile("B/Locked/z.mp3");
    writeFile("NoEntry/n.mp3");
    writeFile("NoEntry/Below/m.mp3");
    const QByteArray locked[] = {path("Locked").toUtf8(), path("B/Locked").toUtf8()};
    const QByteArray noEntry = path("NoEntry").toUtf8();
    AsOrdinaryUser(dir.path(), [&] {
        for (const QByteArray& folder : locked)
            ASSERT_EQ(chmod(folder.constData(), 0), 0);
        for (int threads : {1, 4}) {
            for (bool recursive : {true, false}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, recursive " << recursive);
                probeThreads = threads;
                records.clear();
                ProbedScanner scan = scanner();
                if (recursive)
                    scan.RecurseTree(dir.path());
                else
                    scan.FolderListScan({dir.path()});
                QStringList files = found();
                files.sort();
                EXPECT_EQ(files, (QStringList{"A/a.mp3", "B/b.mp3", "NoEntry/Below/m.mp3", "NoEntry/n.mp3"}));
                EXPECT_EQ(scan.unreadableFolders(), 2);
            }
            // Listed, but its files cannot be measured: left out with what lies below it.
            ASSERT_EQ(chmod(noEntry.constData(), 0400), 0);
            probeThreads = threads;
            records.clear();
            ProbedScanner scan = scanner();
            scan.RecurseTree(dir.path());
            QStringList files = found();
            files.sort();
            EXPECT_EQ(files, (QStringList{"A/a.mp3", "B/b.mp3"}));
            EXPECT_EQ(scan.unreadableFolders(), 3);
            // Counted over every scan of the scanner.
            scan.RecurseTree(path("A"));
            EXPECT_EQ(scan.unreadableFolders(), 3);
            chmod(noEntry.constData(), 0700);
        }
        for (const QByteArray& folder : locked)
            chmod(folder.constData(), 0700);
    });
}

// A tree deeper than the longest path the system takes in one call is walked whole by either scan,
// its files measured and probed: long names (few folders held open on the way) and short names
// (more levels than the walk holds open, the deeper ones opened by their path a stretch at a time).
TEST_F(ScannerTest, EveryFileOfATreeDeeperThanTheLongestPathIsListed)
{
    const QByteArray audio = MpegFrames(0xFFFB9000, 4); // 128 kbit/s
    struct Depth {
        int nameLength;
        int levels;
    };
    for (const Depth depth : {Depth{200, 45}, Depth{30, 300}}) {
        SCOPED_TRACE(testing::Message() << depth.levels << " levels of " << depth.nameLength);
        makeFolder("Deep");
        DeepTreeRemoval removal(path("Deep"));
        const std::vector<QString> chain = MakeDeepChain(path("Deep"), QByteArray(depth.nameLength, 'd'),
                                                         depth.levels, {{"a.mp3", audio}, {"b.txt", "x"}});
        ASSERT_EQ(chain.size(), size_t(depth.levels));
        ASSERT_GT(chain.back().toUtf8().size(), 2 * 4096);
        options.probeBitRates = true;
        for (int threads : {1, 4}) {
            for (bool recursive : {true, false}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, recursive " << recursive);
                records.clear();
                ProbedScanner scan(
                    host, options, [this](const CatalogueRecord& r) { records.push_back(r); },
                    GetBitRateForScan, threads);
                if (recursive)
                    scan.RecurseTree(path("Deep"));
                else
                    scan.FolderListScan({path("Deep")});
                ASSERT_EQ(records.size(), chain.size());
                for (size_t i = 0; i < chain.size(); ++i) {
                    EXPECT_EQ(records[i].Directory, chain[i] + "/") << i;
                    EXPECT_EQ(records[i].FileName, "a.mp3");
                    EXPECT_EQ(records[i].Size, audio.size());
                    EXPECT_EQ(records[i].BitRate, "[128K]");
                }
                EXPECT_EQ(scan.unreadableFolders(), 0);
            }
        }
        // The probe of one file by its full path, as the command line asks it.
        EXPECT_EQ(GetBitRate(chain.back() + "/a.mp3"), "[128K]");
    }
}

// A file its user may not read has a length all the same: the scans' own probe lists it with
// "[unknown]", and the rest of its folder, its sub-folders and the scan go on, at the root too.
TEST_F(ScannerTest, AnUnreadableFileIsListedWithUnknownAndItsFolderKept)
{
    const QByteArray audio = MpegFrames(0xFFFB9000, 4); // 128 kbit/s
    for (const char* folder : {"", "Album/", "Album/Disc 2/"}) {
        writeFile(QString("%1a.mp3").arg(folder), audio);
        writeFile(QString("%1locked.mp3").arg(folder), audio + "tail");
        writeFile(QString("%1z.mp3").arg(folder), audio);
    }
    options.probeBitRates = true;
    const QByteArray locked[] = {path("locked.mp3").toUtf8(), path("Album/locked.mp3").toUtf8(),
                                 path("Album/Disc 2/locked.mp3").toUtf8()};
    AsOrdinaryUser(dir.path(), [&] {
        for (const QByteArray& file : locked)
            ASSERT_EQ(chmod(file.constData(), 0), 0);
        for (int threads : {1, 4}) {
            for (bool recursive : {true, false}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, recursive " << recursive);
                records.clear();
                ProbedScanner scan(
                    host, options, [this](const CatalogueRecord& r) { records.push_back(r); },
                    GetBitRateForScan, threads);
                if (recursive)
                    scan.RecurseTree(dir.path());
                else
                    scan.FolderListScan({dir.path()});
                ASSERT_EQ(records.size(), 9u);
                for (const CatalogueRecord& r : records) {
                    const bool unreadable = r.FileName == "locked.mp3";
                    EXPECT_EQ(r.BitRate, unreadable ? "[unknown]" : "[128K]") << r.FileName.toStdString();
                    EXPECT_EQ(r.Size, audio.size() + (unreadable ? 4 : 0));
                }
            }
        }
        // The probe itself still fails for such a file, as the tag editor and the CLI expect.
        EXPECT_THROW(GetBitRate(path("locked.mp3")), CommandFailure);
        // A file that is not there is no unreadable file: it still fails.
        EXPECT_THROW(GetBitRateForScan(path("missing.mp3")), CommandFailure);
        for (const QByteArray& file : locked)
            chmod(file.constData(), 0600);
    });
    // The scans' default probe is that one.
    records.clear();
    AsOrdinaryUser(dir.path(), [&] {
        ASSERT_EQ(chmod(locked[0].constData(), 0), 0);
        std::vector<CatalogueRecord> got;
        Scanner(host, options, [&](const CatalogueRecord& r) { got.push_back(r); }).RecurseTree(dir.path());
        ASSERT_EQ(got.size(), 9u);
        const auto first = std::find_if(got.begin(), got.end(),
                                        [](const CatalogueRecord& r) { return r.FileName == "locked.mp3"; });
        ASSERT_NE(first, got.end());
        EXPECT_EQ(first->Directory, root());
        EXPECT_EQ(first->BitRate, "[unknown]");
        chmod(locked[0].constData(), 0600);
    });
}

TEST_F(ScannerTest, LinksToFoldersAreNeverEnteredLinksToFilesAreFiles)
{
    writeFile("Music/a.mp3");
    writeFile("Outside/secret.mp3");
    ASSERT_EQ(symlink("..", path("Music/loop").toUtf8().constData()), 0);
    ASSERT_EQ(symlink(path("Outside").toUtf8().constData(), path("Music/away").toUtf8().constData()), 0);
    ASSERT_EQ(symlink("../Outside/secret.mp3", path("Music/linked.mp3").toUtf8().constData()), 0);
    scanner().RecurseTree(path("Music"));
    QStringList files = found();
    files.sort();
    EXPECT_EQ(files, (QStringList{"Music/a.mp3", "Music/linked.mp3"}));
    records.clear();
    scanner().FolderListScan({path("Music")});
    files = found();
    files.sort();
    EXPECT_EQ(files, (QStringList{"Music/a.mp3", "Music/linked.mp3"}));
}

TEST_F(ScannerTest, RootThatIsALinkToAFolderIsScanned)
{
    writeFile("Real/a.mp3");
    writeFile("Real/Sub/b.mp3");
    ASSERT_EQ(symlink(path("Real").toUtf8().constData(), path("Chosen").toUtf8().constData()), 0);
    scanner().RecurseTree(path("Chosen"));
    EXPECT_EQ(found().size(), 2);
    EXPECT_TRUE(found().contains("Chosen/Sub/b.mp3"));
}

TEST_F(ScannerTest, GetAllFoldersListsEveryVisibleFolderBelowWithoutSeparator)
{
    makeFolder("B/Inner");
    makeFolder("a");
    makeFolder(".hidden/Below");
    makeFolder("pagefile.sys/Below");
    writeFile("file.mp3");
    QStringList folders;
    scanner().GetAllFolders(dir.path(), folders);

    // A level's folders first, then what lies below them.
    QStringList expected;
    for (const QString& name : listed(dir.path(), QDir::Dirs)) {
        if (name != "pagefile.sys")
            expected.append(path(name));
    }
    expected.append(path("B/Inner"));
    EXPECT_EQ(folders, expected);
    EXPECT_EQ(host.statuses.size(), expected.size());
    EXPECT_EQ(host.statuses.last(), "Scanning . . . " + expected.last());
}

// The folder-list scan lists again only the folders found with a file of the type; whether a
// folder holds one must not depend on its depth, on what its sub-folders hold, or on the case of
// the type, and the records and their order must be those of listing every folder.
TEST_F(ScannerTest, GetAllFoldersTellsWhichFoldersMayHoldAFileOfTheType)
{
    struct Folder {
        const char* path;
        const char* file; // or none
        bool holds;
    };
    const Folder kFolders[] = {
        {"Empty", nullptr, false},   {"Empty/Deep", "notes.txt", false}, {"Empty/Deep/Has", "a.mp3", true},
        {"Has", "B.MP3", true},      {"Has/None", "c.mp4", false},       {"Has/None/Again", "d.Mp3", true},
        {"Dotted", ".e.mp3", false}, // hidden files are never listed
        {"Linked", nullptr, true},
    };
    for (const Folder& folder : kFolders) {
        if (folder.file)
            writeFile(QString(folder.path) + "/" + folder.file);
        else
            makeFolder(folder.path);
    }
    ASSERT_EQ(symlink("../Has/B.MP3", path("Linked/l.mp3").toUtf8().constData()), 0);

    QStringList folders;
    std::vector<bool> holds;
    scanner().GetAllFolders(dir.path(), folders, &holds);
    ASSERT_EQ(holds.size(), size_t(folders.size()));
    for (const Folder& folder : kFolders) {
        SCOPED_TRACE(folder.path);
        const qsizetype at = folders.indexOf(path(folder.path));
        ASSERT_GE(at, 0);
        EXPECT_EQ(holds[size_t(at)], folder.holds);
    }

    scanner().FolderListScan({dir.path()});
    EXPECT_EQ(found(),
              (QStringList{"Empty/Deep/Has/a.mp3", "Has/B.MP3", "Has/None/Again/d.Mp3", "Linked/l.mp3"}));
}

TEST_F(ScannerTest, RecurseTreeDoesNotSkipPagefileSys)
{
    writeFile("pagefile.sys/a.mp3");
    scanner().RecurseTree(dir.path());
    EXPECT_EQ(found(), QStringList{"pagefile.sys/a.mp3"});
}

TEST_F(ScannerTest, FolderListScanTakesFoldersInAscendingOrderCaseIgnored)
{
    writeFile("b/1.mp3");
    writeFile("B/2.mp3");
    writeFile("a/3.mp3");
    writeFile("A/Z/4.mp3");
    writeFile("c/5.mp3");
    writeFile("6.mp3");
    writeFile("_/7.mp3");
    scanner().FolderListScan({dir.path()});

    // "b" and "B" fold alike and keep the order in which the listing found them.
    QStringList expected = {"6.mp3", "_/7.mp3", "a/3.mp3", "A/Z/4.mp3"};
    for (const QString& name : listed(dir.path(), QDir::Dirs)) {
        if (name == "b" || name == "B")
            expected.append(name == "b" ? "b/1.mp3" : "B/2.mp3");
    }
    expected.append("c/5.mp3");
    // The root sorts first with its separator; "_" sorts before the letters once they are folded.
    EXPECT_EQ(found(), expected);
}

TEST_F(ScannerTest, FolderListScanOrdersManyFoldersAsTheCaseIgnoredOrder)
{
    // Folders below one long shared path, differing in case only, in letters beyond ASCII and
    // beyond the BMP, and in ß against "ss": the scan's fast order must be the rule's.
    const QStringList names = {"a",
                               "A",
                               "ab",
                               "aB",
                               "é",
                               "É",
                               "ß",
                               "ss",
                               "Ж",
                               "ж",
                               "_",
                               "z",
                               "0",
                               QString::fromUtf8("𐐀"),
                               QString::fromUtf8("𐐨"),
                               QString::fromUtf8("\uFF21")};
    for (const QString& outer : names)
        for (const QString& inner : {QString("x"), QString("X"), QString::fromUtf8("ä")})
            writeFile("Long Shared Folder Name/" + outer + "/" + inner + "/t.mp3");
    QStringList folders;
    scanner().GetAllFolders(dir.path(), folders);
    folders.append(root());
    QStringList expected;
    for (const qsizetype index : ReferenceCaseIgnoredOrder(folders)) {
        const QString folder = WithTrailingSeparator(folders[index]);
        if (QFileInfo::exists(folder + "t.mp3"))
            expected.append(folder.mid(root().size()) + "t.mp3");
    }
    ASSERT_EQ(expected.size(), names.size() * 3);
    scanner().FolderListScan({dir.path()});
    EXPECT_EQ(found(), expected);
}

// A root of the batch that equals another or lies under it adds nothing: every file is catalogued
// once, in the order of the folders, whatever the batch's order and however the root is written.
// A root below another that that one's walk does not reach (a hidden folder, a volume of type
// other) still adds its files.
TEST_F(ScannerTest, OverlappingRootsCatalogueEveryFileOnce)
{
    writeFile("x.mp3");
    writeFile("Music/a.mp3");
    writeFile("Music/Rock/b.mp3");
    writeFile("Music/Rock/Live/c.mp3");
    writeFile("Music/.Hidden/h.mp3");
    writeFile("Music/Share/n.mp3");
    writeFile("Musical/m.mp3"); // a name that only begins with a root's
    options.walk.volumes = [&] { return VolumeTable{{path("Music/Share") + "/", DriveType::Other}}; };
    const QStringList all{"x.mp3", "Music/a.mp3", "Music/Rock/b.mp3", "Music/Rock/Live/c.mp3",
                          "Musical/m.mp3"};
    const QStringList music{"Music/a.mp3", "Music/Rock/b.mp3", "Music/Rock/Live/c.mp3"};
    const struct {
        const char* name;
        QStringList roots;
        QStringList expected;
    } cases[] = {
        {"the same root twice", {dir.path(), root()}, all},
        {"under, then over", {path("Music"), path("Music/Rock/")}, music},
        {"over, under and over again", {path("Music/Rock"), path("Music"), path("Music/")}, music},
        {"three deep", {path("Music/Rock/Live"), path("Music/Rock"), dir.path()}, all},
        {"apart",
         {path("Music/Rock"), path("Musical")},
         {"Music/Rock/b.mp3", "Music/Rock/Live/c.mp3", "Musical/m.mp3"}},
        {"a hidden folder below",
         {path("Music"), path("Music/.Hidden")},
         {"Music/.Hidden/h.mp3", "Music/a.mp3", "Music/Rock/b.mp3", "Music/Rock/Live/c.mp3"}},
        {"a volume of type other below",
         {path("Music/Share"), path("Music")},
         {"Music/Share/n.mp3", "Music/a.mp3", "Music/Rock/b.mp3", "Music/Rock/Live/c.mp3"}},
    };
    for (const auto& c : cases) {
        for (int threads : {1, 4}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << threads << " threads");
            probeThreads = threads;
            records.clear();
            scanner().FolderListScan(c.roots);
            QStringList got = found();
            QStringList expected = c.expected;
            got.sort();
            expected.sort();
            EXPECT_EQ(got, expected);
        }
    }
}

// A folder that the volume table names is a volume of its own even on the same file system (a
// table of plain folders, as the command-line front's --volumes gives): entered by the rule of its
// type, never when the walk stays on its root's volume.
TEST_F(ScannerTest, AFolderTheVolumeTableNamesIsAVolumeOfItsOwn)
{
    writeFile("Disk/a.mp3");
    writeFile("Disk/Share/n.mp3");
    writeFile("Disk/Usb/u.mp3");
    writeFile("Disk/Usb2/w.mp3"); // a name that only begins with a root's
    options.walk.volumes = [&] {
        return VolumeTable{{path("Disk/Share") + "/", DriveType::Other},
                           {path("Disk/Usb") + "/", DriveType::Removable}};
    };
    for (const auto& [crossing, expected] :
         {std::pair{VolumeCrossing::LocalVolumes,
                    QStringList{"Disk/Usb/u.mp3", "Disk/Usb2/w.mp3", "Disk/a.mp3"}},
          {VolumeCrossing::StayOnVolume, QStringList{"Disk/Usb2/w.mp3", "Disk/a.mp3"}}}) {
        options.walk.crossing = crossing;
        records.clear();
        scanner().RecurseTree(path("Disk"));
        QStringList sorted = found();
        sorted.sort();
        EXPECT_EQ(sorted, expected);
    }
}

struct CrossingCase {
    const char* name;
    VolumeCrossing crossing;
    bool listed; // the mounted volume is in the volume table
    DriveType type;
    bool entered;
};

void PrintTo(const CrossingCase& c, std::ostream* out)
{
    *out << c.name;
}

class VolumeCrossingRule : public ScannerTest, public ::testing::WithParamInterface<CrossingCase> {};

// A mounted volume below the root is scanned by every scan when the rule crosses into local
// volumes and the table calls it fixed, removable or CD-ROM; never when it is of type other or
// unknown to the table, and never when the rule stays on the root's volume.
TEST_P(VolumeCrossingRule, MountedVolumesBelowTheRoot)
{
    const CrossingCase& c = GetParam();
    writeFile("Disk/a.mp3");
    const QString mountPoint = makeFolder("Disk/Mounted");
    MountedVolume volume(mountPoint);
    if (!volume.mounted())
        GTEST_SKIP() << "no right to mount a file system here";
    writeFile("Disk/Mounted/Sub/other.mp3");
    options.walk.crossing = c.crossing;
    int tableReads = 0;
    options.walk.volumes = [&] {
        ++tableReads;
        return c.listed ? VolumeTable{{"/", DriveType::Fixed}, {mountPoint + "/", c.type}} : VolumeTable{};
    };
    QStringList folders;
    scanner().RecurseTree(path("Disk"));
    scanner().FolderListScan({path("Disk")});
    scanner().GetAllFolders(path("Disk"), folders);
    if (c.entered) {
        EXPECT_EQ(found(), (QStringList{"Disk/a.mp3", "Disk/Mounted/Sub/other.mp3", "Disk/a.mp3",
                                        "Disk/Mounted/Sub/other.mp3"}));
        EXPECT_EQ(folders, (QStringList{mountPoint, mountPoint + "/Sub"}));
    } else {
        EXPECT_EQ(found(), (QStringList{"Disk/a.mp3", "Disk/a.mp3"}));
        EXPECT_TRUE(folders.isEmpty());
    }
    // The table is read once a scan: a folder it names is a volume also where the device does not say so.
    EXPECT_EQ(tableReads, 3);
    records.clear();
    scanner().RecurseTree(mountPoint); // the mounted volume is a root of its own under any rule
    EXPECT_EQ(found(), QStringList{"Disk/Mounted/Sub/other.mp3"});
}

INSTANTIATE_TEST_SUITE_P(
    Rules, VolumeCrossingRule,
    ::testing::Values(CrossingCase{"fixed", VolumeCrossing::LocalVolumes, true, DriveType::Fixed, true},
                      CrossingCase{"removable", VolumeCrossing::LocalVolumes, true, DriveType::Removable,
                                   true},
                      CrossingCase{"cdrom", VolumeCrossing::LocalVolumes, true, DriveType::CdRom, true},
                      CrossingCase{"other", VolumeCrossing::LocalVolumes, true, DriveType::Other, false},
                      CrossingCase{"unlisted", VolumeCrossing::LocalVolumes, false, DriveType::Fixed, false},
                      CrossingCase{"stay", VolumeCrossing::StayOnVolume, true, DriveType::Removable, false}),
    [](const auto& info) { return std::string(info.param.name); });
