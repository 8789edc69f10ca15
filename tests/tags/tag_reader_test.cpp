#include "support/qt_printers.h"
#include "tags/made_audio.h"
#include "tags/tag_reader.h"

#include <cmath>
#include <gtest/gtest.h>
#include <taglib/tbytevectorstream.h>
#include <utility>
#include <vector>

namespace {

// What mutagen says against what the reader says, field by field; the properties that two readers
// may work out a little differently (a VBR average, a length in whole seconds) within a margin.
void ExpectAgrees(const QString& name, const QJsonObject& want, const AudioFields& got)
{
    SCOPED_TRACE(name.toStdString());
    ASSERT_EQ(got.readable, want["readable"].toBool());
    if (!got.readable) {
        EXPECT_EQ(got, AudioFields()) << "a file that cannot be read has every field empty";
        return;
    }
    EXPECT_EQ(got.format, want["format"].toString());
    EXPECT_EQ(got.title, want["title"].toString());
    EXPECT_EQ(got.artist, want["artist"].toString());
    EXPECT_EQ(got.album, want["album"].toString());
    EXPECT_EQ(got.albumArtist, want["albumartist"].toString());
    EXPECT_EQ(got.genre, want["genre"].toString());
    EXPECT_EQ(got.year, want["year"].toInt());
    EXPECT_EQ(got.track, want["track"].toInt());
    EXPECT_EQ(got.trackTotal, want["tracktotal"].toInt());
    EXPECT_EQ(got.disc, want["disc"].toInt());
    EXPECT_EQ(got.discTotal, want["disctotal"].toInt());
    EXPECT_EQ(got.sampleRate, want["samplerate"].toInt());
    EXPECT_EQ(got.channels, want["channels"].toInt());
    const double length = want["length"].toDouble();
    EXPECT_LE(std::abs(got.length - length), 1.0) << "length " << got.length << " against " << length;
    // mutagen gives Vorbis its nominal rate and Opus none: their average is the audio pages' bytes a second.
    double bitRate = want["bitrate"].toDouble();
    if (got.format == "Vorbis" || got.format == "Opus")
        bitRate = want["audiobytes"].toDouble() * 8 / length / 1000;
    EXPECT_LE(std::abs(got.bitRate - bitRate), std::max(3.0, bitRate * 0.12))
        << "bit rate " << got.bitRate << " against " << bitRate;
}

} // namespace

TEST_F(MadeAudioTest, EveryFieldAgreesWithMutagen)
{
    ASSERT_EQ(expected->size(), 13);
    for (auto it = expected->begin(); it != expected->end(); ++it)
        ExpectAgrees(it.key(), it.value().toObject(), ReadAudioFields(folder->filePath(it.key())));
}

TEST_F(MadeAudioTest, NonAsciiTextOfEveryTagKindSurvives)
{
    EXPECT_EQ(ReadAudioFields(folder->filePath("id3v23.mp3")).album, QString::fromUtf8("Ünïcødé 東京 ✓"));
    EXPECT_EQ(ReadAudioFields(folder->filePath("id3v24.mp3")).title, QString::fromUtf8("Ça plane pour moi"));
    EXPECT_EQ(ReadAudioFields(folder->filePath("id3v1.mp3")).album, QString::fromUtf8("Arrival ÅÄÖ"));
    EXPECT_EQ(ReadAudioFields(folder->filePath("song.opus")).title, QString::fromUtf8("Ελληνικά τραγούδια"));
    EXPECT_EQ(ReadAudioFields(folder->filePath("song.m4a")).title,
              QString::fromUtf8("Pokarekare Ana — 日本"));
}

TEST_F(MadeAudioTest, TheFormatComesFromTheContentsNotTheName)
{
    QFile::copy(folder->filePath("song.flac"), folder->filePath("really flac.mp3"));
    QFile::copy(folder->filePath("song.ogg"), folder->filePath("no extension"));
    EXPECT_EQ(ReadAudioFields(folder->filePath("really flac.mp3")).format, "FLAC");
    EXPECT_EQ(ReadAudioFields(folder->filePath("no extension")).format, "Vorbis");
}

// Bytes in memory as TagLib reads them, counting its reads: a reader that loops on a damaged count
// reads on past the end once a record.
class CountedReads : public TagLib::ByteVectorStream {
public:
    explicit CountedReads(const QByteArray& bytes)
        : TagLib::ByteVectorStream(TagLib::ByteVector(bytes.constData(), unsigned(bytes.size())))
    {
    }
    TagLib::ByteVector readBlock(unsigned long length) override
    {
        ++reads;
        return TagLib::ByteVectorStream::readBlock(length);
    }
    int reads = 0;
};

// A WMA header's record count past what its file can hold: TagLib would read that many records
// past the end, so the file is damaged beyond reading, whichever of the counted objects claims it.
TEST_F(MadeAudioTest, AWmaHeaderClaimingMoreRecordsThanItsFileHoldsIsNotRead)
{
    QFile made(folder->filePath("song.wma"));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    const QByteArray original = made.readAll();
    CountedReads whole(original);
    ASSERT_TRUE(ReadAudioFields(whole).readable) << "the undamaged file reads";

    const QByteArray ecd = QByteArray::fromHex("40A4D0D207E3D21197F000A0C95EA850");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    std::vector<Case> cases;
    for (const auto& [object, guid] :
         {std::pair{"extended content description", ecd},
          std::pair{"metadata", QByteArray::fromHex("EACBF8C5AF5B77488467AA8C44FA4CCA")},
          std::pair{"metadata library", QByteArray::fromHex("941C23449894D149A1411D134E457054")}}) {
        QByteArray bytes = original;
        const qsizetype at = bytes.indexOf(guid);
        ASSERT_GE(at, 0) << object;
        bytes[at + 24] = char(0xFF);
        bytes[at + 25] = char(0xFF);
        cases.push_back({object, bytes});
    }
    // Only a header and the claim, as a cut download leaves it.
    cases.push_back({"cut after the claim", QByteArray::fromHex("3026B2758E66CF11A6D900AA0062CE6C"
                                                                "000000000000000001000000 0102") +
                                                ecd + QByteArray(8, '\0') + QByteArray("\xFF\xFF", 2)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountedReads stream(c.bytes);
        EXPECT_EQ(ReadAudioFields(stream), AudioFields());
        EXPECT_LT(stream.reads, whole.reads + 10) << "a damaged count read as far as it claims";
    }
}

TEST_F(MadeAudioTest, AMissingFileOrAFolderGivesEmptyFields)
{
    EXPECT_EQ(ReadAudioFields(folder->filePath("gone.mp3")), AudioFields());
    EXPECT_EQ(ReadAudioFields(folder->path()), AudioFields());
}

TEST(AudioCellTest, NumbersAndPartsAsTheCommandLinePrintsThem)
{
    AudioFields fields;
    fields.readable = true;
    fields.track = 3;
    fields.trackTotal = 12;
    fields.disc = 2;
    fields.year = 1977;
    fields.length = 245;
    EXPECT_EQ(AudioCell(fields, ListColumn::Track), "3/12");
    EXPECT_EQ(AudioCell(fields, ListColumn::Disc), "2");
    EXPECT_EQ(AudioCell(fields, ListColumn::Year), "1977");
    EXPECT_EQ(AudioCell(fields, ListColumn::Length), "245");
    fields.year = 0;
    fields.track = 0;
    fields.trackTotal = 0;
    EXPECT_EQ(AudioCell(fields, ListColumn::Year), "");
    EXPECT_EQ(AudioCell(fields, ListColumn::Track), "");
    // An unreadable file shows nothing, its length and format included.
    fields.readable = false;
    EXPECT_EQ(AudioCell(fields, ListColumn::Length), "");
    EXPECT_EQ(AudioCell(fields, ListColumn::Format), "");
}

TEST(ListColumnTest, NamesRoundTripAndUnknownNamesAreRefused)
{
    for (int i = 0; i < kListColumnCount; ++i)
        EXPECT_EQ(ListColumnNamed(ListColumnName(ListColumn(i))), ListColumn(i));
    EXPECT_EQ(ListColumnNamed(u"ARTIST"), ListColumn::Artist);
    EXPECT_EQ(ListColumnNamed(u"artists"), std::nullopt);
    EXPECT_EQ(ListColumnNamed(u""), std::nullopt);
}
