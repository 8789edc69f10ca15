#pragma once

#include "core/scan/scanner.h"

// A scanner with a probe of the test's own, and as many probing threads as the test asks for.
class ProbedScanner : public Scanner {
public:
    ProbedScanner(Host& host, ScanOptions options, RecordSink sink, BitRateProbe bitRate,
                  int probeThreads = 1)
        : Scanner(host, std::move(options), std::move(sink), std::move(bitRate), probeThreads)
    {
    }
};
