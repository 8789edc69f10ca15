#pragma once

#include "core/app_state.h"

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
    QString path(const QString& relativePath) const;
    static QByteArray readBytes(const QString& path);

    QTemporaryDir dir;
    AppState state;

private:
    QLocale savedLocale;
};
