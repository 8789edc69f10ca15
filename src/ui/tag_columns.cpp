/*
 * Keeps the user's chosen tag columns and feeds them to the table as functions for cells and sort
 * keys. The choice is loaded at construction; choose() saves a new one and calls refresh(), which
 * reads the database again, changes only the columns, or does nothing. Whether the tags are still
 * current is judged by the database's path, size and modification time against those of the last
 * successful read.
 */
#include "ui/tag_columns.h"

#include "core/table/catalogue_table.h"
#include "library/list_database.h"
#include "platform/failure.h"
#include "ui/window_memory.h"
#include "viewing/list_tags.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kChosen = QStringLiteral("MainWindow/tagColumns");

std::vector<ListColumn> SavedChoice()
{
    std::vector<ListColumn> columns;
    for (const QString& name : WindowSettings()->value(kChosen).toStringList()) {
        // Unknown names and repeats are dropped, and so are record columns, which shown() puts in
        // front anyway.
        const std::optional<ListColumn> column = ListColumnNamed(name);
        if (column && int(*column) >= kRecordColumnCount &&
            std::find(columns.begin(), columns.end(), *column) == columns.end())
            columns.push_back(*column);
    }
    return columns;
}

} // namespace

TagColumns::TagColumns(const AppState& state, CatalogueTable& table)
    : state_(state), table_(table), chosen_(SavedChoice()), tags_(std::make_shared<TagCache>())
{
}

std::vector<ListColumn> TagColumns::shown() const
{
    std::vector<ListColumn> columns = RecordColumns();
    columns.insert(columns.end(), chosen_.begin(), chosen_.end());
    return columns;
}

void TagColumns::choose(std::vector<ListColumn> columns)
{
    chosen_ = std::move(columns);
    QStringList names;
    for (const ListColumn column : chosen_)
        names.append(ListColumnName(column));
    // Saved by name, in the order chosen, as SavedChoice reads them back.
    WindowSettings()->setValue(kChosen, names);
    refresh();
}

void TagColumns::refresh()
{
    // When the last tag column has just been deselected the table still shows it, so the work goes
    // on in order to remove it.
    if (chosen_.empty() && table_.extraColumnCount() == 0)
        return;
    // A command that wrote no tags (a search, a sort) leaves them as they were read: a million
    // files' tags take seconds to read.
    const QString database =
        state_.openList.path.isEmpty() ? QString() : ListDatabase::PathForDataFile(state_.openDataFilePath());
    // The stamp is taken before the tags are read, so that a write during the reading shows as a
    // change at the next refresh.
    const QFileInfo file(database);
    const qint64 size = file.exists() ? file.size() : -1;
    const qint64 modified = file.exists() ? file.lastModified().toMSecsSinceEpoch() : -1;
    const bool same = database == readFrom_ && size == readSize_ && modified == readModified_;
    if (same && !chosen_.empty() && table_.extraColumnCount() == int(chosen_.size()) &&
        shownColumns_ == chosen_)
        return;
    // A changed database gets a new cache instead of a refilled one, because the functions the
    // table holds still read from the old. When only the columns changed, the tags already read
    // serve again.
    auto tags = same ? tags_ : std::make_shared<TagCache>();
    if (!same && !chosen_.empty()) {
        try {
            *tags = LoadOpenListTags(state_);
            // Set only after the read succeeded. A failure clears readFrom_, which then differs
            // from the database's path, so the next refresh tries again.
            readFrom_ = database;
            readSize_ = size;
            readModified_ = modified;
        } catch (const CommandFailure&) {
            // The columns stay empty; the commands that need the tags say why.
            readFrom_.clear();
        }
    }
    tags_ = tags;
    shownColumns_ = chosen_;
    CatalogueTable::ExtraColumns extra;
    for (const ListColumn column : chosen_)
        extra.titles.append(ListColumnTitle(column));
    // The functions keep this copy, so their column indexes stay right when chosen_ changes later.
    const std::vector<ListColumn> columns = chosen_;
    // The window's thread alone asks for cells and sort keys: one lookup serves them all.
    auto lookup = std::make_shared<TagCache::Lookup>(*tags);
    // Capturing `tags` keeps the cache alive for as long as the table holds the functions.
    const auto fieldsOf = [tags, lookup](const QString& directory, const QString& name, qint64 size) {
        return lookup->fieldsOf(directory, name, size);
    };
    extra.cell = [fieldsOf, columns](const QString& directory, const QString& name, qint64 size, int column) {
        const AudioFields* fields = fieldsOf(directory, name, size);
        return fields ? AudioCell(*fields, columns[size_t(column)]) : QString();
    };
    // Numbers sort as numbers: a fixed width of digits, the files without one first.
    extra.sortKey = [fieldsOf, columns](const QString& directory, const QString& name, qint64 size,
                                        int column) {
        const AudioFields* fields = fieldsOf(directory, name, size);
        if (!fields)
            return QString();
        const ListColumn which = columns[size_t(column)];
        // 96 becomes 000000000096 and sorts before 000000000320; as plain texts "320" would come
        // before "96".
        if (const std::optional<qint64> number = AudioNumber(*fields, which))
            return QString::number(*number).rightJustified(12, u'0');
        return AudioCell(*fields, which);
    };
    if (chosen_.empty())
        extra = {};
    table_.setExtraColumns(extra);
}
