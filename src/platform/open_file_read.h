#pragma once

#include <QString>

class QFile;

// Whether ReadOpenFileAt works here. Where it does not (Windows), a caller reads the file in order.
bool CanReadOpenFileAt();
// Reads up to `size` bytes of an open file at `offset` without moving its position, so that several
// threads may read one file at once: the bytes read, fewer only at its end, or -1 on a failure, with
// the system's words in `failure`.
qint64 ReadOpenFileAt(const QFile& file, qint64 offset, char* into, qint64 size, QString& failure);
