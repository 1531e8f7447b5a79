/*
 * Drives the redial window and the password prompt through their child controls, found by object
 * name, and checks the texts, the countdown and the dialog result each button gives. The redial
 * timer runs in real time, so the first test takes about two seconds.
 */
#include "dialup/ui/FrmPsw.h"
#include "dialup/ui/FrmRedial.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace morvane;

namespace {
// Ends the run when the control is missing, so callers can use the result without a null check.
template <typename T> T *Control(QObject &form, const char *name) {
    T *c = form.findChild<T *>(QString::fromLatin1(name));
    if (!c) qFatal("no control %s", name);
    return c;
}
} // namespace

// The redial window and the password prompt as the user meets them.
class TstDialerForms : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void redialShowsTheErrorAndCountsDown() {
        TFrmRedial redial(QStringLiteral("The line is busy."), 2);
        QCOMPARE(redial.windowTitle(), QStringLiteral("Error"));
        QCOMPARE(Control<QPlainTextEdit>(redial, "Memo1")->toPlainText(),
                 QStringLiteral("The line is busy."));
        QVERIFY(Control<QPlainTextEdit>(redial, "Memo1")->isReadOnly());
        QCOMPARE(Control<QPushButton>(redial, "BtnRedial")->text(), QStringLiteral("&Dial now"));
        QVERIFY(Control<QPushButton>(redial, "BtnRedial")->isDefault());
        // The timer is already active before the window is shown; each tick is one second.
        QVERIFY(redial.TmrRedial.isActive());
        QCOMPARE(redial.TmrRedial.interval(), 1000);
        // Set up before the event loop runs, so that no signal is missed.
        QSignalSpy accepted(&redial, &QDialog::accepted);
        redial.show();
        QTRY_COMPARE_WITH_TIMEOUT(Control<QLabel>(redial, "LblInfo")->text(),
                                  QStringLiteral("Next redial in 1 Seconds."), 5000);
        // Starting from 2, the first tick shows 1 and must not accept yet; the second shows 0 and
        // accepts without a click.
        QVERIFY(accepted.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 1, 5000);
        QCOMPARE(Control<QLabel>(redial, "LblInfo")->text(),
                 QStringLiteral("Next redial in 0 Seconds."));
        QCOMPARE(redial.result(), int(QDialog::Accepted));
    }

    void dialNowAndCancel() {
        // Thirty seconds leave the click, not the countdown, to close the window.
        TFrmRedial now(QStringLiteral("x"), 30);
        now.show();
        QTest::mouseClick(Control<QPushButton>(now, "BtnRedial"), Qt::LeftButton);
        QCOMPARE(now.result(), int(QDialog::Accepted));
        TFrmRedial cancel(QStringLiteral("x"), 30);
        cancel.show();
        QTest::mouseClick(Control<QPushButton>(cancel, "BtnCancel"), Qt::LeftButton);
        QCOMPARE(cancel.result(), int(QDialog::Rejected));
    }

    void passwordIsHiddenAndReturned() {
        TFrmPsw psw;
        QCOMPARE(psw.windowTitle(), QStringLiteral("Enter Password"));
        QCOMPARE(Control<QLineEdit>(psw, "EdtPsw")->echoMode(), QLineEdit::Password);
        psw.show();
        QTest::keyClicks(Control<QLineEdit>(psw, "EdtPsw"), QStringLiteral("s3cret"));
        // Echo mode hides the text on screen only; Password() returns it as typed.
        QCOMPARE(psw.Password(), QStringLiteral("s3cret"));
        QTest::mouseClick(Control<QPushButton>(psw, "BtnOK"), Qt::LeftButton);
        QCOMPARE(psw.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TstDialerForms)
#include "tst_dialerforms.moc"
