#pragma once

#include <QStringList>

class QMimeData;

// The local files and folders of a drag, as full paths; empty when it carries none.
QStringList DroppedLocalPaths(const QMimeData* data);
