/*
 * Walks UTF-16 text by code points, two units for a surrogate pair and one for anything else, from
 * the front except when taking the last characters.
 */
#include "core/text/characters.h"

#include <algorithm>

namespace {

// True when the units at `i` and `i + 1` are one surrogate pair.
inline bool PairAt(QStringView text, qsizetype i)
{
    return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
}

} // namespace

qsizetype CharacterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (PairAt(text, i))
            ++i;
    }
    return count;
}

qsizetype UnitOffset(QStringView text, qsizetype characters)
{
    qsizetype i = 0;
    for (qsizetype n = 0; n < characters && i < text.size(); ++n)
        i += PairAt(text, i) ? 2 : 1;
    return i;
}

qsizetype CharacterOffset(QStringView text, qsizetype units)
{
    // A negative position counts nothing; `units` = 1 inside a leading pair still steps to 2 and
    // counts 1.
    const qsizetype end = std::clamp<qsizetype>(units, 0, text.size());
    qsizetype count = 0;
    for (qsizetype i = 0; i < end; ++count)
        i += PairAt(text, i) ? 2 : 1;
    return count;
}

QStringView FirstCharacters(QStringView text, qsizetype count)
{
    return text.first(UnitOffset(text, count));
}

QStringView LastCharacters(QStringView text, qsizetype count)
{
    qsizetype begin = text.size();
    // Going backwards meets a pair's low half first; `begin >= 2` keeps the look at the unit
    // before it inside the text.
    for (qsizetype n = 0; n < count && begin > 0; ++n)
        begin -=
            (begin >= 2 && text[begin - 1].isLowSurrogate() && text[begin - 2].isHighSurrogate()) ? 2 : 1;
    return text.sliced(begin);
}
