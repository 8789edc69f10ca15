#pragma once

#include <QString>

// The ten settings that decide how a list is built and written, in file order.
struct Settings {
    bool singleList = true; // one sorted list; otherwise one block per folder
    bool byFolders = false; // stored and kept opposite to singleList, decides nothing
    int includePath = 1;    // flags are 0 or 1, as the settings file stores them
    int includeSize = 1;
    int includeBitRate = 0;
    int headerAndFooter = 1;
    int summary = 1;
    QString fileType = QStringLiteral("mp3");
    int html = 0;
    int playlist = 0;

    friend bool operator==(const Settings&, const Settings&) = default;
};
