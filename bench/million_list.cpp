/*
 * Builds one reproducible list of a million records and keeps it as files in a temporary program
 * folder for the benchmarks to share. The records are generated once in memory, then written as a
 * data file and as list text in the same order. Opening reads those files into the shared state
 * through a scripted host. Nothing restores the files between benchmarks, so what a command
 * changes stays changed for the next.
 */
#include "million_list.h"

#include "core/list/data_file.h"
#include "core/list/list_text.h"
#include "core/list/settings_file.h"
#include "support/written_data_file.h"
#include "viewing/open_list.h"

#include <QDir>

#include <random>
#include <stdexcept>

const RecordTable& MillionRecords()
{
    static const RecordTable records = [] {
        // A fixed seed with plain remainders gives the same records on every run. Each draw moves
        // the sequence on, so an added or reordered draw changes all that follow.
        std::mt19937 random(42);
        QStringList folders;
        for (int f = 0; f < 20000; ++f)
            folders << QStringLiteral("/music/Artist %1/Album %2/").arg(f / 8).arg(f % 8);
        RecordTable result;
        result.reserve(kMillion);
        for (qsizetype i = 0; i < kMillion; ++i) {
            CatalogueRecord record;
            // Neighbouring records lie in different folders: 3 and 20,003 share "Artist 0/Album
            // 3", and each folder gets 50.
            record.Directory = folders[int(i % folders.size())];
            record.BitRate = QStringLiteral("[128K]");
            record.Size = 3'000'000 + qint64(random() % 5'000'000);
            if (random() % 10 == 0)
                record.DiskLabel = QStringLiteral("CD%1").arg(random() % 500);
            const int kind = int(random() % 50);
            // Record 0 has no earlier name to take, and a remainder by zero would be undefined.
            if (i > 0 && kind == 0) {
                record.FileName = result[random() % i].FileName;
            } else if (i > 0 && kind == 1) {
                // Every name made here contains "Track", so the search always succeeds: "Artist 12
                // - Track 0001234.mp3" becomes "Other Band - Track 0001234.mp3".
                const QString earlier = result[random() % i].FileName;
                record.FileName =
                    QStringLiteral("Other Band - ") + earlier.mid(earlier.indexOf(QLatin1String("Track")));
            } else {
                record.FileName =
                    QStringLiteral("Artist %1 - Track %2.mp3").arg(i / 100).arg(i, 7, 10, QLatin1Char('0'));
            }
            result.push_back(std::move(record));
        }
        return result;
    }();
    return records;
}

MillionList::MillionList()
{
    state.programFolder = dir.path();
    QDir().mkpath(state.dataFolder());
    listPath = state.programFile(QStringLiteral("list.txt"));
    WriteDataFile(state.dataFile(QStringLiteral("listl.dat")), MillionRecords());
    WriteSettingsFile(state.dataFile(QStringLiteral("lists.dat")), Settings{});
    QStringList lines;
    lines.reserve(kMillion);
    for (const CatalogueRecord& record : MillionRecords())
        lines << record.Directory + record.FileName;
    WriteTextLines(listPath, lines);
    // The frame texts, which the commands that rewrite a list require.
    WriteTextLines(state.programFile(QStringLiteral("Header.txt")), {QStringLiteral("My music")});
    WriteTextLines(state.programFile(QStringLiteral("Footer.txt")), {QStringLiteral("The end")});
}

void MillionList::open(BenchHost& host)
{
    host.fileNames.push_back(listPath);
    if (!TryOpenList(state, host))
        throw std::runtime_error("the list did not open");
}

MillionList& List()
{
    static MillionList list;
    return list;
}
