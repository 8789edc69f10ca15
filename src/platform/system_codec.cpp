#include "platform/system_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

QByteArray ToSystem8Bit(const QString& text)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

QString FromSystem8Bit(const QByteArray& bytes)
{
    return FromSystem8Bit(bytes.constData(), bytes.size());
}

QString FromSystem8Bit(const char* bytes, qsizetype size)
{
    QStringDecoder decoder(QStringConverter::System);
    return decoder.decode(QByteArrayView(bytes, size));
}
