#include "ui/tag_columns.h"

#include "core/table/catalogue_table.h"
#include "platform/failure.h"
#include "ui/window_memory.h"
#include "viewing/list_tags.h"

#include <QSettings>

namespace {

const QString kChosen = QStringLiteral("MainWindow/tagColumns");

std::vector<ListColumn> SavedChoice()
{
    std::vector<ListColumn> columns;
    for (const QString& name : WindowSettings()->value(kChosen).toStringList()) {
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
    WindowSettings()->setValue(kChosen, names);
    refresh();
}

void TagColumns::refresh()
{
    if (chosen_.empty() && table_.extraColumnCount() == 0)
        return;
    auto tags = std::make_shared<TagCache>();
    if (!chosen_.empty()) {
        try {
            *tags = LoadOpenListTags(state_);
        } catch (const CommandFailure&) {
            // The columns stay empty; the commands that need the tags say why.
        }
    }
    tags_ = tags;
    CatalogueTable::ExtraColumns extra;
    for (const ListColumn column : chosen_)
        extra.titles.append(ListColumnTitle(column));
    const std::vector<ListColumn> columns = chosen_;
    const auto fieldsOf = [tags](const QString& directory, const QString& name,
                                 qint64 size) -> const AudioFields* {
        const CachedFields* entry = tags->find(directory, name);
        return entry && entry->stamp.size == size ? &entry->fields : nullptr;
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
        if (const std::optional<qint64> number = AudioNumber(*fields, which))
            return QString::number(*number).rightJustified(12, u'0');
        return AudioCell(*fields, which);
    };
    if (chosen_.empty())
        extra = {};
    table_.setExtraColumns(extra);
}
