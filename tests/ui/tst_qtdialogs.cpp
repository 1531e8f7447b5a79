/*
 * Opens the program's message boxes for real and checks what they show and which answer comes
 * back. Each opening call blocks in the box's own event loop, so a timer started beforehand has to
 * find the box from inside that loop and click a button. A shared helper does this and returns a
 * copy of the box's properties for the checks; the last test polls by itself, to prove that other
 * timers go on firing while a box is open.
 */
#include "base/ui/QtDialogs.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace morvane;

// The message boxes the logic opens: their icon, text and buttons, answered like a user would.
class TstQtDialogs : public QObject {
    Q_OBJECT

    struct Seen {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
        QMessageBox::StandardButtons buttons;
        bool onTop = false;
    };

    // Answers the next message box with `answer` once it runs, recording what it showed.
    Seen AnswerNext(QMessageBox::StandardButton answer, const std::function<void()> &open) {
        // The timer's slot writes to these locals by reference; they live long enough because
        // open() returns only after the box has been answered.
        Seen seen;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) return;
            // Stopped before the click, so no later tick can answer another box.
            poll.stop();
            // Copied while the box is still open, since the click below ends it.
            seen = {box->icon(), box->text(), box->standardButtons(),
                    box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
            // The answer must be among the box's own buttons: button() gives null for a standard
            // button it lacks.
            box->button(answer)->click();
        });
        poll.start();
        open();
        return seen;
    }

private Q_SLOTS:
    void errorHasOk() {
        QtDialogs dialogs;
        const Seen s = AnswerNext(QMessageBox::Ok,
                                  [&] { dialogs.Error(QStringLiteral("Access to log file failed!")); });
        QCOMPARE(s.icon, QMessageBox::Critical);
        QCOMPARE(s.text, QStringLiteral("Access to log file failed!"));
        QCOMPARE(s.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(s.onTop);
    }

    void informationHasOk() {
        QtDialogs dialogs;
        const Seen s = AnswerNext(QMessageBox::Ok, [&] { dialogs.Information(QStringLiteral("Done.")); });
        QCOMPARE(s.icon, QMessageBox::Information);
        QCOMPARE(s.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void confirmationAnswersYesOrNo_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("result");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("No") << int(QMessageBox::No) << false;
    }
    void confirmationAnswersYesOrNo() {
        QFETCH(int, answer);
        QFETCH(bool, result);
        QtDialogs dialogs;
        // Starts as the opposite of the expected answer, so the comparison fails if Confirm's
        // result never arrives.
        bool got = !result;
        const Seen s = AnswerNext(QMessageBox::StandardButton(answer), [&] {
            got = dialogs.Confirm(QStringLiteral("Connection is still running. Exit anyway?"));
        });
        QCOMPARE(got, result);
        QCOMPARE(s.icon, QMessageBox::Question);
        QCOMPARE(s.text, QStringLiteral("Connection is still running. Exit anyway?"));
        QCOMPARE(s.buttons, QMessageBox::Yes | QMessageBox::No);
    }

    void timersKeepRunningWhileABoxIsOpen() {
        QtDialogs dialogs;
        int ticks = 0;
        QTimer tick;
        tick.setInterval(1);
        connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
        tick.start();
        QElapsedTimer open;
        open.start();
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Closed after three ticks; after a long while without them the check below fails.
            if (box && (ticks >= 3 || open.elapsed() > 30000)) box->button(QMessageBox::Ok)->click();
        });
        poll.start();
        dialogs.Information(QStringLiteral("waiting"));
        QVERIFY(ticks >= 3);
    }
};

QTEST_MAIN(TstQtDialogs)
#include "tst_qtdialogs.moc"
