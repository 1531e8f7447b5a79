/*
 * Reads a row's unit steps from their text, all or nothing. The dialog's check and the unit-length
 * label both rest on that one parser, so they agree on what is valid.
 */
#include "tariffs/UnitSteps.h"

#include "base/Shown.h"
#include "tariffs/Global.h"

namespace morvane {

namespace {
constexpr int kFieldsPerStep = 4;
} // namespace

std::optional<std::vector<TUnitStep>> ParseUnitSteps(const QString &text) {
    std::vector<TUnitStep> steps;
    if (text.trimmed().isEmpty()) return steps;
    const QStringList fields = text.split(QLatin1Char(';'));
    // A trailing ";" counts as one more, empty field: "600;9;60;30;" has five and is refused.
    if (fields.size() % kFieldsPerStep != 0) return std::nullopt;
    qint64 earliestMs = 1000;
    for (qsizetype i = 0; i < fields.size(); i += kFieldsPerStep) {
        const auto after = ParseTariffInteger(fields[i]);
        const auto price = ParseTariffDecimal(fields[i + 1]);
        const auto per = ParseTariffInteger(fields[i + 2]);
        const auto cycle = ParseTariffInteger(fields[i + 3]);
        if (!after || !price || !per || !cycle || *per < 1 || *cycle < 0 || *price < 0)
            return std::nullopt;
        // Widened before the multiplication, since more than 2,147,483 seconds would overflow an
        // int in milliseconds.
        const qint64 afterMs = qint64(*after) * 1000;
        if (afterMs < earliestMs) return std::nullopt;
        // Times rise by at least a whole second: after a step at 600 the next may start at 601.
        earliestMs = afterMs + 1000;
        steps.push_back({afterMs, *price, *per, *cycle});
    }
    return steps;
}

QString CheckUnitSteps(const QString &text) {
    if (ParseUnitSteps(text)) return {};
    return QCoreApplication::translate(
        "Morvane", "Unit steps: each step is \"seconds online;cost;per seconds;charge "
                   "cycle\", separated by \";\", the times rising.");
}

QString UnitStepsOf(const TTariffFile &file, const QString &rowKey) {
    for (const TTariffLine &line : file.steps) {
        // Case is ignored, and the first matching line wins if a key occurs twice.
        if (line.key.compare(rowKey, Qt::CaseInsensitive) == 0) return line.value;
    }
    return {};
}

QString UnitLengthsText(int cycleSeconds, const QString &steps) {
    QString text = QString::number(cycleSeconds);
    const auto parsed = ParseUnitSteps(steps);
    // Steps that do not read are left out, so the label is then the row's own unit length alone.
    if (!parsed) return text;
    for (const TUnitStep &step : *parsed)
        text += QLatin1Char('/') + QString::number(step.cycleSeconds);
    return text;
}

} // namespace morvane
