/*
 * Accepts drags that carry at least one existing folder and hands the folders on through
 * foldersDropped. The view does not add them to its model itself; that is left to whoever receives
 * the signal.
 */
#include "ui/path_batch_view.h"

#include "ui/dropped_files.h"
#include "ui/focus_frame.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

namespace {

QStringList droppedFolders(const QMimeData* data)
{
    // Files in a mixed drag are passed over: one folder and two files give a list of one.
    QStringList folders;
    for (const QString& path : DroppedLocalPaths(data))
        if (QFileInfo(path).isDir())
            folders << path;
    return folders;
}

} // namespace

PathBatchView::PathBatchView(QWidget* parent) : QListView(parent)
{
    setObjectName(QStringLiteral("lstBox"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAcceptDrops(true);
    // Drops on a scroll area arrive at its viewport, so that has to accept them as well.
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

void PathBatchView::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFolders(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void PathBatchView::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedFolders(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void PathBatchView::dropEvent(QDropEvent* event)
{
    const QStringList folders = droppedFolders(event->mimeData());
    if (folders.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit foldersDropped(folders);
}

void PathBatchView::paintEvent(QPaintEvent* event)
{
    // The rows are painted first, so that the frame lies over them.
    QListView::paintEvent(event);
    PaintFocusFrame(*this);
}
