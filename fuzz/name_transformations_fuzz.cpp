// The rename utility's transformations on any names (stray bytes of a file name included) and
// parameters: each ends, gives a name that goes to the system's bytes and back unchanged (no
// character split in two), and positions count characters, not UTF-16 units.

#include "fuzz_support.h"
#include "platform/system_codec.h"
#include "rename/name_transformations.h"

#include <QStringList>

namespace {

QString Describe(const char* what, const QString& name, const QString& result)
{
    return QStringLiteral("%1 of \"%2\" gave \"%3\"").arg(QLatin1String(what), name, result);
}

// The characters of a text: a surrogate pair is one, any other unit (a lone surrogate too) is one.
QStringList Characters(const QString& text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        characters.append(text.mid(i, pair ? 2 : 1));
        i += pair ? 1 : 0;
    }
    return characters;
}

// No character split in two: the only lone surrogates are those of stray bytes (U+DC80 to U+DCFF).
bool SplitsNoCharacter(const QString& text)
{
    for (const QString& character : Characters(text)) {
        const char16_t unit = character.at(0).unicode();
        if (character.size() == 1 && QChar::isSurrogate(unit) && !(unit >= 0xDC80 && unit <= 0xDCFF))
            return false;
    }
    return true;
}

bool SurvivesTheSystem(const QString& text)
{
    const QByteArray bytes = EncodeText(text);
    return DecodeText(bytes.constData(), bytes.size()) == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputPieces input(data, size);
    const QByteArray nameBytes = input.next();
    const QString name = DecodeText(nameBytes.constData(), nameBytes.size());
    const QString first = input.nextText();
    const QString second = input.nextText();
    const qsizetype position = input.nextByte();

    const std::pair<const char*, QString> results[] = {
        {"LowerName", LowerName(name)},
        {"CapitaliseWords", CapitaliseWords(name)},
        {"RemoveString", RemoveString(name, first)},
        {"StripString", StripString(name, first)},
        {"TrimName", TrimName(name)},
        {"StripDigits", StripDigits(name)},
        {"SwapArtistTitle", SwapArtistTitle(name)},
        {"ReplaceAll", ReplaceAll(name, first, second)},
        {"ReplaceOnce", ReplaceOnce(name, first, second)},
        {"ReplaceRepeatedly", ReplaceRepeatedly(name, first, second)},
        {"InsertText", InsertText(name, first, position)},
        {"TryThisFirst", TryThisFirst(name)},
    };
    // A name of well-formed text gives well-formed text that is also the name the file gets. Where
    // a transformation brings two stray bytes together they may spell a character on disk, so a
    // name with stray bytes is only held to splitting no character.
    const bool wellFormed = name.isValidUtf16();
    for (const auto& [what, result] : results) {
        FUZZ_CHECK(SplitsNoCharacter(result), Describe(what, name, result));
        if (wellFormed)
            FUZZ_CHECK(result.isValidUtf16() && SurvivesTheSystem(result), Describe(what, name, result));
    }

    const QStringList characters = Characters(name);
    const QString inserted = InsertText(name, first, position);
    const QString expected =
        position >= characters.size()
            ? name
            : characters.mid(0, position).join(QString()) + first + characters.mid(position).join(QString());
    FUZZ_CHECK(inserted == expected, Describe("InsertText", name, inserted));
    FUZZ_CHECK(!StripString(name, first).contains(first) || first.isEmpty(),
               Describe("StripString", name, first));
    return 0;
}
