#pragma once

#include <QStringView>

// Every "first N", "last N" and position rule of the program counts characters: Unicode code
// points, so that a character outside the Basic Multilingual Plane (a surrogate pair) is one
// character and is never split. A lone surrogate, such as a stray byte of a file name, is one
// character as well.

// The number of characters of `text`.
qsizetype CharacterCount(QStringView text);
// The UTF-16 position where character `characters` begins; the end of the text when it has no
// more characters, the beginning for a negative count.
qsizetype UnitOffset(QStringView text, qsizetype characters);
// The number of characters that begin before the UTF-16 position `units` (a caret of a text
// field); a position inside a surrogate pair counts the whole pair.
qsizetype CharacterOffset(QStringView text, qsizetype units);
// At most the first / last `count` characters of `text`.
QStringView FirstCharacters(QStringView text, qsizetype count);
QStringView LastCharacters(QStringView text, qsizetype count);
