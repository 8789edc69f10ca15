#pragma once

#include "core/command/app_state.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A clean start for every test: its own temporary program folder, a fixed locale and clock.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes to a file below the temporary folder, making its folders; returns the full path.
    QString writeFile(const QString& relativePath, const QByteArray& bytes = {});
    QString makeFolder(const QString& relativePath);
    // The same for a path given by its bytes, which need not be UTF-8 (a name from an old Latin-1
    // disk); returns the full path as the program's system codec decodes it.
    QString writeNativeFile(const QByteArray& relativePath, const QByteArray& bytes = {});
    QString path(const QString& relativePath) const;
    static QByteArray readBytes(const QString& path);

    QTemporaryDir dir;
    AppState state;

private:
    QLocale savedLocale;
};
