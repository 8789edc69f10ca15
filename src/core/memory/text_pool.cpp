#include "core/memory/text_pool.h"

#include <QHashFunctions>

namespace {

constexpr size_t kFirstSlots = 64;

// By the low half of the length alone, which the slots keep.
size_t DataHome(const QChar* data, qsizetype size, size_t mask)
{
    const quint64 key = quint64(reinterpret_cast<quintptr>(data)) ^ (quint64(quint32(size)) << 48);
    const quint64 mixed = key * 0x9E3779B97F4A7C15ULL;
    return size_t(mixed ^ (mixed >> 29)) & mask;
}

} // namespace

TextPool::TextPool()
{
    clear();
}

void TextPool::clear()
{
    // The room of a million rows' texts goes back too, as a cleared table's does.
    texts_ = {};
    hashes_ = {};
    byText_ = std::vector<TextSlot>(kFirstSlots);
    byData_ = std::vector<DataSlot>(kFirstSlots);
    mask_ = kFirstSlots - 1;
    texts_.emplace_back();
    hashes_.push_back(hash(QString()));
    enter(0, texts_[0], hashes_[0]);
    last_ = 0;
}

size_t TextPool::hash(const QString& text)
{
    return qHash(QStringView(text), 0);
}

quint32 TextPool::intern(const QString& text)
{
    return intern(text, nullptr);
}

quint32 TextPool::intern(const QString& text, size_t textHash)
{
    return intern(text, &textHash);
}

quint32 TextPool::intern(const QString& text, const size_t* textHash)
{
    if (texts_[last_].constData() == text.constData() && texts_[last_].size() == text.size())
        return last_;
    // A handful of texts (bit rates, disk labels) is found faster by looking than by hashing.
    if (texts_.size() <= 16) {
        for (quint32 i = 0; i < texts_.size(); ++i)
            if (texts_[i] == text)
                return last_ = i;
    }
    quint32 shared = 0;
    if (findShared(text, shared))
        return last_ = shared;
    // Without a hash at hand, the text before is cheaper to compare than this one to hash.
    if (!textHash && texts_[last_] == text)
        return last_;
    const size_t h = textHash ? *textHash : hash(text);
    const quint32 top = quint32(quint64(h) >> 32);
    for (size_t at = h & mask_; byText_[at].number != 0; at = (at + 1) & mask_) {
        const TextSlot& slot = byText_[at];
        if (slot.hashTop == top && texts_[slot.number - 1] == text)
            return last_ = slot.number - 1;
    }
    makeRoom(texts_.size() + 1);
    last_ = quint32(texts_.size());
    texts_.push_back(text);
    hashes_.push_back(h);
    enter(last_, texts_.back(), h);
    return last_;
}

bool TextPool::findShared(const QChar* data, qsizetype size, quint32& number) const
{
    for (size_t at = DataHome(data, size, mask_); byData_[at].data; at = (at + 1) & mask_) {
        if (holds(byData_[at], data, size)) {
            number = byData_[at].number;
            return true;
        }
    }
    return false;
}

void TextPool::readAheadShared(const QChar* data, qsizetype size) const
{
    __builtin_prefetch(&byData_[DataHome(data, size, mask_)]);
}

void TextPool::readAhead(const QString& text, size_t textHash) const
{
    __builtin_prefetch(&byText_[textHash & mask_]);
    readAheadShared(text.constData(), text.size());
    __builtin_prefetch(text.constData() - 8, 1); // the count a copy raises lies just before
}

void TextPool::enter(quint32 number, const QString& text, size_t textHash)
{
    enterText(number, textHash);
    if (text.capacity() > 0) // not raw data or the shared empty text, which a copy would not keep alive
        enterData({text.constData(), quint32(text.size()), number});
}

void TextPool::enterText(quint32 number, size_t textHash)
{
    size_t at = textHash & mask_;
    while (byText_[at].number != 0)
        at = (at + 1) & mask_;
    byText_[at] = {number + 1, quint32(quint64(textHash) >> 32)};
}

void TextPool::enterData(const DataSlot& slot)
{
    size_t at = DataHome(slot.data, slot.size, mask_);
    while (byData_[at].data)
        at = (at + 1) & mask_;
    byData_[at] = slot;
}

void TextPool::makeRoom(size_t count)
{
    if (10 * count <= 7 * byText_.size())
        return;
    size_t size = byText_.size();
    while (10 * count > 7 * size)
        size *= 2;
    // Moved from the tables and the hashes alone: the texts themselves lie all over memory.
    std::vector<DataSlot> shared(size);
    shared.swap(byData_);
    byText_.assign(size, {});
    mask_ = size - 1;
    for (size_t i = 0; i < hashes_.size(); ++i)
        enterText(quint32(i), hashes_[i]);
    for (const DataSlot& slot : shared)
        if (slot.data)
            enterData(slot);
}

void TextPool::reserve(size_t count)
{
    texts_.reserve(count + 1);
    hashes_.reserve(count + 1);
    makeRoom(count + 1);
}
