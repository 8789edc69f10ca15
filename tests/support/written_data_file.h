#pragma once

#include "core/list/catalogue_record.h"

#include <QString>

// Replaces the data file at `path` atomically with the records in order, as the list writer does.
// Throws CommandFailure.
void WriteDataFile(const QString& path, const RecordTable& records);
