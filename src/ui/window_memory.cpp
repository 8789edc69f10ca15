/*
 * Keeps the main window's place, its column widths and the choice to read tags in an INI file of
 * the user's. RememberWindowPlace writes the two values that RestoreWindowPlace reads, so their
 * formats must change together.
 */
#include "ui/window_memory.h"

#include "core/command/program_identity.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QSettings>

namespace {

const QString kGeometry = QStringLiteral("MainWindow/geometry");
const QString kColumns = QStringLiteral("MainWindow/columnWidths");
const QString kReadTags = QStringLiteral("Tags/read");

} // namespace

std::unique_ptr<QSettings> WindowSettings()
{
    // The program's name serves as both organization and application, and so names both the folder
    // and the file in it.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kProgramName,
                                       kProgramName);
}

bool RestoreWindowPlace(QMainWindow& window, QHeaderView& columns)
{
    const auto settings = WindowSettings();
    const QByteArray geometry = settings->value(kGeometry).toByteArray();
    if (!geometry.isEmpty())
        window.restoreGeometry(geometry);
    // Widths written by another version, or edited by hand, are taken only when every one is usable.
    const QVariantList widths = settings->value(kColumns).toList();
    // A first run has no widths and ends here. The geometry is restored independently, so false
    // does not mean that the window was left alone.
    if (widths.size() != columns.count())
        return false;
    // All widths are checked before the first is applied, so a refusal leaves every column as it
    // was. A text that is no number reads as 0.
    for (const QVariant& width : widths)
        if (width.toInt() < columns.minimumSectionSize() || width.toInt() > 10000)
            return false;
    for (int column = 0; column < columns.count(); ++column)
        columns.resizeSection(column, widths[column].toInt());
    return true;
}

void RememberWindowPlace(const QMainWindow& window, const QHeaderView& columns)
{
    const auto settings = WindowSettings();
    settings->setValue(kGeometry, window.saveGeometry());
    QVariantList widths;
    for (int column = 0; column < columns.count(); ++column)
        widths.append(columns.sectionSize(column));
    settings->setValue(kColumns, widths);
}

bool ReadTagsChosen()
{
    return WindowSettings()->value(kReadTags, false).toBool();
}

void ChooseReadTags(bool read)
{
    WindowSettings()->setValue(kReadTags, read);
}
