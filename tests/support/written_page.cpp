/*
 * Sends the list lines through WriteHtmlLines into a text file writer, then commits.
 */
#include "support/written_page.h"

#include "core/files/text_file_writer.h"
#include "core/list/html_playlist.h"

void WriteHtmlPage(const QString& path, const ListLineBuffer& listLines)
{
    TextFileWriter page(path);
    WriteHtmlLines(page, listLines);
    page.commit();
}
