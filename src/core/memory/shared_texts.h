#pragma once

#include <QString>

#include <cstddef>
#include <vector>

// Numbers texts from 0 in order of first appearance by where their characters lie and their
// length, never reading the characters: the records of one folder share their directory's text,
// so each folder gets one number however its records are met. Equal texts in different memory get
// different numbers. The texts must outlive the numbering.
class SharedTexts {
public:
    SharedTexts();
    quint32 number(const QString& text)
    {
        if (text.constData() == lastData_ && text.size() == lastSize_)
            return lastNumber_;
        return numberOf(text);
    }
    size_t size() const { return texts_.size(); }
    const QString& text(size_t number) const { return *texts_[number].text; }
    // Where a text's characters lie and how many, without reading the string again.
    const QChar* data(size_t number) const { return texts_[number].data; }
    qsizetype length(size_t number) const { return texts_[number].size; }

private:
    quint32 numberOf(const QString& text);

    struct Slot {
        const QChar* data = nullptr; // none: free, as no text's characters lie nowhere
        quint32 size = 0;            // the low half of the length, checked in full beyond
        quint32 number = 0;
    };
    bool holds(const Slot& slot, const QChar* data, qsizetype size) const
    {
        return slot.data == data && slot.size == quint32(size) &&
               (quint64(size) >> 32 == 0 || texts_[slot.number].size == size);
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    struct Text {
        const QString* text;
        const QChar* data;
        qsizetype size;
    };
    std::vector<Text> texts_;
    const QChar* lastData_ = nullptr;
    qsizetype lastSize_ = -1;
    quint32 lastNumber_ = 0;
};
