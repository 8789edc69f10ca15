#pragma once

#include <QByteArray>
#include <QString>

// The system's 8-bit code page (the ANSI code page on Windows, UTF-8 elsewhere), used for every
// text file and every text in the data file.
QByteArray ToSystem8Bit(const QString& text);
QString FromSystem8Bit(const QByteArray& bytes);
QString FromSystem8Bit(const char* bytes, qsizetype size);
