/*
 * Runs the tag features end to end in the main window, on audio files generated for each test.
 * SetUp makes the files, stores settings that accept their types, turns tag reading on and creates
 * a list of twelve rows; the tests then trigger menu actions and read the table, status line,
 * dialogs or exported file. Answers to prompts are queued on the host before the action that asks
 * for them. The columns dialog is different: it is modal and has to be worked from inside its own
 * event loop.
 */
#include "core/list/settings_file.h"
#include "main_window_fixture.h"
#include "support/qt_printers.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QListWidget>
#include <QProcess>
#include <QTabWidget>
#include <QTimer>

namespace {

// A list of real MP3, FLAC, Ogg, Opus and M4A files made with Read tags on, through the window.
class TagFeaturesTest : public MainWindowFixture<> {
protected:
    void SetUp() override
    {
        MainWindowFixture<>::SetUp();
        // The script gets the new music folder as its argument. A fatal failure in SetUp keeps the
        // test body from running, so a missing interpreter or a script error shows up here and not
        // as odd table contents.
        QProcess maker;
        maker.start("/usr/bin/python3",
                    {MARROWQUILL_SOURCE_DIR "/tests/tags/make_audio.py", makeFolder("music")});
        ASSERT_TRUE(maker.waitForFinished(120000));
        ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
        Settings settings;
        settings.fileType = "mp3;flac;ogg;opus;m4a";
        settings.includeBitRate = 1;
        // The settings and the tag switch must be in place before mnuMake, since the scan it
        // starts works by them.
        WriteSettingsFile(state.dataFile("lists.dat"), settings);
        writeFile("Header.txt", "My music\r\n");
        writeFile("Footer.txt", "The end\r\n");
        ChooseReadTags(true);
        host.script.folders.push_back(path("music"));
        button("cmdAdd")->click();
        action("mnuMake")->trigger();
        // Every test builds on these twelve rows; the status text is printed to show why a list
        // came out short.
        ASSERT_EQ(state.table.rowCount(), 12) << status().toStdString();
    }

    // Ticks these fields in View > Columns... and presses OK.
    void chooseColumns(const QStringList& titles)
    {
        // Triggering the action blocks while the modal dialog is open, so the work is queued first
        // and runs once the dialog's event loop starts. Capturing by reference holds because
        // titles outlives that blocking call.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            auto* list = dialog->findChild<QListWidget*>("lstColumns");
            // Every entry is set, not only the wanted ones, so titles is the whole choice and an
            // empty list unticks all the fields.
            for (int row = 0; row < list->count(); ++row)
                list->item(row)->setCheckState(titles.contains(list->item(row)->text()) ? Qt::Checked
                                                                                        : Qt::Unchecked);
            dialog->accept();
        });
        action("mnuColumns")->trigger();
    }
    // Gives the first row with this name, or -1 if there is none. Sorting and refreshing can move
    // rows, so look the row up again afterwards.
    int rowOf(const QString& name)
    {
        for (int row = 0; row < state.table.rowCount(); ++row) {
            if (state.table.cell(row, CatalogueTable::NameColumn) == name)
                return row;
        }
        return -1;
    }
};

} // namespace

TEST_F(TagFeaturesTest, ChosenTagColumnsShowAfterTheFiveSortAndStayForTheNextRun)
{
    chooseColumns({"Artist", "Year", "Format"});
    CatalogueTable& table = state.table;
    ASSERT_EQ(table.columnCount(), CatalogueTable::ColumnCount + 3);
    // Columns count from 0 and the fixed five come first, so the chosen fields take 5, 6 and 7.
    EXPECT_EQ(table.headerData(5, Qt::Horizontal).toString(), "Artist");
    EXPECT_EQ(table.headerData(7, Qt::Horizontal).toString(), "Format");
    const int flac = rowOf("song.flac");
    // A file with two artists shows both in one cell, joined by a semicolon and a blank.
    EXPECT_EQ(table.cell(flac, 5), "Nana Mouskouri; Harry Belafonte");
    EXPECT_EQ(table.cell(flac, 6), "1979");
    EXPECT_EQ(table.cell(flac, 7), "FLAC");
    EXPECT_EQ(table.cell(flac, CatalogueTable::BitRateColumn), QStringLiteral("[%1K]").arg(99))
        << "a FLAC file's bit rate comes from its audio";

    clickHeader(6); // Year, as numbers, the files without one first
    EXPECT_EQ(column(6),
              QStringList({"", "", "", "", "1974", "1975", "1976", "1977", "1979", "1979", "1979", "1999"}));

    // Another open shows them again from the list's database.
    action("mnuRefresh")->trigger();
    EXPECT_EQ(table.cell(rowOf("song.m4a"), 7), "AAC");
    // The choice is saved as lower-case keys, not as the titles shown in the dialog.
    EXPECT_EQ(WindowSettings()->value("MainWindow/tagColumns").toStringList(),
              QStringList({"artist", "year", "format"}));
    chooseColumns({});
    EXPECT_EQ(table.columnCount(), CatalogueTable::ColumnCount);
}

TEST_F(TagFeaturesTest, SameSongAndFieldSearchFromTheMenus)
{
    action("mnuDuplicate4")->trigger();
    EXPECT_EQ(status(), "Found 4 possible duplicate(s).");
    // The duplicates are only counted in the status line; the table keeps all its rows.
    EXPECT_EQ(state.table.rowCount(), 12);

    // The quotes keep the two words together as one artist value, and the year is given as a
    // range.
    host.script.inputs.push_back("artist:\"plastic bertrand\" year:1970..1979");
    action("mnuSearch")->trigger();
    EXPECT_EQ(status(), "Total 2 matched file(s) found");
    // The upper end of this range is not a number, so the search is refused with a message that
    // quotes the term.
    host.script.inputs.push_back("year:19..x");
    action("mnuSearch")->trigger();
    ASSERT_FALSE(host.script.messages.empty());
    EXPECT_TRUE(host.script.messages.back().text.contains("'year:19..x'"));
    EXPECT_EQ(host.script.messages.back().icon, Icon::Exclamation);
}

TEST_F(TagFeaturesTest, StatisticsChartsHaveTitlesAndAxesWithUnits)
{
    action("mnuStatistics")->trigger();
    // The action returns with the dialog still open, so it can be found as a child of the window
    // without a timer.
    auto* statistics = window->findChild<QDialog*>("frmStatistics");
    ASSERT_TRUE(statistics);
    auto* tabs = statistics->findChild<QTabWidget*>("tabStatistics");
    ASSERT_EQ(tabs->count(), 4);
    // The search goes through all levels below the dialog, so it finds charts on tabs that are not
    // in front.
    const QList<QChartView*> charts = statistics->findChildren<QChartView*>();
    ASSERT_EQ(charts.size(), 8);
    QStringList axisTitles;
    for (QChartView* view : charts) {
        EXPECT_FALSE(view->chart()->title().isEmpty());
        for (QAbstractAxis* axis : view->chart()->axes())
            axisTitles << axis->titleText();
    }
    // Titles from all the charts are pooled, so each of these needs to appear on at least one
    // axis, not on a given chart.
    EXPECT_TRUE(axisTitles.contains("Size (MB)"));
    EXPECT_TRUE(axisTitles.contains("Bit rate (kb/s)"));
    EXPECT_TRUE(axisTitles.contains("Files"));
}

TEST_F(TagFeaturesTest, ExportCsvWritesTheColumnsShown)
{
    chooseColumns({"Title"});
    // The host hands this path over when the export asks for a file name.
    host.script.fileNames.push_back(path("out.csv"));
    action("mnuExportCsv")->trigger();
    const QList<QByteArray> lines = readBytes(path("out.csv")).split('\n');
    // Lines end in CRLF and are split at the line feed, so the carriage return stays. The chosen
    // column follows the five fixed ones.
    EXPECT_EQ(lines.first(), "directory,name,size,bitrate,label,title\r");
    EXPECT_EQ(lines.size(), 14); // the header, twelve rows, the empty text after the last line end
    EXPECT_EQ(status(), "Exported 12 rows to " + path("out.csv"));
}
