#pragma once

#include <QByteArray>
#include <QString>

// The system 8-bit code page with a fast path for ASCII, which is most of what a list holds: every
// code page the program may meet is ASCII-compatible, so those texts need no converter.
QByteArray EncodeText(const QString& text);
QString DecodeText(const char* bytes, qsizetype size);
