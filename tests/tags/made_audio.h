/*
 * Runs a Python script once per suite to fill a temporary folder with audio files, and keeps the
 * JSON it prints as the expected values that the suite's tests share.
 */
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Files made once by real encoders and tagged by mutagen, with what mutagen reads back from each.
class MadeAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        QProcess maker;
        maker.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(MARROWQUILL_SOURCE_DIR "/tests/tags/make_audio.py"), folder->path()});
        // The script gets two minutes; if it fails, expected stays null, which the teardown's
        // delete accepts.
        ASSERT_TRUE(maker.waitForFinished(120000));
        ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
        expected = new QJsonObject(QJsonDocument::fromJson(maker.readAllStandardOutput()).object());
        ASSERT_FALSE(expected->isEmpty());
    }
    static void TearDownTestSuite()
    {
        delete expected;
        delete folder;
    }

    static inline QTemporaryDir* folder = nullptr;
    static inline QJsonObject* expected = nullptr;
};
