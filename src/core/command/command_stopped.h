#pragma once

#include "platform/failure.h"

#include <stdexcept>

// Thrown by a scan at its next yield once the user has stopped it or ended the program: it passes
// every skip-and-go-on rule of a scan, so the command ends at once and its atomic writes leave the
// old files as they were. A command that scans catches it and shows the old list again.
class CommandStopped : public std::runtime_error {
public:
    CommandStopped() : std::runtime_error("The scan was stopped.") {}
};
