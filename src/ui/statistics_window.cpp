/*
 * Draws a list's computed figures as tabs of paired bar charts, file counts on the left and
 * megabytes on the right. ShowListStatistics is the way in: it turns away a state with no open
 * list, reads the tags, computes the figures and hands them to a new window. The constructor makes
 * a page for each group of rows, and Page calls BarChart twice on the same rows, `bytes` choosing
 * the measure. The charts hold their own values, so an open window does not follow later changes
 * of the list.
 */
#include "ui/statistics_window.h"

#include "core/command/app_state.h"
#include "core/command/host.h"
#include "viewing/list_tags.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// 5,242,880 bytes are shown as 5.
constexpr double kMegabyte = 1024.0 * 1024.0;

// One bar a key; the axis of values starts at zero and ends at a round number above the tallest.
QChartView* BarChart(const QString& title, const QString& keysTitle, const QString& valuesTitle,
                     const std::vector<StatisticsRow>& rows, bool bytes)
{
    // Ownership moves up as the parts are joined: the set goes to the series, the series and axes
    // to the chart, the chart to the view.
    auto* set = new QBarSet(valuesTitle);
    QStringList keys;
    double top = 0;
    // Values and keys are appended in step, so that a bar and its category share an index.
    for (const StatisticsRow& row : rows) {
        const double value = bytes ? double(row.bytes) / kMegabyte : double(row.files);
        *set << value;
        keys << row.key;
        top = std::max(top, value);
    }
    auto* series = new QBarSeries;
    series->append(set);
    // The count in each bar; a size would not fit in a narrow one, its axis tells it.
    series->setLabelsVisible(!bytes);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    // Precision counts significant digits: 12 of them write a count such as 1234567 out whole
    // instead of in exponent form.
    series->setLabelsPrecision(bytes ? 3 : 12);

    auto* chart = new QChart;
    chart->setTitle(title);
    chart->addSeries(series);
    chart->legend()->hide();
    auto* keyAxis = new QBarCategoryAxis;
    keyAxis->append(keys);
    keyAxis->setTitleText(keysTitle);
    if (keys.size() > 4)
        keyAxis->setLabelsAngle(-60); // years and labels stay whole side by side
    // An axis must belong to the chart before the series can be attached to it; the same order
    // holds for the value axis.
    chart->addAxis(keyAxis, Qt::AlignBottom);
    series->attachAxis(keyAxis);
    auto* valueAxis = new QValueAxis;
    valueAxis->setTitleText(valuesTitle);
    // Round ticks, each labelled with as many decimals as tell it from the next.
    valueAxis->setRange(0, top > 0 ? top * 1.1 : 1);
    valueAxis->applyNiceNumbers();
    // Worked out after the rounding, which can change both the range and the number of ticks. An
    // axis from 0 to 0.6 with 4 ticks has a step of 0.2 and gets one decimal; a step of 0.05 gets
    // two.
    const double step = (valueAxis->max() - valueAxis->min()) / std::max(1, valueAxis->tickCount() - 1);
    const int decimals = !bytes || step >= 1 ? 0 : step >= 0.1 ? 1 : step >= 0.01 ? 2 : 3;
    // Only %1 is replaced, so one decimal gives the printf format "%.1f".
    valueAxis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    chart->addAxis(valueAxis, Qt::AlignLeft);
    series->attachAxis(valueAxis);

    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(380, 300);
    return view;
}

QWidget* Page(const QString& what, const QString& keysTitle, const std::vector<StatisticsRow>& rows)
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(
        BarChart(QStringLiteral("Files per ") + what, keysTitle, QStringLiteral("Files"), rows, false));
    layout->addWidget(
        BarChart(QStringLiteral("Size per ") + what, keysTitle, QStringLiteral("Size (MB)"), rows, true));
    return page;
}

} // namespace

StatisticsWindow::StatisticsWindow(const ListStatistics& statistics, const QString& listName, QWidget* parent)
    : QDialog(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmStatistics"));
    setWindowTitle(QStringLiteral("Statistics - ") + listName);
    // The window deletes itself when closed, so it must be made with new and no one else may
    // delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabStatistics"));
    tabs->addTab(Page(QStringLiteral("disk"), QStringLiteral("Disk label"), statistics.disks),
                 QStringLiteral("Disks"));
    tabs->addTab(Page(QStringLiteral("format"), QStringLiteral("Format"), statistics.formats),
                 QStringLiteral("Formats"));
    tabs->addTab(Page(QStringLiteral("year"), QStringLiteral("Year"), statistics.years),
                 QStringLiteral("Years"));
    tabs->addTab(Page(QStringLiteral("bit rate"), QStringLiteral("Bit rate (kb/s)"), statistics.bitRates),
                 QStringLiteral("Bit rates"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    // Leaves room for two charts side by side, whose minimum widths add up to 760.
    resize(860, 440);
}

void ShowListStatistics(const AppState& state, Host& host, QWidget* parent)
{
    if (state.openList.path.isEmpty()) {
        host.message(QStringLiteral("Statistics"), QStringLiteral("Please open or create a list first."),
                     Icon::Exclamation);
        return;
    }
    BusyPointer busy(host);
    // Without its tags the list still has its disks to show.
    const TagCache tags = LoadOpenListTagsOrTell(state, host, QStringLiteral("Statistics"), Icon::Exclamation)
                              .value_or(TagCache());
    auto* window = new StatisticsWindow(ComputeStatistics(state.records, tags),
                                        QFileInfo(state.openList.path).fileName(), parent);
    window->show();
}
