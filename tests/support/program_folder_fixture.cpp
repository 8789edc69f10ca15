#include "support/program_folder_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString ProgramFolderTest::makeFolder(const QString& relativePath)
{
    const QString full = path(relativePath);
    QDir().mkpath(full);
    return full;
}

QByteArray ProgramFolderTest::readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
