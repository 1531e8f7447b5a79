/*
 * Asks for a sound file or a program with a file dialog and returns the chosen path, or an empty
 * string when there is none. Both choosers set up a QFileDialog and leave running it to Run. The
 * program chooser also puts a proxy model between the dialog and its file system model, so that
 * rows are judged by file permissions and not by name.
 */
#include "settings/ui/FileChoosers.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace morvane {

namespace {

// Made when asked: a text made before the translations are in place stays English.
QString ProgramFilter() {
    return QCoreApplication::translate("morvane::FileChoosers", "Program files (*)");
}
QString AllFilter() {
    return QCoreApplication::translate("morvane::FileChoosers", "All files (*)");
}

// Folders, and files the user may run.
class ExecutableFilter final : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Rows already judged keep their result until invalidateFilter() has them judged again.
    void SetProgramsOnly(bool on) {
        programsOnly_ = on;
        invalidateFilter();
    }

  protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override {
        if (!programsOnly_) return true;
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!files) return true;
        // The proxy is given source rows and a source parent, so the index needs no mapping.
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        // Folders must pass, or the user could not browse into them.
        return info.isDir() || (info.isFile() && info.isExecutable());
    }

  private:
    bool programsOnly_ = true;
};

QString Run(QFileDialog &dialog, const QString &current) {
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!current.isEmpty()) dialog.selectFile(current);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace

QString ChooseSoundFile(QWidget *parent, const QString &current) {
    QFileDialog dialog(parent,
                       QCoreApplication::translate("morvane::FileChoosers", "Open Sound File"));
    dialog.setNameFilter(
        QCoreApplication::translate("morvane::FileChoosers", "Wave files (*.wav)"));
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    return Run(dialog, current);
}

QString ChooseProgram(QWidget *parent, const QString &current) {
    QFileDialog dialog(parent,
                       QCoreApplication::translate("morvane::FileChoosers", "Select Program"));
    // The run bit can be asked only of Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({ProgramFilter(), AllFilter()});
    auto *filter = new ExecutableFilter(&dialog);
    dialog.setProxyModel(filter);
    // The proxy starts with programs only, which matches the first name filter, so no signal is
    // needed at opening. The signal carries the translated filter text, hence the comparison with
    // ProgramFilter().
    QObject::connect(&dialog, &QFileDialog::filterSelected, filter, [filter](const QString &name) {
        filter->SetProgramsOnly(name == ProgramFilter());
    });
    return Run(dialog, current);
}

} // namespace morvane
