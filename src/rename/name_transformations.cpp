/*
 * Turns one name into another without touching files; the only lasting data are constants and the
 * step list, built on first use. Replacing until nothing is left runs through ReplaceUntilGone,
 * and its callers first turn away pairs that would never run out, while ReplaceAll and ReplaceOnce
 * do not search their own result again. The Try This First sequence is kept as data:
 * ApplyTryThisFirstStep maps a step to its function, and each step works on the result of the one
 * before.
 */
#include "rename/name_transformations.h"

#include "core/text/characters.h"

#include <QList>
#include <QStringView>

#include <algorithm>

namespace {

const QString kSpace = QStringLiteral(" ");

// Brackets and dashes are not separators, so a letter straight after "(" does not start a word;
// CapitaliseWords works around that.
bool IsWordSeparator(char32_t c)
{
    return c == U' ' || c == U'\0' || c == U'\t' || c == U'\n' || c == U'\v' || c == U'\f' || c == U'\r';
}

QString ProperCase(const QString& name)
{
    // Whole code points are used so that a letter stored as two UTF-16 units is seen as one
    // letter.
    QList<uint> codePoints = name.toUcs4();
    bool startsWord = true;
    for (uint& c : codePoints) {
        if (QChar::isLetter(c))
            c = startsWord ? QChar::toUpper(c) : QChar::toLower(c);
        // Any character that is no separator ends the start of the word, digits included: "2ND"
        // becomes "2nd".
        startsWord = IsWordSeparator(c);
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), codePoints.size());
}

// Replaces the leftmost occurrence again and again. Only windows that overlap the changed text can
// match anew, so each search resumes just before it instead of at the start.
QString ReplaceUntilGone(QString name, const QString& search, const QString& replacement)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = name.indexOf(search, from);
        if (at < 0)
            return name;
        name.replace(at, search.size(), replacement);
        // Deleting "ab" from "aabb" finds it at 1 and leaves "ab"; the search resumes at 1 - 2 + 1
        // = 0 and finds the pair that has just been joined.
        from = std::max<qsizetype>(0, at - search.size() + 1);
    }
}

} // namespace

QString LowerName(const QString& name)
{
    return name.toLower();
}

QString CapitaliseWords(const QString& name)
{
    // The added space makes the bracket's first letter start a word: "(live)" becomes "( live)",
    // then "( Live)", then "(Live)". Spaces that already followed a bracket are lost too.
    QString result = ReplaceRepeatedly(name, QStringLiteral("("), QStringLiteral("( "));
    result = ReplaceRepeatedly(result, QStringLiteral("["), QStringLiteral("[ "));
    result = ProperCase(result);
    result = ReplaceRepeatedly(result, QStringLiteral("( "), QStringLiteral("("));
    return ReplaceRepeatedly(result, QStringLiteral("[ "), QStringLiteral("["));
}

QString ReplaceRepeatedly(const QString& name, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return name;
    // A shorter replacement shortens the name every time, so rescanning ends.
    if (replacement.size() < search.size())
        return ReplaceUntilGone(name, search, replacement);
    // A replacement at least as long could feed the next match for ever ("a" by "ba"); a place that
    // already reads as the replacement is left alone and the scan goes on after what it inserted.
    // For the pairs CapitaliseWords passes ("(" by "( ") this gives what rescanning gives.
    QString result = name;
    qsizetype at = 0;
    while (at + search.size() <= result.size()) {
        const QStringView rest = QStringView(result).mid(at);
        // With "a" by "ba", the name "a" becomes "ba" and the scan goes on at 2, past the "a" it
        // inserted.
        if (rest.startsWith(search) && !rest.startsWith(replacement)) {
            result.replace(at, search.size(), replacement);
            at += replacement.size();
        } else {
            ++at;
        }
    }
    return result;
}

QString RemoveString(const QString& Entire, const QString& Word)
{
    if (Word.isEmpty() || Word == kSpace)
        return Entire;
    // The space keeps the parts of a name apart: "a_b" becomes "a b". With two spaces as Word, a
    // run of any length shrinks to one.
    return ReplaceUntilGone(Entire, Word, kSpace);
}

QString StripString(const QString& name, const QString& text)
{
    if (text.isEmpty())
        return name;
    return ReplaceUntilGone(name, text, QString());
}

QString TrimName(const QString& name)
{
    qsizetype first = 0;
    qsizetype end = name.size();
    // In a name of spaces only, first reaches end, the second loop does not run and the result is
    // empty.
    while (first < end && name.at(first) == u' ')
        ++first;
    while (end > first && name.at(end - 1) == u' ')
        --end;
    return name.mid(first, end - first);
}

QString StripDigits(const QString& name)
{
    QString result = name;
    // Only the ASCII digits go; digits of other scripts stay.
    result.removeIf([](QChar c) { return c >= u'0' && c <= u'9'; });
    return result;
}

QString SwapArtistTitle(const QString& name)
{
    // A dash in the first place is never a separator.
    for (qsizetype dash = name.size() - 1; dash >= 1; --dash) {
        // "Artist - Title" has its dash at 7, which gives " Title - Artist " before the trim.
        if (name.at(dash) == u'-')
            return TrimName(name.mid(dash + 1) + QStringLiteral(" - ") + name.left(dash));
    }
    return TrimName(name);
}

QString ReplaceAll(const QString& name, const QString& search, const QString& replacement)
{
    // An empty search would match everywhere without moving at forward, so the loop would not end.
    if (name.isEmpty() || search.isEmpty())
        return name;
    QString result;
    result.reserve(name.size());
    qsizetype at = 0;
    while (at < name.size()) {
        if (QStringView(name).mid(at).startsWith(search)) {
            result += replacement;
            at += search.size();
        } else {
            result += name.at(at);
            ++at;
        }
    }
    return result;
}

QString ReplaceOnce(const QString& name, const QString& search, const QString& replacement)
{
    if (name.isEmpty())
        return name;
    // An empty search is found at 0, which puts the replacement in front of the name.
    const qsizetype at = name.indexOf(search);
    if (at < 0)
        return name;
    return name.left(at) + replacement + name.mid(at + search.size());
}

QString InsertText(const QString& name, const QString& text, qsizetype position)
{
    if (position < 0 || position >= CharacterCount(name))
        return name;
    const qsizetype at = UnitOffset(name, position);
    return name.left(at) + text + name.mid(at);
}

const std::vector<TryThisFirstStep>& TryThisFirstSteps()
{
    static const std::vector<TryThisFirstStep> steps = [] {
        std::vector<TryThisFirstStep> list;
        // "20%" is searched as written, so "%20" only loses its "%".
        for (const char* text : {"_", "20%", "%", ".", ";", "=", "+", "^", "$", "#", "@", "~"})
            list.push_back({TryThisFirstStep::RemoveText, QString::fromLatin1(text)});
        list.push_back({TryThisFirstStep::StripText, QStringLiteral("{")});
        list.push_back({TryThisFirstStep::StripText, QStringLiteral("}")});
        // Trimming follows the replacements because a mark at either end has become a space by
        // now: "_Song_" is " Song ".
        list.push_back({TryThisFirstStep::TrimSpaces, {}});
        list.push_back({TryThisFirstStep::Capitalise, {}});
        // Removed marks can leave runs of spaces: "a_._b" is "a   b" here and becomes "a b".
        list.push_back({TryThisFirstStep::RemoveText, QStringLiteral("  ")});
        list.push_back({TryThisFirstStep::RemoveText, QStringLiteral("  ")});
        return list;
    }();
    return steps;
}

QString ApplyTryThisFirstStep(const QString& name, const TryThisFirstStep& step)
{
    switch (step.kind) {
    case TryThisFirstStep::RemoveText:
        return RemoveString(name, step.text);
    case TryThisFirstStep::StripText:
        return StripString(name, step.text);
    case TryThisFirstStep::TrimSpaces:
        return TrimName(name);
    case TryThisFirstStep::Capitalise:
        return CapitaliseWords(name);
    }
    return name;
}

QString TryThisFirst(const QString& name)
{
    QString result = name;
    for (const TryThisFirstStep& step : TryThisFirstSteps())
        result = ApplyTryThisFirstStep(result, step);
    return result;
}
