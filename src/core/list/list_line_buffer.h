#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class TextFileWriter;

// The list line buffer: the lines of the open list text file, kept as the file's bytes in the
// system code page with where each line starts, so that a million lines cost their bytes and one
// offset each instead of a string apiece. The lines are always those the file reads back as: split
// at line feeds, a carriage return before one dropped.
class ListLineBuffer {
public:
    ListLineBuffer() = default;
    // The lines a file written from `lines` reads back as (a text holding a line feed is two lines).
    explicit ListLineBuffer(const QStringList& lines);

    // One read of a text file and a scan for its line ends. Throws CommandFailure.
    static ListLineBuffer load(const QString& path);

    qsizetype count() const { return qsizetype(starts_.size()) - 1; }
    bool isEmpty() const { return count() == 0; }
    QString line(qsizetype index) const;
    // Replaces one line; a text holding line feeds takes as many lines as the file would read.
    void replace(qsizetype index, const QString& text);
    void append(const QString& text);
    // The lines of `other` after these.
    void append(const ListLineBuffer& other);
    // Puts a line before line `index` (at the end when it is count()); the later lines move down.
    void insert(qsizetype index, const QString& text);
    // Takes one line out; the later lines move up.
    void remove(qsizetype index);
    // The first line, from `from` on, that contains `text` anywhere, letter case ignored as
    // QString::contains ignores it; -1 when none does.
    qsizetype findContaining(const QString& text, qsizetype from = 0) const;
    // The first line, from `from` on, that is `text` exactly, letter case counted; -1 when none is.
    qsizetype findExact(const QString& text, qsizetype from = 0) const;
    // The last line that begins with `start` (letter case counted) straight after a line that is
    // `previous` exactly; -1 when there is none.
    qsizetype findLastAfter(const QString& previous, const QString& start) const;
    // Room for `lines` more lines of `bytes` encoded bytes in all, so that building grows once.
    void reserve(qsizetype lines, qsizetype bytes);
    void clear();

    // Every line, each ended by CR LF.
    void writeTo(TextFileWriter& file) const;
    // Every line as a text: for small lists and checks, a large list is better read line by line.
    QStringList lines() const;

    friend bool operator==(const ListLineBuffer& a, const ListLineBuffer& b) = default;
    friend bool operator==(const ListLineBuffer& buffer, const QStringList& lines)
    {
        return buffer.lines() == lines;
    }

private:
    // Puts the lines of `text` in place of lines [first, last).
    void splice(qsizetype first, qsizetype last, const QString& text);
    QByteArrayView bytesOf(qsizetype index) const;
    qsizetype lineAt(qsizetype offset) const; // the line that holds the byte at `offset`
    bool lineContains(qsizetype index, const QString& text) const;

    QByteArray bytes_;                 // every line's bytes followed by a line feed, no carriage returns
    std::vector<qsizetype> starts_{0}; // where each line begins, then the end of the last
};
