#pragma once

#include <QByteArray>

// MPEG audio and ID3v2 bytes for fixtures built in code. Headers are written as one 32-bit
// number, most significant byte first in the file: 0xFFFB9000 is MPEG-1 Layer III, 128 kbit/s,
// 44100 Hz, stereo.
QByteArray MpegHeader(quint32 header);
// `count` frames, each as long as its header says, filled with zeros after the header.
QByteArray MpegFrames(quint32 header, int count);
// One frame carrying the four bytes of `tag` ("Xing", "Info", "VBRI") at `offset` from its start.
QByteArray MpegFrameWithTag(quint32 header, int offset, const char* tag);
// An ID3v2 tag around `body`: version 2.4 with a footer, or 2.3 without.
QByteArray Id3v2Tag(const QByteArray& body, bool footer = false);
