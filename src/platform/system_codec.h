#pragma once

#include <QByteArray>
#include <QString>

// The system's 8-bit code page (the ANSI code page on Windows, UTF-8 elsewhere), used for every
// text file, every text in the data file and every file name handed to the system. ASCII, most of
// what a list holds, skips the converter: every code page the program may meet is ASCII-compatible.
// Where it is UTF-8, a byte that is no part of a well-formed sequence (a name from an old Latin-1
// disk) decodes to U+DC00 + byte, which the window shows as U+FFFD, and encodes back to the byte.
QByteArray EncodeText(const QString& text);
// Appends to `out` the bytes EncodeText gives for `text`, without a byte array of their own: for
// writing many texts into one buffer.
void AppendEncodedText(QStringView text, QByteArray& out);
// The same bytes written at `out`, which has room for three bytes a unit: where they end, or null
// for a text only EncodeText encodes (a lone surrogate that is no stray byte; on Windows, any
// character beyond ASCII).
char* EncodeWellFormed(QStringView text, char* out);
QString DecodeText(const char* bytes, qsizetype size);
// The code page's name as a web page declares its charset: "utf-8" where it is UTF-8.
QString SystemCharsetName();
// DecodeText's result for most texts, written to `out` (room for `size` units) without allocating,
// so that any thread may decode into a string made elsewhere: the units written, or -1 for a text
// that only DecodeText decodes (a stray byte; on Windows, any byte beyond ASCII).
qsizetype DecodeWellFormed(const char* bytes, qsizetype size, char16_t* out);
// The text as a window shows it: each stray byte as U+FFFD, the replacement character.
QString ShownText(const QString& text);
// The text as it reads back after a trip through the system code page (characters the code page
// lacks become what it writes for them), so that a record in memory equals the one on disk.
QString ThroughSystem8Bit(const QString& text);
