/*
 * Drives the options dialog through its real controls and compares lists.dat byte by byte before
 * and after. Each test builds a dialog from the settings path and a scripted host, finds widgets
 * by object name, clicks OK or Cancel, then reads the file again. The file holds ten CRLF lines:
 * two style words, five flags, the file type and two more flags. StartUp has to run before a
 * dialog is built, because two tests rely on the file already being there.
 */
#include "core/command/start_up.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_host.h"
#include "ui/options_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

class OptionsDialogTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        StartUp(state);
        settingsPath = state.dataFile(QStringLiteral("lists.dat"));
    }

    // A function that returns a value cannot use ASSERT_TRUE, so a missing widget is recorded as a
    // failure under its name and null is returned.
    template <typename T> T* control(QWidget& dialog, const char* name)
    {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    QString settingsPath;
    ScriptedHost host;
};

} // namespace

TEST_F(OptionsDialogTest, ShowsTheFileAndOkRewritesTheSameTenLines)
{
    // Every flag differs from the defaults, and both style lines are False.
    const QByteArray stored = "False\r\nFalse\r\n 0 \r\n 1 \r\n 1 \r\n 0 \r\n 1 \r\nzip\r\n 1 \r\n 0 \r\n";
    writeFile(QStringLiteral("Data/lists.dat"), stored);
    // QPointer turns null when the dialog is destroyed, which is how the end of this test sees
    // that OK also disposes of it.
    QPointer<OptionsDialog> dialog = new OptionsDialog(settingsPath, host);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), "Marrowquill Options");
    EXPECT_FALSE(dialog->isModal());
    EXPECT_FALSE(control<QRadioButton>(*dialog, "optOne")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(*dialog, "optSeperate")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*dialog, "chkPath")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*dialog, "chkSize")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*dialog, "chkBitRate")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*dialog, "chkHeader")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*dialog, "chkSum")->isChecked());
    EXPECT_EQ(control<QLineEdit>(*dialog, "txtType")->text(), "zip");
    EXPECT_TRUE(control<QCheckBox>(*dialog, "chkHtml")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*dialog, "chkM3U")->isChecked());

    // With the old file gone, the bytes compared below can only have been written by OK from what
    // the controls hold.
    QFile::remove(settingsPath);
    control<QPushButton>(*dialog, "cmdOK")->click();
    EXPECT_EQ(readBytes(settingsPath), stored);
    // Deferred deletion waits for an event loop, and none runs here, so the pending deletes are
    // delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(OptionsDialogTest, OkStoresTheControlsAsTypedAndCancelKeepsTheBytes)
{
    const QByteArray defaults = readBytes(settingsPath);
    {
        QPointer<OptionsDialog> dialog = new OptionsDialog(settingsPath, host);
        dialog->show();
        // A radio button, a check box and the text field are all changed, so Cancel is tried
        // against each kind of control.
        control<QRadioButton>(*dialog, "optSeperate")->click();
        control<QCheckBox>(*dialog, "chkBitRate")->click();
        control<QLineEdit>(*dialog, "txtType")->setText(QStringLiteral("html"));
        control<QPushButton>(*dialog, "cmdCancel")->click();
        EXPECT_EQ(readBytes(settingsPath), defaults);
    }
    // A second dialog reads the file afresh. Had the cancelled edits leaked, the fifth line would
    // be 1 instead of 0.
    QPointer<OptionsDialog> dialog = new OptionsDialog(settingsPath, host);
    control<QRadioButton>(*dialog, "optSeperate")->click();
    control<QCheckBox>(*dialog, "chkM3U")->click();
    // An empty type is stored as an empty eighth line, so the file keeps its ten lines and the
    // later flags keep their places.
    control<QLineEdit>(*dialog, "txtType")->setText(QString());
    control<QPushButton>(*dialog, "cmdOK")->click();
    // Choosing optSeperate changes both style lines, True/False becoming False/True, and chkM3U
    // turns the last 0 into 1.
    EXPECT_EQ(readBytes(settingsPath),
              "False\r\nTrue\r\n 1 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n\r\n 0 \r\n 1 \r\n");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(OptionsDialogTest, CaptionsAreThoseTheUserKnows)
{
    OptionsDialog dialog(settingsPath, host);
    const struct {
        const char* name;
        const char* caption;
    } captions[] = {{"chkPath", "Include file path"},
                    {"chkSize", "Include file size"},
                    {"chkBitRate", "Include MP3 bit rate "},
                    {"chkSum", "Include Summary information"},
                    {"chkHeader", "Include Header and Footer text"},
                    {"chkHtml", "Output list as HTML file"},
                    {"chkM3U", "Output as MP3 playlist file"},
                    {"optOne", "Output list as sigle sorted list"},
                    {"optSeperate", "Output list by folders"}};
    // QAbstractButton is the common base of check boxes and radio buttons, so one lookup serves
    // both. The comparison is exact: even the blank at the end of the bit rate caption counts.
    for (const auto& entry : captions)
        EXPECT_EQ(control<QAbstractButton>(dialog, entry.name)->text(), QString::fromLatin1(entry.caption));
    EXPECT_EQ(control<QLabel>(dialog, "lblType")->text(), "Create list of the following file type:");
    EXPECT_EQ(control<QLabel>(dialog, "lblHint")->text(), "\"zip\", \"txt\", \"jpg\", etc.");
}

TEST_F(OptionsDialogTest, AnUnreadableFileShowsTheDefaultsAndOkRepairsIt)
{
    // Only three of the ten lines are present, and the third is a word where a flag belongs.
    writeFile(QStringLiteral("Data/lists.dat"), "True\r\nFalse\r\nyes\r\n");
    OptionsDialog dialog(settingsPath, host);
    // The message comes from building the dialog; it has not been shown yet.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "Marrowquill Options");
    EXPECT_TRUE(control<QCheckBox>(dialog, "chkPath")->isChecked());
    control<QPushButton>(dialog, "cmdOK")->click();
    // All ten lines are back, with mp3 as the type and 1 where the file had "yes".
    EXPECT_EQ(readBytes(settingsPath),
              "True\r\nFalse\r\n 1 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\nmp3\r\n 0 \r\n 0 \r\n");
}
