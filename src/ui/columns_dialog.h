#pragma once

#include "core/list/audio_fields.h"

#include <QDialog>

#include <vector>

class QListWidget;

// View > Columns...: which tag fields the table shows after its five columns, in which order.
class ColumnsDialog : public QDialog {
    Q_OBJECT
public:
    ColumnsDialog(const std::vector<ListColumn>& chosen, QWidget* parent = nullptr);
    std::vector<ListColumn> chosen() const;

private:
    QListWidget* list_;
};
