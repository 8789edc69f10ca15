/*
 * Builds one line of bytes from the cells and hands it to standard output in a single write,
 * flushed at once.
 */
#include "app/cli/cli_cells.h"

#include "platform/system_codec.h"

#include <cstdio>

void PrintCells(const QStringList& cells)
{
    QByteArray line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line.append('\t');
        QString cell = cells.at(i);
        // Backslash goes first: replaced last, it would double the backslashes that the other
        // three put in.
        cell.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('\t'), QLatin1String("\\t"))
            .replace(QLatin1Char('\r'), QLatin1String("\\r"))
            .replace(QLatin1Char('\n'), QLatin1String("\\n"));
        AppendEncodedText(cell, line);
    }
    line.append('\n');
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}
