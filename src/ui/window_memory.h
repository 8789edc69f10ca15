#pragma once

#include <memory>

class QHeaderView;
class QMainWindow;
class QSettings;

// The main window's size, position and column widths, kept from one run to the next in the user's
// own settings: they belong to the user's desktop, not to a list, so no list's settings file holds them.
std::unique_ptr<QSettings> WindowSettings();

// Gives the window its size, position and column widths of the last run, when there was one; true
// when the column widths were restored.
bool RestoreWindowPlace(QMainWindow& window, QHeaderView& columns);
void RememberWindowPlace(const QMainWindow& window, const QHeaderView& columns);

// "Read tags": whether a scan is followed by the tag pass. The program's own choice, off until the
// user turns it on; the list's settings file keeps only what every list has.
bool ReadTagsChosen();
void ChooseReadTags(bool read);
