/*
 * Drives the settings dialog, and briefly the prompt for a connection name, through key presses
 * and clicks, and checks what reaches the controls, the settings, the main window and the saved
 * INI file. Before a test function or data row runs, init builds the fakes, the main form and the
 * dialog in that order, as the later ones are built from the earlier; cleanup goes the other way.
 * Tests of behaviour hand their steps to WhileOpen, which runs them while the dialog is open. Many
 * edits reach the settings at once; OK then saves them, while Escape must bring the old values
 * back, so checks stand both inside and after WhileOpen.
 */
#include "mainform/MainForm.h"
#include "session/ui/FrmQryName.h"
#include "settings/ui/FrmOptions.h"
#include "support/FakeServices.h"
#include "support/MemorySecretStore.h"

#include "ui_FrmOptions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using namespace morvane;

class TstFrmOptions : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakeServices> fakes;
    // A plain member, so init does not renew it: a secret stored by one test is still there in the
    // next, unlike anything kept in fakes.
    test::MemorySecretStore secrets;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TFrmOptions> dialog;

    Ui::FrmOptions &U() { return dialog->Ui(); }
    // Runs steps while the dialog is open, then closes it the way the last step does.
    void WhileOpen(TOptionsPage page, std::function<void()> steps) {
        // Tells whether the timer fired before Open returned. It becomes true even after a failed
        // check, because a QVERIFY inside steps returns from steps alone and not from the lambda
        // around it.
        bool ran = false;
        // Queued before Open, because Open does not return until the dialog closes; a call placed
        // after it would come too late. Capturing by reference works for the same reason: the
        // locals are still alive when the timer fires. With the dialog as context, the timer is
        // dropped if the dialog is destroyed first.
        QTimer::singleShot(0, dialog.get(), [&] {
            steps();
            ran = true;
            // A failed check inside leaves the dialog open.
            if (dialog->isVisible()) dialog->reject();
        });
        dialog->Open(page);
        // A failure here leaves WhileOpen but not the test that called it, so the checks after the
        // call still run.
        QVERIFY(ran);
    }
    // Gives null for an unknown name, so callers check the result before using it.
    QWidget *Find(const QString &name) { return dialog->findChild<QWidget *>(name); }

  private Q_SLOTS:
    // Qt Test calls this before every test function and again for every data row, so rows cannot
    // see one another's edits.
    void init() {
        fakes = std::make_unique<test::FakeServices>();
        // The order counts: Work is connection 0 and the one selected at first, Home is index 1.
        // The connection tests rely on both.
        fakes->dialup.SetEntries({QStringLiteral("Work"), QStringLiteral("Home")});
        // Must be set before the form is built from these services on the lines below.
        fakes->services.secrets = &secrets;
        // Gives the tariff lists one entry, which tariffButtonsOpenTheWindowsOnTheirListsTariff
        // expects under the name ISP.
        fakes->folder.Write(QStringLiteral("ISP.MVT"), "[Tarife]\r\n");
        form = std::make_unique<TMainForm>(fakes->services);
        QVERIFY(form->FormCreate());
        // The currency sign and the decimal point are passed in rather than left to the machine's
        // locale; defaultsOfAFirstStart expects them back as "$" and in "05.00".
        dialog = std::make_unique<TFrmOptions>(*form->options, fakes->dialogs, QStringLiteral("$"),
                                               QLatin1Char('.'));
        // Stands in for the file chooser, so that a click on BtnAdd returns at once with a fixed
        // path instead of waiting for a user. The same path is later expected in the INI file.
        dialog->chooseProgram = [](QWidget *, const QString &) {
            return QStringLiteral("/usr/bin/true");
        };
    }
    void cleanup() {
        // The dialog was given the form's options and the form the services in fakes, so the users
        // go before what they use.
        dialog.reset();
        form.reset();
        fakes.reset();
    }

    void pagesInOrder() {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Settings"));
        const QStringList expected = {QStringLiteral("&Info"), QStringLiteral("&General"),
                                      QStringLiteral("&Sounds"),
                                      QStringLiteral("&Connection settings")};
        QStringList shown;
        // tabText keeps the ampersand that marks the shortcut letter, so the expected titles carry
        // it too.
        for (int i = 0; i < U().PageControl1->count(); ++i)
            shown << U().PageControl1->tabText(i);
        QCOMPARE(shown, expected);
        QVERIFY(U().BtnOK->isDefault());
    }

    void captions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        const char *rows[][2] = {{"ChkImmerVorne", "Always on top"},
                                 {"ChkJump", "\"Jumping\" window"},
                                 {"RadTitleLong", "Units/Fees/Time/Remaining Time"},
                                 {"ChkAusblenden", "Show/hide manual Start/Stop button"},
                                 {"ChkRequestName", "Name for manual connections"},
                                 {"LblWarnZeit", "Secs. before end of unit red font and"},
                                 {"LblAnmldg", "After successfull login"},
                                 {"ChkAutomatik", "Monitor Dial-Up network activity"},
                                 {"ChkBeenden", "Close Morvane after disconnect"},
                                 {"LblVorlaufZeit", "Dial-Up network initiating time"},
                                 {"ChkCloseApps", "Close program after disconnect"},
                                 {"Label12", "Also available: The German Versionn at:"}};
        // The control's object name serves as row name and as lookup key, so a failing row names
        // the widget at fault.
        for (const auto &r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromUtf8(r[1]);
    }
    void captions() {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QWidget *w = Find(control);
        QVERIFY2(w, qPrintable(control));
        // Reading the text as a property lets one test cover labels, check boxes and radio buttons
        // without casts. A widget without such a property gives an empty string and fails the
        // comparison.
        const QString text = w->property("text").toString();
        QCOMPARE(text, caption);
    }

    void holidayChoiceIsStoredAsItsCode() {
        WhileOpen(TOptionsPage::General, [&] {
            // Keyboard focus is given to widgets of the active window, so the key clicks below
            // wait for that first.
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            QComboBox *c = U().CbxFeiertage;
            QCOMPARE(U().LblFeiertage->text(), QStringLiteral("Holidays:"));
            QCOMPARE(U().LblFeiertage->buddy(), c);
            QCOMPARE(c->count(), 13);
            QCOMPARE(c->currentText(), QStringLiteral("none"));
            c->setFocus();
            QTRY_VERIFY(c->hasFocus());
            // The keys walk the list while the setting is read after each step, with no OK in
            // between: Down gives Germany and DE, Down again DE-BY, and End the last of the 13
            // entries, stored as Datei.
            QTest::keyClick(c, Qt::Key_Down);
            QCOMPARE(c->currentText(), QStringLiteral("Germany"));
            QCOMPARE(form->settings.CbxFeiertage(), QStringLiteral("DE"));
            QTest::keyClick(c, Qt::Key_Down);
            QCOMPARE(form->settings.CbxFeiertage(), QStringLiteral("DE-BY"));
            QTest::keyClick(c, Qt::Key_End);
            QCOMPARE(c->currentText(), QStringLiteral("Own file"));
            QCOMPARE(form->settings.CbxFeiertage(), QStringLiteral("Datei"));
            // A value set elsewhere (Cancel's reload) shows at once.
            form->settings.SetCbxFeiertage(QStringLiteral("US"));
            QCOMPARE(c->currentText(), QStringLiteral("United States"));
        });
    }

    void languageChoiceIsStoredAsItsCode() {
        WhileOpen(TOptionsPage::General, [&] {
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            QComboBox *c = U().CbxSprache;
            QCOMPARE(U().LblSprache->buddy(), c);
            QCOMPARE(c->count(), 3);
            QCOMPARE(c->currentText(), QStringLiteral("automatic"));
            // Reached with Tab from the holiday calendar.
            U().CbxFeiertage->setFocus();
            // Tab has to start from the holiday box; pressed before the focus arrives, it would
            // move on from some other widget.
            QTRY_VERIFY(U().CbxFeiertage->hasFocus());
            QTest::keyClick(U().CbxFeiertage, Qt::Key_Tab);
            QTRY_VERIFY(c->hasFocus());
            // With three entries, End lands on index 2 (de) and Up on index 1 (en), which leaves
            // index 0 for automatic.
            QTest::keyClick(c, Qt::Key_End);
            QCOMPARE(c->currentText(), QStringLiteral("Deutsch"));
            QCOMPARE(form->settings.CbxSprache(), QStringLiteral("de"));
            QTest::keyClick(c, Qt::Key_Up);
            QCOMPARE(form->settings.CbxSprache(), QStringLiteral("en"));
            // A value a hand-edited file holds and the list does not shows as automatic.
            form->settings.SetCbxSprache(QStringLiteral("fr"));
            QCOMPARE(c->currentText(), QStringLiteral("automatic"));
            // After the unknown code, a known one must be shown again, so the fallback to
            // automatic does not stick.
            form->settings.SetCbxSprache(QStringLiteral("de"));
            QCOMPARE(c->currentText(), QStringLiteral("Deutsch"));
        });
    }

    void ranges_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value"); // the default of a first start
        QTest::newRow("EdtWarnZeit") << QStringLiteral("EdtWarnZeit") << 100 << 15;
        QTest::newRow("EdtCtH") << QStringLiteral("EdtCtH") << 1000 << 1;
        QTest::newRow("EdtCtM") << QStringLiteral("EdtCtM") << 59 << 0;
        QTest::newRow("EdtCtS") << QStringLiteral("EdtCtS") << 100 << 0;
        QTest::newRow("EdtRedial") << QStringLiteral("EdtRedial") << 3600 << 30;
        QTest::newRow("EdtVorlaufZeit") << QStringLiteral("EdtVorlaufZeit") << 100 << 0;
    }
    void ranges() {
        QFETCH(QString, control);
        QFETCH(int, maximum);
        QFETCH(int, value);
        // The cast gives null both for a missing control and for one that is not a spin box, so
        // the next check covers both.
        auto *spin = qobject_cast<QSpinBox *>(Find(control));
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), maximum);
        // The dialog has not been opened in this test, so the controls must hold their values as
        // soon as it is constructed.
        QCOMPARE(spin->value(), value);
    }

    void defaultsOfAFirstStart() {
        QVERIFY(U().ChkImmerVorne->isChecked());
        QVERIFY(U().ChkWindowDisplay->isChecked());
        QVERIFY(U().RadTitleShort->isChecked());
        QVERIFY(U().RadAnalog->isChecked());
        QCOMPARE(U().EdtSoundFee->text(), QStringLiteral("05.00"));
        QCOMPARE(U().LblCurr->text(), QStringLiteral("$"));
        QCOMPARE(U().CbxSound1->currentText(), QStringLiteral("Windows default sound"));
        QCOMPARE(U().CbxSound3->currentText(), QStringLiteral("No sound"));
        QVERIFY(!U().EdtSound3->isEnabled());
        QVERIFY(U().ChkAutomatik->isChecked());
        QVERIFY(!U().EdtRedial->isEnabled());
        QVERIFY(U().ChkShowError->isEnabled());
        // Nothing has set ShowTariffEditor at this point. The test of the tariff buttons sets it,
        // along with a tariff, and then expects this button enabled.
        QVERIFY2(!U().BtnEditor2->isEnabled(), "no tariff editor to open");
    }

    void tabOrderRunsDownEachPage() {
        const QList<QWidget *> general = {
            U().ChkImmerVorne, U().ChkMinimiert,  U().ChkJump,        U().ChkWindowDisplay,
            U().RadTitleShort, U().RadTitleLong,  U().CbxTarifMan,    U().BtnTarif2,
            U().BtnEditor2,    U().ChkAusblenden, U().ChkRequestName, U().ChkVolumeDisplay,
            U().RadAnalog};
        // The connection page's order, which the keyboard test of the real program relies on.
        const QList<QWidget *> connection = {
            U().ChkAutomatik,   U().ChkAutoMaxMin, U().ChkBeenden,     U().ChkRedial,
            U().EdtRedial,      U().ChkShowError,  U().CbxConnections, U().EdtUserId,
            U().EdtPassword,    U().CbxTarif,      U().BtnTarif,       U().BtnEditor,
            U().EdtVorlaufZeit, U().CbxLogdatei,   U().LbxPrograms,    U().BtnAdd,
            U().BtnDelete,      U().RadDial,       U().RadConnected,   U().RadWindowNormal,
            U().RadWindowMin,   U().RadWindowMax,  U().ChkCloseApps,   U().EdtParameter,
            U().BtnOK,          U().BtnCancel};
        for (const QList<QWidget *> &chain : {general, connection}) {
            for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
                // nextInFocusChain also returns disabled widgets and those on hidden pages, which
                // is why EdtRedial can be in the list although it starts disabled, and why the
                // dialog need not be open.
                QWidget *next = chain[i]->nextInFocusChain();
                // Spin boxes and combo boxes carry inner widgets of their own in the chain.
                while (next && (next->focusProxy() || next->focusPolicy() == Qt::NoFocus))
                    next = next->nextInFocusChain();
                QVERIFY2(next == chain[i + 1], qPrintable(chain[i]->objectName()));
            }
        }
        // ClickFocus means the mouse can give this edit the focus but Tab passes it by. The walk
        // above skips just NoFocus widgets and those with a proxy, so this policy needs its own
        // check.
        QCOMPARE(U().EdtSound->focusPolicy(), Qt::ClickFocus);
    }

    void cancelAfterTheStartStopBoxRestoresTheMainWindow() {
        QCOMPARE(form->WindowWidth(), 200);
        WhileOpen(TOptionsPage::General, [&] {
            U().ChkAusblenden->click();
            // The main window narrows from 200 to 171 on the click itself, before OK. Escape
            // therefore has to undo a change already visible, not just drop a pending one.
            QCOMPARE(form->WindowWidth(), 171);
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        });
        QVERIFY(!U().ChkAusblenden->isChecked());
        QCOMPARE(form->WindowWidth(), 200);
        QCOMPARE(form->options->ActivePage(), TOptionsPage::General);
    }

    void theFeeEditRefusesAnIncompleteAmount() {
        WhileOpen(TOptionsPage::Sounds, [&] {
            QLineEdit *fee = U().EdtSoundFee;
            fee->setFocus();
            fee->selectAll();
            QTest::keyClick(fee, Qt::Key_Delete);
            QTest::keyClicks(fee, QStringLiteral("1"));
            // displayText includes the blanks of the input mask, so a single typed digit shows as
            // "1_.__".
            QCOMPARE(fee->displayText(), QStringLiteral("1_.__"));
            QTest::keyClick(fee, Qt::Key_Return); // OK by Enter
            QVERIFY(dialog->isVisible());
            // Enter on the incomplete amount must do three things: keep the dialog open, show
            // exactly one message, and leave the setting at its old value.
            QCOMPARE(fakes->dialogs.Texts(), QStringList{TOptionsDialog::kIncompleteFee});
            QCOMPARE(form->settings.EdtSoundFee(), QStringLiteral("05.00"));
            // Typing goes on behind the 1 that is already there, so 250 fills the three blanks and
            // gives 12.50. The setting takes the amount before Enter is pressed.
            QTest::keyClicks(fee, QStringLiteral("250"));
            QCOMPARE(form->settings.EdtSoundFee(), QStringLiteral("12.50"));
            QTest::keyClick(fee, Qt::Key_Return);
        });
        // The file holds the plain number, 12.5, while the setting holds the padded text, 12.50.
        // Finding it also proves that the second Enter saved: had the dialog stayed open,
        // WhileOpen would have rejected it.
        QVERIFY(fakes->folder.Read(QStringLiteral("morvane.INI")).contains("SoundFee=12.5\r\n"));
    }

    // The fee box shows the threshold as it is kept, an amount of 100 or more from the file too.
    void feeThresholdShowsWhatIsKept_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        // The shown text has at least two digits before the point and exactly two after it: 5
        // becomes 05.00, and 1234.5 becomes 1234.50.
        QTest::newRow("five") << QByteArray("5") << QStringLiteral("05.00");
        QTest::newRow("twelveAndAHalf") << QByteArray("12.5") << QStringLiteral("12.50");
        QTest::newRow("hundredAndFifty") << QByteArray("150") << QStringLiteral("150.00");
        QTest::newRow("thousands") << QByteArray("1234.5") << QStringLiteral("1234.50");
    }
    void feeThresholdShowsWhatIsKept() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        const QString ini = QStringLiteral("morvane.INI");
        // init has already created the form, so the file written here takes effect through the
        // reload on the next line; the order of the two matters.
        fakes->folder.Write(ini, "[Konfiguration]\r\nSoundFee=" + stored + "\r\n");
        QVERIFY(form->options->Cancel().ok()); // reads the file again
        WhileOpen(TOptionsPage::Sounds, [&] {
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            QLineEdit *fee = U().EdtSoundFee;
            QCOMPARE(fee->displayText(), shown);
            // Through the box and out again, unchanged: OK keeps the amount.
            fee->setFocus(Qt::TabFocusReason);
            // Leaving the edit must neither complain about the amount nor rewrite it, even with
            // three or four digits before the point.
            QTest::keyClick(fee, Qt::Key_Tab);
            QVERIFY(dialog->isVisible());
            QCOMPARE(fakes->dialogs.Texts(), QStringList());
            // Tab has moved the focus on, so Enter goes to whichever widget has it now.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!dialog->isVisible());
        });
        // The line break in the search pins the end of the number: for a stored 5, a saved 5.00 or
        // 05.00 would not match.
        QVERIFY2(fakes->folder.Read(ini).contains("SoundFee=" + stored + "\r\n"),
                 fakes->folder.Read(ini).constData());
        QCOMPARE(form->settings.EdtSoundFee(), shown);
    }

    void numberEditsTakeDigitsOnly() {
        WhileOpen(TOptionsPage::Sounds, [&] {
            QSpinBox *warn = U().EdtWarnZeit;
            warn->setFocus();
            QTest::keyClicks(warn, QStringLiteral("a-"));
            QTest::keyClick(warn, Qt::Key_Backspace);
            // Neither the refused characters nor Backspace may change the value, so Up then steps
            // from 15 to 16. Escape takes that step back, as the check after WhileOpen shows.
            QCOMPARE(warn->value(), 15);
            QTest::keyClick(warn, Qt::Key_Up);
            QCOMPARE(form->settings.UdWarnZeit(), 16);
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        });
        QCOMPARE(form->settings.UdWarnZeit(), 15);
    }

    void aUserNameBeingTypedGoesToTheConnectionSelectedBefore() {
        WhileOpen(TOptionsPage::Connection, [&] {
            QVERIFY(U().TabConnection->isEnabled());
            QCOMPARE(U().CbxConnections->currentText(), QStringLiteral("Work"));
            U().EdtUserId->setFocus();
            QTest::keyClicks(U().EdtUserId, QStringLiteral("anna"));
            // Taking the focus from the edit comes before the change of selection, so that anna
            // still belongs to Work when the box moves to Home.
            U().CbxConnections->setFocus();
            U().CbxConnections->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, which Qt sends just for a choice by the
            // user, so the test emits it by hand.
            Q_EMIT U().CbxConnections->activated(1);
            QVERIFY(U().EdtUserId->text().isEmpty());
            U().BtnAdd->click();
            QCOMPARE(U().LbxPrograms->count(), 1);
            QVERIFY(U().BtnDelete->isEnabled());
            QVERIFY(U().RadDial->isChecked());
            U().RadWindowMax->click();
            QTest::keyClick(dialog.get(), Qt::Key_Return);
        });
        const QByteArray ini = fakes->folder.Read(QStringLiteral("morvane.INI"));
        QVERIFY2(ini.contains("[Work]\r\n0=anna\r\n"), ini.constData());
        QVERIFY2(
            ini.contains("[Home]\r\n0=\r\n1=\r\n2=0\r\n3=0\r\n4=(Default)\r\n5=/usr/bin/true\r\n"
                         "6=0\r\n7=2\r\n8=0\r\n9=\r\n"),
            ini.constData());
    }

    void closingAfterTheDisconnectIsNotOfferedForADocument() {
        fakes->folder.Write(QStringLiteral("notes.txt"), "a document\n");
        QString chosen = fakes->folder.File(QStringLiteral("notes.txt"));
        // Captures chosen by reference, so assigning to it further down changes what the next
        // click on BtnAdd picks.
        dialog->chooseProgram = [&](QWidget *, const QString &) { return chosen; };
        WhileOpen(TOptionsPage::Connection, [&] {
            U().BtnAdd->click();
            QVERIFY(U().EdtParameter->isEnabled());
            QVERIFY(!U().ChkCloseApps->isEnabled());
            QVERIFY(!U().ChkCloseApps->isChecked());
            QVERIFY(U().ChkCloseApps->toolTip().contains(QStringLiteral("not closed")));
            chosen = QStringLiteral("/usr/bin/true");
            U().BtnAdd->click();
            // Adding a real program after the document must enable the box again and clear the
            // tooltip that explained why it was off.
            QVERIFY(U().ChkCloseApps->isEnabled());
            QVERIFY(U().ChkCloseApps->toolTip().isEmpty());
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        });
    }

    // Typed into an edit that still has the focus, then Esc or the title bar's close: hiding the
    // dialog takes the focus from the edit, and nothing typed may reach the settings or a save.
    void textTypedThenCancelledIsNeverSaved_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("addProgram");
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("userNameEsc") << QStringLiteral("EdtUserId") << false << false;
        QTest::newRow("passwordEsc") << QStringLiteral("EdtPassword") << false << false;
        // This row adds a program first, so that the parameter edit is enabled for typing. Cancel
        // then has to drop the program as well as the text.
        QTest::newRow("parametersOfAnAddedProgramEsc")
            << QStringLiteral("EdtParameter") << true << false;
        QTest::newRow("userNameCloseButton") << QStringLiteral("EdtUserId") << false << true;
        QTest::newRow("passwordCloseButton") << QStringLiteral("EdtPassword") << false << true;
    }
    void textTypedThenCancelledIsNeverSaved() {
        QFETCH(QString, field);
        QFETCH(bool, addProgram);
        QFETCH(bool, closeButton);
        // Stored under the connection's name before the dialog opens, so the last check can tell
        // whether cancelling or the later OK overwrote it.
        secrets.secrets[QStringLiteral("Work")] = QStringLiteral("stored-pw");
        const QString typed = QStringLiteral("typed-then-cancelled");
        WhileOpen(TOptionsPage::Connection, [&] {
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            if (addProgram) U().BtnAdd->click();
            auto *edit = dialog->findChild<QLineEdit *>(field);
            QVERIFY(edit && edit->isEnabled());
            edit->setFocus(Qt::TabFocusReason);
            // Waits until the edit really has the focus; otherwise closing the dialog would take
            // no focus from it and the case would go untested.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
            QTest::keyClicks(edit, typed);
            if (closeButton)
                dialog->close();
            else
                QTest::keyClick(edit, Qt::Key_Escape);
            // Checked inside the steps, because WhileOpen would reject a dialog still open and so
            // hide a close that did not work.
            QVERIFY(!dialog->isVisible());
        });
        const QStringList &work = form->connections[0].ConnectionSettings;
        QVERIFY2(!work.join(QLatin1Char('|')).contains(typed), qPrintable(work.join(u'|')));
        // Five entries are a connection without programs, so the one added in the parameter row is
        // gone again.
        QCOMPARE(work.size(), 5);
        QVERIFY(!form->connections[0].typedPassword);
        // The next OK saves what was there before.
        WhileOpen(TOptionsPage::Connection, [&] {
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!dialog->isVisible());
        });
        const QByteArray ini = fakes->folder.Read(QStringLiteral("morvane.INI"));
        QVERIFY2(!ini.contains(typed.toLatin1()), ini.constData());
        QVERIFY2(ini.contains("[Work]\r\n0=\r\n1=\r\n2=0\r\n3=0\r\n4=(Default)\r\n\r\n[Home]"),
                 ini.constData());
        QCOMPARE(secrets.secrets.value(QStringLiteral("Work")), QStringLiteral("stored-pw"));
    }

    void monitoringOffDisablesThePageButItsOwnBox() {
        WhileOpen(TOptionsPage::Connection, [&] {
            U().ChkAutomatik->click();
            QVERIFY(!U().CbxConnections->isEnabled());
            QVERIFY(!U().ChkShowError->isEnabled());
            // The box that switches monitoring off has to stay usable, or the user could not
            // switch it on again.
            QVERIFY(U().ChkAutomatik->isEnabled());
            QVERIFY2(!U().CbxSound2->isEnabled(), "the login row follows monitoring");
            // The main window's menu follows while the dialog is still open, so Escape must
            // restore it together with the box.
            QVERIFY(!form->model.ConnectMenuEnabled);
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        });
        QVERIFY(U().ChkAutomatik->isChecked());
        QVERIFY(form->model.ConnectMenuEnabled);
    }

    void tariffButtonsOpenTheWindowsOnTheirListsTariff() {
        QStringList asked;
        form->options->ShowTariffEditor = [&](const QString &t) {
            asked << QStringLiteral("editor ") + t;
        };
        form->options->ShowTariffOverview = [&](const QString &t) {
            asked << QStringLiteral("overview ") + t;
        };
        // Set in lower case on purpose: the windows are expected to be asked for ISP, the spelling
        // in the list, not for the text of the setting.
        form->settings.SetCbxTarifMan(QStringLiteral("isp"));
        WhileOpen(TOptionsPage::General, [&] {
            QVERIFY(U().BtnEditor2->isEnabled());
            U().BtnEditor2->click();
            U().BtnTarif2->click();
            U().PageControl1->setCurrentWidget(U().TabConnection);
            // With nothing chosen in the connection's own list, the window is still opened, with
            // an empty name; the manual tariff is not used in its place.
            U().BtnEditor->click(); // no tariff chosen for the connection
            U().CbxTarif->setCurrentIndex(0);
            Q_EMIT U().CbxTarif->activated(0);
            U().BtnTarif->click();
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        });
        // Compares the calls in click order, so a button wired to the wrong window or the wrong
        // list shows up. The extra parentheses keep the macro from splitting the braced list at
        // its commas.
        QCOMPARE(asked, (QStringList{QStringLiteral("editor ISP"), QStringLiteral("overview ISP"),
                                     QStringLiteral("editor "), QStringLiteral("overview ISP")}));
    }

    void namePromptOffersTheMostRecentName() {
        TFrmQryName prompt({QStringLiteral("Office"), QStringLiteral("Home")}, QString());
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Connection name"));
        // With no name given, the first of the recent names is offered. The second prompt below
        // shows that a given name wins, even when it is not among the recent ones.
        QCOMPARE(prompt.Text(), QStringLiteral("Office"));
        auto *box = prompt.findChild<QComboBox *>(QStringLiteral("CbxName"));
        QVERIFY(box && box->isEditable());
        QCOMPARE(box->width(), 189);
        QCOMPARE(box->maxVisibleItems(), 10);
        TFrmQryName named({QStringLiteral("Office")}, QStringLiteral("Typed"));
        QCOMPARE(named.Text(), QStringLiteral("Typed"));
    }
};

// Supplies main with the application object the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstFrmOptions)
#include "tst_frmoptions.moc"
