#pragma once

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
        // Only read: the pointer's accessors have no const forms.
        QString::DataPointer& from = const_cast<QString&>(text).data_ptr();
        QTypedArrayData<char16_t>* block = from.d_ptr();
        if (!block || block != last_) { // none for raw data and literals
            follow(block);
            return text;
        }
        ++lastCopies_;
        return QString(QString::DataPointer(block, from.data(), from.size));
    }

private:
    void follow(QTypedArrayData<char16_t>* block);

    QTypedArrayData<char16_t>* last_ = nullptr;
    int lastCopies_ = 0;
    std::vector<std::pair<QTypedArrayData<char16_t>*, int>> earlier_;
};
