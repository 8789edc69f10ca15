#ifdef _WIN32

#include "platform/file_replacement.h"

#include <QDir>
#include <QFileInfo>

#include <io.h>
#include <windows.h>

namespace {

std::wstring NativePath(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

bool CreateFileBeside(const QString& target, const char* kind, QFile& file, QString& name, QString* error)
{
    // Windows takes wide names, so Qt's own exclusive open passes the name as it is.
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = NameBeside(target, kind);
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (!file.exists())
            break;
    }
    if (error)
        *error = file.errorString();
    return false;
}

bool ReplaceFile(const QString& from, const QString& to, QString* error)
{
    if (MoveFileExW(NativePath(from).c_str(), NativePath(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (error)
        *error = QStringLiteral("error %1").arg(GetLastError());
    return false;
}

void KeepOwnerAndMode(QFile& newFile, const QString& oldFile)
{
    // Windows keeps no owner or mode bits of this kind: the permissions as Qt reads them.
    newFile.setPermissions(QFileInfo(oldFile).permissions());
}

bool LinkFile(const QString& existing, const QString& newName)
{
    return CreateHardLinkW(NativePath(newName).c_str(), NativePath(existing).c_str(), nullptr);
}

bool WriteWhole(QFile& file, QByteArrayView bytes, QString* error)
{
    if (file.write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool SyncFile(QFile& file, QString* error)
{
    if (file.flush() && FlushFileBuffers(HANDLE(_get_osfhandle(file.handle()))))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool SyncFolder(const QString&)
{
    // A move made with MOVEFILE_WRITE_THROUGH is on the disk when it returns; there is no entry
    // left to flush.
    return true;
}

#endif
