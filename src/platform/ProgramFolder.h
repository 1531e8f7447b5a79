#pragma once

#include <QString>

namespace morvane {

// The folder the program keeps its files in, and the base name of its executable. Names that come
// from files or the command line are joined to it by their file-name part only, so no value can
// point outside the folder.
class TProgramFolder {
public:
    TProgramFolder(QString folder, QString exeBaseName);

    // The executable's folder when the user can write there, else $XDG_DATA_HOME/morvane-pro.
    static TProgramFolder ForExecutable(const QString &exePath);

    const QString &Folder() const { return folder_; }
    const QString &ExeBaseName() const { return exeBaseName_; }
    // Folder + the file-name part of name.
    QString FilePath(const QString &name) const;
    // Folder + the file-name part of name with its extension replaced (ext with its dot).
    QString FileWithExtension(const QString &name, const QString &ext) const;
    // The executable's own path with the given extension ("morvane.INI", "morvane.mvl").
    QString ExeWithExtension(const QString &ext) const;

    static QString FileNamePart(const QString &name);
    static QString ChangeExtension(const QString &path, const QString &ext);

private:
    QString folder_;
    QString exeBaseName_;
};

} // namespace morvane
