/*
 * Turns one connection's string list into the values a settings page shows, and turns the user's
 * actions back into that list. Selecting a connection or program loads members from the list,
 * while a setter changes its member, writes the matching field and emits Changed(). Typed text
 * waits behind pending flags until CommitEdits moves it, so that call has to come before the
 * selection moves or the members are reloaded. Programs lie behind the fixed fields in equal
 * groups, and program_ is the group that ProgramField turns into a list index.
 */
#include "settings/ConnectionPage.h"

#include "base/Shown.h"
#include "settings/SecretStore.h"
#include "settings/Settings.h"

#include <QFileInfo>

#include <algorithm>

namespace morvane {

namespace {

// The first match wins and case is ignored, so a stored "flat" finds an item "Flat". A name that
// is not listed gives -1, shown as no selection.
int IndexOf(const QStringList &items, const QString &name) {
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Program fields relative to the start of their group.
constexpr int kPathField = 0;
constexpr int kPhaseField = 1;
constexpr int kWindowField = 2;
constexpr int kCloseField = 3;
constexpr int kParameterField = 4;

const QString kDocumentNotClosed = QStringLiteral(QT_TRANSLATE_NOOP(
    "Morvane",
    "A document is opened by the desktop's program for it, which is not closed after the "
    "disconnect."));

// What the launcher starts itself; any other file goes to the desktop's opener, whose program
// cannot be told apart from other copies of it. A path that is not there is taken for a program.
bool IsDocument(const QString &path) {
    // Being executable is not enough: an existing directory usually has that bit too, but it is no
    // file and so counts as a document.
    const QFileInfo info(path);
    return info.exists() && !(info.isFile() && info.isExecutable());
}

} // namespace

TConnectionPage::TConnectionPage(TConnectionList &connections, TSettings &settings,
                                 ISecretStore *secrets, QObject *parent)
    : QObject(parent), connections_(connections), settings_(settings), secrets_(secrets) {
    // The rule's effect on the buttons is applied again each time the settings report that it ran.
    connect(&settings_, &TSettings::MonitoringRuleRan, this, &TConnectionPage::MonitoringRule);
}

void TConnectionPage::Showing(const QStringList &tariffs, const QStringList &logChoices) {
    // Text still pending when the dialog was cancelled went with the cancel.
    userPending_ = passwordPending_ = parameterPending_ = false;
    // A store that failed during an earlier showing is asked again in this one.
    storeSilent_ = false;
    // Both lists have to be in place before SelectConnection, which looks up the stored tariff and
    // log names in them.
    tariffItems_ = tariffs;
    logItems_ = logChoices;
    if (HasConnections()) {
        SelectConnection(0);
        return;
    }
    selected_ = -1;
    Q_EMIT Changed();
}

QStringList TConnectionPage::CbxConnectionsItems() const {
    QStringList names;
    for (const TConnectionEntry &entry : connections_)
        names << entry.name;
    return names;
}

// The list is held by reference and can change outside this class, so the index is checked at each
// use. The pointer is meant for immediate use, since a change to the list can move its entries.
TConnectionEntry *TConnectionPage::Selected() {
    if (selected_ < 0 || selected_ >= connections_.size()) return nullptr;
    return &connections_[selected_];
}

// Gives the live list, not a copy, or null when no connection is selected. The padding lets
// callers index the fixed fields without a size check; program fields still need one.
QStringList *TConnectionPage::Fields() {
    TConnectionEntry *entry = Selected();
    if (!entry) return nullptr;
    // A list always has its first five fields.
    while (entry->ConnectionSettings.size() < kFirstProgram)
        entry->ConnectionSettings << DefaultConnectionSettings()[entry->ConnectionSettings.size()];
    return &entry->ConnectionSettings;
}

// Rounds up, so a last group cut short counts as a program: 12 fields leave 7 after the first
// five, and (7 + 4) / 5 gives 2.
int TConnectionPage::ProgramCount() const {
    if (selected_ < 0 || selected_ >= connections_.size()) return 0;
    const qsizetype extra = connections_[selected_].ConnectionSettings.size() - kFirstProgram;
    return extra <= 0 ? 0 : int((extra + kProgramFields - 1) / kProgramFields);
}

QStringList TConnectionPage::LbxPrograms() const {
    QStringList paths;
    if (selected_ < 0 || selected_ >= connections_.size()) return paths;
    const QStringList &f = connections_[selected_].ConnectionSettings;
    // Steps from path to path. With 12 fields it takes 5 and 10, the same two programs
    // ProgramCount finds.
    for (qsizetype i = kFirstProgram; i < f.size(); i += kProgramFields)
        paths << f[i];
    return paths;
}

void TConnectionPage::SelectConnection(int index) {
    // The edit being left belongs to the connection shown so far.
    CommitEdits();
    selected_ = index >= 0 && index < connections_.size() ? index : -1;
    ShowConnection();
    Q_EMIT Changed();
}

void TConnectionPage::ShowConnection() {
    userPending_ = passwordPending_ = parameterPending_ = false;
    QStringList *f = Fields();
    if (!f) return;
    const TConnectionEntry &entry = connections_[selected_];
    userId_ = (*f)[kUserField];
    // Both copies start equal, so CommitEdits can tell a changed password from one merely shown.
    password_ = shownPassword_ = ShownPassword(entry);
    tariff_ = IndexOf(tariffItems_, (*f)[kTariffField]);
    // Text that is no number reads as 0, and "250" shows as 100. The stored text stays as it is
    // until SetInitiatingTime writes it.
    vorlauf_ = std::clamp((*f)[kInitiatingField].trimmed().toInt(), 0, 100);
    log_ = IndexOf(logItems_, (*f)[kLogField]);
    const bool any = ProgramCount() > 0;
    deleteEnabled_ = any;
    detailsEnabled_ = any;
    // The first program is selected, or -1 for none, in which case ShowProgram returns at once.
    program_ = any ? 0 : -1;
    ShowProgram();
}

QString TConnectionPage::ShownPassword(const TConnectionEntry &entry) {
    if (entry.typedPassword) return *entry.typedPassword;
    // Each question to a store that does not answer waits: it is asked once per showing.
    if (secrets_ && !storeSilent_) {
        const Result<QString> stored = secrets_->Read(entry.name);
        if (!stored.ok())
            storeSilent_ = true;
        else if (!stored.value().isEmpty())
            return stored.value();
    }
    // Passing no store skips a second question to it and leaves the scrambled field as the last
    // source.
    return DialPassword(nullptr, entry);
}

QString TConnectionPage::ChkCloseAppsHint() const {
    return detailsEnabled_ && document_ ? kDocumentNotClosed : QString();
}

// Loads the selected group through the setters, which also write the fields. For a program whose
// group holds just its path, 6 fields in all, SetCloseApps writes index 8 and the list grows to 9.
void TConnectionPage::ShowProgram() {
    QStringList *f = Fields();
    if (!f || program_ < 0) return;
    const auto field = [&](int i) {
        const int at = ProgramField(i);
        return at < f->size() ? (*f)[at] : QString();
    };
    // Values the buttons do not know leave them as they stand; the others are written back in
    // their normal form.
    const QString phase = field(kPhaseField);
    if (phase == QLatin1String("0") || phase == QLatin1String("1"))
        SetStartPhase(StartPhase(phase.toInt()));
    const QString mode = field(kWindowField);
    if (mode == QLatin1String("0") || mode == QLatin1String("1") || mode == QLatin1String("2"))
        SetWindowMode(WindowMode(mode.toInt()));
    // For a document the flag would close nothing: it shows off and the field is left alone.
    document_ = IsDocument(field(kPathField));
    if (document_)
        closeApps_ = false;
    else
        SetCloseApps(field(kCloseField).trimmed().toInt() == 1);
    parameter_ = field(kParameterField);
    parameterPending_ = false;
    detailsEnabled_ = true;
}

// Fills a group cut short with empty fields up to the one written. The check on program_ matters:
// with -1, ProgramField(kParameterField) would be 5 - 5 + 4 = 4, which is the log field.
void TConnectionPage::WriteProgramField(int field, const QString &value) {
    QStringList *f = Fields();
    if (!f || program_ < 0) return;
    const int at = ProgramField(field);
    while (f->size() <= at)
        *f << QString();
    (*f)[at] = value;
}

void TConnectionPage::TypeUserId(const QString &text) {
    userId_ = text;
    userPending_ = true;
}

void TConnectionPage::TypePassword(const QString &text) {
    password_ = text;
    passwordPending_ = true;
}

void TConnectionPage::TypeParameter(const QString &text) {
    parameter_ = text;
    parameterPending_ = true;
}

// Writes pending text to the connection and program still selected, without emitting Changed().
// Parameter text with no program selected is dropped.
void TConnectionPage::CommitEdits() {
    QStringList *f = Fields();
    if (!f) return;
    if (userPending_) (*f)[kUserField] = userId_;
    // A password typed back to what was shown is not written, so one read from the store does not
    // become a newly typed one.
    if (passwordPending_ && password_ != shownPassword_) {
        // Never into the file: the store takes it when the settings are saved.
        connections_[selected_].typedPassword = password_;
        (*f)[kPasswordField].clear();
        // Committing the same text again now changes nothing.
        shownPassword_ = password_;
    }
    if (parameterPending_ && program_ >= 0) WriteProgramField(kParameterField, parameter_);
    userPending_ = passwordPending_ = parameterPending_ = false;
}

void TConnectionPage::DiscardEdits() {
    userPending_ = passwordPending_ = parameterPending_ = false;
}

void TConnectionPage::SelectTariff(int index) {
    QStringList *f = Fields();
    if (!f) return;
    // A position outside the list selects nothing and empties the stored field.
    tariff_ = index >= 0 && index < tariffItems_.size() ? index : -1;
    (*f)[kTariffField] = tariff_ >= 0 ? tariffItems_[tariff_] : QString();
    Q_EMIT Changed();
}

void TConnectionPage::SetInitiatingTime(int seconds) {
    QStringList *f = Fields();
    if (!f) return;
    vorlauf_ = std::clamp(seconds, 0, 100);
    (*f)[kInitiatingField] = QString::number(vorlauf_);
    Q_EMIT Changed();
}

void TConnectionPage::SelectLogFile(int index) {
    QStringList *f = Fields();
    if (!f) return;
    log_ = index >= 0 && index < logItems_.size() ? index : -1;
    (*f)[kLogField] = log_ >= 0 ? logItems_[log_] : QString();
    Q_EMIT Changed();
}

void TConnectionPage::SelectProgram(int index) {
    if (index < 0 || index >= ProgramCount()) return;
    // Pending parameters go to the group at program_, so they are written before it changes.
    CommitEdits();
    program_ = index;
    ShowProgram();
    Q_EMIT Changed();
}

void TConnectionPage::SetStartPhase(StartPhase phase) {
    if (program_ < 0) return;
    phase_ = phase == kAfterLogin ? kAfterLogin : kWhenDialing;
    WriteProgramField(kPhaseField, QString::number(phase_));
    Q_EMIT Changed();
}

void TConnectionPage::SetWindowMode(WindowMode mode) {
    if (program_ < 0) return;
    // A value outside the enum falls back to the normal window.
    windowMode_ = mode == kMaximized ? kMaximized : mode == kMinimized ? kMinimized : kNormalWindow;
    WriteProgramField(kWindowField, QString::number(windowMode_));
    Q_EMIT Changed();
}

void TConnectionPage::SetCloseApps(bool on) {
    if (program_ < 0) return;
    closeApps_ = on;
    WriteProgramField(kCloseField, on ? QStringLiteral("1") : QStringLiteral("0"));
    Q_EMIT Changed();
}

void TConnectionPage::AddProgram(const QString &path) {
    // ShowConnection below clears the pending flags and reloads the edits, so typed text has to be
    // in the list first.
    CommitEdits();
    QStringList *f = Fields();
    if (!f) return;
    // A group cut short in the file is completed first, so the new one starts on its boundary.
    while ((f->size() - kFirstProgram) % kProgramFields != 0)
        *f << QString();
    *f << path << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << QString();
    // Counted after the append: 12 fields are filled up to 15 and become 20, so the count is 3 and
    // the new program is at 2.
    const int last = ProgramCount() - 1;
    // This selects the first program, so the new one is selected and shown afterwards.
    ShowConnection();
    program_ = last;
    ShowProgram();
    Q_EMIT Changed();
}

void TConnectionPage::DeleteProgram() {
    CommitEdits();
    QStringList *f = Fields();
    if (!f || program_ < 0) return;
    // Kept because ShowConnection sets program_ back to the first program.
    const int removed = program_;
    const int from = ProgramField(kPathField);
    // The last group may be short: with 12 fields and program 1 selected, 10 up to 12 is erased,
    // not up to 15.
    const qsizetype to = std::min<qsizetype>(from + kProgramFields, f->size());
    f->erase(f->begin() + from, f->begin() + to);
    ShowConnection();
    const int count = ProgramCount();
    if (count > 0) {
        // The program that moved into the gap is selected, or the new last one: removing 2 of 0 to
        // 2 selects 1.
        program_ = std::min(removed, count - 1);
        ShowProgram();
    }
    Q_EMIT Changed();
}

// The delete button follows the setting alone, and DeleteProgram itself returns when no program is
// selected. The details also need a selected program.
void TConnectionPage::MonitoringRule() {
    const bool on = settings_.ChkAutomatik();
    deleteEnabled_ = on;
    detailsEnabled_ = on && program_ >= 0;
    Q_EMIT Changed();
}

} // namespace morvane
