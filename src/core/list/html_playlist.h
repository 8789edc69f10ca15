#pragma once

#include "core/list/list_line_buffer.h"

#include <QString>

class TextFileWriter;

// list.html: seven fixed lines (the head declares the page's charset), then "<br>" and each line
// of the list text file, escaped.
void WriteHtmlLines(TextFileWriter& page, const ListLineBuffer& listLines);
// Playlist.m3u is a byte-for-byte copy of the list text file: the rebuild writes it from the same
// lines (core/list_rebuild.h).
