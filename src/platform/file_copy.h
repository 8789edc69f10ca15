#pragma once

#include <QString>

// Copies a file byte for byte to a path where nothing may be yet. The bytes go to a temporary file
// beside the target, which takes the target's name only once it is whole and never over a file that
// appeared meanwhile; a failure leaves nothing at the target. Throws CommandFailure with the reason.
void CopyFileWithoutReplacing(const QString& source, const QString& target);
