#include "base/AppId.h"
#include "base/ui/Pictures.h"
#include "desktop/ui/QtTrayShell.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace morvane;

// The window and the tray's idle picture come from the icon theme, with the program's own
// picture where the theme has no icon of that name.
class TstProgramIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(themes_.isValid());
        // A hicolor theme with the program's icon in one plain colour, as an installed copy has.
        const QString hicolor = themes_.filePath(QStringLiteral("with/hicolor"));
        QVERIFY(QDir().mkpath(hicolor + QStringLiteral("/22x22/apps")));
        QFile index(hicolor + QStringLiteral("/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Hicolor\nDirectories=22x22/apps\n\n"
                    "[22x22/apps]\nSize=22\nContext=Applications\nType=Threshold\n");
        index.close();
        QImage plain(22, 22, QImage::Format_ARGB32);
        plain.fill(kThemed);
        QVERIFY(plain.save(hicolor + QStringLiteral("/22x22/apps/") + AppId() +
                           QStringLiteral(".png")));
        QVERIFY(QDir().mkpath(themes_.filePath(QStringLiteral("without/hicolor"))));
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }

    void cleanup() { QIcon::setThemeSearchPaths({}); }

    void fromTheTheme_data() {
        QTest::addColumn<QString>("themes");
        QTest::addColumn<bool>("themed");
        QTest::newRow("installed icon") << QStringLiteral("with") << true;
        QTest::newRow("no icon: own picture") << QStringLiteral("without") << false;
    }
    void fromTheTheme() {
        QFETCH(QString, themes);
        QFETCH(bool, themed);
        QIcon::setThemeSearchPaths({themes_.filePath(themes)});

        const QImage window = ProgramIcon().pixmap(22).toImage();
        QVERIFY(!window.isNull());
        QCOMPARE(window.pixelColor(11, 11) == kThemed, themed);
        if (!themed) QCOMPARE(window, FaceIcon(Face::Idle, 0).pixmap(22).toImage());

        QtTrayShell shell;
        shell.AddIcon({QStringLiteral("ico"), 0}, QStringLiteral("Morvane Pro"));
        QCOMPARE(shell.Icon().icon().pixmap(22).toImage(), window);
        // The animations stay the program's own pictures.
        shell.SetPicture({QStringLiteral("run"), 0});
        QCOMPARE(shell.Icon().icon().pixmap(22).toImage(),
                 FaceIcon(Face::Run, 0).pixmap(22).toImage());
    }

private:
    static constexpr QRgb kThemedRgb = 0xFFD0208Fu;
    const QColor kThemed = QColor::fromRgba(kThemedRgb);
    QTemporaryDir themes_;
};

QTEST_MAIN(TstProgramIcon)
#include "tst_program_icon.moc"
