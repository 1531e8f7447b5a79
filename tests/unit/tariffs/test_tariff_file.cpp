/*
 * Takes tariff files through TTariffCatalogue and back, with real files in a temporary folder. The
 * files are written as raw bytes and read into a TTariffFile, and what the catalogue writes is
 * checked both in the bytes and by reading it again. The one-off cost and the volume values stay
 * text, and ReadVolumeRates turns the volume texts into numbers. The last test leads a file into
 * TCostEngine, with the calls in the order of a session: load the tariff, find the row, start
 * costing, then update after the clock has moved.
 */
#include "session/CostEngine.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "tariffs/Global.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace morvane;

namespace {

class TariffFiles : public ::testing::Test {
protected:
    test::TempFolder folder;
    TTariffCatalogue catalogue{TProgramFolder(folder.Path(), QStringLiteral("morvane"))};

    // Reports a failed read and goes on with an empty tariff. ASSERT_TRUE cannot stand here, since
    // it returns without a value from a function that has to return one.
    TTariffFile Read(const char *name) {
        auto tariff = catalogue.ReadTariffFile(QString::fromUtf8(name));
        EXPECT_TRUE(tariff.ok());
        return tariff.ok() ? tariff.value() : TTariffFile();
    }
};

TEST_F(TariffFiles, RowsInFileOrderFirstKeyWinsEmptyIgnored) {
    folder.Write(QStringLiteral("ISP.MVT"), "[Allgemein]\r\nFreiminuten=30\r\n"
                                            "[tarife]\r\n"
                                            "5=Five;0;8;1;1;1;2\r\n"
                                            "2 = Two;8;18;1;1;1;2 \r\n"
                                            "3=\r\n"
                                            "9=Nine;18;24;1;1;1;2\r\n"
                                            "5=Again;0;24;1;1;1;2\r\n");
    const TTariffFile tariff = Read("ISP");
    // Five lines make three rows: 3 has no value, and the second 5 loses to the first.
    ASSERT_EQ(tariff.rows.size(), 3);
    EXPECT_EQ(tariff.rows[0],
              (TTariffLine{QStringLiteral("5"), QStringLiteral("Five;0;8;1;1;1;2")}));
    // Row 2 stays behind 5 because the file's order counts, not the numbers, and the blanks around
    // its key and value are gone.
    EXPECT_EQ(tariff.rows[1],
              (TTariffLine{QStringLiteral("2"), QStringLiteral("Two;8;18;1;1;1;2")}));
    EXPECT_EQ(tariff.rows[2].key, QStringLiteral("9"));
    EXPECT_EQ(tariff.freeMinutes, 30);
}

TEST_F(TariffFiles, GeneralValuesAndTheirDefaults) {
    folder.Write(QStringLiteral("Bare.MVT"), "[Tarife]\r\n0=Day;0;24;1;1;1;2\r\n");
    const TTariffFile bare = Read("Bare");
    EXPECT_EQ(bare.freeMinutes, 0);
    EXPECT_EQ(bare.oneOffCost, QStringLiteral("0"));
    EXPECT_EQ(bare.remarks, QString());
    EXPECT_FALSE(bare.cityPlus);
    EXPECT_FALSE(bare.tenPlus);

    // The remark's literal is split after \xdf because the e of the word is a hex digit and would
    // be read as part of the escape.
    folder.Write(QStringLiteral("Full.MVT"),
                 "[ALLGEMEIN]\r\nfreiminuten=abc\r\nEinmalig=12,5\r\nBemerkung=Gr\xfc\xdf"
                 "e\r\nCityPlus=1\r\n10Plus=x\r\n");
    const TTariffFile full = Read("Full");
    EXPECT_EQ(full.freeMinutes, 0);
    EXPECT_EQ(full.oneOffCost, QStringLiteral("12,5"));
    EXPECT_EQ(full.remarks, QString::fromUtf8("Grüße"));
    EXPECT_TRUE(full.cityPlus);
    EXPECT_FALSE(full.tenPlus);
}

TEST_F(TariffFiles, MissingFileIsAnEmptyTariff) {
    // The list cuts the name at its first dot, yet Night is looked up as Night.MVT, which is not
    // there. Reading the file gives an empty tariff with its defaults, while ReadTariff gives no
    // value.
    folder.Write(QStringLiteral("Night.Rate.MVT"), "[Tarife]\r\n0=Night;0;24;1;1;1;2\r\n");
    EXPECT_EQ(catalogue.ListTariffs(), QStringList{QStringLiteral("Night")});
    const TTariffFile night = Read("Night");
    EXPECT_TRUE(night.rows.isEmpty());
    EXPECT_EQ(night.oneOffCost, QStringLiteral("0"));
    EXPECT_FALSE(catalogue.ReadTariff(QStringLiteral("Night")).has_value());
}

TEST_F(TariffFiles, UnreadableFileIsAnErrorNotATariff) {
    // A folder under the file's name exists but cannot be read or written as a file, which sets
    // this case apart from a missing one.
    QDir(folder.Path()).mkdir(QStringLiteral("Odd.MVT"));
    EXPECT_FALSE(catalogue.ReadTariffFile(QStringLiteral("Odd")).ok());
    EXPECT_FALSE(catalogue.ReadTariff(QStringLiteral("Odd")).has_value());
    EXPECT_FALSE(catalogue.WriteTariffFile(QStringLiteral("Odd"), TTariffFile()).ok());
}

TEST_F(TariffFiles, WriteRenumbersRowsAndKeepsTheRest) {
    folder.Write(QStringLiteral("isp1.mvt"), "; made by hand\r\n"
                                             "[Tarife]\r\n7=Old;0;24;1;1;1;2\r\n"
                                             "[Allgemein]\r\nCityPlus=1\r\nEinmalig=3\r\n"
                                             "[Extra]\r\nKeep=me\r\n");
    TTariffFile tariff;
    // The keys 9 and 4 are not written: the position in the list gives the new numbers 0 and 1.
    tariff.rows = {{QStringLiteral("9"), QStringLiteral("Day;8;18;12;90;90;0")},
                   {QStringLiteral("4"), QStringLiteral("Night;18;24;6;90;90;2")}};
    tariff.freeMinutes = 15;
    tariff.oneOffCost = QStringLiteral("10");
    tariff.remarks = QString::fromUtf8("Nur für Tests");
    ASSERT_TRUE(catalogue.WriteTariffFile(QStringLiteral("ISP1"), tariff).ok());

    // Written into the file that the name found, not beside it.
    EXPECT_FALSE(folder.Exists(QStringLiteral("ISP1.MVT")));
    const QByteArray bytes = folder.Read(QStringLiteral("isp1.mvt"));
    EXPECT_TRUE(bytes.contains("0=Day;8;18;12;90;90;0\r\n1=Night;18;24;6;90;90;2\r\n"));
    EXPECT_FALSE(bytes.contains("Old"));
    EXPECT_TRUE(bytes.contains("; made by hand\r\n"));
    EXPECT_TRUE(bytes.contains("Keep=me"));
    // The file is in Windows-1252, where ü is the single byte FC.
    EXPECT_TRUE(bytes.contains("Bemerkung=Nur f\xfcr Tests\r\n"));

    const TTariffFile back = Read("isp1");
    EXPECT_EQ(back.rows.size(), 2);
    EXPECT_EQ(back.rows[1].value, QStringLiteral("Night;18;24;6;90;90;2"));
    EXPECT_EQ(back.freeMinutes, 15);
    EXPECT_EQ(back.oneOffCost, QStringLiteral("10"));
    EXPECT_EQ(back.remarks, QString::fromUtf8("Nur für Tests"));
    // The tariff written never set cityPlus; the flag comes from the CityPlus=1 that the file held
    // before, which writing leaves in place.
    EXPECT_TRUE(back.cityPlus);
}

// The volume keys are read as they stand; a tariff without them keeps its file byte for byte.
TEST_F(TariffFiles, VolumeKeysAreOptionalAndLeaveTimeTariffsAsTheyWere) {
    const QByteArray timeOnly = "[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\nBemerkung=\r\n"
                                "[Tarife]\r\n0=All;0;24;1;60;60;2\r\n";
    folder.Write(QStringLiteral("Time.MVT"), timeOnly);
    TTariffFile time = Read("Time");
    EXPECT_TRUE(time.volume.IsEmpty());
    ASSERT_TRUE(catalogue.WriteTariffFile(QStringLiteral("Time"), time).ok());
    const QByteArray written = folder.Read(QStringLiteral("Time.MVT"));
    for (const char *key : {"PreisMB", "TaktKB", "FreiMB"})
        EXPECT_FALSE(written.contains(key)) << key;
    // The first write may still lay the file out anew, so the second is compared with it and not
    // with the text at the start.
    ASSERT_TRUE(catalogue.WriteTariffFile(QStringLiteral("Time"), Read("Time")).ok());
    EXPECT_EQ(folder.Read(QStringLiteral("Time.MVT")), written);

    folder.Write(QStringLiteral("Mobile.MVT"),
                 "[Allgemein]\r\nPreisMB= 12,5\r\nTaktKB=100\r\nFreiMB=1024\r\n");
    const TTariffFile mobile = Read("Mobile");
    EXPECT_EQ(mobile.volume.pricePerMB, QStringLiteral("12,5"));
    EXPECT_EQ(mobile.volume.stepKB, QStringLiteral("100"));
    EXPECT_EQ(mobile.volume.freeMB, QStringLiteral("1024"));
    const std::optional<TVolumeRates> rates = ReadVolumeRates(mobile.volume);
    ASSERT_TRUE(rates.has_value());
    EXPECT_DOUBLE_EQ(rates->pricePerMB, 12.5);
    EXPECT_EQ(rates->stepKB, 100u);
    EXPECT_EQ(rates->freeMB, 1024u);
    // An empty set of volume texts still gives rates, so the result can be dereferenced; a missing
    // step does not make them unreadable.
    EXPECT_EQ(ReadVolumeRates({})->stepKB, 1u) << "a kilobyte by default";
}

TEST_F(TariffFiles, NewTariffGetsItsFile) {
    TTariffFile tariff;
    tariff.rows = {{QString(), QStringLiteral("All;0;24;1;60;60;2")}};
    ASSERT_TRUE(catalogue.WriteTariffFile(QStringLiteral("Fresh"), tariff).ok());
    EXPECT_TRUE(folder.Exists(QStringLiteral("Fresh.MVT")));
    EXPECT_EQ(catalogue.ListTariffs(), QStringList{QStringLiteral("Fresh")});
}

TEST_F(TariffFiles, EngineCostsASessionFromAFile) {
    folder.Write(QStringLiteral("ISP.MVT"),
                 "[Tarife]\r\n0=Day;0;24;12;60;60;2\r\n[Allgemein]\r\nEinmalig=5\r\n");
    test::FakeClock clock;
    test::ScriptedDialogs dialogs;
    TMainWindowModel model;
    TCostEngine engine(clock, dialogs, model, catalogue);
    bool armed = true;
    TFreeMinutes freeMinutes;
    ASSERT_EQ(engine.LoadSessionTariff({true, QStringLiteral("isp"), std::nullopt}, armed),
              TCostStep::Continue);
    ASSERT_EQ(engine.FindTariffRow(armed), TCostStep::Continue);
    engine.StartCosting(clock.Now(), freeMinutes);
    clock.Advance(60);
    ASSERT_EQ(engine.UpdateCosts(armed), TCostStep::Continue);
    // One unit is due at the start and one more after 60 seconds. Two units at 12 and the one-off
    // 5 make 29, which is 0.29 in fees.
    EXPECT_EQ(engine.Units(), 2);
    EXPECT_NEAR(engine.Fees(), 0.29, 1e-9);
    EXPECT_EQ(model.LblTarifHint, QStringLiteral("isp\rDay"));
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
