#include "app/cli/cli_host.h"

#include "platform/system_codec.h"

#include <cstdio>

namespace {

template <typename T> T take(std::deque<T>& queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

Answer CliHost::message(const QString& title, const QString& text, Icon icon, Buttons buttons)
{
    // In the system codec, as the table is printed: a name's stray bytes come out as they are.
    const QByteArray line = EncodeText(title + QStringLiteral(": ") + text + QLatin1Char('\n'));
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    if (icon == Icon::Stop || icon == Icon::Exclamation)
        stopped = true;
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
        return take(answers, Answer::Cancel);
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return take(answers, Answer::No);
    }
    return Answer::Cancel;
}

QString CliHost::input(const QString&, const QString&, const QString&)
{
    return take(inputs, QString());
}

QString CliHost::openFileName(const QString&, const QString&, const QString&, const QString&)
{
    return take(fileNames, QString());
}

QString CliHost::saveFileName(const QString&, const QString&, const QString&)
{
    return take(fileNames, QString());
}

QString CliHost::browseForFolder(const QString&)
{
    return take(folders, QString());
}

bool CliHost::shellOpen(const QString&, ShellError* error)
{
    if (error)
        *error = ShellErrorForCode(31);
    return false;
}
