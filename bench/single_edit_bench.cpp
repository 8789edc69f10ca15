// Delete Selected Item, Rename Selected Item and Save A Copy As on an opened list of one million
// records, each rewriting the data file and the list text file whole (or copying the three files).
// Save A Copy is paired with `cp` of the same three files, run right after it in every iteration.
#include "bench_host.h"
#include "core/files/text_file_writer.h"
#include "core/list/data_file.h"
#include "core/list/list_lines.h"
#include "core/list/settings_file.h"
#include "core/table/catalogue_table.h"
#include "maintenance/file_delete.h"
#include "maintenance/rename_file.h"
#include "maintenance/save_copy.h"
#include "support/scripted_host.h"
#include "support/written_data_file.h"
#include "viewing/open_list.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>

namespace {

constexpr qsizetype kMillion = 1'000'000;

// A million records in 20,000 album folders below the program folder, one name in twenty with
// accented letters; the list text with path, size and bit rate, header, summary and footer, as
// Create List writes it. Only the files a benchmark edits are made on the disk.
struct MillionList {
    QTemporaryDir dir;
    AppState state;
    QString listPath;

    MillionList()
    {
        state.programFolder = dir.path();
        state.clock = [] { return QDateTime(QDate(2026, 12, 24), QTime(0, 0)); };
        QDir().mkpath(state.dataFolder());
        std::mt19937 random(42);
        QStringList folders;
        for (int f = 0; f < 20000; ++f)
            folders << QDir::toNativeSeparators(dir.path()) +
                           QStringLiteral("/music/Artist %1/Album %2/").arg(f / 8).arg(f % 8);
        const QString rates[] = {QStringLiteral("[128K]"), QStringLiteral("[192K]"), QStringLiteral("[VBR]")};
        RecordTable records;
        records.reserve(kMillion);
        for (qsizetype i = 0; i < kMillion; ++i) {
            CatalogueRecord record;
            record.Directory = folders[int((i / 50) % folders.size())];
            record.BitRate = rates[random() % 3];
            record.Size = 3'000'000 + qint64(random() % 5'000'000);
            record.FileName = (random() % 20 == 0 ? QStringLiteral("Café %1 - Piste %2.mp3")
                                                  : QStringLiteral("Artist %1 - Track %2.mp3"))
                                  .arg(i / 100)
                                  .arg(i, 7, 10, QLatin1Char('0'));
            records.push_back(std::move(record));
        }
        Settings settings;
        settings.includeBitRate = 1;
        listPath = state.programFile(QStringLiteral("list.txt"));
        WriteDataFile(state.dataFile(QStringLiteral("listl.dat")), records);
        WriteSettingsFile(state.dataFile(QStringLiteral("lists.dat")), settings);
        const ListFrame frame{
            {QStringLiteral("My music"), QString()}, {QString(), QStringLiteral("The end")}, state.clock()};
        TextFileWriter list(listPath);
        SingleListText(records, settings, frame).writeTo(list);
        list.commit();
    }

    void open(BenchHost& host)
    {
        host.fileNames.push_back(listPath);
        if (!TryOpenList(state, host))
            throw std::runtime_error("the list did not open");
    }
    // Makes the file of the record shown in `row` and selects the row.
    void prepare(BenchHost& host, int row)
    {
        const CatalogueRecord record = state.table.record(row);
        QDir().mkpath(record.Directory);
        QFile file(record.Directory + record.FileName);
        file.open(QIODevice::WriteOnly);
        file.write("mp3");
        state.table.setSelectedRow(row);
    }
};

MillionList& List()
{
    static MillionList list;
    return list;
}

// The rows edited lie all over the list, so that the line searches find them anywhere.
int RowOf(const AppState& state, qint64 iteration)
{
    return int((iteration * 7919 + 4999) % state.table.rowCount());
}

void BM_FileDelete(benchmark::State& bench)
{
    MillionList& list = List();
    BenchHost host;
    list.open(host);
    qint64 iteration = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        list.prepare(host, RowOf(list.state, iteration++));
        host.answers = {Answer::Ok};
        bench.ResumeTiming();
        FileDelete(list.state, host);
        if (!host.status.startsWith(QStringLiteral("File has been deleted")))
            bench.SkipWithError("the delete did not finish");
    }
    bench.counters["records"] = double(list.state.records.size());
}

void BM_RenameFile(benchmark::State& bench)
{
    MillionList& list = List();
    BenchHost host;
    list.open(host);
    qint64 iteration = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        const int row = RowOf(list.state, iteration++);
        list.prepare(host, row);
        host.answers = {Answer::Yes};
        host.inputs = {QStringLiteral("Renamed ") + list.state.table.cell(row, CatalogueTable::NameColumn)};
        bench.ResumeTiming();
        RenameFile(list.state, host);
        if (host.status != QStringLiteral("File on disk has been renamed, list updated."))
            bench.SkipWithError("the rename did not finish");
    }
}

// Manual time: the command alone; the counter cp_ms is `cp` of the same three files, run after it.
void BM_SaveCopyAs(benchmark::State& bench)
{
    MillionList& list = List();
    BenchHost host;
    list.open(host);
    const struct OpenList original = list.state.openList;
    const QString copy = list.state.programFile(QStringLiteral("copy.txt"));
    const QString names[] = {copy, list.state.dataFile(QStringLiteral("copyl.dat")),
                             list.state.dataFile(QStringLiteral("copys.dat"))};
    const auto removeCopies = [&] {
        for (const QString& name : names)
            QFile::remove(name);
    };
    const QString quoted = QStringLiteral("'%1'");
    const QByteArray cp =
        QStringLiteral("cp %1 %2 && cp %3 %4 && cp %5 %6")
            .arg(quoted.arg(original.path), quoted.arg(names[0]), quoted.arg(list.state.openDataFilePath()),
                 quoted.arg(names[1]), quoted.arg(list.state.openSettingsFilePath()), quoted.arg(names[2]))
            .toLocal8Bit();
    double cpSeconds = 0;
    for (auto _ : bench) {
        removeCopies();
        list.state.openList = original;
        host.fileNames = {copy};
        QElapsedTimer timer;
        timer.start();
        SaveCopyAs(list.state, host);
        bench.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (list.state.openList.path != copy)
            bench.SkipWithError("the copy did not finish");
        removeCopies();
        timer.restart();
        if (std::system(cp.constData()) != 0)
            bench.SkipWithError("cp failed");
        cpSeconds += double(timer.nsecsElapsed()) / 1e9;
    }
    removeCopies();
    list.state.openList = original;
    bench.counters["cp_ms"] = cpSeconds * 1000 / double(bench.iterations());
}

BENCHMARK(BM_FileDelete)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RenameFile)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SaveCopyAs)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
