#pragma once

#include <QString>

// The ID3v1 genre table: slots 0 to 147 carry names, 148 to 255 are empty.
constexpr int kGenreCount = 148;
// The byte written for no genre: every other tagger reads 255 as none, while many give 148 and
// the slots after it names of their own ("Abstract").
constexpr int kNoGenre = 255;

// The slot's name, empty for 148 to 255 (and for anything outside 0 to 255).
QString GenreName(int number);
// The lowest slot whose name equals the text exactly (case counts, nothing trimmed), or kNoGenre.
int GenreNumber(const QString& text);
