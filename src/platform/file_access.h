#pragma once

// How an attempt to change or open an existing file went. Denied covers everything that says the
// file or its medium may not be written (permissions, a read-only or immutable file, a read-only
// medium, a drive without a disk); Failed is every other failure (a lock, a device error).
enum class FileAccess { Ok, Missing, Denied, Failed };

// Sorts a system error code (errno; GetLastError() on Windows) into the kinds above.
FileAccess FileAccessFromError(unsigned long code);
