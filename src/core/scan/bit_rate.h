#pragma once

#include <QString>

// The bit rate of an MP3 file from its audio frames: "[128K]", "[VBR]" for a Xing or VBRI header,
// the average of the frames for a variable-rate file without one ("[187K]"), "[unknown]" where no
// stream is found or its frames name no rate (free format). The first frame is the first header
// followed by another of its stream at the length it gives. Reads at most the start of the file and
// 64 KB of audio after an ID3v2 tag. Throws CommandFailure when the file cannot be opened or read.
QString GetBitRate(const QString& path);
// GetBitRate as the scans call it: a file there that its user may not open gets "[unknown]", so
// that it is catalogued by its length and the rest of its folder still is. Other failures throw.
QString GetBitRateForScan(const QString& path);
