#include "core/text/file_type_match.h"

#include "core/text/characters.h"

#include <algorithm>

namespace {

inline char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool EqualsLowerAscii(std::string_view bytes, const std::string& lower)
{
    if (bytes.size() != lower.size())
        return false;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (LowerAscii(bytes[i]) != lower[i])
            return false;
    }
    return true;
}

QStringView Extension(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QStringView() : name.mid(dot + 1);
}

} // namespace

FileTypeMatcher::FileTypeMatcher(const QString& fileType)
{
    if (!IsFileTypeList(fileType) && CharacterCount(fileType) == 3) {
        lastThree_ = true;
        lowerType_ = fileType.toLower();
        allAscii_ =
            std::all_of(lowerType_.cbegin(), lowerType_.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (allAscii_)
            ascii_.push_back(lowerType_.toStdString());
        return;
    }
    // Blanks around a type of a list are the user's spacing, never part of an extension.
    const QStringList types = IsFileTypeList(fileType) ? fileType.split(u';') : QStringList{fileType};
    for (const QString& type : types) {
        const QString lower = IsFileTypeList(fileType) ? type.trimmed().toLower() : type.toLower();
        if (lower.isEmpty() || lowerTypes_.contains(lower))
            continue;
        lowerTypes_.append(lower);
        if (std::all_of(lower.cbegin(), lower.cend(), [](QChar c) { return c.unicode() < 0x80; }))
            ascii_.push_back(lower.toStdString());
        else
            allAscii_ = false;
    }
}

bool FileTypeMatcher::matches(QStringView name) const
{
    if (lastThree_)
        return LastCharacters(name, 3).toString().toLower() == lowerType_;
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QString extension = name.mid(dot + 1).toString().toLower();
    return !extension.isEmpty() && lowerTypes_.contains(extension);
}

int FileTypeMatcher::matchesBytes(std::string_view name) const
{
    // When the bytes in question are ASCII they are those characters, and an ASCII text lower-cases
    // to ASCII, so they equal a type only when it is ASCII too.
    std::string_view end;
    if (lastThree_) {
        end = name.substr(name.size() - std::min<size_t>(3, name.size()));
    } else {
        const size_t dot = name.rfind('.');
        if (dot == std::string_view::npos)
            return 0;
        end = name.substr(dot + 1);
    }
    if (!IsAscii(end))
        return -1;
    if (std::any_of(ascii_.cbegin(), ascii_.cend(),
                    [&](const std::string& type) { return EqualsLowerAscii(end, type); }))
        return 1;
    // Three ASCII bytes are three characters, and an ASCII extension is all of the extension.
    return 0;
}

bool MatchesFileType(QStringView name, const QString& fileType)
{
    // The single type of three characters, the tag editor's and the rename utility's, needs no matcher.
    if (!IsFileTypeList(fileType) && CharacterCount(fileType) == 3)
        return LastCharacters(name, 3).toString().toLower() == fileType.toLower();
    return FileTypeMatcher(fileType).matches(name);
}

bool IsFileTypeList(const QString& fileType)
{
    return fileType.contains(u';');
}

bool HasExtension(QStringView name, QStringView extension)
{
    const QStringView own = Extension(name);
    return !own.isEmpty() && own.compare(extension, Qt::CaseInsensitive) == 0;
}
