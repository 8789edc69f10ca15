/*
 * Looks up the path of the system information tool in the Windows registry and starts it as a
 * separate process. StartSysInfo asks GetKeyValue for a complete program path first and, when that
 * gives no text, for a folder to which it adds the tool's file name.
 */
#include "platform/system_info.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#ifdef _WIN32
#include <windows.h>
#endif

bool GetKeyValue(const QString& KeyName, const QString& SubKeyRef, QString& KeyVal)
{
    KeyVal.clear();
#ifdef _WIN32
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<const wchar_t*>(KeyName.utf16()), 0, KEY_READ,
                      &key) != ERROR_SUCCESS)
        return false;
    wchar_t buffer[1024] = {};
    DWORD type = 0;
    DWORD size = sizeof(buffer);
    const LONG read = RegQueryValueExW(key, reinterpret_cast<const wchar_t*>(SubKeyRef.utf16()), nullptr,
                                       &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS)
        return false;
    // The size comes back in bytes and may or may not count a closing null: 10 bytes give a length
    // of 5, or 4 when the last unit is null.
    qsizetype length = qsizetype(size / sizeof(wchar_t));
    if (length > 0 && buffer[length - 1] == L'\0')
        --length;
    // Only a text value names a program; any other type leaves the lookup without one.
    if (type == REG_SZ)
        KeyVal = QString::fromWCharArray(buffer, length);
    return true;
#else
    Q_UNUSED(KeyName);
    Q_UNUSED(SubKeyRef);
    return false;
#endif
}

bool StartSysInfo()
{
    QString program;
    if (GetKeyValue(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"),
                    program) &&
        !program.isEmpty())
        return QProcess::startDetached(program, {});
    // Reached only when the first lookup gave no text; a program that was named but failed to
    // start ends the search above.
    QString folder;
    if (GetKeyValue(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"),
                    folder) &&
        !folder.isEmpty()) {
        const QString tool = folder + QStringLiteral("\\MSINFO32.EXE");
        if (QFileInfo::exists(tool))
            return QProcess::startDetached(tool, {});
    }
    return false;
}
