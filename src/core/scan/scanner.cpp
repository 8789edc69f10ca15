#include "core/scan/scanner.h"

#include "core/command/host.h"
#include "core/memory/work_crew.h"
#include "core/scan/folder_walk.h"
#include "core/text/folded_order.h"
#include "platform/drive_paths.h"
#include "platform/failure.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// Carries a failure that ends the whole scan (one of the sink, or one of the root's own files)
// past the recursive scan's protection, which only ends the sub-folder that failed.
struct EndsTheScan {
    std::exception_ptr failure;
};

// Files measured and probed in one hand-off to the probe threads, from as many folders as it
// takes, and at most so many folders held open for it.
constexpr size_t kProbeBatch = 512;
constexpr size_t kBatchFolders = 64;

const QString kScanning = QStringLiteral("Scanning . . . ");

} // namespace

namespace {

// The folders in the program's case-ignored order. The sort keys compare much faster than the
// folded texts (a tree's folders share long beginnings) and order every text the same.
std::vector<qsizetype> ascendingFolders(const QStringList& folders)
{
    FoldedKeys keys;
    for (const QString& folder : folders)
        keys.add(folder);
    const std::vector<int> order = keys.order(false);
    return std::vector<qsizetype>(order.cbegin(), order.cend());
}

// True when a root equals another root of the list or lies under it, so that the same folders would
// be reached twice. Roots end in their separator.
bool RootsOverlap(const QStringList& roots)
{
    for (qsizetype i = 0; i < roots.size(); ++i) {
        for (qsizetype j = 0; j < roots.size(); ++j) {
            if (i != j && FolderPathKey(roots[i]).startsWith(FolderPathKey(roots[j])))
                return true;
        }
    }
    return false;
}

} // namespace

Scanner::Scanner(Host& host, ScanOptions options, RecordSink sink, BitRateProbe bitRate, int probeThreads)
    : host_(host), options_(std::move(options)), matcher_(options_.fileType), sink_(std::move(sink)),
      bitRate_(std::move(bitRate)), probeThreads_(std::max(1, probeThreads))
{
    record_.DiskLabel = options_.diskLabel;
    probeJob_ = [this](std::size_t i) {
        PendingFile& file = probing_.files[i];
        try {
            if (file.size == FolderListing::kSizeUnread) {
                const std::optional<qint64> size =
                    file.opened->fileSize(probing_.names.data() + file.nativeName);
                if (!size) {
                    file.gone = true;
                    return;
                }
                file.size = *size;
            }
            if (probes(file.name))
                file.bitRate = bitRate_(file.folder + file.name);
        } catch (...) {
            file.failure = std::current_exception();
        }
    };
}

bool Scanner::matches(const FolderListing& listing, const FolderListing::Entry& entry) const
{
    return matcher_.matches(listing.name(entry), [&] { return listing.nameText(entry); });
}

bool Scanner::probes(const QString& name) const
{
    // The probe reads MPEG audio: a list of types probes only its MP3 files.
    return options_.probeBitRates && (matcher_.lastThreeCharacters() || HasExtension(name, u"mp3"));
}

Scanner::~Scanner()
{
    if (crew_)
        crew_->finish(); // no probe may outlive the files it writes into
}

void Scanner::deliver()
{
    try {
        sink_(record_);
    } catch (...) {
        throw EndsTheScan{std::current_exception()};
    }
    ++filesFound_;
}

void Scanner::catalogueFiles(const QString& folder, const FolderListing& listing)
{
    record_.Directory = folder;
    if (probeThreads_ > 1)
        return catalogueInBatches(folder, listing);
    for (const auto& entry : listing.entries()) {
        if (entry.isFolder || !matches(listing, entry))
            continue;
        // Only the files kept have their length read. One deleted since the listing is passed over.
        const std::optional<qint64> size = listing.fileSize(entry);
        if (!size)
            continue;
        record_.FileName = listing.nameText(entry);
        record_.Size = *size;
        if (probes(record_.FileName))
            record_.BitRate = bitRate_(folder + record_.FileName);
        deliver();
    }
}

// The same records as the loop above, in the same order, with the same first failure. The files
// wait, their folder held open, with those of the folders after them until enough have come for
// one hand-off to the probe threads, which read their lengths (and bit rates) while the walk goes on.
void Scanner::catalogueInBatches(const QString& folder, const FolderListing& listing)
{
    if (std::any_of(abandoned_.cbegin(), abandoned_.cend(),
                    [&](const QString& ended) { return folder.startsWith(ended); }))
        return; // below a folder whose files failed: the walk would not have come here
    const ListedFolder* opened = nullptr;
    for (const auto& entry : listing.entries()) {
        if (entry.isFolder || !matches(listing, entry))
            continue;
        PendingFile file{folder, listing.nameText(entry), nullptr, 0, entry.size, false, {}, {}};
        if (entry.size == FolderListing::kSizeUnread) {
            if (!opened) {
                pending_.folders.push_back(listing.opened());
                opened = pending_.folders.back().get();
            }
            file.opened = opened;
            file.nativeName = quint32(pending_.names.size());
            pending_.names.append(listing.name(entry));
            pending_.names.push_back('\0');
        }
        pending_.files.push_back(std::move(file));
    }
    if (pending_.files.size() >= kProbeBatch || pending_.folders.size() >= kBatchFolders)
        probePending(false);
}

// Hands the waiting files to the probe threads once the files handed over before are probed and
// handed on, and returns while they probe, so that the walk goes on meanwhile; with `all`, returns
// only once every file is handed on.
void Scanner::probePending(bool all)
{
    deliverProbed();
    if (pending_.files.empty())
        return;
    std::swap(probing_, pending_); // both keep their room for the next batches
    if (!crew_)
        crew_ = std::make_unique<WorkCrew>(probeThreads_ - 1);
    crew_->start(probing_.files.size(), probeJob_);
    if (all)
        deliverProbed();
}

// Waits for the files being probed and hands them on in the order they were found. A failure goes
// where it would have gone had each folder been measured and probed in its turn: the whole scan
// ends at one of a folder-list scan or of the recursive scan's root; otherwise only its folder and
// that folder's sub-folders end. The walk has left that folder by now, so it is remembered, and
// the files below it, here or still to come, are passed over.
void Scanner::deliverProbed()
{
    if (!crew_)
        return;
    crew_->finish();
    const QChar* checked = nullptr; // the files of a folder share its text
    bool passing = false;
    for (PendingFile& file : probing_.files) {
        if (file.folder.constData() != checked) {
            checked = file.folder.constData();
            passing = std::any_of(abandoned_.cbegin(), abandoned_.cend(),
                                  [&](const QString& ended) { return file.folder.startsWith(ended); });
        }
        if (passing || file.gone)
            continue;
        if (file.failure) {
            if (!recursive_ || file.folder == root_)
                throw EndsTheScan{file.failure};
            abandoned_.push_back(file.folder);
            ++foldersUnread_;
            passing = true;
            continue;
        }
        record_.Directory = file.folder;
        record_.FileName = std::move(file.name);
        record_.Size = file.size;
        record_.BitRate = std::move(file.bitRate);
        deliver();
    }
    // Its folders close here, once their files are handed on.
    probing_.files.clear();
    probing_.folders.clear();
    probing_.names.clear();
}

// Runs one scan: the waiting files are handed on before a failure of the walk leaves, as they
// would have been before the walk got there, and a failure among them comes first.
template <typename Walk> void Scanner::scan(bool recursive, const QString& root, Walk walk)
{
    recursive_ = recursive;
    root_ = root;
    pending_ = Batch();
    probing_ = Batch();
    abandoned_.clear();
    unlisted_.clear();
    try {
        try {
            walk();
        } catch (const EndsTheScan&) {
            throw;
        } catch (...) {
            probePending(true);
            throw;
        }
        probePending(true);
        // A folder the walk could not enter below one whose files failed is left out with that one.
        for (const QString& folder : unlisted_) {
            if (std::none_of(abandoned_.cbegin(), abandoned_.cend(),
                             [&](const QString& ended) { return folder.startsWith(ended); }))
                ++foldersUnread_;
        }
        host_.scanProgress(filesFound_, foldersRead_); // the files the last folders gave
    } catch (const EndsTheScan& ended) {
        std::rethrow_exception(ended.failure);
    }
}

void Scanner::RecurseTree(const QString& currentPath)
{
    scan(true, WithTrailingSeparator(currentPath), [&] {
        FolderWalk walk(host_, options_.walk);
        walk.walk(
            currentPath,
            [this](const QString& folder, const FolderListing& listing) {
                ++foldersRead_;
                catalogueFiles(folder, listing);
                host_.scanProgress(filesFound_, foldersRead_);
            },
            [this](const QString& path) { host_.setStatus(kScanning + path); });
        unlisted_ = walk.unreadableFolders();
    });
}

void Scanner::GetAllFolders(const QString& presentPath, QStringList& folders, std::vector<bool>* holds)
{
    FolderWalk(host_, options_.walk)
        .collectFolders(
            presentPath, folders,
            [this](const QString& path) {
                host_.setStatus(kScanning + path);
                host_.scanProgress(filesFound_, ++foldersRead_);
            },
            [this](const FolderListing& listing, const FolderListing::Entry& file) {
                return matches(listing, file);
            },
            holds);
}

void Scanner::FolderListScan(const QStringList& roots)
{
    QStringList folders;
    std::vector<bool> isRoot;
    // A folder found without a file of the type is not listed again (a file that appears in it
    // meanwhile is missed, as it would be had it appeared just after its listing). A root always is,
    // so that its failure is still thrown.
    std::vector<bool> holds;
    QStringList rootFolders;
    for (const QString& root : roots)
        rootFolders.append(WithTrailingSeparator(root));
    // A root that equals or lies under another root adds no folder that one reaches too, so that no
    // file is catalogued twice; every folder goes in once, where it was first reached.
    const bool overlapping = RootsOverlap(rootFolders);
    QSet<QString> reached;
    const auto firstReached = [&](const QString& folder) {
        const QString key = FolderPathKey(WithTrailingSeparator(folder));
        if (reached.contains(key))
            return false;
        reached.insert(key);
        return true;
    };
    for (const QString& path : rootFolders) {
        if (overlapping && reached.contains(FolderPathKey(path)))
            continue; // found below an earlier root, with everything below it
        const qsizetype from = folders.size();
        GetAllFolders(path, folders, &holds);
        if (overlapping) {
            qsizetype kept = from;
            for (qsizetype i = from; i < folders.size(); ++i) {
                if (!firstReached(folders[i]))
                    continue;
                folders[kept] = folders[i];
                holds[size_t(kept)] = holds[size_t(i)];
                ++kept;
            }
            folders.resize(kept);
            holds.resize(size_t(kept));
            reached.insert(FolderPathKey(path));
        }
        folders.append(path);
        holds.push_back(true);
        isRoot.resize(folders.size(), false);
        isRoot.back() = true;
    }

    scan(false, QString(), [&] {
        for (const qsizetype index : ascendingFolders(folders)) {
            if (!holds[size_t(index)] && !isRoot[index])
                continue;
            const QString folder = WithTrailingSeparator(folders[index]);
            try {
                listing_.read(folder, FolderListing::Files, isRoot[index]);
            } catch (const CommandFailure&) {
                if (isRoot[index])
                    throw;
                ++foldersUnread_;
                continue; // unreadable below a root: skipped, as GetAllFolders skipped what is inside it
            }
            catalogueFiles(folder, listing_);
            host_.scanProgress(filesFound_, foldersRead_);
        }
    });
}
