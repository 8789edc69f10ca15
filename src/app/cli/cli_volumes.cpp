/*
 * Reads a text file of volumes into a table, stopping at the first line it cannot accept. Each
 * line is split at its TABs, its type is matched against a fixed set of words and its optional
 * numbers are checked before anything is added. Accepted roots are made absolute, and the table is
 * sorted once all lines are in.
 */
#include "app/cli/cli_volumes.h"

#include "core/list/list_text.h"
#include "platform/drive_paths.h"
#include "platform/failure.h"
#include "platform/folder_listing.h"

#include <QDir>

#include <algorithm>

bool ReadVolumeFile(const QString& path, VolumeTable& table, QString& error)
{
    QStringList lines;
    try {
        // A file that cannot be loaded leaves the table untouched, because it is cleared only
        // further down; a bad line leaves the rows read before it.
        lines = LoadTextLines(path);
    } catch (const CommandFailure& failure) {
        error = failure.message();
        return false;
    }
    static const std::pair<const char*, DriveType> kTypes[] = {{"fixed", DriveType::Fixed},
                                                               {"removable", DriveType::Removable},
                                                               {"cdrom", DriveType::CdRom},
                                                               {"other", DriveType::Other}};
    table.clear();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // An empty line splits into one empty field, so it is refused like any other line without
        // a root and a type.
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        // The root and its type, then optionally UUID, file-system label, capacity and free bytes.
        const auto type = fields.size() < 2 || fields.size() > 6 || fields.at(0).isEmpty()
                              ? std::end(kTypes)
                              : std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& known) {
                                    return fields.at(1) == QLatin1String(known.first);
                                });
        VolumeIdentity identity;
        bool numbersRead = true;
        // A missing or empty field is simply unknown, while text that is no number, or a negative
        // one, clears numbersRead and has the line refused. With root, "fixed", an empty UUID,
        // "Music" and "1000", capacity is 1000 and free stays unset.
        const auto number = [&](qsizetype field) -> std::optional<std::int64_t> {
            if (fields.size() <= field || fields.at(field).isEmpty())
                return std::nullopt;
            bool ok = false;
            const qint64 value = fields.at(field).toLongLong(&ok);
            if (!ok || value < 0)
                numbersRead = false;
            return value;
        };
        if (type != std::end(kTypes)) {
            identity.uuid = fields.value(2);
            identity.fsLabel = fields.value(3);
            identity.capacity = number(4);
            identity.free = number(5);
        }
        if (type == std::end(kTypes) || !numbersRead) {
            // The line's text is put in last, so a "%1" inside it is not taken for a place to
            // fill.
            error = QStringLiteral("line %1 is not a root, a TAB and fixed, removable, cdrom or other "
                                   "(then optionally UUID, label, capacity and free bytes): %2")
                        .arg(i + 1)
                        .arg(lines.at(i));
            return false;
        }
        // A relative root is taken from the current folder, as every path argument of a command is.
        const QString root = AbsoluteFromCurrentFolder(fields.at(0));
        table.push_back({WithTrailingSeparator(root), type->second, identity});
    }
    // The roots are compared in their final form, absolute and with the separator; equal roots are
    // all kept.
    std::sort(table.begin(), table.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return true;
}
