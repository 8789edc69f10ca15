#pragma once

#include <QByteArray>
#include <QString>

// The system's 8-bit code page (the ANSI code page on Windows, UTF-8 elsewhere), used for every
// text file and every text in the data file. ASCII, most of what a list holds, skips the converter:
// every code page the program may meet is ASCII-compatible.
QByteArray EncodeText(const QString& text);
QString DecodeText(const char* bytes, qsizetype size);
// The text as it reads back after a trip through the system code page (characters the code page
// lacks become what it writes for them), so that a record in memory equals the one on disk.
QString ThroughSystem8Bit(const QString& text);
