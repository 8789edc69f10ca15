/*
 * Opens a file or web address with the desktop's program for it and turns a failure into a
 * numbered error. Both platforms share one scale of result codes, in which values from 0 to 32 are
 * failures. Windows gets its code from ShellExecuteW; elsewhere ShellOpen sorts out web addresses,
 * checks a local file first and only then starts a program or calls the opener. ShellErrorForCode
 * translates the code at the very end.
 */
#include "platform/shell_open.h"

#include "platform/file_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#ifdef _WIN32
// shellapi.h builds on the types of windows.h, so the order is not the alphabet's.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#endif

namespace {

// Added to a code that has no classic error number of its own: code 31 becomes -2147220425.
constexpr qint64 kBase = -2147220456; // 0x80040418 as a signed 32-bit number
constexpr int kSuccess = 33;          // any code above 32 is success

QString sourceTag()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".GShell");
}

// Whether the desktop knows a program for the file's type. Where the desktop cannot be asked, the
// opener itself is left to decide.
bool desktopHasAssociation(const QString& path)
{
#if defined(_WIN32) || defined(__APPLE__)
    Q_UNUSED(path);
    return true;
#else
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Only a query that ends normally with empty output counts as "no program". A missing tool, a
    // failed start or more than three seconds of waiting lets the open go ahead.
    if (xdgMime.isEmpty())
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type.name()});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit)
        return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
#endif
}

bool isWebAddress(const QString& file)
{
    const QUrl url(file, QUrl::StrictMode);
    // A scheme of one letter is a drive: "C:/a.txt" parses with the scheme "c" and stays a file. A
    // plain relative path has no scheme, and a file: address counts as local.
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
}

#ifdef _WIN32
int windowsShellExecute(const QString& file, int showState, const QString& parameters,
                        const QString& workingFolder, const QString& verb)
{
    const auto wide = [](const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); };
    // The converted path is a temporary whose buffer lives until this full expression ends, so the
    // conversion has to stay inside the call. `showState` counts only when parameters or a working
    // folder are given; otherwise the window opens normally.
    const HINSTANCE result =
        ShellExecuteW(nullptr, wide(verb), wide(QDir::toNativeSeparators(file)),
                      parameters.isEmpty() ? nullptr : wide(parameters),
                      workingFolder.isEmpty() ? nullptr : wide(workingFolder),
                      parameters.isEmpty() && workingFolder.isEmpty() ? SW_SHOWNORMAL : showState);
    return int(reinterpret_cast<INT_PTR>(result));
}
#endif

} // namespace

ShellError ShellErrorForCode(int code)
{
    struct Entry {
        int code;
        qint64 number;
        const char* description;
    };
    static const Entry table[] = {
        {0, 7, "Out of memory"},
        {2, 53, "File not found"},
        {3, 76, "Path not found"},
        {5, 75, "Path/file access error"},
        {8, 7, "Out of memory"},
        {11, kBase + 11, "The executable file is invalid or corrupt"},
        {26, 75, "A sharing violation occurred."},
        {27, kBase + 27, "This file type does not have a valid file association."},
        {28, 286, "The file could not be opened due to time out.  Please try again in a moment."},
        {29, 285,
         "The file could not be opened because the DDE transaction failed.  Please try again in a moment."},
        {30, 285,
         "The file could not be opened because the target application is busy.  Please try again in a "
         "moment."},
        {31, kBase + 31, "No application is associated with this file type."},
        {32, 48, "The specified dynamic-link library was not found."},
    };
    ShellError error;
    error.code = code;
    error.source = sourceTag();
    // Several codes share a number, so the search goes by code. A code without a row, such as 4,
    // falls through to kBase + 4 and the general text.
    for (const Entry& entry : table) {
        if (entry.code == code) {
            error.number = entry.number;
            error.description = QString::fromLatin1(entry.description);
            return error;
        }
    }
    error.number = kBase + code;
    error.description =
        QStringLiteral("An error occurred occurred whilst trying to open or print the selected file.");
    return error;
}

// The order of the checks decides which error is told: existence, then read access, then
// association. For a missing /a/b.txt the result is FileNotFound when /a is a folder and
// PathNotFound when it is not. Folders and executable files are not asked about an association.
int ShellCheckLocalFile(const QString& path, const std::function<bool(const QString&)>& hasAssociation)
{
    // The path's own bytes are looked at, so a name that is not UTF-8 is found as well.
    const QFileInfo names(path);
    const PathInfo info = StatPath(path);
    if (!info.exists)
        return StatPath(names.absolutePath()).isFolder ? ShellResult::FileNotFound
                                                       : ShellResult::PathNotFound;
    if (!info.readable)
        return ShellResult::AccessDenied;
    if (info.isFile && !info.executable && !hasAssociation(names.absoluteFilePath()))
        return ShellResult::NoAssociation;
    return kSuccess;
}

bool ShellOpen(const QString& file, int showState, const QString& parameters, const QString& workingFolder,
               const QString& verb, const UrlOpener& opener, ShellError* error)
{
    // Starts as success, so the web branch sets a code only when the opener refuses.
    int code = kSuccess;
#ifdef _WIN32
    Q_UNUSED(opener);
    code = windowsShellExecute(file, showState, parameters, workingFolder, verb);
#else
    Q_UNUSED(showState);
    Q_UNUSED(verb); // every caller asks to "open"; the desktop's openers know no other verb
    if (isWebAddress(file)) {
        if (!opener(QUrl(file)))
            code = ShellResult::NoAssociation;
    } else {
        code = ShellCheckLocalFile(file, desktopHasAssociation);
        if (code > 32) {
            const QString absolute = QFileInfo(file).absoluteFilePath();
            const PathInfo info = StatPath(file);
            bool started = false;
            // Parameters and working folder reach only an executable plain file, which is then
            // started directly. Anything else goes to the opener, which gets the address alone; so
            // does an executable given neither.
            if (info.executable && info.isFile && (!parameters.isEmpty() || !workingFolder.isEmpty()))
                started =
                    QProcess::startDetached(absolute, QProcess::splitCommand(parameters), workingFolder);
            else
                started = opener(LocalFileUrl(absolute));
            if (!started)
                code = ShellResult::NoAssociation;
        }
    }
#endif
    // The Windows result is a handle-sized value cut to an int, so a large one can turn negative
    // and still means success. `error` is left untouched in that case and may be null on failure.
    if (code > 32 || code < 0)
        return true;
    if (error)
        *error = ShellErrorForCode(code);
    return false;
}
