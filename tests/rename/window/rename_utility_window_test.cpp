/*
 * Tests the rename utility as a user meets it: finds widgets by object name, clicks buttons, fills
 * edit fields and reads the list boxes back. A ScriptedHost supplies the folder and the answers to
 * questions and records the messages, so no dialog blocks the run. load() creates files in a
 * temporary folder, then presses Get and Copy, which leaves the same names in both boxes; the
 * commands under test start from there. What the name functions compute is taken as given, so the
 * tests are about the wiring between widgets, names and files.
 */
#include "rename/name_transformations.h"
#include "rename/window/rename_utility_window.h"
#include "support/scripted_host.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Stands outside the unnamed namespace because GoogleTest finds it by the type of its argument,
// which leads to the global namespace where QString is declared.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

class RenameUtilityWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        window = new RenameUtilityWindow(host);
        window->show();
    }
    // The QPointer turns null if the window has already been destroyed, for example by closing,
    // and deleting null does nothing. A plain pointer would be deleted twice.
    void TearDown() override { delete window.data(); }

    // A missing widget is reported with EXPECT, because ASSERT can only be used in functions that
    // return void. The null pointer is still returned, so click() and type() rely on the name
    // being right.
    template <typename T = QWidget> T* child(const char* name)
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    void click(const char* button) { child<QPushButton>(button)->click(); }
    void type(const char* edit, const QString& text) { child<QLineEdit>(edit)->setText(text); }
    QStringList names(const char* list)
    {
        QStringList result;
        auto* box = child<QListWidget>(list);
        for (int i = 0; i < box->count(); ++i)
            result << box->item(i)->text();
        return result;
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // Puts these files into the folder, gets them and copies them into the new box.
    void load(const QStringList& fileNames)
    {
        for (const QString& name : fileNames) {
            QFile file(QDir(dir.path()).filePath(name));
            // Leaves only load() on failure; the calling test goes on, with its boxes not filled.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }
        // Queued before the click, because pressing Get asks the host for a folder at once.
        host.folders.push_back(dir.path());
        click("cmdGet");
        click("cmdTrans");
    }

    QTemporaryDir dir;
    ScriptedHost host;
    QPointer<RenameUtilityWindow> window;
};

} // namespace

TEST_F(RenameUtilityWindowTest, IsTheModelessUtilityWithItsCaptionsAndTips)
{
    EXPECT_EQ(window->objectName(), "frmRename");
    EXPECT_EQ(window->windowTitle(), "Marrowquill MP3 Rename Utility");
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_TRUE(child<QRadioButton>("optAll")->isChecked());
    EXPECT_EQ(child<QRadioButton>("optSelect")->text(), "Apply ONLY to selected file");

    // The object names are the contract between window and tests: child() looks buttons up by
    // them. An empty tip means that the button must have none.
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {"cmdOutOfTricks", "Last Trick", "Manually change selected file name"},
        {"cmdGet", "Get File", "Select folder and get files"},
        {"cmdClear", "Clear", "Clear Old File Names Box"},
        {"cmdRemove", "Delete", "Remove selected file"},
        {"cmdTrans", "==>", "Copy items to New File Names Box"},
        {"cmdRename", "Rename", "Rename all files"},
        {"cmdCancel", "Start Over", "Clear New File Name box"},
        {"cmdOops", "Oops!", "Undo last action"},
        {"cmdAuto", "Try This First", ""},
        {"cmdLower", "AA --> aa", "Change all characters to lower case"},
        {"cmdUpper", "aa --> Aa", "Change first character of every word to upper case"},
        {"cmdTrimspace", "\"  aa  \" -> \"aa\"", "Trim leading and trailing space(s) in file name(s)"},
        {"cmdSwap", "Artist<-->Title", "Swap Artist and Title (Must be seperated by \" - \")"},
        {"cmdTrimNum", "Trim Numbers", ""},
        {"cmdInsert", "Insert Text", "Insert text into selected location"},
        {"cmdTrim", "Trim Method 1", "Trim all occurances of user input and replace with a space"},
        {"cmdTrim2", "Trim Method 2", "Trim all occurances of user input"},
        {"cmdReplace", "Replace", "Replace text in upper box with text in bottom box"},
        {"cmdReplace1", "Replace Once", ""},
    };
    for (const auto& b : buttons) {
        const QPushButton* button = child<QPushButton>(b.name);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.tip)) << b.name;
    }
    QStringList frames;
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>())
        frames << frame->title();
    // The order in which Qt returns child widgets is not the point here, so the titles are sorted.
    // Comparing the whole list also catches a frame too many.
    frames.sort();
    EXPECT_EQ(frames, QStringList({"Find upper text and replace it with bottom text", "New File Name Box",
                                   "Old File Name Box", "Option", "Trim or Append "}));
}

TEST_F(RenameUtilityWindowTest, GetFileListsOnlyTheMp3AndCopyFillsTheNewBox)
{
    load({"Song.MP3", "notes.txt"});
    EXPECT_EQ(host.prompts.at(0).title, "Choose The Folder Where Files  Are Located");
    EXPECT_EQ(names("listOld"), QStringList({"Song"}));
    EXPECT_EQ(names("listNew"), QStringList({"Song"}));
    EXPECT_EQ(host.busyDepth, 0);
    EXPECT_GT(host.maxBusyDepth, 0);
}

TEST_F(RenameUtilityWindowTest, EveryCommandWithAllWithTheSelectedNameAndWithNothingSelected)
{
    load({"01_b side - Tune 2 .mp3", "02_A_SIDE-song.mp3"});
    const QStringList before = names("listNew");
    // Each case names the button, the texts to type and the function that the button is expected
    // to apply. The expected names are computed with that same function, so a case fails when a
    // button is wired to the wrong one or passes its texts wrongly.
    const struct {
        const char* button;
        const char* text; // txtText
        const char* search;
        const char* with;
        std::function<QString(const QString&)> change;
    } cases[] = {
        {"cmdLower", "", "", "", LowerName},
        {"cmdUpper", "", "", "", CapitaliseWords},
        {"cmdTrim", "_", "", "", [](const QString& n) { return RemoveString(n, "_"); }},
        {"cmdTrim2", "_", "", "", [](const QString& n) { return StripString(n, "_"); }},
        {"cmdTrimspace", "", "", "", TrimName},
        {"cmdTrimNum", "", "", "", StripDigits},
        {"cmdSwap", "", "", "", SwapArtistTitle},
        {"cmdReplace", "", "_", "+", [](const QString& n) { return ReplaceAll(n, "_", "+"); }},
        {"cmdReplace1", "", "_", "", [](const QString& n) { return ReplaceOnce(n, "_", ""); }},
    };
    auto* list = child<QListWidget>("listNew");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Fills the fields before each press, because commands empty them: the second press of a
        // case would otherwise run without its text.
        const auto press = [&] {
            type("txtText", c.text);
            type("txtReplace", c.search);
            type("txtWith", c.with);
            click(c.button);
        };
        // Emptying the new box and copying again brings back the original names and drops the
        // selection, so each round starts from the same state.
        click("cmdCancel");
        click("cmdTrans");
        child<QRadioButton>("optAll")->setChecked(true);
        press();
        EXPECT_EQ(names("listNew"), QStringList({c.change(before[0]), c.change(before[1])}));

        click("cmdCancel");
        click("cmdTrans");
        child<QRadioButton>("optSelect")->setChecked(true);
        press();
        // "Selected only" is on but no row is selected, so the command must leave both names
        // alone.
        EXPECT_EQ(names("listNew"), before);
        // Selecting the second row makes the same command change that name and only that one.
        list->setCurrentRow(1);
        press();
        EXPECT_EQ(names("listNew"), QStringList({before[0], c.change(before[1])}));
    }
}

TEST_F(RenameUtilityWindowTest, OopsOnceAndTwice)
{
    load({"abc.mp3"});
    click("cmdUpper");
    type("txtReplace", "b");
    type("txtWith", "-");
    click("cmdReplace");
    EXPECT_EQ(names("listNew"), QStringList({"A-c"}));
    EXPECT_TRUE(child<QLineEdit>("txtReplace")->text().isEmpty());
    // Goes back one step to "Abc", not to the "abc" that was loaded.
    click("cmdOops");
    EXPECT_EQ(names("listNew"), QStringList({"Abc"}));
    click("cmdOops");
    EXPECT_EQ(names("listNew"), QStringList({"Abc"}));
}

TEST_F(RenameUtilityWindowTest, TryThisFirstThenOops)
{
    load({"the_band - my%20song.mp3"});
    child<QRadioButton>("optSelect")->setChecked(true);
    click("cmdAuto");
    EXPECT_TRUE(child<QRadioButton>("optAll")->isChecked());
    // The underscore and the percent sign have both become spaces, and the digits stay:
    // "my%20song" ends as "My 20song".
    EXPECT_EQ(names("listNew"), QStringList({"The Band - My 20song"}));
    EXPECT_TRUE(child<QLineEdit>("txtText")->text().isEmpty());
    click("cmdOops");
    EXPECT_EQ(names("listNew"), QStringList({"The Band - My 20song"}));
}

TEST_F(RenameUtilityWindowTest, DeleteRemovesTheOldNameAtThePositionClickedInTheNewBox)
{
    load({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    // No row is clicked in the old box. The position is shared between the boxes, so choosing row
    // 2 here makes Delete remove "c" from the old names, while the new box keeps all four.
    child<QListWidget>("listNew")->setCurrentRow(2);
    EXPECT_EQ(child<QLineEdit>("txtDisplay")->text(), "c");
    click("cmdRemove");
    EXPECT_EQ(names("listOld"), QStringList({"a", "b", "d"}));
    EXPECT_EQ(names("listNew"), QStringList({"a", "b", "c", "d"}));
}

TEST_F(RenameUtilityWindowTest, InsertTextAtTheStartOfTheEditFieldAndLastTrick)
{
    load({"one.mp3", "two.mp3"});
    auto* display = child<QLineEdit>("txtDisplay");
    child<QListWidget>("listNew")->setCurrentRow(1);
    // A real click near the left edge puts the caret before the first character and lets the
    // window take over that position, 0, for the insertion.
    QTest::mouseClick(display, Qt::LeftButton, {}, QPoint(2, display->height() / 2));
    type("txtText", "01 ");
    click("cmdInsert");
    EXPECT_EQ(names("listNew"), QStringList({"01 one", "01 two"}));
    EXPECT_TRUE(display->text().isEmpty());

    child<QListWidget>("listNew")->setCurrentRow(0);
    display->setText("First");
    click("cmdOutOfTricks");
    EXPECT_EQ(names("listNew"), QStringList({"First", "01 two"}));
}

TEST_F(RenameUtilityWindowTest, TheCaretIsCountedInCharacters)
{
    load({QString::fromUtf8("𝄞b.mp3"), "xyz.mp3"});
    auto* display = child<QLineEdit>("txtDisplay");
    // The clef sorts after "xyz", so its name is in row 1.
    child<QListWidget>("listNew")->setCurrentRow(1);
    ASSERT_EQ(display->text(), QString::fromUtf8("𝄞b"));
    display->setCursorPosition(2); // after the clef: two UTF-16 units, one character
    // Only the release is sent, because a press would move the caret to the point clicked. The
    // release is what makes the window read the caret.
    QTest::mouseRelease(display, Qt::LeftButton, {}, QPoint(2, display->height() / 2));
    type("txtText", "X");
    click("cmdInsert");
    // Position 1 is used for both names: after the x, and after the whole clef. Counted in UTF-16
    // units it would be 2 and give "xyXz".
    EXPECT_EQ(names("listNew"), QStringList({"xXyz", QString::fromUtf8("𝄞Xb")}));
}

TEST_F(RenameUtilityWindowTest, RenameSucceedsAndEmptiesBothBoxes)
{
    load({"b.MP3", "a.mp3"});
    click("cmdUpper");
    host.answers.push_back(Answer::Yes);
    click("cmdRename");
    EXPECT_EQ(files(), QStringList({"A.mp3", "B.mp3"}));
    // The question and the report of success; the second is checked.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[1].text, "Files have been renamed successfully.");
    EXPECT_TRUE(names("listOld").isEmpty());
    EXPECT_TRUE(names("listNew").isEmpty());
}

TEST_F(RenameUtilityWindowTest, RenameIsRefusedWhenTheBoxesDifferInLength)
{
    load({"a.mp3", "b.mp3"});
    // One old name is removed, so one old name stands against two new ones and the rename is
    // refused without a question.
    child<QListWidget>("listOld")->setCurrentRow(0);
    click("cmdRemove");
    click("cmdRename");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "New box is empty or number of items in boxes is different.");
    EXPECT_EQ(files(), QStringList({"a.mp3", "b.mp3"}));
}

TEST_F(RenameUtilityWindowTest, ANewNameTakenOnTheThirdOfFiveIsToldBeforeAnyFileIsRenamed)
{
    load({"1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3"});
    // Created after load(), so the file is on disk but not in the boxes, and only a look at the
    // folder can find the clash.
    QFile taken(QDir(dir.path()).filePath("Track 3.mp3")); // the third new name is taken
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    type("txtText", "Track ");
    click("cmdInsert"); // insertion position 0 before any click into the edit field
    click("cmdRename");
    // No answer is queued and none is needed: the clash is told instead of asking whether to go
    // on.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(
        host.messages[0].text,
        "\"3\" cannot be renamed to \"Track 3.mp3\": another file has that name. Nothing has been renamed.");
    EXPECT_EQ(host.messages[0].icon, Icon::Exclamation);
    EXPECT_EQ(files(), QStringList({"1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3", "Track 3.mp3"}));
    EXPECT_EQ(names("listOld"), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(names("listNew"), QStringList({"Track 1", "Track 2", "Track 3", "Track 4", "Track 5"}));
}

TEST_F(RenameUtilityWindowTest, TwoEqualNewNamesAreNamedBeforeAnyFileIsRenamed)
{
    load({"01 Song.mp3", "02 Song.mp3", "Other.mp3"});
    // Only the digits go, the space after them stays, so the clash is between two names of the
    // batch and not with a file on disk.
    click("cmdTrimNum"); // both become " Song"
    ASSERT_EQ(names("listNew").mid(0, 2), QStringList({" Song", " Song"}));
    click("cmdRename");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(
        host.messages[0].text,
        "\"01 Song\" and \"02 Song\" would both be renamed to \" Song.mp3\". Nothing has been renamed.");
    EXPECT_EQ(host.messages[0].title, "Rename Files");
    EXPECT_EQ(files(), QStringList({"01 Song.mp3", "02 Song.mp3", "Other.mp3"}));
}

TEST_F(RenameUtilityWindowTest, ClearEmptiesTheNewNamesOfTheFolderToo)
{
    load({"a.mp3", "b.mp3"});
    ASSERT_EQ(names("listNew"), QStringList({"a", "b"}));
    // Unlike Delete, which takes a name from the old box alone, Clear empties both boxes.
    click("cmdClear");
    EXPECT_TRUE(names("listOld").isEmpty());
    EXPECT_TRUE(names("listNew").isEmpty());
    // Another folder's names then pair with nothing left over.
    click("cmdRename");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "New box is empty or number of items in boxes is different.");
}

TEST_F(RenameUtilityWindowTest, Screenshot)
{
    load({"01 - first song.mp3", "Artist - Title.MP3", "the_band_-_live.mp3"});
    child<QListWidget>("listNew")->setCurrentRow(1);
    // Runs the event loop for a moment so that the window is laid out and painted before it is
    // grabbed.
    QTest::qWait(50);
    const QString shot = QStringLiteral(MARROWQUILL_BIN_DIR "/../rename_utility.png");
    // Fails only if the picture cannot be saved; how the window looks is left to the eye. The path
    // is joined at compile time, so the macro has to be a string literal.
    EXPECT_TRUE(window->grab().save(shot));
}

TEST_F(RenameUtilityWindowTest, AfterRenameTheSelectedNameIsGoneAndEscClosesTheWindow)
{
    load({"b.MP3", "a.mp3"});
    click("cmdUpper");
    // Sent to the viewport, because that is the widget inside a list that receives the mouse, and
    // the item's rectangle is given in its coordinates.
    QTest::mouseClick(
        child<QListWidget>("listNew")->viewport(), Qt::LeftButton, {},
        child<QListWidget>("listNew")->visualItemRect(child<QListWidget>("listNew")->item(1)).center());
    ASSERT_EQ(child<QLineEdit>("txtDisplay")->text(), "B");
    host.answers.push_back(Answer::Yes);
    click("cmdRename");
    ASSERT_EQ(files(), QStringList({"A.mp3", "B.mp3"}));
    // The selected name left the box with the rename, so the edit field must not go on showing it.
    EXPECT_EQ(child<QLineEdit>("txtDisplay")->text(), "");

    window->activateWindow();
    // Waits until the window is active before sending the key, since activation is only a request
    // to the window system.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    // Closing may either destroy the window or just hide it, and both are accepted. The null check
    // comes first so that a destroyed window is not asked whether it is visible.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}
