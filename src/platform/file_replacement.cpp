/*
 * Builds temporary names: target "a.db", kind "new" and random value 42 give "a.db.new0000002a".
 */
#include "platform/file_replacement.h"

#include <QRandomGenerator>

QString NameBeside(const QString& target, const char* kind)
{
    return QStringLiteral("%1.%2%3")
        .arg(target, QLatin1String(kind))
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}
