#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Readable Qt texts in GoogleTest's failure messages (lists print element by element).
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toStdString() << "\" (" << bytes.toHex(' ').toStdString() << ')';
}
