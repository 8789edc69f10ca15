#pragma once

#include <QString>

#include <vector>

// The rename utility's text transformations. A name is a file name without its ".mp3"; every search
// is case-sensitive and every position counts characters from 1 unless said otherwise. Each function
// ends on every input, also where the window's own guards would not let it be called.

QString LowerName(const QString& name);
// Proper case, with the first letter inside "(" and "[" capitalised too.
QString CapitaliseWords(const QString& name);
// Replaces occurrences of Word by one space until none is left; an empty Word or a single space
// would never run out, so the name is returned unchanged.
QString RemoveString(const QString& Entire, const QString& Word);
// Deletes occurrences of text until none is left, also those a deletion joins together.
QString StripString(const QString& name, const QString& text);
// Spaces only; other white space stays.
QString TrimName(const QString& name);
QString StripDigits(const QString& name);
// "Artist - Title" becomes "Title - Artist", split at the last dash after the first character.
QString SwapArtistTitle(const QString& name);
// One pass from the left; the inserted replacement is never searched again.
QString ReplaceAll(const QString& name, const QString& search, const QString& replacement);
QString ReplaceOnce(const QString& name, const QString& search, const QString& replacement);
// position counts characters before the text, 0 meaning the very beginning; at or past the end
// the name is returned unchanged.
QString InsertText(const QString& name, const QString& text, qsizetype position);
QString ReplaceRepeatedly(const QString& name, const QString& search, const QString& replacement);

// The fixed "Try This First" sequence: each step is one command of the window with its own undo step.
struct TryThisFirstStep {
    enum Kind { RemoveText, StripText, TrimSpaces, Capitalise } kind;
    QString text; // the Trim or Append text of RemoveText and StripText
};
const std::vector<TryThisFirstStep>& TryThisFirstSteps();
QString ApplyTryThisFirstStep(const QString& name, const TryThisFirstStep& step);
// The whole sequence on one name.
QString TryThisFirst(const QString& name);
