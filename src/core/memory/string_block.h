#pragma once

#include <QString>
#include <QtGlobal>

// The one place that counts the references of a string's block of text by hand. Qt 6 keeps a
// string's text in a block whose reference count the strings sharing it raise and lower one by one;
// the speed work needs two things Qt has no public call for: many strings made at once over one
// block, each with its own reference counted afterwards in one step, and copies counted the same
// way. Both rest on Qt 6's QArrayDataPointer: a pointer made from a block adopts a reference it does
// not count itself, and the block goes when its count falls to zero. tests/core/memory checks it.
static_assert(QT_VERSION >= QT_VERSION_CHECK(6, 2, 0) && QT_VERSION < QT_VERSION_CHECK(7, 0, 0),
              "string_block.h relies on Qt 6's QArrayDataPointer; check it against this Qt");

using StringBlock = QTypedArrayData<char16_t>;

// A new block of `units` units with one reference, held by the string given back (empty for 0).
inline QString::DataPointer NewStringBlock(qsizetype units)
{
    return units > 0 ? QString::DataPointer(StringBlock::allocate(units)) : QString::DataPointer();
}

// The block a string's text lies in, or null for raw data and literals. Only read.
inline StringBlock* BlockOf(const QString& text)
{
    return const_cast<QString&>(text).data_ptr().d_ptr();
}

// A string of `size` units at `text` in `block`, holding a reference of the block that is not
// counted yet: AddReferences must count it before any string of the block can be let go.
inline QString UncountedShare(StringBlock* block, char16_t* text, qsizetype size)
{
    return QString(QString::DataPointer(block, text, size));
}

inline void AddReferences(StringBlock* block, int count)
{
    block->ref_.fetchAndAddRelaxed(count);
}
