/*
 * Builds a window of edit fields, two name lists and buttons around the session it holds. A button
 * press goes through run or runTrim: pull copies the controls into the session's inputs, the
 * session method works on them, and push writes the inputs and name lists back. The controls must
 * exist before connectCommands looks up the buttons by object name and before push fills the
 * fields. Clicks in the lists and in the display field reach the session by handlers of their own.
 */
#include "rename/window/rename_utility_window.h"

#include "core/command/program_identity.h"
#include "core/text/characters.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// setLayout makes the box the parent of the widgets already placed in the layout, so controls
// created without a parent belong to the box from here on.
QGroupBox* Frame(const QString& title, QLayout* layout)
{
    auto* frame = new QGroupBox(title);
    frame->setLayout(layout);
    return frame;
}

QLineEdit* Edit(const char* objectName)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
}

QListWidget* NameBox(const char* objectName)
{
    auto* list = new QListWidget;
    list->setObjectName(QString::fromLatin1(objectName));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true); // a folder of many thousand names stays quick
    list->setMinimumSize(300, 170);
    return list;
}

// Shows names in a box, changing only what differs so that its selection and scroll position stay.
void ShowNames(QListWidget* list, const QStringList& names, int currentRow)
{
    // clear and setCurrentRow would otherwise emit currentRowChanged, and the handler of the new
    // names box would call push again from inside push.
    const QSignalBlocker blocker(list);
    // With a different count the rows no longer correspond, so the box is refilled; with the same
    // count only the entries whose text differs are written.
    if (list->count() != names.size()) {
        list->clear();
        list->addItems(names);
    } else {
        for (int i = 0; i < names.size(); ++i) {
            if (list->item(i)->text() != names.at(i))
                list->item(i)->setText(names.at(i));
        }
    }
    // The row may be out of date after a refill: if row 4 of five names was current and four
    // remain, 4 < 4 fails and no entry is made current.
    if (currentRow >= 0 && currentRow < list->count())
        list->setCurrentRow(currentRow);
    else
        list->setCurrentRow(-1);
}

// setText moves the caret to the end and drops the field's undo history even for equal text, so a
// field that already shows the text is left alone.
void ShowText(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

RenameUtilityWindow::RenameUtilityWindow(Host& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      session_(host)
{
    setObjectName(QStringLiteral("frmRename"));
    setWindowTitle(kProgramName + QStringLiteral(" MP3 Rename Utility"));
    // Closing deletes the object, so a window has to be created with new, and a pointer to it is
    // no longer valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: buildLayout sets the control pointers and creates the buttons,
    // connectCommands finds those buttons by name, and push writes through the pointers.
    buildLayout();
    connectCommands();
    push();
    // Esc closes the tool window, as it closes every other tool window of the desktop.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    // The layout now holds the window at its size hint. adjustSize applies that size at once,
    // because the centring below needs the final rect().
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // On an available area of 1920 x 1040 at the origin, an 800 x 600 window goes to (959, 519) -
    // (399, 299) = (560, 220).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// The object name is the key by which connectCommands finds the button, so a name changed here
// must be changed there too. The window is only the first parent; a button laid out in a Frame
// moves to that group box.
QPushButton* RenameUtilityWindow::addButton(const char* objectName, const QString& caption,
                                            const QString& toolTip)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

// Fills the window from the inside out: controls first, then the small layouts, then the grid that
// joins them. Widgets created without a parent get one when their layout is installed in a group
// box or in the window.
void RenameUtilityWindow::buildLayout()
{
    txtDisplay_ = Edit("txtDisplay");
    // Lets eventFilter see the mouse releases in this field, from which the session learns the
    // caret position.
    txtDisplay_->installEventFilter(this);
    txtText_ = Edit("txtText");
    txtReplace_ = Edit("txtReplace");
    txtWith_ = Edit("txtWith");
    listOld_ = NameBox("listOld");
    listNew_ = NameBox("listNew");
    optSelect_ = new QRadioButton(QStringLiteral("Apply ONLY to selected file"));
    optSelect_->setObjectName(QStringLiteral("optSelect"));
    optAll_ = new QRadioButton(QStringLiteral("Apply to ALL files"));
    optAll_->setObjectName(QStringLiteral("optAll"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Selected file name:")));
    top->addWidget(txtDisplay_, 1);
    top->addWidget(addButton("cmdOutOfTricks", QStringLiteral("Last Trick"),
                             QStringLiteral("Manually change selected file name")));

    auto* oldBox = new QVBoxLayout;
    oldBox->addWidget(listOld_);
    auto* newBox = new QVBoxLayout;
    newBox->addWidget(listNew_);

    auto* files = new QGridLayout;
    files->addWidget(
        addButton("cmdGet", QStringLiteral("Get File"), QStringLiteral("Select folder and get files")), 0, 0);
    files->addWidget(
        addButton("cmdClear", QStringLiteral("Clear"), QStringLiteral("Clear Old File Names Box")), 0, 1);
    files->addWidget(addButton("cmdRemove", QStringLiteral("Delete"), QStringLiteral("Remove selected file")),
                     1, 0);
    files->addWidget(
        addButton("cmdTrans", QStringLiteral("==>"), QStringLiteral("Copy items to New File Names Box")), 1,
        1);
    auto* option = new QVBoxLayout;
    option->addWidget(optSelect_);
    option->addWidget(optAll_);
    auto* finish = new QHBoxLayout;
    finish->addWidget(addButton("cmdRename", QStringLiteral("Rename"), QStringLiteral("Rename all files")));
    finish->addWidget(
        addButton("cmdCancel", QStringLiteral("Start Over"), QStringLiteral("Clear New File Name box")));
    finish->addWidget(addButton("cmdOops", QStringLiteral("Oops!"), QStringLiteral("Undo last action")));
    auto* left = new QVBoxLayout;
    left->addLayout(files);
    // Both radio buttons become children of this one group box, and Qt makes radio buttons of the
    // same parent exclusive. Checking one therefore unchecks the other, which pull and push rely
    // on.
    left->addWidget(Frame(QStringLiteral("Option"), option));
    left->addStretch(1);
    left->addLayout(finish);

    auto* column = new QVBoxLayout;
    column->addWidget(addButton("cmdAuto", QStringLiteral("Try This First")));
    column->addWidget(addButton("cmdLower", QStringLiteral("AA --> aa"),
                                QStringLiteral("Change all characters to lower case")));
    column->addWidget(addButton("cmdUpper", QStringLiteral("aa --> Aa"),
                                QStringLiteral("Change first character of every word to upper case")));
    column->addWidget(addButton("cmdTrimspace", QStringLiteral("\"  aa  \" -> \"aa\""),
                                QStringLiteral("Trim leading and trailing space(s) in file name(s)")));
    column->addWidget(addButton("cmdSwap", QStringLiteral("Artist<-->Title"),
                                QStringLiteral("Swap Artist and Title (Must be seperated by \" - \")")));
    column->addWidget(addButton("cmdTrimNum", QStringLiteral("Trim Numbers")));
    column->addStretch(1);

    auto* trimButtons = new QHBoxLayout;
    trimButtons->addWidget(addButton("cmdInsert", QStringLiteral("Insert Text"),
                                     QStringLiteral("Insert text into selected location")));
    trimButtons->addWidget(
        addButton("cmdTrim", QStringLiteral("Trim Method 1"),
                  QStringLiteral("Trim all occurances of user input and replace with a space")));
    trimButtons->addWidget(addButton("cmdTrim2", QStringLiteral("Trim Method 2"),
                                     QStringLiteral("Trim all occurances of user input")));
    auto* trim = new QVBoxLayout;
    trim->addWidget(txtText_);
    trim->addLayout(trimButtons);

    auto* replace = new QGridLayout;
    replace->addWidget(txtReplace_, 0, 0);
    replace->addWidget(txtWith_, 1, 0);
    replace->addWidget(addButton("cmdReplace", QStringLiteral("Replace"),
                                 QStringLiteral("Replace text in upper box with text in bottom box")),
                       0, 1);
    replace->addWidget(addButton("cmdReplace1", QStringLiteral("Replace Once")), 1, 1);

    auto* frames = new QVBoxLayout;
    frames->addWidget(Frame(QStringLiteral("Trim or Append "), trim));
    frames->addWidget(Frame(QStringLiteral("Find upper text and replace it with bottom text"), replace));
    frames->addStretch(1);
    auto* tools = new QHBoxLayout;
    tools->addLayout(column);
    tools->addLayout(frames, 1);

    // Constructed with the window as parent, the grid becomes the window's own layout, the one the
    // constructor later gets from layout(). Row 0 spans both columns; below it the old names and
    // file buttons stand left, the new names and text tools right.
    auto* grid = new QGridLayout(this);
    grid->addLayout(top, 0, 0, 1, 2);
    grid->addWidget(Frame(QStringLiteral("Old File Name Box"), oldBox), 1, 0);
    grid->addWidget(Frame(QStringLiteral("New File Name Box"), newBox), 1, 1);
    grid->addLayout(left, 2, 0);
    grid->addLayout(tools, 2, 1);
    grid->setColumnStretch(1, 1);
}

void RenameUtilityWindow::connectCommands()
{
    // findChild searches the whole tree below the window, so it also finds buttons that a group
    // box has taken over. An unknown name gives null and the button stays unconnected.
    const auto on = [this](const char* name, auto slot) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    };
    // The inner lambda outlives this function, so it copies the method pointer; `on` is held by
    // reference because it is needed only while connecting.
    const auto command = [this, &on](const char* name, void (RenameSession::*method)()) {
        on(name, [this, method] { run(method); });
    };
    command("cmdGet", &RenameSession::getFile);
    command("cmdClear", &RenameSession::clearOld);
    command("cmdRemove", &RenameSession::removeOld);
    command("cmdTrans", &RenameSession::copyToNew);
    command("cmdRename", &RenameSession::rename);
    command("cmdCancel", &RenameSession::startOver);
    command("cmdOops", &RenameSession::oops);
    command("cmdAuto", &RenameSession::tryThisFirst);
    command("cmdLower", &RenameSession::lowerNames);
    command("cmdUpper", &RenameSession::capitaliseNames);
    command("cmdTrimspace", &RenameSession::trimSpaces);
    command("cmdSwap", &RenameSession::swapArtistTitle);
    command("cmdTrimNum", &RenameSession::trimNumbers);
    command("cmdInsert", &RenameSession::insertText);
    command("cmdReplace", &RenameSession::replaceAll);
    command("cmdReplace1", &RenameSession::replaceOnce);
    command("cmdOutOfTricks", &RenameSession::lastTrick);
    // The two trim methods return a bool, which does not match the signature `command` takes, and
    // runTrim uses the result to place the focus.
    on("cmdTrim", [this] { runTrim(&RenameSession::trimMethod1); });
    on("cmdTrim2", [this] { runTrim(&RenameSession::trimMethod2); });

    // A box's click is any change of its selection, by mouse or keys, and a click on the current entry.
    const auto clickOld = [this](int row) {
        // The row is -1 when the box loses its current entry. The session is only told the row
        // here; the controls are neither read nor shown again.
        if (row >= 0)
            session_.clickOld(row);
    };
    const auto clickNew = [this](int row) {
        if (row < 0)
            return;
        // pull comes first so that text typed since the last command is in the session before push
        // writes the fields; without it push would put the older text back.
        pull();
        session_.clickNew(row);
        push();
    };
    connect(listOld_, &QListWidget::currentRowChanged, this, clickOld);
    connect(listOld_, &QListWidget::itemClicked, this,
            [this, clickOld](QListWidgetItem* item) { clickOld(listOld_->row(item)); });
    // A mouse click on another row can reach the handler twice with the same row, first from the
    // changed row and then from the click itself.
    connect(listNew_, &QListWidget::currentRowChanged, this, clickNew);
    connect(listNew_, &QListWidget::itemClicked, this,
            [this, clickNew](QListWidgetItem* item) { clickNew(listNew_->row(item)); });
}

// The filter runs before the edit handles the release, but the press or drag has already moved the
// caret. The event is passed on, so the edit still gets it.
bool RenameUtilityWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The insertion position is the caret where the user last clicked into the edit field.
    if (watched == txtDisplay_ && event->type() == QEvent::MouseButtonRelease)
        session_.clickDisplay(int(CharacterOffset(txtDisplay_->text(), txtDisplay_->cursorPosition())));
    return QWidget::eventFilter(watched, event);
}

void RenameUtilityWindow::run(void (RenameSession::*command)())
{
    pull();
    (session_.*command)();
    push();
}

// Works as run does, but puts the caret back into the text field when the session method returns
// true. The focus moves after push, when the field already shows its new text.
void RenameUtilityWindow::runTrim(bool (RenameSession::*command)())
{
    pull();
    const bool done = (session_.*command)();
    push();
    if (done)
        txtText_->setFocus();
}

// Overwrites the session's inputs with what the controls show, so it has to run before a session
// method that uses them.
void RenameUtilityWindow::pull()
{
    RenameInputs& inputs = session_.inputs();
    inputs.display = txtDisplay_->text();
    inputs.text = txtText_->text();
    inputs.search = txtReplace_->text();
    inputs.replacement = txtWith_->text();
    // Anything but a checked optSelect_ counts as all files.
    inputs.applyToAll = !optSelect_->isChecked();
    const QListWidgetItem* selected = listNew_->currentItem();
    // The current entry can be deselected and still be current, so both are tested; -1 stands for
    // no selected name.
    inputs.selectedNew = selected && selected->isSelected() ? listNew_->row(selected) : -1;
}

// Shows the session's state in the controls. Whatever the user typed and pull has not yet fetched
// is overwritten.
void RenameUtilityWindow::push()
{
    const RenameInputs& inputs = session_.inputs();
    ShowText(txtDisplay_, inputs.display);
    ShowText(txtText_, inputs.text);
    ShowText(txtReplace_, inputs.search);
    ShowText(txtWith_, inputs.replacement);
    (inputs.applyToAll ? optAll_ : optSelect_)->setChecked(true);
    // The old names box gets its own row back, read before ShowNames can clear the box, whereas
    // the new names box follows the row in the session's inputs.
    ShowNames(listOld_, session_.oldNames(), listOld_->currentRow());
    ShowNames(listNew_, session_.newNames(), inputs.selectedNew);
}
