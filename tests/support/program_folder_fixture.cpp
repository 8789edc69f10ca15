/*
 * Sets up and clears away the surroundings of a test. SetUp pins the process-wide locale and gives
 * the state a fixed clock and an empty volume table, and TearDown puts the locale back and removes
 * the folder. The writing helpers return full paths, which can be handed to the code under test or
 * back to readBytes.
 */
#include "support/program_folder_fixture.h"

#include "platform/existing_file.h"
#include "platform/system_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    savedLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    state.programFolder = dir.path();
    state.clock = [] { return QDateTime(QDate(2026, 12, 22), QTime(18, 30, 5)); };
    state.volumes = [] { return VolumeTable{}; };
}

void ProgramFolderTest::TearDown()
{
    QLocale::setDefault(savedLocale);
    // By bytes: the temporary folder cannot remove a name that is not UTF-8 itself.
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(dir.path().toStdString()), error);
}

QString ProgramFolderTest::path(const QString& relativePath) const
{
    return QDir(dir.path()).filePath(relativePath);
}

QString ProgramFolderTest::writeFile(const QString& relativePath, const QByteArray& bytes)
{
    const QString full = path(relativePath);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << full.toStdString();
    file.write(bytes);
    return full;
}

QString ProgramFolderTest::writeNativeFile(const QByteArray& relativePath, const QByteArray& bytes)
{
    const QByteArray full = dir.path().toUtf8() + '/' + relativePath;
    // The search starts behind the temporary folder's own slash, so "a/b.mp3" makes just "a" below
    // it. mkdir fails harmlessly on a folder that is already there, and a real failure shows at
    // open.
    for (qsizetype slash = full.indexOf('/', dir.path().toUtf8().size() + 1); slash > 0;
         slash = full.indexOf('/', slash + 1))
        ::mkdir(full.left(slash).constData(), 0700);
    const int fd = ::open(full.constData(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value; hence the
    // separate check before writing.
    EXPECT_GE(fd, 0) << full.toStdString();
    if (fd >= 0) {
        EXPECT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }
    return DecodeText(full.constData(), full.size());
}

QString ProgramFolderTest::makeFolder(const QString& relativePath)
{
    const QString full = path(relativePath);
    QDir().mkpath(full);
    return full;
}

QByteArray ProgramFolderTest::readBytes(const QString& path)
{
    // By the path's bytes in the system codec, so that a name that is not UTF-8 is read too.
    QFile file;
    // A file that cannot be opened reads as empty, just like an empty one.
    if (OpenExistingFile(file, path, QIODevice::ReadOnly) != FileAccess::Ok)
        return {};
    return file.readAll();
}
