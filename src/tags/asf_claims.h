#pragma once

namespace TagLib {
class IOStream;
}

// Whether an ASF file's record counts fit in its bytes. TagLib reads as many attribute records as a
// header's count claims, past the end of the file too: a damaged header of a few bytes that claims
// 65,535 records costs it millions of allocations. A file whose claims exceed its length is damaged
// beyond reading. Streams that are not ASF fit; the stream is left at its start.
bool AsfClaimsFit(TagLib::IOStream& stream);
