// Every command that writes a list whole, run on a small file system filled to each point of its
// writes: afterwards the program folder holds the old files or the new ones, byte for byte, never
// a mix and never a temporary file.

#include "building/create_list.h"
#include "core/command/path_batch.h"
#include "core/command/start_up.h"
#include "core/list/settings_file.h"
#include "library/list_journal.h"
#include "maintenance/add_disk.h"
#include "maintenance/delete_by_drive.h"
#include "maintenance/delete_by_label.h"
#include "maintenance/undo_last_change.h"
#include "maintenance/update_hard_drives.h"
#include "support/mounted_volume.h"
#include "support/scripted_host.h"
#include "viewing/open_list.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

using Snapshot = std::map<QString, QByteArray>; // every file below the program folder
constexpr qint64 kPage = 4096;

struct Command {
    const char* name;
    // Runs the command over the old list (Create List: makes a new one in its place).
    std::function<void(AppState&, ScriptedHost&, const QString& music)> run;
};

void OpenDefaultList(AppState& state, ScriptedHost& host)
{
    host.fileNames.push_back(state.programFile("list.txt"));
    ASSERT_TRUE(TryOpenList(state, host));
}

const Command kCommands[] = {
    {"CreateList",
     [](AppState& state, ScriptedHost& host, const QString& music) {
         state.pathBatch.add(music + "new/");
         CreateList(state, host);
     }},
    {"UpdateHardDrives",
     [](AppState& state, ScriptedHost& host, const QString& music) {
         OpenDefaultList(state, host);
         state.volumes = [music] { return VolumeTable{{music, DriveType::Fixed}}; };
         UpdateHardDrives(state, host);
     }},
    {"AddDisk",
     [](AppState& state, ScriptedHost& host, const QString& music) {
         OpenDefaultList(state, host);
         host.inputs = {music + "new", "New disk"};
         AddDisk(state, host);
     }},
    {"DeleteByDriveLetter",
     [](AppState& state, ScriptedHost& host, const QString& music) {
         OpenDefaultList(state, host);
         host.inputs = {music + "old/a"};
         DeleteByDriveLetter(state, host);
     }},
    {"DeleteByDiskLabel",
     [](AppState& state, ScriptedHost& host, const QString&) {
         OpenDefaultList(state, host);
         host.inputs = {"half"}; // the label of one half of the list
         DeleteByDiskLabel(state, host);
     }},
    {"UndoLastChange",
     [](AppState& state, ScriptedHost& host, const QString&) {
         OpenDefaultList(state, host);
         host.answers = {Answer::Yes}; // back to the list before its disk was added
         UndoLastChange(state, host);
     }},
};

class FullDiskTest : public ::testing::TestWithParam<Command> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        program = dir.filePath("program");
        music = dir.filePath("music") + "/";
        QDir().mkpath(program);
        // Long names, so that every file written takes several pages.
        const QString name = QString(60, 'n');
        for (int i = 0; i < 200; ++i) {
            for (const char* part : {"old/a/", "old/b/", "new/"}) {
                const QString file = music + part + QString::number(i) + name + ".mp3";
                QDir().mkpath(QFileInfo(file).path());
                QFile out(file);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(QByteArray(i, 'x'));
            }
        }
    }
    void TearDown() override { QLocale::setDefault(savedLocale); }

    void freshState(AppState& state) const
    {
        state.programFolder = program;
        state.clock = [] { return QDateTime(QDate(2026, 12, 22), QTime(18, 30, 5)); };
        state.volumes = [] { return VolumeTable{}; };
    }

    // The list every command starts from: made by Create List over the old folders, with the
    // page and the header and footer, labelled so that Delete by Disk Label finds one half.
    void makeOldList()
    {
        AppState state;
        freshState(state);
        StartUp(state);
        Settings settings;
        settings.html = 1;
        WriteSettingsFile(state.dataFile("lists.dat"), settings);
        for (const auto& [file, text] :
             {std::pair{"Header.txt", "Header\r\n"}, {"Footer.txt", "Footer\r\n"}}) {
            QFile out(state.programFile(file));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text);
        }
        ScriptedHost host;
        state.pathBatch.add(music + "old/a/");
        CreateList(state, host);
        OpenDefaultList(state, host);
        host.inputs = {music + "old/b", "Half"};
        AddDisk(state, host);
        ASSERT_TRUE(host.messages.empty()) << host.messages[0].text.toStdString();
    }

    Snapshot snapshot() const
    {
        Snapshot files;
        QDirIterator it(program, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The list's database is compared by what it holds (journalEntries), not its bytes.
            if (file.endsWith(u".sqlite") || file.endsWith(u".sqlite-journal"))
                continue;
            QFile in(file);
            EXPECT_TRUE(in.open(QIODevice::ReadOnly));
            files[QDir(program).relativeFilePath(file)] = in.readAll();
        }
        return files;
    }
    // The entries the list's database journals: none before the command, one after it.
    size_t journalEntries() const
    {
        const QString data = QDir(program).filePath("Data/listl.dat");
        const auto db = OpenExistingListJournal({data, QDir(program).filePath("list.txt")});
        return db ? ReadJournalSummaries(*db, 100).size() : 0;
    }
    void restore(const Snapshot& files) const
    {
        for (const auto& [name, bytes] : files) {
            const QString file = QDir(program).filePath(name);
            QDir().mkpath(QFileInfo(file).path());
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
            ASSERT_EQ(out.write(bytes), bytes.size()) << "the old list must fit";
        }
    }
    static qint64 pages(const Snapshot& files)
    {
        qint64 total = 0;
        for (const auto& [name, bytes] : files)
            total += (bytes.size() + kPage - 1) / kPage * kPage;
        return total;
    }
    std::vector<ScriptedHost::Shown> runCommand(const Command& command)
    {
        AppState state;
        freshState(state);
        ScriptedHost host;
        command.run(state, host, music);
        EXPECT_EQ(host.busyDepth, 0);
        // A command's own question is no message of its outcome.
        std::erase_if(host.messages, [](const auto& shown) { return shown.buttons == Buttons::YesNo; });
        return host.messages;
    }

    QTemporaryDir dir;
    QString program;
    QString music;
    QLocale savedLocale;
};

TEST_P(FullDiskTest, OldFilesOrNewFilesNeverAMix)
{
    const Command& command = GetParam();
    Snapshot before;
    Snapshot after;
    {
        MountedVolume room(program);
        if (!room.mounted())
            GTEST_SKIP() << "mounting a small file system needs CAP_SYS_ADMIN";
        makeOldList();
        before = snapshot();
        EXPECT_TRUE(runCommand(command).empty());
        after = snapshot();
    }
    ASSERT_NE(before, after);
    qint64 newBytes = 0;
    for (const auto& [name, bytes] : after)
        newBytes += bytes.size();

    // From no room at all to room for every new file beside the old ones (and the database's
    // journal of the pages it changes), a page at a time: the
    // write fails inside the data file, the list text file, the page, and at last succeeds.
    int failed = 0;
    int succeeded = 0;
    for (qint64 room = 0; room <= newBytes + 16 * kPage; room += kPage) {
        SCOPED_TRACE(room);
        MountedVolume small(program, pages(before) + room);
        ASSERT_TRUE(small.mounted());
        restore(before);
        const auto messages = runCommand(command);
        const Snapshot now = snapshot();
        if (now == before) {
            ++failed;
            ASSERT_EQ(messages.size(), 1u) << "a failure is told";
            // A message that gives a reason gives the system's.
            if (messages[0].text.startsWith(QStringLiteral("The list could not be written")))
                EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral(": No space left on device")))
                    << messages[0].text.toStdString();
            EXPECT_EQ(journalEntries(), 0u) << "a change that failed is not journalled";
        } else {
            EXPECT_EQ(now, after) << "neither the old files nor the new ones";
            EXPECT_EQ(journalEntries(), 1u) << "the change in place is journalled";
            EXPECT_TRUE(messages.empty());
            ++succeeded;
        }
    }
    EXPECT_GE(failed, 3);
    EXPECT_GT(succeeded, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryListWriter, FullDiskTest, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
