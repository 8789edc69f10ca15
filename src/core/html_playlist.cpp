/*
 * Turns the lines of a list into an HTML page and copies a list text file unchanged into a
 * playlist. Both outputs go through a writer whose commit comes last, so a failure on the way
 * throws before the commit is reached.
 */
#include "core/html_playlist.h"

#include "core/buffered_save_file.h"
#include "core/failure.h"
#include "core/text_file_writer.h"

#include <QDir>
#include <QFile>

void WriteHtmlLines(TextFileWriter& page, const ListLineBuffer& listLines)
{
    page.writeLines({QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
                     QStringLiteral("<TITLE>Myfilelist.txt</TITLE>"), QStringLiteral("</head>"),
                     QStringLiteral("<body text=\"#FFFFFF\" bgcolor=\"#1E5393\" link=\"#00CC00\" "
                                    "vlink=\"#551A8B\">"),
                     QStringLiteral("<br>&nbsp;")});
    // Escaped, so that a name holding & or < shows as itself instead of breaking the page.
    const QString br = QStringLiteral("<br>");
    for (qsizetype i = 0; i < listLines.count(); ++i)
        page.writeLine(br + listLines.line(i).toHtmlEscaped());
}

void WriteHtmlPage(const QString& path, const ListLineBuffer& listLines)
{
    // WriteHtmlLines leaves the commit to its caller, so the page is committed here only once
    // every line is written.
    TextFileWriter page(path);
    WriteHtmlLines(page, listLines);
    page.commit();
}

void WritePlaylist(const QString& playlistPath, const QString& listPath)
{
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly))
        throw CommandFailure(
            QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(listPath), list.errorString()));
    BufferedSaveFile playlist(playlistPath);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        // A negative count is a read error and zero is the end of the file; a short read just goes
        // round again.
        const qint64 got = list.read(block.data(), block.size());
        if (got < 0)
            throw CommandFailure(QStringLiteral("Cannot read %1: %2")
                                     .arg(QDir::toNativeSeparators(listPath), list.errorString()));
        if (got == 0)
            break;
        // Only the bytes just read are passed on, as the rest of the block is uninitialized or
        // left from an earlier read.
        playlist.write(QByteArrayView(block.constData(), got));
    }
    playlist.commit();
}
