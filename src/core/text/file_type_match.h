#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>
#include <string_view>
#include <vector>

// The program's one test of a name against a file-type setting, used by every scan and listing.
// A single type of three characters matches when the last three characters of the name, lower-cased,
// equal it lower-cased (so `xmp3` is an MP3). Any other setting is a list of types separated by `;`
// (one type of another length is a list of one), and a type of the list matches a name whose
// extension, the text after its last dot, equals it with case ignored: `flac` catalogues FLAC files.
class FileTypeMatcher {
public:
    explicit FileTypeMatcher(const QString& fileType);

    bool matches(QStringView name) const;
    // The same answer, decided on the name's native bytes where they decide it (the usual case);
    // `text()` gives the name's text when they do not.
    template <typename NameText> bool matches(std::string_view name, NameText text) const
    {
        const int answer = matchesBytes(name);
        return answer < 0 ? matches(QStringView(text())) : answer == 1;
    }
    // True for the one type of three characters, matched by the last three characters.
    bool lastThreeCharacters() const { return lastThree_; }

private:
    // 1 or 0 when the bytes decide, -1 when the text must.
    int matchesBytes(std::string_view name) const;

    bool lastThree_ = false;
    QString lowerType_;              // the single type of three characters
    QStringList lowerTypes_;         // the types matched by extension
    std::vector<std::string> ascii_; // the types of either kind that are ASCII, lower-cased
    bool allAscii_ = true;
};

bool MatchesFileType(QStringView name, const QString& fileType);

// True when the setting holds several types (then the bit-rate column is not switched off for it).
bool IsFileTypeList(const QString& fileType);

// True when the extension of `name` (the text after its last dot) equals `extension`, case ignored.
bool HasExtension(QStringView name, QStringView extension);

// The file type of the tag editor and the rename utility, whatever the list's settings say.
inline const QString kMp3FileType = QStringLiteral("mp3");
