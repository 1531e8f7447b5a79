#include "session/NameHistory.h"

#include "platform/ProfileFile.h"

namespace morvane {

namespace {
const QString kHistory = QStringLiteral("History");
} // namespace

TNameHistory::TNameHistory(QString historyFilePath) : path_(std::move(historyFilePath)) {}

QStringList TNameHistory::Names() const {
    // A file written before names were trimmed may hold blank lines and names that differ only
    // in padding or case: the list offers none of them twice and no empty entry.
    QStringList names;
    for (const TProfileEntry &line : TProfileFile(path_).SectionLines(kHistory)) {
        const QString name = line.value.trimmed();
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive)) names << name;
    }
    return names;
}

QStringList TNameHistory::WithName(QStringList names, const QString &name) {
    names.removeIf(
        [&name](const QString &n) { return n.trimmed().compare(name, Qt::CaseInsensitive) == 0; });
    names.prepend(name);
    if (names.size() > kMaxNames) names.resize(kMaxNames);
    return names;
}

std::optional<QString> TNameHistory::Query(INamePrompt &prompt, const QString &initial) const {
    const QStringList names = Names();
    std::optional<QString> answer = prompt.Ask(names, initial);
    if (!answer) return answer;
    // Blanks around a name are not part of it; a blank name is no name.
    answer = answer->trimmed();
    if (answer->isEmpty()) return answer;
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
