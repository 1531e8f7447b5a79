#include "session/NameHistory.h"

#include "platform/ProfileFile.h"

namespace morvane {

namespace {
const QString kHistory = QStringLiteral("History");
} // namespace

TNameHistory::TNameHistory(QString historyFilePath) : path_(std::move(historyFilePath)) {}

QStringList TNameHistory::Names() const {
    QStringList names;
    for (const TProfileEntry &line : TProfileFile(path_).SectionLines(kHistory))
        names << line.value;
    return names;
}

QStringList TNameHistory::WithName(QStringList names, const QString &name) {
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
            names.removeAt(i);
            break;
        }
    }
    names.prepend(name);
    if (names.size() > kMaxNames) names.resize(kMaxNames);
    return names;
}

std::optional<QString> TNameHistory::Query(INamePrompt &prompt, const QString &initial) const {
    const QStringList names = Names();
    const std::optional<QString> answer = prompt.Ask(names, initial);
    if (!answer || answer->isEmpty()) return answer;
    const QStringList kept = WithName(names, *answer);
    const TProfileFile file(path_);
    auto loaded = file.Load();
    // The list only offers names again; the session is logged with its name whatever happens.
    if (!loaded.ok()) return answer;
    TProfileDocument &doc = loaded.value();
    doc.EraseSection(kHistory);
    for (int i = 0; i < kept.size(); ++i)
        doc.WriteString(kHistory, QString::number(i), kept[i]);
    (void)file.Save(doc);
    return answer;
}

} // namespace morvane
