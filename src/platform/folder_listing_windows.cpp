/*
 * Lists a folder through the Win32 find calls and adds each entry that passes the filters to the
 * listing, with its name as UTF-8. Everything goes by path: the ListedFolder made for a listing
 * keeps the folder's text and no system handle, and a sub-folder is read by its own full path. The
 * find data brings each file's length along, so asking for an entry's length later just returns
 * the stored value.
 */
#ifdef _WIN32

#include "platform/failure.h"
#include "platform/folder_listing.h"

#include <QDir>

#include <windows.h>

namespace {

[[noreturn]] void Fail(const QString& folder, DWORD error)
{
    throw CommandFailure(QStringLiteral("Cannot read the folder %1: error %2").arg(folder).arg(error));
}

} // namespace

// read() stores -1 as the handle, so there is nothing to close.
ListedFolder::~ListedFolder() = default;

std::optional<qint64> ListedFolder::fileSize(const char* name) const
{
    // The listings carry every length, so a scan never asks here; the file is found by its path.
    const std::wstring path =
        QDir::toNativeSeparators(WithTrailingSeparator(folder_) + QString::fromUtf8(name)).toStdWString();
    WIN32_FILE_ATTRIBUTE_DATA data;
    // The length comes in two 32-bit halves, widened before the shift: high 1 and low 5 give
    // 4294967301.
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return (qint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return std::nullopt;
    Fail(folder_, error);
}

std::optional<qint64> FolderListing::fileSize(const Entry& entry) const
{
    return entry.size; // the listing carries every length
}

void FolderListing::readSubFolder(const ListedFolder&, const char*, const QString& folder, int content)
{
    read(folder, content, false); // a folder is found by its path here
}

void FolderListing::read(const QString& folder, int content, bool followLink)
{
    // Cleared before the search starts, so a folder that cannot be opened leaves no entries of the
    // last one.
    entries_.clear();
    names_.clear();
    opened_ = std::make_shared<const ListedFolder>(folder, -1);

    const std::wstring pattern =
        QDir::toNativeSeparators(WithTrailingSeparator(folder) + u'*').toStdWString();
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return; // an empty drive root lists nothing, not even "." and ".."
        Fail(folder, error);
    }
    // Each `continue` below jumps to the FindNextFileW test, so a skipped entry still moves the
    // search on.
    do {
        const DWORD attributes = data.dwFileAttributes;
        if (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
            continue;
        const QString name = QString::fromWCharArray(data.cFileName);
        if (name == u"." || name == u"..")
            continue;
        const bool isFolder = attributes & FILE_ATTRIBUTE_DIRECTORY;
        // Junctions, folder links and mounted folders are reparse points: never entered.
        if (isFolder && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        if (isFolder ? !(content & Folders) : !(content & Files))
            continue;
        const qint64 size = isFolder ? 0 : (qint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        const QByteArray utf8 = name.toUtf8();
        // The other-volume flag is false because mounted folders were skipped above as reparse
        // points.
        add({utf8.constData(), size_t(utf8.size())}, isFolder, false, isFolder ? kSizeUnread : size);
    } while (FindNextFileW(find, &data));
    // Taken before FindClose, which may overwrite it. Any code but the normal end means the
    // listing is incomplete.
    const DWORD error = GetLastError();
    FindClose(find);
    if (error != ERROR_NO_MORE_FILES)
        Fail(folder, error);
}

#endif
