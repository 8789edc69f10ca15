#include "core/bit_rate.h"
#include "core/scanner.h"

// Kept apart from the scans so that code which injects its own probe does not need GetBitRate.
Scanner::Scanner(Host& host, ScanOptions options, RecordSink sink)
    : Scanner(host, std::move(options), std::move(sink), GetBitRate)
{
}
