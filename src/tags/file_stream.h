#pragma once

#include "platform/read_only_file.h"

#include <QByteArray>
#include <QString>

#include <taglib/tiostream.h>

// A file as TagLib reads it, through the program's own read-only file, so that a name's stray bytes
// reach the file they name on every system and nothing is ever written. Writes are refused.
class ReadOnlyFileStream : public TagLib::IOStream {
public:
    // Without `named`, TagLib is told no name and goes by the contents alone.
    ReadOnlyFileStream(const QString& path, qint64 length, bool named = true);

    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return file_.isOpen(); }
    void seek(long offset, Position p = Beginning) override;
    long tell() const override { return long(position_); }
    long length() override { return long(length_); }
    void truncate(long) override {}

private:
    // Reads up to `size` bytes at the position into `to`, from the window where it holds them.
    qint64 read(char* to, qint64 size);

    ReadOnlyFile file_;
    QByteArray name_; // the file name in UTF-8: TagLib looks only at its extension
    qint64 length_;
    qint64 position_ = 0;
    // TagLib reads a file in many small steps (a header, a frame, the tags at the end): one read of
    // the system brings in a window of the file that serves the steps within it.
    QByteArray window_;
    qint64 windowAt_ = 0;
};
