#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// Trees deeper than the longest path the system takes in one call (PATH_MAX, 4,096 bytes on
// Linux). Neither `rm -rf` by path nor QDir::removeRecursively reaches below it, so these make and
// remove such a tree a folder at a time, relative to descriptors.

// A chain of `levels` folders below the folder `base`, every one named `name`, with `files` (name,
// bytes) written in each. The full path of each folder of the chain, the top first, without
// separator.
std::vector<QString> MakeDeepChain(const QString& base, const QByteArray& name, int levels,
                                   const std::vector<std::pair<QByteArray, QByteArray>>& files);

// Sets the mode of the top `levels` folders of such a chain, walking down it relative to
// descriptors (chmod by path stops at the limit too); true when every one was set.
bool SetChainMode(const QString& base, const QByteArray& name, int levels, unsigned mode);

// Removes the folder `path` and everything below it, however deep; true when it is gone.
bool RemoveDeepTree(const QString& path);

// Removes a deep tree when the test ends, also after a failed assertion.
class DeepTreeRemoval {
public:
    explicit DeepTreeRemoval(QString path) : path_(std::move(path)) {}
    ~DeepTreeRemoval();
    DeepTreeRemoval(const DeepTreeRemoval&) = delete;
    DeepTreeRemoval& operator=(const DeepTreeRemoval&) = delete;

private:
    QString path_;
};
