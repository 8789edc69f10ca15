/*
 * Closes a run of copies whenever the block changes, and adds the counted runs to their blocks at
 * the end.
 */
#include "core/memory/copies_counted_later.h"

void CopiesCountedLater::follow(StringBlock* block)
{
    if (lastCopies_ > 0)
        earlier_.emplace_back(last_, lastCopies_);
    last_ = block;
    lastCopies_ = 0;
}

CopiesCountedLater::~CopiesCountedLater()
{
    follow(nullptr);
    for (const auto& [block, copies] : earlier_)
        AddReferences(block, copies);
}
