/*
 * Holds the rename window's state and runs its commands on it. Names flow from the chosen folder
 * into the old box, by copyToNew() into the new box, and through the transformations there; files
 * are touched only by rename(). A transformation first saves the current state as the undo state,
 * then changes the new box, then records the result as current, and this order is what makes
 * oops() work. The boxes are paired by position, so rename() insists on equal counts before it
 * stages, checks, asks and applies.
 */
#include "rename/rename_session.h"

#include "core/command/program_identity.h"
#include "core/command/user_texts.h"
#include "core/text/characters.h"
#include "platform/failure.h"
#include "platform/folder_listing.h"
#include "platform/system_codec.h"
#include "rename/mp3_folder.h"
#include "rename/name_transformations.h"
#include "rename/rename_batch.h"

#include <algorithm>

namespace {

const QString kUtilityTitle = QStringLiteral("MP3 Rename Utility");
const QString kRenameTitle = QStringLiteral("Rename Files");

// The states read as empty names past their end, as tables of fixed size would.
QString NameAt(const QStringList& table, qsizetype position)
{
    return position < table.size() ? table.at(position) : QString();
}

void SetNameAt(QStringList& table, qsizetype position, const QString& name)
{
    // Growing fills any gap with empty names, which is also what NameAt returns past the end. The
    // position must not be negative.
    if (position >= table.size())
        table.resize(position + 1);
    table[position] = name;
}

// Clicked and selected positions can be -1 or outlive the list they were taken from, so they are
// checked here before use.
bool InRange(const QStringList& list, int position)
{
    return position >= 0 && position < list.size();
}

} // namespace

RenameSession::RenameSession(Host& host) : host_(host) {}

void RenameSession::getFile()
{
    BusyPointer busy(host_);
    // The old box is emptied before the dialog opens. If the user cancels, folder_ keeps its
    // earlier value and that folder is listed afresh.
    oldNames_.clear();
    const QString chosen =
        host_.browseForFolder(QStringLiteral("Choose The Folder Where Files  Are Located"));
    if (!chosen.isEmpty())
        folder_ = WithTrailingSeparator(chosen);
    if (folder_.isEmpty())
        return;
    try {
        // ListMp3Files returns the complete list or throws, so a failure leaves the old box empty,
        // not half filled.
        for (const Mp3File& file : ListMp3Files(folder_))
            oldNames_.append(file.name);
    } catch (const CommandFailure&) {
        host_.message(kUtilityTitle, kFileAccessError, Icon::Stop);
    }
}

void RenameSession::copyToNew()
{
    // Names are overwritten in place and never cut off: with 2 old and 3 new names, the third new
    // name stays.
    for (qsizetype i = 0; i < oldNames_.size(); ++i) {
        if (i < newNames_.size())
            newNames_[i] = oldNames_.at(i);
        else
            newNames_.append(oldNames_.at(i));
    }
    // Both states receive the same names, so an oops() right after copying changes nothing.
    for (qsizetype i = 0; i < newNames_.size(); ++i) {
        SetNameAt(current_, i, newNames_.at(i));
        SetNameAt(undo_, i, newNames_.at(i));
    }
}

void RenameSession::clearOld()
{
    // The new names were made from the old ones: without them they name nothing.
    oldNames_.clear();
    newNames_.clear();
    inputs_.selectedNew = -1;
}

void RenameSession::startOver()
{
    // current_ and undo_ keep their old contents. Loops over them are bounded by the new box,
    // which only copyToNew() can refill, and that writes both states anew.
    newNames_.clear();
    inputs_.selectedNew = -1;
}

void RenameSession::removeOld()
{
    const int position = inputs_.clickedPosition;
    // Only the old box shrinks. If the new box was already filled, the counts differ and rename()
    // refuses until startOver() and copyToNew() bring them in step. The clicked position stays, so
    // a second call removes the entry that moved up.
    if (InRange(oldNames_, position) && !oldNames_.at(position).isEmpty())
        oldNames_.removeAt(position);
}

void RenameSession::clickOld(int row)
{
    inputs_.clickedPosition = row;
}

void RenameSession::clickNew(int row)
{
    // A click outside the list keeps the previous selection and edit field.
    if (!InRange(newNames_, row))
        return;
    inputs_.selectedNew = row;
    inputs_.clickedPosition = row;
    inputs_.display = newNames_.at(row);
}

void RenameSession::clickDisplay(int caret)
{
    inputs_.insertionPosition = caret;
}

void RenameSession::moveUndoPoint()
{
    // An empty first name reads as a state never filled, so the undo point stays where it was.
    if (NameAt(current_, 0).isEmpty())
        return;
    // The undo state is taken from current_, not from the new box; the two agree between commands
    // because keepCurrent() ends each change.
    for (qsizetype i = 0; i < newNames_.size(); ++i)
        SetNameAt(undo_, i, NameAt(current_, i));
}

void RenameSession::applyChange(const Change& change)
{
    // Removing a character between two stray bytes of a name can join them into a real character
    // on the disk: the box shows each name as the file will be called.
    const auto changed = [&](const QString& name) { return ThroughSystem8Bit(change(name)); };
    if (inputs_.applyToAll) {
        for (QString& name : newNames_)
            name = changed(name);
    } else if (InRange(newNames_, inputs_.selectedNew)) {
        // Without a valid selection no name changes, although the caller has already moved the
        // undo point.
        newNames_[inputs_.selectedNew] = changed(newNames_.at(inputs_.selectedNew));
    }
}

void RenameSession::keepCurrent()
{
    for (qsizetype i = 0; i < newNames_.size(); ++i)
        SetNameAt(current_, i, newNames_.at(i));
}

void RenameSession::transform(const Change& change)
{
    // For "AB", lowering saves "AB" as undo and records "ab" as current; the next command then
    // saves "ab", so only one step can be taken back.
    moveUndoPoint();
    applyChange(change);
    keepCurrent();
}

void RenameSession::lowerNames()
{
    transform(LowerName);
}

void RenameSession::capitaliseNames()
{
    transform(CapitaliseWords);
}

bool RenameSession::trimMethod1()
{
    if (inputs_.text.isEmpty())
        return false;
    // The steps of transform() are written out here because the test for a single space has to
    // come between moving the undo point and changing the names.
    moveUndoPoint();
    // A single space would be replaced by itself for ever; the undo point has moved all the same.
    if (inputs_.text == QLatin1String(" "))
        return false;
    const QString word = inputs_.text;
    applyChange([&](const QString& name) { return RemoveString(name, word); });
    keepCurrent();
    inputs_.text.clear();
    return true;
}

bool RenameSession::trimMethod2()
{
    if (inputs_.text.isEmpty())
        return false;
    const QString text = inputs_.text;
    // A single space is allowed here, unlike in trimMethod1(): it is deleted, not replaced, so it
    // does run out.
    transform([&](const QString& name) { return StripString(name, text); });
    inputs_.text.clear();
    return true;
}

void RenameSession::trimSpaces()
{
    transform(TrimName);
}

void RenameSession::trimNumbers()
{
    transform(StripDigits);
}

void RenameSession::swapArtistTitle()
{
    transform(SwapArtistTitle);
}

void RenameSession::replaceAll()
{
    const QString search = inputs_.search;
    const QString replacement = inputs_.replacement;
    // Both fields are emptied before the test, so a refused command clears them as well.
    inputs_.search.clear();
    inputs_.replacement.clear();
    if (replacement.isEmpty()) {
        host_.message(kUtilityTitle, QStringLiteral("Can not replace with nothing."), Icon::Information);
        return;
    }
    transform([&](const QString& name) { return ReplaceAll(name, search, replacement); });
}

void RenameSession::replaceOnce()
{
    const QString search = inputs_.search;
    const QString replacement = inputs_.replacement;
    inputs_.search.clear();
    inputs_.replacement.clear();
    // An empty replacement is accepted here and deletes the first occurrence.
    transform([&](const QString& name) { return ReplaceOnce(name, search, replacement); });
}

void RenameSession::insertText()
{
    const QString text = inputs_.text;
    const int position = inputs_.insertionPosition;
    if (inputs_.applyToAll) {
        // Names that are not longer than the caret position stay as they are, because InsertText
        // refuses a position at or past the end.
        transform([&](const QString& name) { return InsertText(name, text, position); });
    } else {
        // The selected name becomes the edit field with the text at the caret, also at its very end.
        const QString& display = inputs_.display;
        const qsizetype at = UnitOffset(display, position);
        // With "Song" in the field, the caret at 4 and the text " 2", the name becomes "Song 2".
        // Edits the user made in the field are carried over too, since the old name is ignored.
        const QString inserted = display.left(at) + text + display.mid(at);
        transform([&](const QString&) { return inserted; });
    }
    inputs_.text.clear();
    inputs_.display.clear();
}

void RenameSession::lastTrick()
{
    moveUndoPoint();
    // The whole edit field becomes the name at the clicked position; applyToAll and selectedNew
    // play no part, so at most one name changes.
    if (InRange(newNames_, inputs_.clickedPosition))
        newNames_[inputs_.clickedPosition] = ThroughSystem8Bit(inputs_.display);
    keepCurrent();
}

void RenameSession::tryThisFirst()
{
    // The option stays on "all" after the sequence ends.
    inputs_.applyToAll = true;
    for (const TryThisFirstStep& step : TryThisFirstSteps()) {
        switch (step.kind) {
        case TryThisFirstStep::RemoveText:
            // The steps run through the same commands as the buttons, which read their text from
            // inputs_, so it has to be set before each call.
            inputs_.text = step.text;
            trimMethod1();
            break;
        case TryThisFirstStep::StripText:
            inputs_.text = step.text;
            trimMethod2();
            break;
        case TryThisFirstStep::TrimSpaces:
            trimSpaces();
            break;
        case TryThisFirstStep::Capitalise:
            capitaliseNames();
            break;
        }
    }
    inputs_.text.clear();
}

void RenameSession::oops()
{
    for (qsizetype i = 0; i < newNames_.size(); ++i) {
        // undo_ itself is not changed, so a second oops() gives the same names again and there is
        // no redo.
        newNames_[i] = NameAt(undo_, i);
        SetNameAt(current_, i, newNames_.at(i));
    }
}

void RenameSession::rename()
{
    if (newNames_.isEmpty() || newNames_.size() != oldNames_.size()) {
        host_.message(kUtilityTitle,
                      QStringLiteral("New box is empty or number of items in boxes is different."),
                      Icon::Stop);
        return;
    }
    // A new name that would be taken when its turn comes is told before anything is renamed:
    // otherwise the renames before it are done and that file silently keeps its old name.
    if (const auto staged = StageRenames(folder_, oldNames_, newNames_)) {
        if (const std::optional<NameClash> clash = FirstNameClash(*staged)) {
            // Staging keeps one entry per pair, so a clash position is also an index into both
            // boxes. The boxes hold names without the extension, so it is added for the message.
            const QString newName = newNames_.at(clash->position) + QStringLiteral(".mp3");
            const QString text =
                clash->earlier >= 0
                    ? QStringLiteral("\"%1\" and \"%2\" would both be renamed to \"%3\". Nothing has been "
                                     "renamed.")
                          .arg(oldNames_.at(clash->earlier), oldNames_.at(clash->position), newName)
                    : QStringLiteral("\"%1\" cannot be renamed to \"%2\": another file has that name. "
                                     "Nothing has been renamed.")
                          .arg(oldNames_.at(clash->position), newName);
            host_.message(kRenameTitle, text, Icon::Exclamation);
            return;
        }
    }
    if (host_.message(kRenameTitle, QStringLiteral("Are you sure?"), Icon::Question, Buttons::YesNo) !=
        Answer::Yes)
        return;

    RenameOutcome outcome;
    {
        // The block ends the life of busy before the result message is shown.
        BusyPointer busy(host_);
        // The names are staged again because the folder is read anew after the user has answered.
        // If a new name was unusable, the clash check above was skipped and the refusal comes
        // here.
        const auto staged = StageRenames(folder_, oldNames_, newNames_);
        // A name that would leave the folder or name no file is refused before any file is touched.
        if (!staged) {
            outcome.stop = RenameStop::AccessError;
        } else {
            outcome = ApplyRenames(*staged);
        }
    }
    // Only a complete success empties the boxes. After a stop they stay as they were, while files
    // renamed before it keep their new names.
    switch (outcome.stop) {
    case RenameStop::None:
        host_.message(kProgramName, QStringLiteral("Files have been renamed successfully."),
                      Icon::Information);
        oldNames_.clear();
        newNames_.clear();
        inputs_.selectedNew = -1;
        inputs_.display.clear(); // the name shown was one of the files just renamed
        break;
    case RenameStop::AccessError:
        host_.message(kRenameTitle, kFileAccessError, Icon::Stop);
        break;
    case RenameStop::Silent:
        break;
    }
}
