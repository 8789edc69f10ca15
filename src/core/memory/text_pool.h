#pragma once

#include <QString>

#include <cstddef>
#include <vector>

// Distinct texts, each stored once and numbered in the order they came; number 0 is the empty
// text. Texts are found by where their characters lie before their characters are compared:
// records of one folder share their directory's text, and a text found that way costs no hashing
// and no reading of its characters.
class TextPool {
public:
    TextPool();
    quint32 intern(const QString& text);
    // The same with the text's hash, worked out beforehand (on any thread) by hash().
    quint32 intern(const QString& text, size_t textHash);
    static size_t hash(const QString& text);
    // Finds a text the pool holds in the same memory, without hashing or reading its characters.
    // Safe on several threads at once while nobody adds to the pool.
    bool findShared(const QString& text, quint32& number) const
    {
        return findShared(text.constData(), text.size(), number);
    }
    bool findShared(const QChar* data, qsizetype size, quint32& number) const;
    void readAheadShared(const QChar* data, qsizetype size) const;
    // Reads ahead what interning this text will read and write.
    void readAhead(const QString& text, size_t textHash) const;
    void reserve(size_t count);
    const QString& at(quint32 index) const { return texts_[index]; }
    const std::vector<QString>& texts() const { return texts_; }
    void clear();

private:
    quint32 intern(const QString& text, const size_t* textHash);

    // Flat tables, never more than seven tenths full. A text slot holds a text's number plus one (0: free)
    // and the top half of its hash, so that most probes settle without reading the text.
    struct TextSlot {
        quint32 number = 0;
        quint32 hashTop = 0;
    };
    struct DataSlot {
        const QChar* data = nullptr; // none: free, as every text entered has its own characters
        quint32 size = 0;            // the low half of the length, checked in full beyond
        quint32 number = 0;
    };
    bool holds(const DataSlot& slot, const QChar* data, qsizetype size) const
    {
        return slot.data == data && slot.size == quint32(size) &&
               (quint64(size) >> 32 == 0 || texts_[slot.number].size() == size);
    }
    void enter(quint32 number, const QString& text, size_t textHash);
    void enterText(quint32 number, size_t textHash);
    void enterData(const DataSlot& slot);
    void makeRoom(size_t count);

    std::vector<QString> texts_;
    std::vector<size_t> hashes_; // of each text, to move it when the tables grow
    std::vector<TextSlot> byText_;
    // Only texts the pool itself holds are entered, so that their memory cannot be reused for
    // another text.
    std::vector<DataSlot> byData_;
    size_t mask_ = 0;  // both tables have the same size
    quint32 last_ = 0; // consecutive records mostly share their directory
};
