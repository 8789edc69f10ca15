#pragma once

#include "core/table/catalogue_table.h"

#include <vector>

// The rows of a search or duplicate result, handed to the table in batches that double in size:
// a million-row result costs a few dozen inserts instead of one per row, and a command that lets
// events through still shows its rows as they come. The records must outlive the next flush.
class ResultRows {
public:
    explicit ResultRows(CatalogueTable& table) : table_(table) {}

    void add(const CatalogueRecord& record)
    {
        pending_.push_back(&record);
        flushWhenDue();
    }
    void addBlank()
    {
        pending_.push_back(nullptr);
        flushWhenDue();
    }
    // Hands every pending row to the table.
    void flush();
    // Makes room in the table for this many more rows.
    void reserve(qint64 rows) { table_.reserveRows(size_t(rows)); }

private:
    void flushWhenDue()
    {
        if (qsizetype(pending_.size()) >= due_)
            flush();
    }

    CatalogueTable& table_;
    std::vector<const CatalogueRecord*> pending_;
    qsizetype due_ = 256;
};
