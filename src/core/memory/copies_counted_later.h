#pragma once

#include "core/memory/string_block.h"

#include <QString>

#include <utility>
#include <vector>

// Copies of strings whose references are counted afterwards, once per run of copies sharing a
// block of text. The names of a loaded list share one block: copies raised one by one on several
// threads would keep that block's count moving between the threads' caches, while strings with a
// block of their own are counted at once as usual. The copies are counted when this
// goes, so it must go before any of them can be let go, and the strings copied must outlive it.
class CopiesCountedLater {
public:
    CopiesCountedLater() = default;
    CopiesCountedLater(const CopiesCountedLater&) = delete;
    CopiesCountedLater& operator=(const CopiesCountedLater&) = delete;
    ~CopiesCountedLater();

    // A copy of text; one that shares its block with the copy before is counted later.
    QString copy(const QString& text)
    {
        StringBlock* block = BlockOf(text);
        if (!block || block != last_) { // none for raw data and literals
            follow(block);
            return text;
        }
        ++lastCopies_;
        return UncountedShare(block, reinterpret_cast<char16_t*>(const_cast<QChar*>(text.constData())),
                              text.size());
    }

private:
    void follow(StringBlock* block);

    StringBlock* last_ = nullptr;
    int lastCopies_ = 0;
    std::vector<std::pair<StringBlock*, int>> earlier_;
};
