#include "core/list/html_playlist.h"

#include "core/files/text_file_writer.h"
#include "platform/system_codec.h"

void WriteHtmlLines(TextFileWriter& page, const ListLineBuffer& listLines)
{
    // The page is written in the system's code page, and says so: without it, a browser or parser
    // guesses windows-1252 and shows "CafÃ©" for every accented name.
    page.writeLines({QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
                     QStringLiteral("<meta charset=\"%1\">").arg(SystemCharsetName()),
                     QStringLiteral("<TITLE>Myfilelist.txt</TITLE>"), QStringLiteral("</head>"),
                     QStringLiteral("<body text=\"#FFFFFF\" bgcolor=\"#1E5393\" link=\"#00CC00\" "
                                    "vlink=\"#551A8B\">"),
                     QStringLiteral("<br>&nbsp;")});
    // Escaped, so that a name holding & or < shows as itself instead of breaking the page.
    const QString br = QStringLiteral("<br>");
    for (qsizetype i = 0; i < listLines.count(); ++i)
        page.writeLine(br + listLines.line(i).toHtmlEscaped());
}
