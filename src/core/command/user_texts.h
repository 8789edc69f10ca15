#pragma once

#include "core/command/program_identity.h"

#include <QString>

// Texts the user sees from more than one command, each written once.

// Message texts.
inline const QString kFileAccessError = QStringLiteral("File access error.");
inline const QString kHeaderNotFound = QStringLiteral("Header Text not found.");
inline const QString kFooterNotFound = QStringLiteral("Footer Text not found.");
inline const QString kDataFileNotFound = QStringLiteral("Data file not found. Cannot continue.");

// Titles of dialogs and the window.
inline const QString kBrowseForBatchTitle = QStringLiteral("Choose Drive or Folder to Add to Batch");
inline const QString kCaptionPrefix = kProgramName + QStringLiteral(" - "); // followed by the list's path

// The example an input box for a disk label proposes.
inline const QString kDiskLabelExample = QStringLiteral("My Disk Label");

// Status texts of the steps that write a list.
inline const QString kWritingDataFile = QStringLiteral(" Writing data file . . .");
inline const QString kWritingListFile = QStringLiteral(" Writing list file . . .");
inline const QString kWritingListToFile = QStringLiteral(" Writing list to file . . .");

// What a window shows beside the status line, and the command line prints, after a scan that left
// out folders it could not read.
inline QString UnreadFoldersText(qint64 count)
{
    return count == 1 ? QStringLiteral("1 folder could not be read")
                      : QStringLiteral("%L1 folders could not be read").arg(count);
}
