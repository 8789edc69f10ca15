#pragma once

#include <QByteArray>
#include <QString>

// The system 8-bit code page with a fast path for ASCII, which is most of what a list holds: every
// code page the program may meet is ASCII-compatible, so those texts need no converter.
QByteArray EncodeText(const QString& text);
QString DecodeText(const char* bytes, qsizetype size);
// The text as it reads back after a trip through the system code page (characters the code page
// lacks become what it writes for them), so that a record in memory equals the one on disk.
QString ThroughSystem8Bit(const QString& text);
