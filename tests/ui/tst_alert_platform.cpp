/*
 * Checks two platform helpers: run offscreen, the caption shell must be the one that finds no
 * foreground window, and a sound file must be judged by its opening bytes. Each data row goes into
 * a file of the same name, sound.wav, so the content alone decides.
 */
#include "platform/linux/CanberraSound.h"
#include "platform/linux/X11CaptionShell.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace morvane;

class TstAlertPlatform : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void offscreenHasNoCaptions() {
        // No other program's window can be reached here: the caption display does nothing.
        std::unique_ptr<ICaptionShell> shell = CreateCaptionShell();
        QVERIFY(dynamic_cast<TNoCaptionShell *>(shell.get()));
        QCOMPARE(shell->ForegroundWindow(), WindowHandle(0));
    }

    void waveFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("wave");
        QTest::newRow("riffWave") << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) << true;
        QTest::newRow("text") << QByteArray("not a wave file\n") << false;
        // Split in two because \x00 followed by the A of AVI would be read as one longer hex
        // escape. The length 16 keeps the zero bytes, at which a plain C string would end.
        QTest::newRow("riffAvi") << QByteArray("RIFF\x24\x00\x00\x00"
                                               "AVI LIST",
                                               16)
                                 << false;
        // Ends inside the four size bytes, before any form type.
        QTest::newRow("cutShort") << QByteArray("RIFF\x24\x00", 6) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void waveFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, wave);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sound.wav"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(TCanberraSound::IsWaveFile(path), wave);
    }

    void missingFileIsNoWave() {
        QTemporaryDir dir;
        QVERIFY(!TCanberraSound::IsWaveFile(dir.filePath(QStringLiteral("none.wav"))));
        QVERIFY(!TCanberraSound::IsWaveFile(dir.path()));
    }
};

QTEST_MAIN(TstAlertPlatform)
#include "tst_alert_platform.moc"
