// The companion file of a log's data volumes, kept matched through crashes, row deletion, new
// logs and the conversion of the older layout.
#include "log/DurableFile.h"
#include "log/LogConverter.h"
#include "log/LogFile.h"
#include "log/VolumeLog.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace morvane;
using namespace morvane::test;

namespace {

const QByteArray kHeader = QByteArray(TLogFile::kHeader) + "\r\n";
const QByteArray kVolumeHeader = QByteArray(kVolumeLogHeader) + "\r\n";
const QByteArray kRec1 = "2,21-DEC-2026,14:00:01,14:10:01,600,\"P\",\"T\",0,\"1.00\",\"Home\"";
const QByteArray kRec2 = "2,21-DEC-2026,15:00:00,15:00:30,30,\"P\",\"T\",0,\"0.05\",\"Home\"";
const QByteArray kRec3 = "3,22-DEC-2026,09:00:00,09:30:00,1800,\"P\",\"T\",0,\"3.00\",\"Home\"";

class VolumeLog : public ::testing::Test {
  protected:
    TempFolder dir;
    QString log = dir.File(QStringLiteral("net.mvl"));
    QByteArray Companion() const { return dir.Read(QStringLiteral("net.mvv")); }
    std::optional<TRecordVolume> VolumeOf(TVolumeIndex &index, const QByteArray &record) {
        return index.Take(*VolumeKeyOfRecord(record));
    }
};

TEST_F(VolumeLog, RecordsTakeTheirLinesInOrderAndOthersHaveNone) {
    dir.Write(QStringLiteral("net.mvl"),
              kHeader + kRec1 + "\r\n" + kRec1 + "\r\n" + kRec2 + "\r\n");
    Result<TVolumeIndex> none = TVolumeIndex::Read(log);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->Exists()) << "a log without a companion has no volume";

    dir.Write(QStringLiteral("net.mvv"), kVolumeHeader + "21-DEC-2026,14:00:01,14:10:01,5,6\r\n"
                                                         "damaged line\r\n"
                                                         "21-DEC-2026,14:00:01,14:10:01,7,8");
    Result<TVolumeIndex> read = TVolumeIndex::Read(log);
    ASSERT_TRUE(read.ok());
    TVolumeIndex index = *read;
    EXPECT_TRUE(index.Exists());
    EXPECT_EQ(VolumeOf(index, kRec1), (TRecordVolume{5, 6}));
    EXPECT_EQ(VolumeOf(index, kRec1), (TRecordVolume{7, 8})) << "equal keys in file order";
    EXPECT_FALSE(VolumeOf(index, kRec2).has_value());
    EXPECT_FALSE(VolumeKeyOfRecord("2,21-DEC-2026,14:00:01,").has_value()) << "a lone head";
}

// A crash at any point of a session's end leaves the companion with exactly one line of it.
TEST_F(VolumeLog, RecoveryAppendsTheTailOnceUnderTheRecordsKey) {
    const TVolumeKey refreshed{QStringLiteral("21-DEC-2026"), QStringLiteral("14:00:01"),
                               QStringLiteral("14:09:01")};
    // The refresh's logout differs from the record's: the line takes the record's key.
    ASSERT_TRUE(WriteVolumeTail(log, refreshed, {100, 10}).ok());
    ASSERT_TRUE(RecoverVolumeTail(log, kRec1).ok());
    EXPECT_EQ(Companion(), kVolumeHeader + "21-DEC-2026,14:00:01,14:10:01,100,10\r\n");
    EXPECT_FALSE(dir.Exists(QStringLiteral("net.mvr")));

    // The crash came after the line was appended, before the tail file went.
    ASSERT_TRUE(WriteVolumeTail(log, refreshed, {100, 10}).ok());
    ASSERT_TRUE(RecoverVolumeTail(log, kRec1).ok());
    EXPECT_EQ(Companion(), kVolumeHeader + "21-DEC-2026,14:00:01,14:10:01,100,10\r\n");

    // A tail of another session than the log's last record (its head never reached the log).
    ASSERT_TRUE(WriteVolumeTail(log, refreshed, {1, 1}).ok());
    ASSERT_TRUE(RecoverVolumeTail(log, kRec3).ok());
    EXPECT_EQ(Companion(), kVolumeHeader + "21-DEC-2026,14:00:01,14:10:01,100,10\r\n");
    EXPECT_FALSE(dir.Exists(QStringLiteral("net.mvr")));

    ASSERT_TRUE(FinishVolumeTail(log, *VolumeKeyOfRecord(kRec3), {2, 3}).ok());
    EXPECT_TRUE(Companion().endsWith("\r\n22-DEC-2026,09:00:00,09:30:00,2,3\r\n"));
}

TEST_F(VolumeLog, DeletedRowsTakeTheirVolumesAlong) {
    dir.Write(QStringLiteral("net.mvv"), kVolumeHeader + "21-DEC-2026,14:00:01,14:10:01,1,1\r\n"
                                                         "21-DEC-2026,15:00:00,15:00:30,2,2\r\n"
                                                         "01-JAN-2020,00:00:00,00:00:01,9,9\r\n"
                                                         "22-DEC-2026,09:00:00,09:30:00,3,3\r\n");
    // The viewer's deletion left the first and the third record.
    dir.Write(QStringLiteral("net.mvl"), kHeader + kRec1 + "\r\n" + kRec3 + "\r\n");
    ASSERT_TRUE(PruneVolumeLog(log).ok());
    EXPECT_EQ(Companion(), kVolumeHeader + "21-DEC-2026,14:00:01,14:10:01,1,1\r\n"
                                           "22-DEC-2026,09:00:00,09:30:00,3,3\r\n");
    ASSERT_TRUE(PruneVolumeLog(log).ok());
    EXPECT_EQ(Companion(), kVolumeHeader + "21-DEC-2026,14:00:01,14:10:01,1,1\r\n"
                                           "22-DEC-2026,09:00:00,09:30:00,3,3\r\n");

    // A new log of the name starts without the old one's volumes.
    ASSERT_TRUE(ForgetVolumeLog(log).ok());
    EXPECT_FALSE(dir.Exists(QStringLiteral("net.mvv")));
    EXPECT_TRUE(PruneVolumeLog(log).ok()) << "nothing to do without a companion";
}

// The key is the fields without their padding, so a record of the older fixed-column layout keeps
// its volume through the conversion.
TEST_F(VolumeLog, ConversionOfTheOlderLayoutKeepsTheKeys) {
    const QByteArray old = "Tue 21.12.1998 14:00:00 15:02:00   3720 I N  31   3,72 Home";
    dir.Write(QStringLiteral("net.mvl"), "header\r\n" + old + "\r\n");
    dir.Write(QStringLiteral("net.mvv"), kVolumeHeader + "21.12.1998,14:00:00,15:02:00,42,4\r\n");
    ASSERT_TRUE(ConvertOldLogFiles(dir.Path()).isEmpty());
    const QByteArray converted = dir.Read(QStringLiteral("net.mvl"));
    ASSERT_NE(converted, "header\r\n" + old + "\r\n");
    const QByteArray record = converted.split('\n').value(1).trimmed();
    Result<TVolumeIndex> read = TVolumeIndex::Read(log);
    ASSERT_TRUE(read.ok());
    TVolumeIndex index = *read;
    EXPECT_EQ(VolumeOf(index, record), (TRecordVolume{42, 4})) << record.toStdString();
}

} // namespace
