/*
 * Drives a real TagEditorWindow through its widgets, found by object name, and checks the fields,
 * the list, the files on disk and what the ScriptedHost recorded. The usual path is to write
 * files, queue a folder for the prompt, click cmdGet, choose a row, then type and click. Answers
 * to questions are queued before the step that asks, since the host replies during the call. Two
 * special hosts act inside yield to close, destroy or stop the window in the middle of a scan.
 * Deletion after closing is posted, so tests that expect the window gone first send the pending
 * events.
 */
#include "id3/tag_bytes.h"
#include "id3/window/tag_editor_window.h"
#include "support/mp3_bytes.h"
#include "support/program_folder_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_host.h"
#include "support/unwritable_place.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class TagEditorWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The window is built on the host and keeps using it, so the host member has to outlive
        // it; TearDown deletes the window while the host is still there.
        window = new TagEditorWindow(host);
        window->show();
    }
    void TearDown() override
    {
        // A test may have closed the window already; the QPointer is null then and the delete does
        // nothing.
        delete window.data();
        ProgramFolderTest::TearDown();
    }

    // A missing widget is recorded with its name and null is returned, which lets a test check the
    // pointer and stop.
    template <typename T> T* child(const char* name)
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
    QComboBox* genre() { return child<QComboBox>("txtGenre"); }
    QListView* list() { return child<QListView>("lstFiles"); }
    QString sizeLine() { return child<QLabel>("lblSize")->text(); }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    QStringList listed()
    {
        QStringList paths;
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            paths.append(model->index(row, 0).data().toString());
        return paths;
    }
    // Moves the current row through the view, so the window reacts as it does to a click or an
    // arrow key, question about unsaved changes included.
    void choose(int row) { list()->setCurrentIndex(list()->model()->index(row, 0)); }
    void getFiles(const QString& folder)
    {
        // Has to come before the click: the prompt takes its answer from this queue, and an empty
        // queue means cancelled.
        host.folders.push_back(folder);
        click("cmdGet");
    }
    // Title first and genre last, the order of TagFields and not the order on the screen, where
    // the artist stands first.
    QStringList shownFields()
    {
        QStringList texts;
        for (const char* name : {"txtTitle", "txtArtist", "txtAlbum", "txtYear", "txtComment"})
            texts.append(box(name)->text());
        texts.append(genre()->currentText());
        return texts;
    }
    // setText emits textChanged but not textEdited, and the window has to treat text set this way
    // as an unsaved edit too.
    void type(const char* name, const QString& text) { box(name)->setText(text); }

    ScriptedHost host;
    QPointer<TagEditorWindow> window;
};

const QByteArray kSongTag =
    RawTag{.title = "Song", .artist = "Band", .album = "Disc", .year = "1999", .comment = "Fine", .genre = 17}
        .bytes();

TEST_F(TagEditorWindowTest, LooksAsTheUserKnowsIt)
{
    EXPECT_EQ(window->objectName(), "frmID3");
    EXPECT_EQ(window->windowTitle(), "Marrowquill MP3 ID3 Tag Editor");
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const struct {
        const char* name;
        const char* text;
        const char* tip;
    } buttons[] = {
        {"cmdGet", "Get Files", "Get Mp3 files (Including sub folders)"},
        {"cmdClear", "Clear", "Clear file list"},
        {"cmdWrite", "Save", "Save ID3 Tag"},
        {"cmdRemove", "Remove", "Remove ID3 Tag of selected file"},
        {"cmdRemoveAll", "Remove All", "Remove ID3 tags from all files "},
        {"cmdCancel", "Cancel", "Exit ID3 Editor"},
    };
    for (const auto& b : buttons) {
        QPushButton* button = child<QPushButton>(b.name);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), b.text);
        EXPECT_EQ(button->toolTip(), b.tip);
    }
    // Left to right: the size line between Clear and Save.
    EXPECT_LT(child<QPushButton>("cmdClear")->x(), child<QLabel>("lblSize")->x());
    EXPECT_LT(child<QLabel>("lblSize")->x(), child<QPushButton>("cmdWrite")->x());
    EXPECT_LT(box("txtArtist")->x(), box("txtTitle")->x());
    EXPECT_LT(box("txtTitle")->x(), box("txtAlbum")->x());
    // Tab goes through the fields as they stand, row by row.
    const QStringList fields = {"txtArtist", "txtTitle", "txtAlbum", "txtYear", "txtGenre", "txtComment"};
    QStringList chain;
    // The focus chain is a ring through the widgets of the window, buttons included, so the walk
    // skips what is not one of the six fields and ignores a field it has already met.
    for (QWidget* w = box("txtArtist"); chain.size() < fields.size(); w = w->nextInFocusChain()) {
        if (fields.contains(w->objectName()) && !chain.contains(w->objectName()))
            chain.append(w->objectName());
    }
    EXPECT_EQ(chain, fields);
}

TEST_F(TagEditorWindowTest, TheGenreBoxListsTheTableSortedAndTakesAnyText)
{
    QComboBox* box = genre();
    // One entry for each genre number from 0 to 147; the numbers from 148 to 255 have no name.
    ASSERT_EQ(box->count(), 148);
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->itemText(0), "A Capella");
    EXPECT_EQ(box->itemText(147), "Vocal");
    for (int i = 1; i < box->count(); ++i)
        EXPECT_LT(box->itemText(i - 1).compare(box->itemText(i), Qt::CaseInsensitive), 0) << i;
    EXPECT_EQ(box->currentText(), "");
}

TEST_F(TagEditorWindowTest, GetFilesListsTheTreeSortedCaseIgnored)
{
    writeFile("music/song.MP3");
    writeFile("music/sub/clip.Mp3");
    writeFile("music/notes.txt");
    writeFile("music/Demo.xmp3");
    getFiles(path("music"));
    // Ordered by the whole path with case ignored: clip.Mp3 in the folder sub comes after song.MP3
    // because su follows so. Demo.xmp3 is listed and notes.txt is not.
    const QStringList once = {path("music/Demo.xmp3"), path("music/song.MP3"), path("music/sub/clip.Mp3")};
    EXPECT_EQ(listed(), once);
    EXPECT_EQ(host.prompts.back().title, "Choose Drive or Folder to Add to Batch");
    EXPECT_EQ(host.busyDepth, 0);
    // The scan lets events through while it runs, which is what makes closing or stopping it
    // possible.
    EXPECT_GT(host.yields, 0);
    EXPECT_TRUE(child<QPushButton>("cmdGet")->isEnabled());

    getFiles(path("music")); // twice: every file twice
    EXPECT_EQ(listed(), QStringList({once[0], once[0], once[1], once[1], once[2], once[2]}));
    click("cmdGet"); // the browser cancelled
    EXPECT_EQ(listed().size(), 6);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(TagEditorWindowTest, GetFilesOnAFolderThatIsGoneShowsTheAccessError)
{
    getFiles(path("gone"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "ID3 Tag Editor");
    EXPECT_EQ(host.messages[0].text, "File access error.");
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(TagEditorWindowTest, ChoosingAFileFillsTheFieldsAndTheSizeLine)
{
    const QByteArray audio = MpegFrames(0xFFFB9000, 6);
    writeFile("m/a.mp3", audio + kSongTag);
    writeFile("m/b.mp3", audio);
    getFiles(path("m"));
    choose(0);
    EXPECT_EQ(window->currentFile(), path("m/a.mp3"));
    EXPECT_EQ(shownFields(),
              QStringList({"Song" + QString(26, ' '), "Band" + QString(26, ' '), "Disc" + QString(26, ' '),
                           "1999", "Fine" + QString(26, ' '), "Rock"}));
    // The size is that of the whole file, so the tag adds its 128 bytes, while the rate comes from
    // the frames and stays 128K with or without a tag.
    EXPECT_EQ(sizeLine(), QString("Size: %1 bytes   [128K]").arg(audio.size() + 128));

    // The arrow key chooses the next file: no tag, so every field empties, the size line stays true.
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(window->currentFile(), path("m/b.mp3"));
    EXPECT_EQ(shownFields(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(sizeLine(), QString("Size: %1 bytes   [128K]").arg(audio.size()));
}

TEST_F(TagEditorWindowTest, MoreFilesMovingTheChosenRowLeaveTheFieldsAsTyped)
{
    writeFile("m/x.mp3", Audio(10) + kSongTag);
    writeFile("n/a.mp3", Audio(10));
    writeFile("n/b.mp3", Audio(10));
    getFiles(path("m"));
    choose(0);
    type("txtTitle", "typed, not saved");
    getFiles(path("n")); // both sort before the chosen row
    // New rows must not count as choosing a file: loading the chosen one again would replace the
    // typed title with the stored Song.
    EXPECT_EQ(box("txtTitle")->text(), "typed, not saved");
    EXPECT_EQ(window->currentFile(), path("m/x.mp3"));
    EXPECT_EQ(list()->currentIndex().data().toString(), path("m/x.mp3"));
}

TEST_F(TagEditorWindowTest, SaveCutsALongTitleAndShowsWhatIsStored)
{
    const QString mp3 = writeFile("m/a.mp3", Audio(100));
    getFiles(path("m"));
    choose(0);
    type("txtTitle", QString("A title of thirty-five characters!!"));
    ASSERT_EQ(box("txtTitle")->text().size(), 35);
    type("txtYear", "19999");
    genre()->setEditText("rock");
    click("cmdWrite");
    // The boxes take over the texts SaveTag returns: the 35 characters end after charact, at the
    // 30th, and 19999 becomes 1999. The genre rock is not in the table with that case and is
    // stored as 255.
    EXPECT_EQ(box("txtTitle")->text(), "A title of thirty-five charact");
    EXPECT_EQ(box("txtYear")->text(), "1999");
    EXPECT_EQ(readBytes(mp3),
              (Audio(100) +
               RawTag{.title = "A title of thirty-five charact", .year = "1999", .genre = 255}.bytes()));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(TagEditorWindowTest, SaveBeforeAnyChoiceDoesNothing)
{
    const QString mp3 = writeFile("m/a.mp3", Audio(100));
    getFiles(path("m"));
    type("txtTitle", "x");
    // Listing files chooses none, so there is no current file and Save leaves both disk and fields
    // alone.
    click("cmdWrite");
    EXPECT_EQ(readBytes(mp3), Audio(100));
    EXPECT_EQ(box("txtTitle")->text(), "x");
}

TEST_F(TagEditorWindowTest, AfterClearSaveWritesTheFileChosenLast)
{
    const QString mp3 = writeFile("m/a.mp3", Audio(100));
    getFiles(path("m"));
    choose(0);
    const QString size = sizeLine();
    // Clear empties the list and the fields but leaves the current file and its size line, so a
    // later Save still has a target.
    click("cmdClear");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(shownFields(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(sizeLine(), size);
    type("txtArtist", "Still here");
    genre()->setEditText("Jazz");
    click("cmdWrite");
    EXPECT_EQ(readBytes(mp3), (Audio(100) + RawTag{.artist = "Still here", .genre = 8}.bytes()));
}

TEST_F(TagEditorWindowTest, RemoveWithNothingSelectedOnlyEmptiesTheFields)
{
    const QString mp3 = writeFile("m/a.mp3", Audio(100) + kSongTag);
    getFiles(path("m"));
    type("txtTitle", "typed");
    // The file is listed but not selected, so its tag stays. The typed text goes without a
    // question.
    click("cmdRemove");
    EXPECT_EQ(shownFields(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(readBytes(mp3), Audio(100) + kSongTag);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(TagEditorWindowTest, RemoveTakesTheTagOffTheSelectedFile)
{
    const QString a = writeFile("m/a.mp3", Audio(100) + kSongTag);
    const QString b = writeFile("m/b.mp3", Audio(100) + kSongTag);
    getFiles(path("m"));
    choose(1);
    click("cmdRemove");
    EXPECT_EQ(readBytes(b), Audio(100));
    EXPECT_EQ(readBytes(a), Audio(100) + kSongTag);
    EXPECT_EQ(shownFields(), QStringList({"", "", "", "", "", ""}));
}

TEST_F(TagEditorWindowTest, RemoveAllStopsAtAFileThatCannotBeWritten)
{
    QStringList paths;
    for (const char* name : {"m/1.mp3", "m/2.mp3", "m/3.mp3", "m/4.mp3"})
        paths.append(writeFile(name, Audio(50) + kSongTag));
    ImmutableFile locked(paths[2]);
    if (!locked.available())
        GTEST_SKIP() << locked.why.toStdString();
    getFiles(path("m"));
    click("cmdRemoveAll");
    EXPECT_EQ(readBytes(paths[0]), Audio(50));
    EXPECT_EQ(readBytes(paths[1]), Audio(50));
    EXPECT_EQ(readBytes(paths[2]), Audio(50) + kSongTag);
    EXPECT_EQ(readBytes(paths[3]), Audio(50) + kSongTag);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "ID3 Tag Editor");
    EXPECT_EQ(host.messages[0].text, "File access error.");
    EXPECT_EQ(host.messages[0].icon, Icon::Stop);
    // The window follows RemoveAllTags to the index it returns, 2 here, so the file that stopped
    // the run becomes the current one.
    EXPECT_EQ(window->currentFile(), paths[2]);
}

TEST_F(TagEditorWindowTest, DoubleClickAndEnterOpenTheCurrentFile)
{
    writeFile("m/a.mp3", Audio(10));
    getFiles(path("m"));
    choose(0);
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(host.opened, QStringList({path("m/a.mp3")}));
    const QRect first = list()->visualRect(list()->model()->index(0, 0));
    // A real double click begins with a click.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, first.center());
    // One entry from Enter and one from the double click; the single click before it opens
    // nothing.
    EXPECT_EQ(host.opened, QStringList({path("m/a.mp3"), path("m/a.mp3")}));
}

TEST_F(TagEditorWindowTest, CancelClosesAndDestroysTheWindow)
{
    click("cmdCancel");
    // The window deletes itself through a posted event, which waits for an event loop unless it is
    // sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// Closing the window while Get Files lets events through: the scan stops, then the window goes.
// Destroying it outright (its owner going) stops the scan too.
class ClosingHost : public ScriptedHost {
public:
    void yield() override
    {
        ScriptedHost::yield();
        // The second yield falls in the middle of the scan. Since yields keeps counting, this
        // happens once.
        if (yields == 2 && window) {
            if (destroy)
                delete window.data();
            else
                window->close();
        }
    }
    // Becomes null when the window is destroyed, so later yields cannot touch it and the test can
    // ask whether it is gone.
    QPointer<QWidget> window;
    bool destroy = false;
};

TEST_F(TagEditorWindowTest, ClosingDuringGetFilesStopsTheScanFirst)
{
    for (int i = 0; i < 5; ++i)
        writeFile(QString("m/%1/a.mp3").arg(i));
    ClosingHost closing;
    // The fixture's own window is tied to its plain host, so this test needs a second window on
    // the closing one.
    auto* scanning = new TagEditorWindow(closing);
    QPointer<TagEditorWindow> alive(scanning);
    closing.window = scanning;
    closing.folders.push_back(path("m"));
    scanning->show();
    QTest::mouseClick(scanning->findChild<QPushButton*>("cmdGet"), Qt::LeftButton);
    EXPECT_LT(closing.yields, 10); // 5 folders and 5 files would be 10
    ASSERT_FALSE(alive.isNull());  // still inside its own Get Files when the close came
    // The close comes from inside the window's own scan. The window hides at once, but deleting it
    // waits until the scan has returned.
    EXPECT_FALSE(alive->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(TagEditorWindowTest, DestroyingTheWindowDuringGetFilesStopsTheScan)
{
    for (int i = 0; i < 5; ++i)
        writeFile(QString("m/%1/a.mp3").arg(i));
    ClosingHost closing;
    closing.destroy = true;
    auto* scanning = new TagEditorWindow(closing);
    closing.window = scanning;
    closing.folders.push_back(path("m"));
    scanning->show();
    scanning->findChild<QPushButton*>("cmdGet")->click();
    EXPECT_TRUE(closing.window.isNull());
    EXPECT_LT(closing.yields, 10);
    // The busy state is undone even though the window that started the scan no longer exists.
    EXPECT_EQ(closing.busyDepth, 0);
}

} // namespace

namespace {

// Presses Esc in the window, or its Stop button, at the second yield of Get Files, as a user stops
// a long scan.
class EscapingHost : public ScriptedHost {
public:
    void yield() override
    {
        ScriptedHost::yield();
        if (yields != 2 || !window)
            return;
        auto* stop = window->findChild<QPushButton*>("cmdStop");
        // Noted during the scan, because the button is hidden again by the time the test can look.
        stopVisible = stop->isVisible();
        if (byButton)
            QTest::mouseClick(stop, Qt::LeftButton);
        else
            QTest::keyClick(window, Qt::Key_Escape);
    }
    QPointer<QWidget> window;
    bool byButton = false;
    bool stopVisible = false;
};

} // namespace

TEST_F(TagEditorWindowTest, EscOrStopEndsGetFilesWithTheListAsItWasThenEscCloses)
{
    writeFile("first/one.mp3");
    for (int i = 0; i < 5; ++i)
        writeFile(QString("m/%1/a.mp3").arg(i));
    EscapingHost escaping;
    auto* editor = new TagEditorWindow(escaping);
    QPointer<TagEditorWindow> alive(editor);
    escaping.folders.push_back(path("first"));
    editor->show();
    editor->activateWindow();
    // Qt gives shortcuts to the active window, so Esc is not tried before this one is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    auto* get = editor->findChild<QPushButton*>("cmdGet");
    // This first scan runs through, as no window has been given to the host yet, and leaves the
    // one row the stopped scans must preserve.
    get->click();
    auto* files = editor->findChild<QListView*>("lstFiles")->model();
    ASSERT_EQ(files->rowCount(), 1);

    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "Stop" : "Esc");
        // The host acts when the count is 2, so each round starts counting from 0.
        escaping.yields = 0;
        escaping.window = editor;
        escaping.byButton = byButton;
        escaping.stopVisible = false;
        escaping.folders.push_back(path("m"));
        get->click();
        EXPECT_TRUE(escaping.stopVisible);
        EXPECT_EQ(escaping.yields, 2); // stopped at the yield it was asked at
        EXPECT_EQ(escaping.busyDepth, 0);
        ASSERT_FALSE(alive.isNull());
        EXPECT_TRUE(alive->isVisible());
        // A stopped scan adds nothing, not even files it had found by then.
        ASSERT_EQ(files->rowCount(), 1);
        EXPECT_EQ(files->index(0, 0).data().toString(), QDir::toNativeSeparators(path("first/one.mp3")));
        EXPECT_TRUE(get->isEnabled());
        EXPECT_FALSE(editor->findChild<QPushButton*>("cmdStop")->isVisible());
        EXPECT_TRUE(editor->findChild<QPushButton*>("cmdClear")->isVisible());
    }

    escaping.window = nullptr;
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(alive->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(TagEditorWindowTest, AnUnsavedEditIsAskedAboutBeforeAnotherFileIsTaken)
{
    const QString a = writeFile("m/a.mp3", Audio(10) + kSongTag);
    const QString b = writeFile("m/b.mp3", Audio(10));
    getFiles(path("m"));
    choose(0);
    // Nothing typed: another file is taken without a question.
    choose(1);
    choose(0);
    EXPECT_TRUE(host.messages.empty());

    struct Case {
        Answer answer;
        bool saved;
        const char* currentAfter; // the file chosen once the question is answered
    };
    // Cancel stays on a.mp3 with the edit kept, No moves on and drops it, Yes writes it to a.mp3
    // first.
    const Case cases[] = {
        {Answer::Cancel, false, "m/a.mp3"}, {Answer::No, false, "m/b.mp3"}, {Answer::Yes, true, "m/b.mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        host.messages.clear();
        choose(0);
        ASSERT_EQ(window->currentFile(), a);
        type("txtArtist", "Typed Artist");
        host.answers.push_back(c.answer);
        choose(1);
        // One question for each try: putting the row back after Cancel must not ask again.
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].title, "ID3 Tag Editor");
        EXPECT_EQ(host.messages[0].text, "The tag of a.mp3 has changes that are not saved. Save them?");
        EXPECT_EQ(host.messages[0].icon, Icon::Question);
        EXPECT_EQ(host.messages[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(window->currentFile(), path(c.currentAfter));
        // The list and the current file must agree; after Cancel the selection has to go back to
        // a.mp3.
        EXPECT_EQ(list()->currentIndex().data().toString(), path(c.currentAfter));
        EXPECT_EQ(readBytes(a).contains("Typed Artist"), c.saved);
        if (c.answer == Answer::Cancel) {
            EXPECT_EQ(box("txtArtist")->text(), "Typed Artist"); // the edit stays to be saved
            host.answers.push_back(Answer::No);
            // Leaves a.mp3 by way of No, so that choose(0) in the next round is a real change and
            // loads the restored file.
            choose(1);
        }
        // Put the file back as it was for the next case.
        writeFile("m/a.mp3", Audio(10) + kSongTag);
    }
    EXPECT_EQ(readBytes(b), Audio(10));
}

TEST_F(TagEditorWindowTest, ClosingWithAnUnsavedEditAsksAndCancelKeepsTheWindow)
{
    const QString a = writeFile("m/a.mp3", Audio(10));
    getFiles(path("m"));
    choose(0);
    type("txtTitle", "Unsaved");
    host.answers.push_back(Answer::Cancel);
    click("cmdCancel");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(window && window->isVisible());
    // The edit survived the first question, so closing asks again; Yes has to write the tag before
    // the window goes.
    host.answers.push_back(Answer::Yes);
    click("cmdCancel");
    QTest::qWait(0);
    EXPECT_TRUE(readBytes(a).contains("Unsaved"));
}
