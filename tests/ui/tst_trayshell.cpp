#include "desktop/ui/QtTrayShell.h"

#include <QtTest>

using namespace morvane;

Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)
Q_DECLARE_METATYPE(morvane::TrayMouse)

// The Qt shell of the tray icon: what it shows and how it reports the mouse.
class TstTrayShell : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mouseActions_data() {
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
        QTest::addColumn<TrayMouse>("reported");
        QTest::newRow("left click") << QSystemTrayIcon::Trigger << TrayMouse::LeftButtonUp;
        QTest::newRow("double click") << QSystemTrayIcon::DoubleClick << TrayMouse::LeftButtonDblClk;
        QTest::newRow("right click") << QSystemTrayIcon::Context << TrayMouse::RightButtonUp;
        QTest::newRow("middle button") << QSystemTrayIcon::MiddleClick << TrayMouse::Other;
    }
    void mouseActions() {
        QFETCH(QSystemTrayIcon::ActivationReason, reason);
        QFETCH(TrayMouse, reported);
        QtTrayShell shell;
        QList<TrayMouse> seen;
        shell.SetMouseHandler([&](TrayMouse m) { seen << m; });
        Q_EMIT shell.Icon().activated(reason);
        QCOMPARE(seen, QList<TrayMouse>{reported});
        shell.SetMouseHandler({});
        Q_EMIT shell.Icon().activated(reason);
        QCOMPARE(seen.size(), 1);
    }

    void anIconAddedWithoutAPictureWaitsForOne() {
        QtTrayShell shell;
        shell.AddIcon({}, QString());
        QVERIFY(!shell.Icon().isVisible());
        shell.SetToolTip(QStringLiteral("Morvane Pro"));
        QVERIFY(!shell.Icon().isVisible());
        shell.SetPicture({QStringLiteral("ico"), 0});
        QVERIFY(shell.Icon().isVisible());
        QVERIFY(!shell.Icon().icon().isNull());
        QCOMPARE(shell.Icon().toolTip(), QStringLiteral("Morvane Pro"));
        QVERIFY(shell.DeleteIcon());
        QVERIFY(!shell.Icon().isVisible());
        // Modifying a deleted icon does not bring it back.
        QVERIFY(!shell.SetPicture({QStringLiteral("run"), 1}));
        QVERIFY(!shell.SetToolTip(QStringLiteral("x")));
        QVERIFY(!shell.Icon().isVisible());
    }

    void everyFrameIsDrawn() {
        QtTrayShell shell;
        shell.AddIcon({QStringLiteral("ico"), 0}, QStringLiteral("t"));
        const QImage idle = shell.Icon().icon().pixmap(22).toImage();
        QSet<QByteArray> frames;
        for (const char *list : {"run", "conn"}) {
            for (int i = 0; i < 4; ++i) {
                shell.SetPicture({QString::fromLatin1(list), i});
                const QImage img = shell.Icon().icon().pixmap(22).toImage();
                QVERIFY(!img.isNull());
                QVERIFY(img != idle);
                frames.insert(QByteArray(reinterpret_cast<const char *>(img.constBits()),
                                         img.sizeInBytes()));
            }
        }
        QCOMPARE(frames.size(), 8); // every frame looks different
    }

    // A picture is made once: the second time round the animation shows the very same icon,
    // and each size is drawn once however often the tray paints it.
    void picturesAreMadeOnceAndKept() {
        QtTrayShell shell;
        shell.AddIcon({QStringLiteral("run"), 0}, QStringLiteral("t"));
        const qint64 first = shell.Icon().icon().cacheKey();
        const qint64 firstPixels = shell.Icon().icon().pixmap(22).cacheKey();
        shell.SetPicture({QStringLiteral("run"), 1});
        QVERIFY(shell.Icon().icon().cacheKey() != first);
        shell.SetPicture({QStringLiteral("run"), 0});
        QCOMPARE(shell.Icon().icon().cacheKey(), first);
        QCOMPARE(shell.Icon().icon().pixmap(22).cacheKey(), firstPixels);
        // A size the tray asks for that is none of the usual ones is drawn at that size.
        QCOMPARE(shell.Icon().icon().pixmap(26).size(), QSize(26, 26));
        QCOMPARE(shell.Icon().icon().pixmap(26).cacheKey(), shell.Icon().icon().pixmap(26).cacheKey());
    }
};

QTEST_MAIN(TstTrayShell)
#include "tst_trayshell.moc"
