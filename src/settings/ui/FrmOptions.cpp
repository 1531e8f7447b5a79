/*
 * Shows the options dialog as a view of the working values held by TOptionsDialog, TSettings and
 * TConnectionPage. The constructor connects the controls to the setters of these objects, and
 * their change signals back to Render or RenderConnectionPage, which copy the values into the
 * controls with signals blocked, so that a refresh is not taken for input. Open refreshes the
 * controls and runs the dialog; accept and reject tell the logic the outcome before closing. The
 * fee edit has extra rules: its text is passed on only when complete, and an incomplete amount
 * holds the user back on leaving the edit or on OK.
 */
#include "settings/ui/FrmOptions.h"

#include "base/Dialogs.h"
#include "base/ui/Contrast.h"
#include "base/ui/Pictures.h"
#include "platform/DisplaySession.h"
#include "settings/HolidayChoice.h"
#include "settings/LanguageChoice.h"
#include "settings/ui/FileChoosers.h"

#include "base/Shown.h"
#include "ui_FrmOptions.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace morvane {

namespace {

// This helper and the ones below leave a control alone when it already shows the value, and block
// its signals while changing it. Without the block a render would come back through the connected
// setters as if the user had made the change.
void SetIndex(QComboBox *c, int index) {
    if (c->currentIndex() == index) return;
    const QSignalBlocker block(c);
    c->setCurrentIndex(index);
}

// An exclusive radio button that is on ignores being switched off; it goes off when its partner is
// switched on. Render therefore sets both buttons of a pair.
void SetChecked(QAbstractButton *b, bool on) {
    if (b->isChecked() == on) return;
    const QSignalBlocker block(b);
    b->setChecked(on);
}

// The comparison matters while the user types: a keystroke changes the working value, which
// triggers a render, and setText() would move the cursor to the end and drop the undo history even
// for the same text.
void SetText(QLineEdit *e, const QString &text) {
    if (e->text() == text) return;
    const QSignalBlocker block(e);
    e->setText(text);
}

void SetValue(QSpinBox *s, int value) {
    if (s->value() == value) return;
    const QSignalBlocker block(s);
    s->setValue(value);
}

void SetItems(QComboBox *c, const QStringList &items, int index) {
    const QSignalBlocker block(c);
    QStringList shown;
    for (int i = 0; i < c->count(); ++i)
        shown << c->itemText(i);
    // Refilling resets the current index, so the index is set afterwards. With the list unchanged
    // the refill is skipped and just the index is adjusted; -1 leaves nothing selected.
    if (shown != items) {
        c->clear();
        c->addItems(items);
    }
    if (c->currentIndex() != index) c->setCurrentIndex(index);
}

void MakeLink(QWidget *w) {
    QFont f = w->font();
    f.setUnderline(true);
    w->setFont(f);
    QPalette p = w->palette();
    // The theme's link colour, made readable on the page (a dark theme may keep a dark blue).
    const QColor link = ReadableOn(p.color(QPalette::Link), p.color(QPalette::Window));
    // Line edits draw their text with Text and labels with WindowText. Both are set because the
    // function serves both kinds of widget.
    p.setColor(QPalette::Text, link);
    p.setColor(QPalette::WindowText, link);
    // Borderless on the page's own background, as a link and not a field.
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    w->setPalette(p);
    w->setCursor(HandCursor());
}

// At most this many typed digits in the number edits.
struct NumberEdit {
    QSpinBox *spin;
    int maxDigits;
};

} // namespace

// The logic, its settings, its connection page and the dialogs service are held by reference and
// must outlive this dialog. The form is set up first, then the row table, the lists and the
// connections, and Render comes last because it uses all of these.
TFrmOptions::TFrmOptions(TOptionsDialog &logic, IDialogs &dialogs, const QString &currencySymbol,
                         QChar decimalSeparator, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      chooseSoundFile(&ChooseSoundFile), chooseProgram(&ChooseProgram), logic_(logic),
      settings_(logic.settings()), page_(logic.connectionPage()), dialogs_(dialogs),
      decimalSeparator_(decimalSeparator), ui_(std::make_unique<Ui::FrmOptions>()) {
    ui_->setupUi(this);
    Ui::FrmOptions &u = *ui_;
    // Rows are counted from 1 in the settings and in the methods below, so rows_[0] holds sound
    // row 1.
    rows_[0] = {u.CbxSound1, u.EdtSound, u.BtnSound, u.BtnPlay, u.LblWarnZeit};
    rows_[1] = {u.CbxSound2, u.EdtSound2, u.BtnSound2, u.BtnPlay2, u.LblAnmldg};
    rows_[2] = {u.CbxSound3, u.EdtSound3, u.BtnSound3, u.BtnPlay3, u.LblFee};
    rows_[3] = {u.CbxSound4, u.EdtSound4, u.BtnSound4, u.BtnPlay4, u.LblCtTime};
    rows_[4] = {u.CbxSound5, u.EdtSound5, u.BtnSound5, u.BtnPlay5, u.LblHangUp};

    // Done before the first Render, because FeeAcceptable judges the text by the digit count that
    // is set here.
    SetFeeMask(2);
    u.LblCurr->setText(currencySymbol);

    for (const NumberEdit &n :
         {NumberEdit{u.EdtWarnZeit, 2}, NumberEdit{u.EdtCtH, 4}, NumberEdit{u.EdtCtM, 2},
          NumberEdit{u.EdtCtS, 3}, NumberEdit{u.EdtRedial, 3}, NumberEdit{u.EdtVorlaufZeit, 2}}) {
        // The limit travels with the spin box as a property, so the shared eventFilter can read it
        // from whichever box the key was meant for.
        n.spin->setProperty("maxDigits", n.maxDigits);
        n.spin->installEventFilter(this);
    }

    SetUpInfo();
    ConnectGeneral();
    ConnectSounds();
    ConnectConnectionPage();

    connect(u.BtnOK, &QPushButton::clicked, this, &TFrmOptions::accept);
    connect(u.BtnCancel, &QPushButton::clicked, this, &TFrmOptions::reject);
    // The tab index is cast to TOptionsPage, and Open casts back the other way, so the enum values
    // must follow the order of the tabs in the form.
    connect(u.PageControl1, &QTabWidget::currentChanged, this,
            [this](int index) { logic_.SetActivePage(TOptionsPage(index)); });
    // This signal reports focus changes in the whole application, which is why FocusChanged has to
    // sort out the ones that concern the fee edit.
    connect(qApp, &QApplication::focusChanged, this, &TFrmOptions::FocusChanged);

    // Every change of the working values, from here or from elsewhere (a double click on the
    // main window, loading), shows at once.
    TSettings *s = &settings_;
    const auto render = [this] { Render(); };
    // The signals in one braced list must share one pointer-to-member type, so they are grouped by
    // signature. A signal with another parameter type needs a loop or a connect of its own.
    for (auto sig : {&TSettings::ChkImmerVorneChanged, &TSettings::ChkMinimiertChanged,
                     &TSettings::ChkJumpChanged, &TSettings::ChkWindowDisplayChanged,
                     &TSettings::RadTitleLongChanged, &TSettings::ChkRequestNameChanged,
                     &TSettings::ChkVolumeDisplayChanged, &TSettings::ChkAusblendenChanged,
                     &TSettings::RadAnalogChanged, &TSettings::ChkAutomatikChanged,
                     &TSettings::ChkAutoMaxMinChanged, &TSettings::ChkBeendenChanged,
                     &TSettings::ChkRedialChanged, &TSettings::ChkShowErrorChanged})
        connect(s, sig, this, render);
    for (auto sig : {&TSettings::UdWarnZeitChanged, &TSettings::SoundCtTimeChanged,
                     &TSettings::UdRedialChanged})
        connect(s, sig, this, render);
    for (auto sig : {&TSettings::EdtAnalyzerChanged, &TSettings::CbxTarifManChanged,
                     &TSettings::EdtSoundFeeChanged, &TSettings::CbxFeiertageChanged,
                     &TSettings::CbxSpracheChanged})
        connect(s, sig, this, render);
    connect(s, &TSettings::CbxSoundChanged, this, render);
    connect(s, &TSettings::SoundFileChanged, this, render);
    connect(s, &TSettings::EnabledStatesChanged, this, render);
    // The connection page reports its changes through one signal of its own, which refreshes just
    // that part of the dialog.
    connect(&page_, &TConnectionPage::Changed, this, &TFrmOptions::RenderConnectionPage);
    Render();
}

TFrmOptions::~TFrmOptions() {
    // The controls are deleted after this body, by QWidget's destructor; the focus leaving them
    // then must not reach a dialog that is no longer a TFrmOptions.
    disconnect(qApp, &QApplication::focusChanged, this, &TFrmOptions::FocusChanged);
}

// Row runs from 1 to TSettings::kSoundRows. It is not checked here, so the caller must keep to
// that range.
QComboBox *TFrmOptions::SoundChoice(int row) const { return rows_[row - 1].choice; }
QLineEdit *TFrmOptions::SoundFile(int row) const { return rows_[row - 1].file; }

void TFrmOptions::SetUpInfo() {
    Ui::FrmOptions &u = *ui_;
    u.Img->setPixmap(ProgramIcon().pixmap(48, 48));
    u.Image2->setPixmap(ProgramIcon().pixmap(32, 32));
    u.LblVersion->setText(tr("Version %1").arg(QCoreApplication::applicationVersion()));
    u.LblAuthor->setText(tr("Written by the Morvane Pro developers"));
    QPalette red = u.Label19->palette();
    red.setColor(QPalette::WindowText, AlertRed(red.color(QPalette::Window)));
    u.Label19->setPalette(red);
    // What this session does not allow (a native Wayland client), below the rest.
    const QString limits = SessionLimitsNotice(QGuiApplication::platformName());
    if (!limits.isEmpty()) {
        auto *notice = new QLabel(limits, u.TabInfo);
        notice->setObjectName(QStringLiteral("LblSessionLimits"));
        notice->setWordWrap(true);
        u.TabInfo->layout()->addWidget(notice);
    }
    // For EdtWWW, Edit1 and Edit2 the text is more than a caption: eventFilter opens whatever the
    // edit holds, so these must contain the plain address.
    u.EdtEmail->setText(TOptionsDialog::kEmail);
    u.EdtWWW->setText(TOptionsDialog::kHomePage);
    u.Edit2->setText(TOptionsDialog::kGermanHomePage);
    u.Edit1->setText(TOptionsDialog::kAnalyzerHomePage);
    for (QWidget *w : {static_cast<QWidget *>(u.Label6), static_cast<QWidget *>(u.EdtEmail),
                       static_cast<QWidget *>(u.EdtWWW), static_cast<QWidget *>(u.Edit2),
                       static_cast<QWidget *>(u.Edit1)}) {
        MakeLink(w);
        // The filter makes the widgets act as links: a left click opens the target, and so does
        // the space bar in the edits.
        w->installEventFilter(this);
    }
}

void TFrmOptions::ConnectGeneral() {
    Ui::FrmOptions &u = *ui_;
    TSettings *s = &settings_;
    connect(u.ChkImmerVorne, &QCheckBox::toggled, s, &TSettings::SetChkImmerVorne);
    connect(u.ChkMinimiert, &QCheckBox::toggled, s, &TSettings::SetChkMinimiert);
    connect(u.ChkAutostart, &QCheckBox::toggled, this,
            [this](bool on) { logic_.SetAutostartChecked(on); });
    connect(u.ChkJump, &QCheckBox::toggled, s, &TSettings::SetChkJump);
    connect(u.ChkWindowDisplay, &QCheckBox::toggled, s, &TSettings::SetChkWindowDisplay);
    // RadTitleShort needs no connection of its own. Choosing it switches RadTitleLong off, and
    // that arrives here as toggled(false). RadAnalog stands for RadISDN below in the same way.
    connect(u.RadTitleLong, &QRadioButton::toggled, s, &TSettings::SetRadTitleLong);
    connect(u.ChkAusblenden, &QCheckBox::toggled, s, &TSettings::SetChkAusblenden);
    connect(u.ChkRequestName, &QCheckBox::toggled, s, &TSettings::SetChkRequestName);
    connect(u.ChkVolumeDisplay, &QCheckBox::toggled, s, &TSettings::SetChkVolumeDisplay);
    connect(u.RadAnalog, &QRadioButton::toggled, s, &TSettings::SetRadAnalog);
    // textEdited comes from user input and not from setText(), so it reports typing alone.
    connect(u.EdtAnalyzer, &QLineEdit::textEdited, s, &TSettings::SetEdtAnalyzer);
    connect(u.CbxTarifMan, &QComboBox::activated, this,
            [this](int index) { settings_.SetCbxTarifMan(ui_->CbxTarifMan->itemText(index)); });
    // The items are added in the order of kHolidayChoices, so the box index is also the index into
    // that table. The box shows the translated text while the setting keeps the untranslated
    // value, which stays valid when the language changes. The language box below works the same
    // way.
    for (const THolidayChoice &choice : kHolidayChoices)
        u.CbxFeiertage->addItem(tr(choice.text));
    connect(u.CbxFeiertage, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(kHolidayChoices.size()))
            settings_.SetCbxFeiertage(QLatin1String(kHolidayChoices[size_t(index)].value));
    });
    for (const TLanguageChoice &choice : kLanguageChoices)
        u.CbxSprache->addItem(tr(choice.text));
    connect(u.CbxSprache, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(kLanguageChoices.size()))
            settings_.SetCbxSprache(QLatin1String(kLanguageChoices[size_t(index)].value));
    });
    // An empty result means the user cancelled, and the earlier path stays. A new path goes to the
    // settings first and reaches the edit through EdtAnalyzerChanged and Render.
    connect(u.BtnAnalyzer, &QToolButton::clicked, this, [this] {
        const QString chosen = chooseProgram(this, settings_.EdtAnalyzer());
        if (!chosen.isEmpty()) settings_.SetEdtAnalyzer(chosen);
    });
    // The handler is optional. Render also disables the button while none is set, and the test
    // here keeps an empty one from being called.
    connect(u.BtnTarif2, &QToolButton::clicked, this, [this] {
        if (logic_.ShowTariffOverview) logic_.ShowTariffOverview(settings_.CbxTarifMan());
    });
    connect(u.BtnEditor2, &QToolButton::clicked, this, [this] {
        if (logic_.ShowTariffEditor) logic_.ShowTariffEditor(settings_.CbxTarifMan());
    });
}

void TFrmOptions::ConnectSounds() {
    Ui::FrmOptions &u = *ui_;
    TSettings *s = &settings_;
    const QStringList choices = {tr("No sound"), tr("Windows default sound"),
                                 tr("Play sound file")};
    for (int row = 1; row <= TSettings::kSoundRows; ++row) {
        const SoundRowWidgets &r = rows_[row - 1];
        // The items go in before the connection is made: adding the first item to an empty box
        // moves the index from -1 to 0, and a connected handler would store that 0 as the user's
        // choice for the row.
        r.choice->addItems(choices);
        // Reached by clicking only: the browse button fills it.
        r.file->setFocusPolicy(Qt::ClickFocus);
        // The row is captured by value, since the loop variable is gone by the time a signal
        // arrives.
        connect(r.choice, &QComboBox::currentIndexChanged, this,
                [this, row](int index) { settings_.SetCbxSound(row, index); });
        connect(r.file, &QLineEdit::textEdited, this,
                [this, row](const QString &text) { settings_.SetSoundFile(row, text); });
        connect(r.browse, &QToolButton::clicked, this, [this, row] {
            const QString chosen = chooseSoundFile(this, settings_.SoundFile(row));
            if (!chosen.isEmpty()) settings_.SetSoundFile(row, chosen);
        });
        connect(r.play, &QToolButton::clicked, this, [this, row] { logic_.TestSound(row); });
    }
    // valueChanged also fires when code sets the value, unlike textEdited, so these boxes rely on
    // the signal block in SetValue.
    connect(u.EdtWarnZeit, &QSpinBox::valueChanged, s, &TSettings::SetUdWarnZeit);
    connect(u.EdtCtH, &QSpinBox::valueChanged, s, &TSettings::SetUdCtH);
    connect(u.EdtCtM, &QSpinBox::valueChanged, s, &TSettings::SetUdCtM);
    connect(u.EdtCtS, &QSpinBox::valueChanged, s, &TSettings::SetUdCtS);
    // Only a whole amount becomes the working value; an incomplete one is refused on leaving.
    connect(u.EdtSoundFee, &QLineEdit::textEdited, this, [this] {
        if (FeeAcceptable()) settings_.SetEdtSoundFee(ui_->EdtSoundFee->text());
    });
}

void TFrmOptions::ConnectConnectionPage() {
    Ui::FrmOptions &u = *ui_;
    TSettings *s = &settings_;
    TConnectionPage *p = &page_;
    connect(u.ChkAutomatik, &QCheckBox::toggled, s, &TSettings::SetChkAutomatik);
    connect(u.ChkAutoMaxMin, &QCheckBox::toggled, s, &TSettings::SetChkAutoMaxMin);
    connect(u.ChkBeenden, &QCheckBox::toggled, s, &TSettings::SetChkBeenden);
    connect(u.ChkRedial, &QCheckBox::toggled, s, &TSettings::SetChkRedial);
    connect(u.EdtRedial, &QSpinBox::valueChanged, s, &TSettings::SetUdRedial);
    connect(u.ChkShowError, &QCheckBox::toggled, s, &TSettings::SetChkShowError);

    connect(u.CbxConnections, &QComboBox::activated, p, &TConnectionPage::SelectConnection);
    // Each keystroke is passed to the page at once; CommitEdits follows when the edit is finished,
    // by Enter or by losing the focus.
    connect(u.EdtUserId, &QLineEdit::textEdited, p, &TConnectionPage::TypeUserId);
    connect(u.EdtPassword, &QLineEdit::textEdited, p, &TConnectionPage::TypePassword);
    connect(u.EdtParameter, &QLineEdit::textEdited, p, &TConnectionPage::TypeParameter);
    for (QLineEdit *e : {u.EdtUserId, u.EdtPassword, u.EdtParameter})
        connect(e, &QLineEdit::editingFinished, p, &TConnectionPage::CommitEdits);
    connect(u.CbxTarif, &QComboBox::activated, p, &TConnectionPage::SelectTariff);
    connect(u.EdtVorlaufZeit, &QSpinBox::valueChanged, p, &TConnectionPage::SetInitiatingTime);
    connect(u.CbxLogdatei, &QComboBox::activated, p, &TConnectionPage::SelectLogFile);
    connect(u.LbxPrograms, &QListWidget::currentRowChanged, p, &TConnectionPage::SelectProgram);
    // A radio button also emits toggled when it goes off because its partner was chosen. Acting on
    // the switch to on alone gives one call for a change, from the button that now holds the
    // choice.
    connect(u.RadDial, &QRadioButton::toggled, this, [this](bool on) {
        if (on) page_.SetStartPhase(TConnectionPage::kWhenDialing);
    });
    connect(u.RadConnected, &QRadioButton::toggled, this, [this](bool on) {
        if (on) page_.SetStartPhase(TConnectionPage::kAfterLogin);
    });
    const struct {
        QRadioButton *button;
        TConnectionPage::WindowMode mode;
    } modes[] = {{u.RadWindowNormal, TConnectionPage::kNormalWindow},
                 {u.RadWindowMin, TConnectionPage::kMinimized},
                 {u.RadWindowMax, TConnectionPage::kMaximized}};
    for (const auto &m : modes) {
        // The mode is copied into the lambda, because m and the local table end with this function
        // while the connection lives on.
        connect(m.button, &QRadioButton::toggled, this, [this, mode = m.mode](bool on) {
            if (on) page_.SetWindowMode(mode);
        });
    }
    connect(u.ChkCloseApps, &QCheckBox::toggled, p, &TConnectionPage::SetCloseApps);
    connect(u.BtnAdd, &QToolButton::clicked, this, [this] {
        // What is being typed belongs to the program shown before the new one.
        page_.CommitEdits();
        const QString chosen = chooseProgram(this, QString());
        if (!chosen.isEmpty()) page_.AddProgram(chosen);
    });
    connect(u.BtnDelete, &QToolButton::clicked, p, &TConnectionPage::DeleteProgram);
    // Reads the tariff at the moment of the click, so it belongs to the connection shown then.
    // CbxTarif() is an index into the items; a negative one gives an empty name.
    const auto tariff = [this] {
        const int i = page_.CbxTarif();
        return i >= 0 ? page_.CbxTarifItems().value(i) : QString();
    };
    connect(u.BtnTarif, &QToolButton::clicked, this, [this, tariff] {
        if (logic_.ShowTariffOverview) logic_.ShowTariffOverview(tariff());
    });
    connect(u.BtnEditor, &QToolButton::clicked, this, [this, tariff] {
        if (logic_.ShowTariffEditor) logic_.ShowTariffEditor(tariff());
    });
}

// Copies the working values into the controls. It runs after changes from either side, also in the
// middle of typing, so it must leave alone what is already right. A new setting shown in the
// dialog needs a line here as well as a connection in the constructor.
void TFrmOptions::Render() {
    Ui::FrmOptions &u = *ui_;
    const TSettings &s = settings_;
    SetChecked(u.ChkImmerVorne, s.ChkImmerVorne());
    SetChecked(u.ChkMinimiert, s.ChkMinimiert());
    // The autostart state comes from the logic and not from TSettings, and no change signal is
    // connected for it here. It is refreshed along with whatever else causes a render.
    u.ChkAutostart->setVisible(logic_.AutostartAvailable());
    SetChecked(u.ChkAutostart, logic_.AutostartChecked());
    SetChecked(u.ChkJump, s.ChkJump());
    SetChecked(u.ChkWindowDisplay, s.ChkWindowDisplay());
    SetChecked(u.RadTitleLong, s.RadTitleLong());
    SetChecked(u.RadTitleShort, s.RadTitleShort());
    u.RadTitleLong->setEnabled(s.RadTitleLongEnabled());
    u.RadTitleShort->setEnabled(s.RadTitleShortEnabled());
    // A name that is not in the list gives index -1, so the box shows no selection instead of a
    // wrong tariff.
    SetItems(u.CbxTarifMan, s.CbxTarifManItems(), s.CbxTarifManItems().indexOf(s.CbxTarifMan()));
    // An empty name must show as no selection even if the list itself has an empty entry, which
    // indexOf would have found.
    if (s.CbxTarifMan().isEmpty()) {
        const QSignalBlocker block(u.CbxTarifMan);
        u.CbxTarifMan->setCurrentIndex(-1);
    }
    SetChecked(u.ChkAusblenden, s.ChkAusblenden());
    SetChecked(u.ChkRequestName, s.ChkRequestName());
    SetChecked(u.ChkVolumeDisplay, s.ChkVolumeDisplay());
    SetChecked(u.RadAnalog, s.RadAnalog());
    SetChecked(u.RadISDN, s.RadISDN());
    SetText(u.EdtAnalyzer, s.EdtAnalyzer());
    if (const int holidays = HolidayChoiceIndex(s.CbxFeiertage());
        u.CbxFeiertage->currentIndex() != holidays) {
        const QSignalBlocker block(u.CbxFeiertage);
        u.CbxFeiertage->setCurrentIndex(holidays);
    }
    if (const int language = LanguageChoiceIndex(s.CbxSprache());
        u.CbxSprache->currentIndex() != language) {
        const QSignalBlocker block(u.CbxSprache);
        u.CbxSprache->setCurrentIndex(language);
    }
    // The handlers are looked at on each render, so one that is set after the dialog was built
    // takes effect at the next Open at the latest.
    const bool overview = bool(logic_.ShowTariffOverview);
    const bool editor = bool(logic_.ShowTariffEditor);
    u.BtnTarif2->setEnabled(overview);
    u.BtnEditor2->setEnabled(editor);

    SetValue(u.EdtWarnZeit, s.UdWarnZeit());
    SetValue(u.EdtCtH, s.UdCtH());
    SetValue(u.EdtCtM, s.UdCtM());
    SetValue(u.EdtCtS, s.UdCtS());
    // An amount being typed is not overwritten by the one it is about to replace.
    if (!u.EdtSoundFee->hasFocus() || FeeAcceptable()) {
        // The mask must fit before the text is set. An amount such as 123.45 has three whole
        // digits and would not fit a mask made for two.
        SetFeeMask(TSettings::FeeWholeDigits(s.EdtSoundFee(), decimalSeparator_));
        SetText(u.EdtSoundFee, s.EdtSoundFee());
    }
    for (int row = 1; row <= TSettings::kSoundRows; ++row) {
        const SoundRowWidgets &r = rows_[row - 1];
        SetIndex(r.choice, s.CbxSound(row));
        SetText(r.file, s.SoundFile(row));
        // The choice box has an enabled state of its own; the file edit, browse and play buttons
        // share a second one.
        r.choice->setEnabled(s.CbxSoundEnabled(row));
        const bool file = s.EdtSoundEnabled(row);
        r.file->setEnabled(file);
        r.browse->setEnabled(file);
        r.play->setEnabled(file);
    }
    // Of the row labels, those of rows 2 and 5 are the ones that follow the enabled state of their
    // choice box here.
    u.LblAnmldg->setEnabled(s.CbxSoundEnabled(2));
    u.LblHangUp->setEnabled(s.CbxSoundEnabled(5));

    SetChecked(u.ChkAutomatik, s.ChkAutomatik());
    u.ChkAutomatik->setEnabled(s.ChkAutomatikEnabled());
    SetChecked(u.ChkAutoMaxMin, s.ChkAutoMaxMin());
    SetChecked(u.ChkBeenden, s.ChkBeenden());
    SetChecked(u.ChkRedial, s.ChkRedial());
    SetValue(u.EdtRedial, s.UdRedial());
    SetChecked(u.ChkShowError, s.ChkShowError());
    // Several controls of the connection page take their enabled state from TSettings, whose
    // signals lead to Render, so that page has to be refreshed from here too.
    RenderConnectionPage();
}

void TFrmOptions::RenderConnectionPage() {
    Ui::FrmOptions &u = *ui_;
    const TSettings &s = settings_;
    const TConnectionPage &p = page_;
    // Without phonebook entries the page stays disabled.
    u.TabConnection->setEnabled(p.HasConnections());
    const bool on = s.MonitoringControlsEnabled();
    // The list type is spelled out because the widgets have different classes and no common type
    // could be deduced from them.
    for (QWidget *w : std::initializer_list<QWidget *>{
             u.ChkAutoMaxMin,   u.ChkBeenden,  u.ChkRedial,   u.LblConnections,
             u.CbxConnections,  u.LblUserId,   u.EdtUserId,   u.LblPassword,
             u.EdtPassword,     u.LblTarif,    u.CbxTarif,    u.LblVorlaufZeit,
             u.LblVorlaufZeit2, u.LblLogdatei, u.CbxLogdatei, u.LblPrograms,
             u.LbxPrograms,     u.BtnAdd,      u.LblRedial1,  u.LblRedial2})
        w->setEnabled(on);
    // These two buttons need both the monitoring controls enabled and a handler to call, so they
    // are kept out of the list above.
    u.BtnTarif->setEnabled(on && bool(logic_.ShowTariffOverview));
    u.BtnEditor->setEnabled(on && bool(logic_.ShowTariffEditor));
    u.EdtRedial->setEnabled(s.UdRedialEnabled());
    u.ChkShowError->setEnabled(s.ChkShowErrorEnabled());

    SetItems(u.CbxConnections, p.CbxConnectionsItems(), p.CbxConnections());
    SetText(u.EdtUserId, p.EdtUserId());
    SetText(u.EdtPassword, p.EdtPassword());
    SetItems(u.CbxTarif, p.CbxTarifItems(), p.CbxTarif());
    SetValue(u.EdtVorlaufZeit, p.UdVorlaufZeit());
    SetItems(u.CbxLogdatei, p.CbxLogdateiItems(), p.CbxLogdatei());
    {
        // Clearing and refilling the list moves the current row and emits currentRowChanged, which
        // is connected to SelectProgram. Unblocked, a refresh would change the selected program in
        // the page.
        const QSignalBlocker block(u.LbxPrograms);
        const QStringList programs = p.LbxPrograms();
        QStringList shown;
        for (int i = 0; i < u.LbxPrograms->count(); ++i)
            shown << u.LbxPrograms->item(i)->text();
        // An unchanged list is not rebuilt, so it keeps its scroll position while other values are
        // refreshed.
        if (shown != programs) {
            u.LbxPrograms->clear();
            u.LbxPrograms->addItems(programs);
        }
        // The row is set after a possible refill, which loses the earlier one.
        if (u.LbxPrograms->currentRow() != p.LbxProgramsIndex())
            u.LbxPrograms->setCurrentRow(p.LbxProgramsIndex());
    }
    SetChecked(u.RadDial, p.RadDial());
    SetChecked(u.RadConnected, p.RadConnected());
    // The three buttons compare with the same mode, so at most one is asked to be on.
    SetChecked(u.RadWindowNormal, p.WindowModeShown() == TConnectionPage::kNormalWindow);
    SetChecked(u.RadWindowMin, p.WindowModeShown() == TConnectionPage::kMinimized);
    SetChecked(u.RadWindowMax, p.WindowModeShown() == TConnectionPage::kMaximized);
    SetChecked(u.ChkCloseApps, p.ChkCloseApps());
    SetText(u.EdtParameter, p.EdtParameter());
    u.BtnDelete->setEnabled(p.BtnDeleteEnabled());
    const bool details = p.ProgramDetailsEnabled();
    for (QWidget *w : std::initializer_list<QWidget *>{u.LblZeitpunkt, u.PnlZeitpunkt, u.LblWindow,
                                                       u.PnlWindow, u.LblParameter, u.EdtParameter})
        w->setEnabled(details);
    u.ChkCloseApps->setEnabled(p.ChkCloseAppsEnabled());
    if (const QString hint = Shown(p.ChkCloseAppsHint()); u.ChkCloseApps->toolTip() != hint)
        u.ChkCloseApps->setToolTip(hint);
}

// Runs the dialog on the given page and returns the result of exec(), Accepted or Rejected.
// Showing() comes before Render so that whatever it changes in the working values is on screen
// from the start.
int TFrmOptions::Open(TOptionsPage page) {
    logic_.Showing();
    Render();
    ui_->PageControl1->setCurrentIndex(int(page));
    // currentChanged is emitted only when the tab really changes. If the wanted page is already in
    // front no signal comes, so the logic is told directly.
    logic_.SetActivePage(page);
    // The keyboard starts at the page tabs: Tab goes down the page, the arrows to other pages.
    ui_->PageControl1->setFocus();
    return exec();
}

void TFrmOptions::SetFeeMask(int wholeDigits) {
    // Render passes through here often; an unchanged count must not disturb the edit while the
    // user is in it.
    if (wholeDigits == feeWholeDigits_) return;
    feeWholeDigits_ = wholeDigits;
    // Two digits, the locale's separator, two digits, all required; more whole digits only for
    // an amount of 100 or more from the settings file, which is shown as it is kept.
    const QSignalBlocker block(ui_->EdtSoundFee);
    // For two whole digits and a comma this gives 99\,99;_ and for three 999\,99;_ instead. A 9
    // stands for a required digit, the backslash makes the separator a literal character whatever
    // the locale uses, and the part after the semicolon shows open places as underscores.
    ui_->EdtSoundFee->setInputMask(QString(wholeDigits, QLatin1Char('9')) + QLatin1Char('\\') +
                                   decimalSeparator_ + QStringLiteral("99;_"));
}

// Judges the text by the digit count of the mask now in force, so an amount shown with three whole
// digits is checked against three.
bool TFrmOptions::FeeAcceptable() const {
    return TSettings::FeeComplete(ui_->EdtSoundFee->text(), decimalSeparator_, feeWholeDigits_);
}

void TFrmOptions::RefuseFee() {
    // The call from FocusChanged comes late, through a timer, so the conditions are tested again:
    // the dialog may have closed or the amount may be complete by now.
    if (refusing_ || !isVisible() || FeeAcceptable()) return;
    // The message and the return of the focus cause focus changes themselves. The flag keeps
    // FocusChanged and a second call from starting another refusal meanwhile.
    refusing_ = true;
    dialogs_.Error(TOptionsDialog::kIncompleteFee);
    // The page must be in front first, because an edit on a hidden tab cannot take the focus.
    ui_->PageControl1->setCurrentWidget(ui_->TabSounds);
    ui_->EdtSoundFee->setFocus();
    refusing_ = false;
}

void TFrmOptions::FocusChanged(QWidget *old, QWidget *now) {
    // Leaving the fee edit with an incomplete amount is refused, except towards Cancel.
    if (refusing_ || old != ui_->EdtSoundFee || !now || now == ui_->BtnCancel) return;
    // Focus going to another window, such as a message box, is not held back either.
    if (!isAncestorOf(now) || FeeAcceptable()) return;
    // Waits until the focus change is complete; showing a message and moving the focus back from
    // within the signal would interfere with the change still under way.
    QTimer::singleShot(0, this, &TFrmOptions::RefuseFee);
}

void TFrmOptions::accept() {
    // OK can be triggered without the focus leaving the edit, for instance by the Enter key, so
    // FocusChanged alone would not catch an incomplete amount.
    if (!FeeAcceptable()) {
        RefuseFee();
        return;
    }
    // A failed save has been reported; the dialog closes all the same.
    (void)logic_.Accept();
    QDialog::accept();
}

// QDialog also sends Esc and the window's close button here, so these cancel in the logic just
// like the Cancel button.
void TFrmOptions::reject() {
    (void)logic_.Cancel();
    QDialog::reject();
}

// Serves two groups of widgets: the number edits, where unwanted keys are held back, and the
// links, which are opened. Returning true swallows the event; false lets the widget handle it as
// usual.
bool TFrmOptions::eventFilter(QObject *watched, QEvent *event) {
    Ui::FrmOptions &u = *ui_;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (auto *spin = qobject_cast<QSpinBox *>(watched)) {
            // Digits only (with Tab, Enter and Esc); keys that type nothing, such as the arrows
            // of the up-down, Delete and Home, do their usual work.
            switch (key->key()) {
            // These keys can carry a control character as their text and would fail the digit test
            // below, so they are let through first.
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
            case Qt::Key_Delete:
                return false;
            default:
                break;
            }
            const QString text = key->text();
            if (text.isEmpty()) return false;
            if (text.size() != 1 || text[0] < QLatin1Char('0') || text[0] > QLatin1Char('9'))
                return true;
            const auto *edit = spin->findChild<QLineEdit *>();
            const int maxDigits = spin->property("maxDigits").toInt();
            // A digit typed over a selection replaces it, so the limit applies only without one.
            // With a limit of 2 and 45 in the edit, a third digit is swallowed, but with 45
            // selected it goes through and starts a new number.
            if (edit && !edit->hasSelectedText() && edit->text().size() >= maxDigits) return true;
            return false;
        }
        if (key->key() == Qt::Key_Space) {
            // The mail edit is a QLineEdit too, so it has to be tested before the general case,
            // which would open its text as an address.
            if (watched == u.EdtEmail) {
                logic_.OpenEmail();
                return true;
            }
            if (auto *link = qobject_cast<QLineEdit *>(watched); link && link != u.EdtSoundFee) {
                logic_.OpenAddress(link->text());
                return true;
            }
        }
        return false;
    }
    // The link opens on release, and the event is still passed on, so the widget that saw the
    // press also sees the matching release.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Label6 is not a line edit and is therefore named here; it shares the mail target with
        // EdtEmail.
        if (watched == u.Label6 || watched == u.EdtEmail) {
            logic_.OpenEmail();
            return false;
        }
        if (auto *link = qobject_cast<QLineEdit *>(watched); link && link != u.EdtSoundFee) {
            logic_.OpenAddress(link->text());
            return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace morvane
