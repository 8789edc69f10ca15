#include "rename/mp3_folder.h"

#include "core/failure.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

std::vector<Mp3File> ListMp3Files(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isReadable())
        throw CommandFailure(QStringLiteral("cannot list %1").arg(folder));

    struct Keyed {
        QString key; // the case-folded name, compared by code point
        Mp3File file;
    };
    std::vector<Keyed> keyed;
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& fileName : names) {
        // "mp3" alone has no name left once its last four characters are cut.
        if (fileName.size() < 4 || !fileName.endsWith(QLatin1String("mp3"), Qt::CaseInsensitive))
            continue;
        const QString name = fileName.left(fileName.size() - 4);
        keyed.push_back({name.toCaseFolded(), {name, fileName}});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

    std::vector<Mp3File> files;
    files.reserve(keyed.size());
    for (Keyed& entry : keyed)
        files.push_back(std::move(entry.file));
    return files;
}
