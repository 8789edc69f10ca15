#pragma once

#include "core/list/catalogue_record.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// What a rewrite did to the list's records, file by file: what the change journal keeps.
enum class ChangeKind { Added, Removed, Changed };

struct FileChange {
    ChangeKind kind = ChangeKind::Added;
    QString label; // the disk label of the record (the new one for a changed file)
    QString directory;
    QString name;
    std::optional<std::int64_t> oldSize; // none for an added file
    std::optional<std::int64_t> newSize; // none for a removed file

    friend bool operator==(const FileChange&, const FileChange&) = default;
};

// The changes between the records a rewrite takes out of the list and those it puts in (records
// kept as they were belong to neither): a path in both with the same size is no change (whatever
// its label), with another size it is changed; the rest are removed or added. In record order (the
// journal's reader puts them in path order: a new list of a million need not be sorted). Records come
// out of a rescan mostly in the order they went in, so most are matched in one pass and only the
// differences are looked up.
std::vector<FileChange> CompareRecords(std::span<const CatalogueRecord> leaving,
                                       std::span<const CatalogueRecord> entering);

// The changes in path order: directory and name, then label, then kind.
void SortChanges(std::vector<FileChange>& changes);

// The compressed form the journal stores; names keep their stray bytes.
QByteArray EncodeChanges(const std::vector<FileChange>& changes);
// Throws CommandFailure when the bytes are not such a form.
std::vector<FileChange> DecodeChanges(const QByteArray& bytes);

// The text of a kind as the command line prints it: "added", "removed", "changed".
QString ChangeKindText(ChangeKind kind);
