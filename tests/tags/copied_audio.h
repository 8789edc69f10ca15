#pragma once

#include "core/list/catalogue_record.h"
#include "library/list_database.h"
#include "library/list_schema.h"
#include "library/tag_cache.h"
#include "tags/made_audio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <stdexcept>

// The made files copied into a folder of their own, a record each, and a last record of a file
// that is gone; a list database's path in another folder.
class CopiedAudioTest : public MadeAudioTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.isValid());
        for (const QString& name : QDir(folder->path()).entryList(QDir::Files)) {
            ASSERT_TRUE(QFile::copy(folder->filePath(name), files.filePath(name)));
            records.push_back({{}, "DISK", files.path() + "/", name, QFileInfo(files.filePath(name)).size()});
        }
        records.push_back({{}, "DISK", files.path() + "/", "gone.flac", 10});
    }
    TagCache cache() const
    {
        return TagCache::Load(*OpenListDatabase(database, ListDatabase::Open::Existing));
    }
    size_t indexOf(const QString& name) const
    {
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].FileName == name)
                return i;
        }
        throw std::runtime_error("no record");
    }
    const CatalogueRecord& record(const QString& name) const { return records[indexOf(name)]; }

    QTemporaryDir files;
    QTemporaryDir data;
    QString database = data.filePath("list.sqlite");
    RecordTable records;
};
