#pragma once

#include <QString>
#include <QStringView>

// A text sought in others with letter case ignored, found exactly where
// QString::contains(part, Qt::CaseInsensitive) finds it. A part of plain ASCII is folded once, and
// a text is then searched without folding each of its characters as Qt does.
class CaseIgnoredSearch {
public:
    explicit CaseIgnoredSearch(const QString& part);

    bool foundIn(QStringView text) const;

private:
    QString part_;
    QString folded_; // the part's letters lower-cased; empty when the part is not plain ASCII
};
