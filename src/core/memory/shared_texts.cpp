/*
 * Finds a text's number in a hash table keyed by address and length, probing slot by slot from a
 * home position. Slots point into texts_, which keeps the order of first appearance, and the last
 * answer is kept for the shortcut in number().
 */
#include "core/memory/shared_texts.h"

namespace {

constexpr size_t kFirstSlots = 256;

size_t HomeOf(const QChar* data, qsizetype size, size_t mask)
{
    const quint64 key = quint64(reinterpret_cast<quintptr>(data)) ^ (quint64(size) << 48);
    const quint64 mixed = key * 0x9E3779B97F4A7C15ULL;
    return size_t(mixed ^ (mixed >> 29)) & mask;
}

} // namespace

SharedTexts::SharedTexts() : slots_(kFirstSlots), mask_(kFirstSlots - 1) {}

quint32 SharedTexts::numberOf(const QString& text)
{
    // A text without character data gets this one address instead, so that its slot does not read
    // as free.
    static const QChar nowhere;
    const QChar* data = text.constData() ? text.constData() : &nowhere; // a free slot holds none
    const qsizetype size = text.size();
    size_t at = HomeOf(data, size, mask_);
    for (; slots_[at].data; at = (at + 1) & mask_) {
        if (holds(slots_[at], data, size))
            break;
    }
    if (!slots_[at].data) {
        slots_[at] = {data, quint32(size), quint32(texts_.size())};
        texts_.push_back({&text, data, size});
        // With 256 slots, the 180th text (1800 > 1792) doubles the table to 512.
        if (10 * texts_.size() > 7 * slots_.size()) {
            // Never more than seven tenths full, so that a probe ends soon.
            std::vector<Slot> old(2 * slots_.size());
            old.swap(slots_);
            mask_ = slots_.size() - 1;
            for (const Slot& slot : old) {
                if (!slot.data)
                    continue;
                size_t to = HomeOf(slot.data, texts_[slot.number].size, mask_);
                while (slots_[to].data)
                    to = (to + 1) & mask_;
                slots_[to] = slot;
            }
            // The slot index found above belongs to the old table, so the number is taken from
            // texts_.
            lastData_ = data;
            lastSize_ = size;
            return lastNumber_ = quint32(texts_.size() - 1);
        }
    }
    lastData_ = data;
    lastSize_ = size;
    return lastNumber_ = slots_[at].number;
}
