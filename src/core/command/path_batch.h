#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The drives and folders a new list is made from, in the order they were added; duplicates allowed.
// A list model, so the main window shows it directly.
class PathBatch : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    const QStringList& entries() const { return entries_; }
    int count() const { return int(entries_.size()); }
    QString at(int index) const { return entries_.value(index); }
    bool isEmpty() const { return entries_.isEmpty() || entries_.first().isEmpty(); }

    void add(const QString& path);
    void removeAt(int index);
    void clear();

    // The 0-based position of the entry the user last clicked; changed by nothing else.
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index) { selectedIndex_ = index; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList entries_;
    int selectedIndex_ = 0;
};
