#include "core/list/settings_file.h"

#include "core/list/list_text.h"
#include "core/text/file_type_match.h"
#include "platform/failure.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr int kLineCount = 10;
// No setting needs more; a longer line is no settings file's, and is not read whole.
constexpr qsizetype kLongestLine = 64 * 1024;
// How much of a line that cannot be converted a message quotes.
constexpr qsizetype kQuotedCharacters = 200;

// A line read as a 16-bit number, blanks around it ignored; a decimal is rounded as a conversion
// to an integer would.
std::optional<int> number(const QString& line)
{
    bool ok = false;
    const double value = line.trimmed().toDouble(&ok);
    if (!ok || !(std::abs(value) < 65536.0))
        return std::nullopt;
    const long rounded = std::lround(value);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(rounded);
}

std::optional<bool> boolean(const QString& line)
{
    const QString text = line.trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto value = number(text))
        return *value != 0;
    return std::nullopt;
}

[[noreturn]] void unconvertible(const QString& path, int line, const QString& text)
{
    throw CommandFailure(QStringLiteral("Settings file %1, line %2 cannot be converted: \"%3\"")
                             .arg(QDir::toNativeSeparators(path))
                             .arg(line)
                             .arg(text.size() > kQuotedCharacters
                                      ? text.first(kQuotedCharacters) + QStringLiteral("…")
                                      : text));
}

QString flagLine(int flag)
{
    return QStringLiteral(" %1 ").arg(flag);
}

QString booleanLine(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

Settings ReadSettingsFile(const QString& path)
{
    // Lines beyond the tenth are ignored; a missing line is empty and so cannot be converted,
    // except the file type, which may be empty.
    QStringList lines = LoadTextLines(path, kLineCount, kLongestLine);
    while (lines.size() < kLineCount)
        lines.append(QString());

    const auto readBoolean = [&](int index) {
        const auto value = boolean(lines.at(index));
        if (!value)
            unconvertible(path, index + 1, lines.at(index));
        return *value;
    };
    const auto readFlag = [&](int index) {
        const auto value = number(lines.at(index));
        if (!value)
            unconvertible(path, index + 1, lines.at(index));
        return *value;
    };

    Settings settings;
    settings.singleList = readBoolean(0);
    settings.byFolders = readBoolean(1);
    settings.includePath = readFlag(2);
    settings.includeSize = readFlag(3);
    settings.includeBitRate = readFlag(4);
    settings.headerAndFooter = readFlag(5);
    settings.summary = readFlag(6);
    settings.fileType = lines.at(7);
    settings.html = readFlag(8);
    settings.playlist = readFlag(9);
    return settings;
}

void WriteSettingsFile(const QString& path, const Settings& settings)
{
    WriteTextLines(path, {booleanLine(settings.singleList), booleanLine(settings.byFolders),
                          flagLine(settings.includePath), flagLine(settings.includeSize),
                          flagLine(settings.includeBitRate), flagLine(settings.headerAndFooter),
                          flagLine(settings.summary), settings.fileType, flagLine(settings.html),
                          flagLine(settings.playlist)});
}

void ApplyFileTypeOverride(Settings& settings)
{
    // Case counts: "MP3" is another type and is not probed. A list of types keeps the setting: its
    // MP3 files are probed, the others take their bit rates from the tag pass.
    if (settings.fileType != QLatin1String("mp3") && !IsFileTypeList(settings.fileType))
        settings.includeBitRate = 0;
}

void ApplyBuildOverrides(Settings& settings)
{
    ApplyFileTypeOverride(settings);
    if (settings.playlist == 1) {
        settings.singleList = true;
        settings.includePath = 1;
        settings.includeSize = 0;
        settings.includeBitRate = 0;
        settings.html = 0;
        settings.headerAndFooter = 0;
        settings.summary = 0;
    }
}
