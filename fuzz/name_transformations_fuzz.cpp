// The rename utility's transformations on any names and parameters: each ends, gives valid text
// (no character split in two), and positions count characters, not UTF-16 units.

#include "fuzz_support.h"
#include "rename/name_transformations.h"

#include <QList>

namespace {

QString Describe(const char* what, const QString& name, const QString& result)
{
    return QStringLiteral("%1 of \"%2\" gave \"%3\"").arg(QLatin1String(what), name, result);
}

QString Characters(const QList<uint>& ucs4, qsizetype from, qsizetype count = -1)
{
    const QList<uint> part = ucs4.mid(from, count);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputPieces input(data, size);
    const QString name = input.nextText();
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
    for (const auto& [what, result] : results)
        FUZZ_CHECK(result.isValidUtf16(), Describe(what, name, result));

    const QList<uint> characters = name.toUcs4();
    const QString inserted = InsertText(name, first, position);
    const QString expected = position >= characters.size() ? name
                                                           : Characters(characters, 0, position) + first +
                                                                 Characters(characters, position);
    FUZZ_CHECK(inserted == expected, Describe("InsertText", name, inserted));
    FUZZ_CHECK(!StripString(name, first).contains(first) || first.isEmpty(),
               Describe("StripString", name, first));
    return 0;
}
