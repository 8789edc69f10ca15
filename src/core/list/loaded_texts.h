#pragma once

#include "core/memory/string_block.h"
#include "platform/system_codec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

// How the texts of a data file's records become strings as they are loaded: shared by neighbours,
// interned, or in one block for the whole list.

// Equal texts of neighbouring records share one string, so a million records of a few hundred
// folders hold a few hundred directory strings.
class SharedText {
public:
    const QString& get(QByteArrayView bytes)
    {
        if (!valid_ || bytes != QByteArrayView(bytes_)) {
            bytes_ = bytes.toByteArray();
            text_ = DecodeText(bytes.data(), bytes.size());
            valid_ = true;
        }
        return text_;
    }

private:
    bool valid_ = false;
    QByteArray bytes_;
    QString text_;
};

// Bit-rate texts are few ("[128K]", "[VBR]", ...) but do not come in runs, though a list of one
// bit rate or of none repeats the last.
class InternedText {
public:
    QString get(QByteArrayView bytes)
    {
        if (last_ != known_.constEnd() && bytes == QByteArrayView(last_.key()))
            return *last_;
        const QByteArray key = QByteArray::fromRawData(bytes.data(), bytes.size());
        last_ = known_.constFind(key);
        if (last_ != known_.constEnd())
            return *last_;
        QString text = DecodeText(bytes.data(), bytes.size());
        if (known_.size() < 256)
            last_ = known_.insert(bytes.toByteArray(), text);
        return text;
    }

private:
    QHash<QByteArray, QString> known_;
    QHash<QByteArray, QString>::const_iterator last_ = known_.constEnd(); // the text given last
};

// The names of a loaded list share one block of text, each followed by its terminating null: a
// million names cost one allocation instead of a million (and the faults of their pages, which
// cost more than decoding them), and their room goes back to the system at once when the last of
// them is let go. A name is a string like any other: one changed later is first copied out of the
// block, as a shared string always is.
class NameBlock {
public:
    explicit NameBlock(qsizetype units) : block_(NewStringBlock(units))
    {
        next_ = block_.data();
        end_ = next_ + (units > 0 ? units : 0);
    }

    char16_t* room() { return block_.data(); }
    qsizetype roomSize() const { return qsizetype(end_ - block_.data()); }

    QString take(QByteArrayView bytes) { return takeAt(next_, end_, bytes, taken_); }

    // The same for a stretch of the block that one thread fills: from `next`, up to `end`, counting
    // the names taken in `taken` until count() is told of them.
    QString takeAt(char16_t*& next, char16_t* end, QByteArrayView bytes, qsizetype& taken)
    {
        // An empty name keeps the string DecodeText gives it; the block holds no more than the
        // names the first pass saw, should the file have grown since.
        if (bytes.isEmpty() || end - next < bytes.size() + 1)
            return DecodeText(bytes.data(), bytes.size());
        const qsizetype units = DecodeWellFormed(bytes.data(), bytes.size(), next);
        if (units < 0)
            return DecodeText(bytes.data(), bytes.size()); // stray bytes: a string of its own
        next[units] = u'\0';
        QString name = UncountedShare(block_.d_ptr(), next, units);
        next += units + 1;
        ++taken;
        return name;
    }
    char16_t* at(qsizetype unit) { return block_.data() + unit; }

    // The names' references to the block are counted here, before any of them can go: a name is
    // only moved until then, and the block's own reference keeps it alive.
    void count(qsizetype taken)
    {
        taken_ += taken;
        if (taken_ > 0)
            AddReferences(block_.d_ptr(), int(taken_));
        taken_ = 0;
    }
    // Also when the load fails and its names go.
    ~NameBlock() { count(0); }

private:
    QString::DataPointer block_; // the block's own reference, let go after the names are counted
    char16_t* next_ = nullptr;
    char16_t* end_ = nullptr;
    qsizetype taken_ = 0;
};
