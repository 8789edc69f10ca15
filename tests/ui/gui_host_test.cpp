/*
 * Tests the desktop host against real Qt widgets: its message and input boxes, status text,
 * caption, clipboard and busy pointer. The host's prompts block until they are answered, so a test
 * arms whenModal before it calls one, and the answer runs from a timer inside the prompt's event
 * loop. The busy pointer is the application's override cursor, which outlives a single test, so
 * each setBusy(true) is paired with a setBusy(false).
 */
#include "support/qt_printers.h"
#include "ui/gui_host.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Runs `answer` on the modal dialog once it is up.
void whenModal(const std::function<void(QWidget*)>& answer)
{
    // There is no time limit: the timer keeps looking until a modal dialog appears, and then
    // answers that one. Arm it only when the next call opens a dialog, or it will answer a later
    // one.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before answering, as the answer may handle events and the dialog is still
            // the active one.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(10);
}

class GuiHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        window.show();
        host.attach(&window, &status);
    }

    // The host is declared last and so destroyed first, while the window and label attached to it
    // still exist.
    QWidget window;
    QLabel status;
    GuiHost host;
};

} // namespace

TEST_F(GuiHostTest, MessageBoxesCarryTitleTextIconAndButtons)
{
    // What the caller passes, what the box must show for it, the button to press and the answer
    // that must come back.
    struct Case {
        Icon icon;
        Buttons buttons;
        QMessageBox::Icon shownIcon;
        QMessageBox::StandardButtons shownButtons;
        QMessageBox::StandardButton pressed;
        Answer expected;
    };
    // The six rows cover the four button sets and five icons used here; where a set has several
    // buttons, the one pressed differs from row to row: Cancel, Yes, No.
    const Case cases[] = {
        {Icon::Exclamation, Buttons::Ok, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok},
        {Icon::Stop, Buttons::Ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok},
        {Icon::Question, Buttons::OkCancel, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Cancel, Answer::Cancel},
        {Icon::Question, Buttons::YesNo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes, Answer::Yes},
        {Icon::None, Buttons::YesNoCancel, QMessageBox::NoIcon,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No, Answer::No},
        {Icon::Information, Buttons::Ok, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok,
         Answer::Ok},
    };
    for (const Case& c : cases) {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            // Copied out before the click, which ends the box; the comparisons follow when
            // message() has returned.
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(c.pressed)->click();
        });
        EXPECT_EQ(host.message(QStringLiteral("Delete Path"), QStringLiteral("Nothing to delete. "), c.icon,
                               c.buttons),
                  c.expected);
        EXPECT_EQ(title, "Delete Path");
        // The space at the end must survive: texts are shown as they were passed.
        EXPECT_EQ(text, "Nothing to delete. ");
        EXPECT_EQ(icon, c.shownIcon);
        EXPECT_EQ(buttons, c.shownButtons);
    }
}

TEST_F(GuiHostTest, InputBoxProposesItsAnswerAndCancelGivesNothing)
{
    QString title, prompt, proposed;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_TRUE(dialog);
        title = dialog->windowTitle();
        prompt = dialog->labelText();
        proposed = dialog->textValue();
        // The answer ends in a space and must come back untrimmed.
        dialog->setTextValue(QStringLiteral("Rock Vol 2 "));
        dialog->accept();
    });
    EXPECT_EQ(host.input(QStringLiteral("Search For a Disk"), QStringLiteral("Enter disk label:"),
                         QStringLiteral("CD")),
              "Rock Vol 2 ");
    EXPECT_EQ(title, "Search For a Disk");
    EXPECT_EQ(prompt, "Enter disk label:");
    EXPECT_EQ(proposed, "CD");

    // Cancel gives an empty text and not the proposed "typed", so a caller cannot tell it from an
    // empty answer.
    whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(host.input(QStringLiteral("Search List"), QStringLiteral("Name:"), QStringLiteral("typed")),
              "");
}

// Covers the nesting of setBusy and the pacing of status texts. Two calls with true need two with
// false: the wait cursor is still there after the first undo and gone after the second.
TEST_F(GuiHostTest, BusyPointerNestsAndTheLastStatusTextIsAlwaysShown)
{
    host.setBusy(true);
    host.setBusy(true);
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // A thousand texts come faster than the label needs to show them, so some may be skipped; the
    // last, number 999, must be on the label when the busy work ends, with no further waiting.
    for (int i = 0; i < 1000; ++i) {
        host.setStatus(QStringLiteral("Scanning . . . /music/%1").arg(i));
        host.yield();
    }
    host.setBusy(false);
    EXPECT_TRUE(QApplication::overrideCursor());
    host.setBusy(false);
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_EQ(status.text(), "Scanning . . . /music/999");
    host.setBusy(false); // one undo too many changes nothing
    EXPECT_FALSE(QApplication::overrideCursor());

    // Outside a command, a text held back by the interval appears by itself.
    host.setStatus(QStringLiteral("first"));
    // Set right after "first", so it falls within the interval and has to wait.
    host.setStatus(QStringLiteral(" Loading list . . ."));
    // Up to 100 waits of 10 ms, about a second. qWait handles events, which lets the delayed text
    // appear.
    for (int i = 0; i < 100 && status.text() != " Loading list . . ."; ++i)
        QTest::qWait(10);
    EXPECT_EQ(status.text(), " Loading list . . .");
}

TEST_F(GuiHostTest, CaptionAndClipboard)
{
    host.setCaption(QStringLiteral("Marrowquill - /tmp/list.txt"));
    EXPECT_EQ(window.windowTitle(), "Marrowquill - /tmp/list.txt");
    host.setClipboardText(QStringLiteral("a.mp3"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a.mp3");
}

// No answer is armed here, so a host that still opened a dialog would block the test. The prompts
// must return by themselves with the refusing answer: No, or an empty text.
TEST_F(GuiHostTest, OnceQuittingNothingMoreIsAsked)
{
    host.setQuitting();
    EXPECT_EQ(
        host.message(QStringLiteral("Create List"), QStringLiteral("?"), Icon::Question, Buttons::YesNo),
        Answer::No);
    EXPECT_EQ(host.input(QStringLiteral("t"), QStringLiteral("p"), QStringLiteral("x")), "");
    EXPECT_EQ(host.browseForFolder(QStringLiteral("Choose Drive or Folder to Add to Batch")), "");
}

// Takes five kinds of prompt through the same steps: busy, ask, look at the pointer while the
// prompt is up, close it, and look again. The arrow must show during the prompt and the wait
// cursor after it, without a new setBusy call.
TEST_F(GuiHostTest, APromptShowsTheNormalPointerDuringBusyWorkAndTheBusyOneAfterIt)
{
    struct Case {
        const char* what;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"message",
         [&] {
             host.message(QStringLiteral("ID3 Tag Editor"), QStringLiteral("File access error."), Icon::Stop);
         }},
        {"input",
         [&] { host.input(QStringLiteral("Search List"), QStringLiteral("Enter word(s) to search.")); }},
        {"open",
         [&] {
             host.openFileName(QStringLiteral("Open A List File"), QStringLiteral("*.txt"),
                               QStringLiteral("*.txt"));
         }},
        {"save",
         [&] {
             host.saveFileName(QStringLiteral("Save A Copy As"), QStringLiteral("*.txt"),
                               QStringLiteral("copy.txt"));
         }},
        {"folder",
         [&] { host.browseForFolder(QStringLiteral("Choose The Folder Where Files  Are Located")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.setBusy(true);
        // Stays unset if no override cursor is found during the prompt, and then the comparison
        // with the arrow fails too.
        std::optional<Qt::CursorShape> shownWhileAsking;
        whenModal([&](QWidget* modal) {
            if (const QCursor* cursor = QApplication::overrideCursor())
                shownWhileAsking = cursor->shape();
            modal->close();
        });
        c.ask();
        EXPECT_EQ(shownWhileAsking, Qt::ArrowCursor);
        ASSERT_TRUE(QApplication::overrideCursor());
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // One undo must be enough: a cursor left over from the prompt would still be set here and
        // spoil the next case.
        host.setBusy(false);
        EXPECT_FALSE(QApplication::overrideCursor());
    }

    // Outside busy work nothing is set.
    std::optional<bool> overriddenWhileAsking;
    whenModal([&](QWidget* modal) {
        overriddenWhileAsking = QApplication::overrideCursor() != nullptr;
        modal->close();
    });
    host.message(QStringLiteral("Delete Path"), QStringLiteral("Nothing to delete. "), Icon::Exclamation);
    EXPECT_EQ(overriddenWhileAsking, false);
}
