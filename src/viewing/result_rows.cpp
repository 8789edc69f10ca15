/*
 * Hands the pending rows over and raises the threshold to the table's row count.
 */
#include "viewing/result_rows.h"

#include <algorithm>

void ResultRows::flush()
{
    table_.appendRecords(pending_);
    pending_.clear();
    due_ = std::max<qsizetype>(due_, table_.rowCount());
}
