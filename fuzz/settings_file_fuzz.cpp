// The settings reader (the program's settings file and every list's) on any text: it either says
// which line cannot be converted or gives settings that write and read back as the same settings.

#include "core/list/settings_file.h"
#include "fuzz_support.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = WriteInput(QStringLiteral("lists.dat"), InputBytes(data, size));
    Settings settings;
    try {
        settings = ReadSettingsFile(path);
    } catch (const CommandFailure& failure) {
        FUZZ_CHECK(failure.message().contains(QStringLiteral("cannot be converted")), failure.message());
        return 0;
    }
    for (const int flag : {settings.includePath, settings.includeSize, settings.includeBitRate,
                           settings.headerAndFooter, settings.summary, settings.html, settings.playlist})
        FUZZ_CHECK(flag >= -32768 && flag <= 32767, QString::number(flag));
    FUZZ_CHECK(!settings.fileType.contains(QLatin1Char('\n')), settings.fileType);

    const QString again = InputPath(QStringLiteral("again.dat"));
    WriteSettingsFile(again, settings);
    FUZZ_CHECK(ReadSettingsFile(again) == settings,
               QStringLiteral("the written settings read back otherwise"));
    return 0;
}
