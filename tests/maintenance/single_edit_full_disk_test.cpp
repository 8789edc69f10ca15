// Delete Selected Item and Rename Selected Item when the list text file cannot be written whole (a
// full disk): the data file and the list text file replace their old ones only together, and the
// file on the disk is changed only once they can, so the old pair stays byte for byte, the file
// keeps its name, the list in memory is the old one, and the user is told.
#include "core/list/list_lines.h"
#include "maintenance/file_delete.h"
#include "maintenance/rename_file.h"
#include "open_list_fixture.h"
#include "support/short_of_room.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>

namespace {

using SingleEditFullDiskTest = OpenListTest;

TEST_F(SingleEditFullDiskTest, TheOldPairStaysWholeAndTheFailureIsTold)
{
    struct Case {
        const char* what;
        std::function<void(AppState&, ScriptedHost&)> run;
        QString message;
    };
    const Case cases[] = {
        {"delete",
         [](AppState& state, ScriptedHost& host) {
             host.answers = {Answer::Ok};
             FileDelete(state, host);
         },
         QStringLiteral("An error has ocurred. File Can not be deleted.")},
        {"rename",
         [](AppState& state, ScriptedHost& host) {
             host.answers = {Answer::Yes};
             host.inputs = {QStringLiteral("b.mp3")};
             RenameFile(state, host);
         },
         QStringLiteral(
             "An error has occured. It has the following possibilities: you are trying to write to a "
             "read only drive, you are trying to access an unavailable device.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordTable records = {musicFile(QStringLiteral("a.mp3"), 3),
                                     musicFile(QStringLiteral("c.mp3"), 4)};
        // A header far longer than the data file, so that only the list text file outgrows the limit.
        QStringList lines(200, QString(100, QLatin1Char('h')));
        for (const CatalogueRecord& record : records)
            lines << ComposeFileLine(record, Settings{});
        lines << QStringLiteral("Total: 2 files, 0.00 MB.  List created on 1/1/26");
        openList(records, lines);
        const ListBytes before = listBytes();
        ASSERT_GT(before.list.size(), 4 * before.data.size());
        select(QStringLiteral("a.mp3"));
        host.messages.clear();
        {
            FileSizeLimit full(before.data.size() * 2);
            c.run(state, host);
        }
        ASSERT_FALSE(host.messages.empty());
        EXPECT_EQ(host.messages.back().text, c.message);
        EXPECT_EQ(host.messages.back().icon, Icon::Stop);
        EXPECT_EQ(listBytes(), before);
        EXPECT_EQ(QDir(state.dataFolder()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"lists.dat", "musicl.dat", "musics.dat"}));
        EXPECT_EQ(host.busyDepth, 0);
        EXPECT_EQ(QDir(path("music")).entryList(QDir::Files), (QStringList{"a.mp3", "c.mp3"}));
        EXPECT_EQ(state.records, records);
        EXPECT_EQ(state.listLines, lines);
        EXPECT_EQ(state.table.rowCount(), 2);
    }
}

} // namespace
