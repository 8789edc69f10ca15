#include "core/text/case_ignored_search.h"

#include <QStringAlgorithms>

namespace {

char16_t AsciiFolded(char16_t unit)
{
    return char16_t(unsigned(unit - u'A') < 26u ? unit + (u'a' - u'A') : unit);
}

// Whether a character outside ASCII in the text folds into it (U+212A KELVIN SIGN folds to 'k'):
// only then could it match a part of plain ASCII.
bool FoldsIntoAscii(QStringView text)
{
    if (QtPrivate::isAscii(text))
        return false;
    for (const QChar unit : text)
        if (unit.unicode() >= 0x80 && QChar::toCaseFolded(char32_t(unit.unicode())) < 0x80)
            return true;
    return false;
}

} // namespace

CaseIgnoredSearch::CaseIgnoredSearch(const QString& part) : part_(part)
{
    if (part.isEmpty() || !QtPrivate::isAscii(QStringView(part)))
        return;
    folded_.resize(part.size());
    for (qsizetype i = 0; i < part.size(); ++i)
        folded_[i] = QChar(AsciiFolded(part[i].unicode()));
}

bool CaseIgnoredSearch::foundIn(QStringView text) const
{
    if (folded_.isEmpty() || FoldsIntoAscii(text))
        return text.contains(part_, Qt::CaseInsensitive);
    const qsizetype length = folded_.size();
    const char16_t* const part = QStringView(folded_).utf16();
    const char16_t* const units = text.utf16();
    for (qsizetype at = 0; at + length <= text.size(); ++at) {
        if (AsciiFolded(units[at]) != part[0])
            continue;
        qsizetype i = 1;
        while (i < length && AsciiFolded(units[at + i]) == part[i])
            ++i;
        if (i == length)
            return true;
    }
    return false;
}
