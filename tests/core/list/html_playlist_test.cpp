#include "core/list/html_playlist.h"
#include "core/list/list_text.h"
#include "platform/failure.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/written_page.h"

#include <gtest/gtest.h>

namespace {

class HtmlPlaylistTest : public ProgramFolderTest {};

// The third line declares the charset the page is written in, the system's code page (UTF-8 here),
// so that no reader has to guess it.
TEST_F(HtmlPlaylistTest, PageHasSevenFixedLinesThenOneEscapedLinePerListLine)
{
    const QString page = path("list.html");
    WriteHtmlPage(page, ListLineBuffer({"Header", "", "/m/Tom & Jerry <live> \"best\".mp3     12"}));
    EXPECT_EQ(readBytes(page),
              "<HTML>\r\n"
              "<HEAD>\r\n"
              "<meta charset=\"utf-8\">\r\n"
              "<TITLE>Myfilelist.txt</TITLE>\r\n"
              "</head>\r\n"
              "<body text=\"#FFFFFF\" bgcolor=\"#1E5393\" link=\"#00CC00\" vlink=\"#551A8B\">\r\n"
              "<br>&nbsp;\r\n"
              "<br>Header\r\n"
              "<br>\r\n"
              "<br>/m/Tom &amp; Jerry &lt;live&gt; &quot;best&quot;.mp3     12\r\n");
    WriteHtmlPage(page, {});
    EXPECT_EQ(LoadTextLines(page).size(), 7);
}

TEST_F(HtmlPlaylistTest, AFolderThatCannotHoldThePageFails)
{
    EXPECT_THROW(WriteHtmlPage(path("no/folder/list.html"), ListLineBuffer({"a"})), CommandFailure);
}

} // namespace
