/*
 * Lets GoogleTest print texts, lists and line buffers readably, a buffer by way of its list of
 * lines.
 */
#pragma once

#include "core/list/list_line_buffer.h"

#include <QString>
#include <QStringList>

#include <ostream>

// Readable Qt texts in GoogleTest's failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    // The separator precedes each text but the first; an empty list prints {}.
    for (qsizetype i = 0; i < texts.size(); ++i)
        *out << (i ? ", \"" : "\"") << texts[i].toStdString() << '"';
    *out << '}';
}

inline void PrintTo(const ListLineBuffer& buffer, std::ostream* out)
{
    PrintTo(buffer.lines(), out);
}
