#include "core/scan/bit_rate.h"
#include "core/scan/scanner.h"

#include <QThread>

#include <algorithm>

// Kept apart from the scans so that code which injects its own probe does not need GetBitRate.
// A file the user may not read is catalogued with "[unknown]" rather than ending its folder's scan.
// The probe and the reads of the files' lengths spend their time in the system, which serves several
// threads at once; a few threads are enough, and spare a slow disk from many requests at a time.
Scanner::Scanner(Host& host, ScanOptions options, RecordSink sink)
    : Scanner(host, std::move(options), std::move(sink), GetBitRateForScan,
              std::clamp(QThread::idealThreadCount(), 1, 4))
{
}
