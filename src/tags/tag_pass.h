#pragma once

#include "core/list/catalogue_record.h"

#include <QString>

#include <span>

class Host;
class TagReadAhead;

// How far a tag pass came.
struct TagPassOutcome {
    qint64 files = 0;     // files the pass had to look at
    qint64 read = 0;      // of them, files whose tags were read (not found in the cache)
    bool stopped = false; // the user stopped it; what was read is kept for the next pass
};

// The tag pass over the files of `records`, after a scan: each file's stamp is compared with the
// list database's cache (at `databasePath`, made when missing), and only a file new or changed
// since is read, on worker threads; what is read is stored as it goes, so that a stopped pass (the
// host's stop) is resumed by the next. With `bitRates`, a record with an empty Bit Rate that was
// read as audio gets the audio's bit rate as "[NNNK]". `kept` are the list's other records, whose
// entries stay in the cache. With `ahead`, which was handed `records` as the scan found them, the
// pass takes its database and reads only the files it did not come to. Throws CommandFailure when
// the database cannot be used.
TagPassOutcome RunTagPass(Host& host, const QString& databasePath, std::span<CatalogueRecord> records,
                          std::span<const CatalogueRecord> kept, bool bitRates,
                          TagReadAhead* ahead = nullptr);
