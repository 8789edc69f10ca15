// The data file reader on any bytes: every whole record up to the first without a file name is
// kept with the texts and size its bytes spell, a file cut inside one of them is reported as
// damaged, and what it read writes back the same.

#include "core/list/data_file.h"
#include "fuzz_support.h"
#include "platform/failure.h"
#include "platform/system_codec.h"
#include "support/written_data_file.h"

#include <QtEndian>

namespace {

// The records the bytes hold, walked field by field as the format is written down: four texts,
// each a 16-bit length and its bytes, then a 32-bit size, all ones announcing a 64-bit size after.
struct Walk {
    RecordTable records;
    bool cutInsideARecord = false;
};

Walk WalkRecords(const QByteArray& bytes)
{
    Walk walk;
    qsizetype at = 0;
    const auto take = [&](qsizetype n) {
        if (bytes.size() - at < n)
            return false;
        at += n;
        return true;
    };
    while (at < bytes.size()) {
        CatalogueRecord record;
        QString* texts[4] = {&record.BitRate, &record.DiskLabel, &record.Directory, &record.FileName};
        bool whole = true;
        for (QString* text : texts) {
            if (!take(2)) {
                whole = false;
                break;
            }
            const quint16 length = qFromLittleEndian<quint16>(bytes.constData() + at - 2);
            if (!take(length)) {
                whole = false;
                break;
            }
            *text = DecodeText(bytes.constData() + at - length, length);
        }
        if (whole && take(4)) {
            const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at - 4);
            if (size != 0xFFFFFFFFu)
                record.Size = qint32(size);
            else if (take(8))
                record.Size = qint64(qFromLittleEndian<quint64>(bytes.constData() + at - 8));
            else
                whole = false;
        } else {
            whole = false;
        }
        if (!whole) {
            walk.cutInsideARecord = true;
            break;
        }
        // A record without a file name ends the records; nothing after it is read.
        if (record.FileName.isEmpty())
            break;
        walk.records.push_back(record);
    }
    return walk;
}

QString Describe(const DataFileLoad& load, const Walk& walk)
{
    return QStringLiteral("read %1 records (damaged %2), the bytes hold %3 (cut %4)")
        .arg(load.records.size())
        .arg(load.damaged)
        .arg(walk.records.size())
        .arg(walk.cutInsideARecord);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    const DataFileLoad load = LoadDataFile(WriteInput(QStringLiteral("listl.dat"), bytes));
    const Walk walk = WalkRecords(bytes);
    FUZZ_CHECK(load.damaged == walk.cutInsideARecord, Describe(load, walk));
    FUZZ_CHECK(load.records == walk.records, Describe(load, walk));

    const QString again = InputPath(QStringLiteral("again.dat"));
    try {
        WriteDataFile(again, load.records);
    } catch (const CommandFailure& failure) {
        // Only a text that grew past the length field in its trip through the code page may fail.
        FUZZ_CHECK(failure.message().startsWith(QStringLiteral("A text is too long")), failure.message());
        return 0;
    }
    const DataFileLoad reread = LoadDataFile(again);
    FUZZ_CHECK(!reread.damaged && reread.records == load.records,
               QStringLiteral("the written file reads back otherwise"));
    return 0;
}
