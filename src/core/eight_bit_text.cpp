/*
 * Converts between QString and system 8-bit bytes, handing only texts with non-ASCII characters to
 * the system converter.
 */
#include "core/eight_bit_text.h"

#include "platform/system_codec.h"

#include <QStringAlgorithms>

QByteArray EncodeText(const QString& text)
{
    if (QtPrivate::isAscii(QStringView(text)))
        return text.toLatin1();
    return ToSystem8Bit(text);
}

QString DecodeText(const char* bytes, qsizetype size)
{
    if (QtPrivate::isAscii(QLatin1StringView(bytes, size)))
        return QString::fromLatin1(bytes, size);
    return FromSystem8Bit(bytes, size);
}

QString ThroughSystem8Bit(const QString& text)
{
    // ASCII survives the round trip unchanged, so the string is returned shared, without a copy.
    if (QtPrivate::isAscii(QStringView(text)))
        return text;
    return FromSystem8Bit(ToSystem8Bit(text));
}
