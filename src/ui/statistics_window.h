#pragma once

#include "viewing/list_statistics.h"

#include <QDialog>

struct AppState;
class Host;

// View > Statistics: files and size per disk, per format, per year, and the spread of the bit
// rates, each as a bar chart with its title, axes and units.
class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    StatisticsWindow(const ListStatistics& statistics, const QString& listName, QWidget* parent = nullptr);
};

// View > Statistics: the open list's figures, its tags read for them, in a window of their own.
void ShowListStatistics(const AppState& state, Host& host, QWidget* parent);
