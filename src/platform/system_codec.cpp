#include "platform/system_codec.h"

#include <QStringAlgorithms>
#include <QStringDecoder>
#include <QStringEncoder>

QByteArray EncodeText(const QString& text)
{
    if (QtPrivate::isAscii(QStringView(text)))
        return text.toLatin1();
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

QString DecodeText(const char* bytes, qsizetype size)
{
    if (QtPrivate::isAscii(QLatin1StringView(bytes, size)))
        return QString::fromLatin1(bytes, size);
    QStringDecoder decoder(QStringConverter::System);
    return decoder.decode(QByteArrayView(bytes, size));
}

QString ThroughSystem8Bit(const QString& text)
{
    if (QtPrivate::isAscii(QStringView(text)))
        return text;
    const QByteArray encoded = EncodeText(text);
    return DecodeText(encoded.constData(), encoded.size());
}
