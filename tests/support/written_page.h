#pragma once

#include "core/list/list_line_buffer.h"

#include <QString>

// Writes the page alone, whole, replacing an old one, as the rebuild writes it beside the list.
// Throws CommandFailure.
void WriteHtmlPage(const QString& path, const ListLineBuffer& listLines);
