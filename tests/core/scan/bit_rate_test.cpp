#include "core/scan/bit_rate.h"
#include "platform/failure.h"
#include "support/mp3_bytes.h"
#include "support/program_folder_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Headers used below (see MpegHeader): all MPEG-1 Layer III at 44100 Hz unless named otherwise.
constexpr quint32 k128 = 0xFFFB9000;
constexpr quint32 k128Mono = 0xFFFB90C0;
constexpr quint32 k160 = 0xFFFBA000;
constexpr quint32 k192 = 0xFFFBB000;
constexpr quint32 k224 = 0xFFFBC000;
constexpr quint32 k32 = 0xFFFB1000;
constexpr quint32 k320 = 0xFFFBE000;
constexpr quint32 k128At48k = 0xFFFB9400;
constexpr quint32 kMpeg2At64 = 0xFFF38000;     // 22050 Hz
constexpr quint32 kMpeg2At64Mono = 0xFFF380C0; // 22050 Hz
constexpr quint32 kMpeg25At8Mono = 0xFFE318C0; // 8000 Hz
constexpr quint32 kMpeg25At96 = 0xFFE3A400;    // 12000 Hz
constexpr quint32 kLayer1At384 = 0xFFFFC400;   // 48000 Hz
constexpr quint32 kLayer2At192 = 0xFFFDA000;
constexpr quint32 kLayer2At128 = 0xFFFD8000;

QByteArray Zeros(int count)
{
    return QByteArray(count, '\0');
}

struct ProbeCase {
    const char* name;
    QByteArray bytes;
    const char* expected;
};

void PrintTo(const ProbeCase& c, std::ostream* out)
{
    *out << c.name;
}

// An MPEG stream in a tag's picture: found only when the tag is skipped as a whole.
const QByteArray kPictureWithSyncs = MpegFrames(k128, 6);

const ProbeCase kCases[] = {
    // The rate of the frames, by the table of their version and layer.
    {"Cbr128", MpegFrames(k128, 5), "[128K]"},
    {"Cbr224", MpegFrames(k224, 5), "[224K]"},
    {"Cbr32", MpegFrames(k32, 5), "[32K]"},
    {"Cbr320", MpegFrames(k320, 5), "[320K]"},
    {"Mono", MpegFrames(k128Mono, 5), "[128K]"},
    {"Mpeg2At22050", MpegFrames(kMpeg2At64, 5), "[64K]"},
    {"Mpeg25At8000", MpegFrames(kMpeg25At8Mono, 20), "[8K]"},
    {"Mpeg25At12000", MpegFrames(kMpeg25At96, 5), "[96K]"},
    {"LayerI", MpegFrames(kLayer1At384, 5), "[384K]"},
    {"LayerII", MpegFrames(kLayer2At192, 5), "[192K]"},
    // Without a VBR header, frames of several rates give their average, rounded: (160 + 4 × 320) / 5.
    {"VbrWithoutHeaderAverages", MpegFrames(k160, 1) + MpegFrames(k320, 4), "[288K]"},
    {"AverageRoundsToTheNearest", MpegFrames(k128, 2) + MpegFrames(k160, 1), "[139K]"},
    {"AverageOfMpeg2Frames", MpegFrames(kMpeg2At64, 3) + MpegFrames(0xFFF3A000, 1), "[72K]"},
    // The frames end where another stream or a tag begins: (3 × 128 + 320) / 4.
    {"AverageStopsAtAnID3v1Tag", MpegFrames(k128, 3) + MpegFrames(k320, 1) + "TAG" + Zeros(125), "[176K]"},
    {"AverageStopsAtAnotherStream", MpegFrames(k192, 2) + MpegFrames(k128At48k, 6), "[192K]"},
    {"JunkBeforeTheAudio", QByteArray(700, 'x') + MpegFrames(k192, 3), "[192K]"},
    // A few KB of zeros or of junk with false syncs in front of the first frame, as peers find it.
    {"KilobytesOfZerosBeforeTheAudio", Zeros(6000) + MpegFrames(k192, 3), "[192K]"},
    {"KilobytesOfFalseSyncsBeforeTheAudio",
     (MpegHeader(k128) + Zeros(600)).repeated(12) + MpegFrames(k224, 3), "[224K]"},

    // Free format: the headers name no rate, so none is told, also where a chance match follows.
    {"FreeFormat", (MpegHeader(0xFFFB0000) + Zeros(1300)).repeated(5), "[unknown]"},
    {"FreeFormatBeforeAChanceMatch", (MpegHeader(0xFFFB0200) + Zeros(900)).repeated(3) + MpegFrames(k128, 3),
     "[unknown]"},
    // Free-format headers at one distance (a byte apart for padding) are a stream; others are junk.
    {"FreeFormatWithPadding",
     MpegHeader(0xFFFB0000) + Zeros(996) + MpegHeader(0xFFFB0200) + Zeros(997) + MpegHeader(0xFFFB0000) +
         Zeros(996) + MpegFrames(k128, 3),
     "[unknown]"},
    {"FreeFormatHeaderAloneIsJunk", MpegHeader(0xFFFB0000) + Zeros(900) + MpegFrames(k128, 3), "[128K]"},
    {"FreeFormatHeadersApartAreJunk",
     MpegHeader(0xFFFB0000) + Zeros(300) + MpegHeader(0xFFFB0000) + Zeros(900) + MpegHeader(0xFFFB0000) +
         Zeros(100) + MpegFrames(k160, 3),
     "[160K]"},

    // Variable-rate headers at their standard places.
    {"XingMpeg1Stereo", MpegFrameWithTag(k128, 36, "Xing") + MpegFrames(k320, 3), "[VBR]"},
    {"XingMpeg1Mono", MpegFrameWithTag(k128Mono, 21, "Xing") + MpegFrames(k128Mono, 3), "[VBR]"},
    {"XingMpeg2Stereo", MpegFrameWithTag(kMpeg2At64, 21, "Xing") + MpegFrames(kMpeg2At64, 3), "[VBR]"},
    {"XingMpeg2Mono", MpegFrameWithTag(kMpeg2At64Mono, 13, "Xing") + MpegFrames(kMpeg2At64Mono, 3), "[VBR]"},
    {"Vbri", MpegFrameWithTag(k128, 36, "VBRI") + MpegFrames(k192, 3), "[VBR]"},
    {"VbriInMono", MpegFrameWithTag(k128Mono, 36, "VBRI") + MpegFrames(k128Mono, 3), "[VBR]"},
    {"InfoIsConstantRate", MpegFrameWithTag(k224, 36, "Info") + MpegFrames(k224, 3), "[224K]"},
    {"XingOutOfPlace", MpegFrameWithTag(k128Mono, 36, "Xing") + MpegFrames(k128Mono, 3), "[128K]"},
    {"XingOnlyInLayerIII", MpegFrameWithTag(kLayer2At128, 36, "Xing") + MpegFrames(kLayer2At128, 3),
     "[128K]"},

    // ID3v2 tags are skipped by their syncsafe size, footer included.
    {"Id3v2WithPicture", Id3v2Tag(kPictureWithSyncs) + MpegFrames(k160, 3), "[160K]"},
    {"Id3v2ThenPadding", Id3v2Tag(kPictureWithSyncs) + Zeros(1500) + MpegFrames(k192, 3), "[192K]"},
    // Skipping 10 bytes too many would land in the first frame and average the others alone (192).
    {"Id3v2WithoutFooter", Id3v2Tag(kPictureWithSyncs) + MpegFrames(k160, 1) + MpegFrames(k192, 3), "[184K]"},
    // The window starts behind the footer, so a frame 2990 bytes later is still inside it.
    {"Id3v2WithFooter", Id3v2Tag(kPictureWithSyncs, true) + Zeros(2990) + MpegFrames(k224, 3), "[224K]"},
    {"Id3v2LargerThanTheFile", Id3v2Tag(Zeros(100)).left(50), "[unknown]"},
    // A size byte of 80 or more, or a version byte FF, is no ID3v2 header: the scan starts at 0.
    {"SizeByteNotSyncsafe", QByteArray("ID3\x03\x00\x00\x00\x00\x7F\xFF", 10) + MpegFrames(k128, 3),
     "[128K]"},
    {"VersionByteFF", QByteArray("ID3\xFF\x00\x00\x00\x00\x10\x00", 10) + MpegFrames(k128, 3), "[128K]"},

    // A false sync is passed over when its next frame is not there.
    {"FalseSyncThenAudio", Zeros(5) + MpegHeader(k128) + Zeros(700) + MpegFrames(k192, 3), "[192K]"},
    {"NextFrameOfOtherSampleRate",
     MpegFrames(k128, 1) + MpegHeader(k128At48k) + Zeros(600) + MpegFrames(k320, 3), "[320K]"},
    {"NextFrameOfOtherLayer",
     MpegFrames(k128, 1) + MpegFrames(kLayer2At192, 1) + Zeros(1200) + MpegFrames(k32, 3), "[32K]"},
    {"NextFrameOfOtherVersion",
     MpegFrames(k128, 1) + MpegFrames(kMpeg2At64, 1) + Zeros(500) + MpegFrames(k224, 3), "[224K]"},
    {"OnlyFalseSyncs", (MpegHeader(k128) + Zeros(600)).repeated(4), "[unknown]"},

    // The first read (4 KB) ends nothing: what lies beyond it is read as far as the budget.
    {"HeaderAcrossTheFirstRead", Zeros(4094) + MpegFrames(k128, 3), "[128K]"},
    {"NextHeaderBeyondTheFirstRead", Zeros(3900) + MpegFrames(k160, 3), "[160K]"},
    {"XingHeaderBeyondTheFirstRead", Zeros(4070) + MpegFrameWithTag(k128, 36, "Xing") + MpegFrames(k128, 3),
     "[VBR]"},
    {"CbrWithoutHeaderLongerThanTheFirstRead", MpegFrames(k128, 100), "[128K]"},
    // 50 frames of 128 (20,850 bytes), then 43 frames of 320 begin within the 65,536 bytes:
    // (50 × 128 + 43 × 320) / 93 = 216.8; the frames after the budget count for nothing.
    {"AverageEndsAtTheBudget", MpegFrames(k128, 50) + MpegFrames(k320, 100), "[217K]"},
    // At the budget's end a header stands alone; the budget is 65,536 bytes of audio.
    {"HeaderNearBudgetEnd", Zeros(65436) + MpegFrames(k128, 3), "[128K]"},
    {"LastFourBytesOfBudget", Zeros(65532) + MpegFrames(k320, 2), "[320K]"},
    {"HeaderCutByBudgetEnd", Zeros(65533) + MpegFrames(k320, 2), "[unknown]"},
    {"HeaderBeyondBudget", Zeros(65536) + MpegFrames(k128, 3), "[unknown]"},
    {"BudgetStartsAfterTheTag", Id3v2Tag(kPictureWithSyncs) + Zeros(65000) + MpegFrames(k224, 3), "[224K]"},
    // The next frame starts 2 bytes before the budget ends: the 2 bytes there must fit.
    {"NextHeaderCutByBudgetEnd", Zeros(65117) + MpegFrames(k128, 2), "[128K]"},
    {"CutNextHeaderMismatches", Zeros(65117) + MpegFrames(k128, 1) + Zeros(500), "[unknown]"},
    {"FileEndsAfterOneFrame", MpegFrames(k224, 1), "[224K]"},
    {"FileEndsInsideTheFrame", MpegFrames(k128, 1).left(100), "[128K]"},

    {"Empty", {}, "[unknown]"},
    {"NoHeader", QByteArray("not an mp3 at all\r\n").repeated(300), "[unknown]"},
    {"ReservedFieldsOnly",
     MpegHeader(0xFFEB9000) + MpegHeader(0xFFF99000) + MpegHeader(0xFFFB0000) + MpegHeader(0xFFFBF000) +
         MpegHeader(0xFFFB9C00),
     "[unknown]"},
};

class BitRateProbe : public ProgramFolderTest, public testing::WithParamInterface<ProbeCase> {};

TEST_P(BitRateProbe, NamesTheRateOfTheAudioFrames)
{
    const ProbeCase& c = GetParam();
    const QString file = writeFile(QStringLiteral("probe.mp3"), c.bytes);
    EXPECT_EQ(GetBitRate(file).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BitRateProbe, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ProbeCase>& info) { return info.param.name; });

class BitRateProbeFile : public ProgramFolderTest {};

TEST_F(BitRateProbeFile, AFileThatCannotBeOpenedOrReadThrows)
{
    const QString missing = path(QStringLiteral("missing.mp3"));
    EXPECT_THROW(GetBitRate(missing), CommandFailure);
    try {
        GetBitRate(missing);
    } catch (const CommandFailure& failure) {
        EXPECT_TRUE(failure.message().contains(missing)) << failure.message().toStdString();
    }
    // A folder opens on POSIX but cannot be read.
    EXPECT_THROW(GetBitRate(makeFolder(QStringLiteral("folder.mp3"))), CommandFailure);
}

TEST_F(BitRateProbeFile, LeavesTheFileAsItWas)
{
    const QByteArray bytes = Id3v2Tag(kPictureWithSyncs) + MpegFrames(k160, 3);
    const QString file = writeFile(QStringLiteral("kept.mp3"), bytes);
    QFile(file).setPermissions(QFileDevice::ReadOwner);
    EXPECT_EQ(GetBitRate(file), "[160K]");
    EXPECT_EQ(readBytes(file), bytes);
}

TEST_F(BitRateProbeFile, ReadsNonAsciiNames)
{
    const QString file = writeFile(QString::fromUtf8("Björk – Jóga ♪.mp3"), MpegFrames(k192, 3));
    EXPECT_EQ(GetBitRate(file), "[192K]");
}

TEST_F(BitRateProbeFile, ReadsPathsTooLongForTheStackBuffer)
{
    QString relative;
    for (int level = 0; level < 7; ++level)
        relative += QString(240, QChar(u'a' + level)) + u'/';
    const QString file = writeFile(relative + QStringLiteral("deep.mp3"), MpegFrames(k320, 3));
    ASSERT_GT(file.size(), 1700);
    EXPECT_EQ(GetBitRate(file), "[320K]");
}

} // namespace
