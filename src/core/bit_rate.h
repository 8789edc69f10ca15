#pragma once

#include <QString>

// The bit rate of an MP3 file from its first audio frame: "[128K]", "[VBR]" or "[unknown]".
// Reads at most the ID3v2 tag's header and 3000 bytes after it. Throws CommandFailure when the file
// cannot be opened or read.
QString GetBitRate(const QString& path);
// GetBitRate as the scans call it: a file there that its user may not open gets "[unknown]", so
// that it is catalogued by its length and the rest of its folder still is. Other failures throw.
QString GetBitRateForScan(const QString& path);
