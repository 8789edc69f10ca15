#pragma once

// Large blocks (a list's tables, from a megabyte on) are mapped apart from the C library's heap, so
// that each goes back to the system the moment it is freed. glibc would otherwise raise that bound
// after the first large list is freed and keep the next list's blocks in its heap, where they stay
// resident beside it. Called once at program start.
void ReturnLargeBlocksWhenFreed();

// Hands memory the program has freed back to the system. The C library keeps freed blocks for
// later use; after a large list is let go they would otherwise stay resident, and the next list
// would be loaded beside them.
void ReturnFreedMemory();
