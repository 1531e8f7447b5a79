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
        shell.ModifyIcon({QStringLiteral("ico"), 0}, QStringLiteral("Morvane Pro"));
        QVERIFY(shell.Icon().isVisible());
        QVERIFY(!shell.Icon().icon().isNull());
        QCOMPARE(shell.Icon().toolTip(), QStringLiteral("Morvane Pro"));
        QVERIFY(shell.DeleteIcon());
        QVERIFY(!shell.Icon().isVisible());
        // Modifying a deleted icon does not bring it back.
        QVERIFY(!shell.ModifyIcon({QStringLiteral("run"), 1}, QStringLiteral("x")));
        QVERIFY(!shell.Icon().isVisible());
    }

    void everyFrameIsDrawn() {
        QtTrayShell shell;
        shell.AddIcon({QStringLiteral("ico"), 0}, QStringLiteral("t"));
        const QImage idle = shell.Icon().icon().pixmap(22).toImage();
        QSet<QByteArray> frames;
        for (const char *list : {"run", "conn"}) {
            for (int i = 0; i < 4; ++i) {
                shell.ModifyIcon({QString::fromLatin1(list), i}, QStringLiteral("t"));
                const QImage img = shell.Icon().icon().pixmap(22).toImage();
                QVERIFY(!img.isNull());
                QVERIFY(img != idle);
                frames.insert(QByteArray(reinterpret_cast<const char *>(img.constBits()),
                                         img.sizeInBytes()));
            }
        }
        QCOMPARE(frames.size(), 8); // every frame looks different
    }
};

QTEST_MAIN(TstTrayShell)
#include "tst_trayshell.moc"
