#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <vector>

// The tag editor's file list: full paths kept in order with letter case ignored, the same path as
// often as it was added. Paths arrive in batches merged in one pass, so that a tree of a hundred
// thousand files fills the list in linear time; a selection follows its row through a merge.
class Mp3FileList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit Mp3FileList(QObject* parent = nullptr);

    void addPaths(const QStringList& paths);
    void clear();
    QString path(int row) const { return rows_[size_t(row)].path; }
    QStringList paths() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        QString path;
        QString key; // case-folded
    };
    std::vector<Row> rows_;
};
