#pragma once

#include <QString>

// How folder paths meet drive roots. Windows compares drive letters, which ignore case; elsewhere
// a drive is a mounted volume and a path names it by the mount point, letter case counting.

// True when `directory` lies on or under `root` (a root ending in its separator). Windows: the
// first three characters equal the root, case ignored. Elsewhere: the directory begins with the root.
bool DirectoryLiesUnder(const QString& directory, const QString& root);
// One key for every spelling of a folder path that names the same folder: letter case ignored on
// Windows, where names ignore it; elsewhere the path itself.
QString FolderPathKey(const QString& folder);
// The drive answer of a delete by drive letter against a record's directory. Windows: the first
// three characters equal the whole answer, case ignored (an answer of another length matches
// nothing). Elsewhere: the directory lies under the answer, its trailing separator added.
bool DirectoryOnDriveAnswer(const QString& directory, const QString& answer);
// The label Update Hard Drives gives the records of a fixed root: "C Drive" for "C:\"; elsewhere
// the root without its trailing separator, "/" staying "/": "/ Drive", "/mnt/data Drive".
QString DriveLabel(const QString& root);
// `path` made absolute from the current folder, "." and ".." resolved, in native separators: how a
// path typed or given on the command line is taken.
QString AbsoluteFromCurrentFolder(const QString& path);
// The position of the innermost of `roots` (the longest) on or under which `directory` lies, or -1:
// a volume mounted inside another is a root of its own. `rootOf(item)` gives an item's root.
template <typename Roots, typename RootOf>
qsizetype InnermostRootHolding(const QString& directory, const Roots& roots, RootOf rootOf)
{
    qsizetype best = -1;
    qsizetype bestSize = -1;
    qsizetype i = 0;
    for (const auto& item : roots) {
        const QString& root = rootOf(item);
        if (root.size() > bestSize && DirectoryLiesUnder(directory, root)) {
            best = i;
            bestSize = root.size();
        }
        ++i;
    }
    return best;
}
// A typed drive as the program records it: upper case on Windows, where letters ignore case;
// elsewhere, where the file system tells case apart, never upper-cased, with its links resolved.
QString TypedDrive(const QString& typed);
