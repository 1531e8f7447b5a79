#pragma once

#include "base/Result.h"

#include <QString>

namespace morvane {

// The folder the program keeps its files in, and the base name of its executable. Names that come
// from files or the command line are joined to it by their file-name part only, so no value can
// point outside the folder.
class TProgramFolder {
public:
    TProgramFolder(QString folder, QString exeBaseName);

    // $XDG_DATA_HOME/morvane-pro for an installed copy (one with its share folder), else the
    // executable's folder when the user can write there (a portable or build-tree copy), else
    // $XDG_DATA_HOME/morvane-pro again. Nothing is created here.
    static TProgramFolder ForExecutable(const QString &exePath);
    // <prefix>/share/morvane-pro of an executable in <prefix>/bin when that folder exists (the
    // help documents and the examples); empty for a copy that is not installed.
    static QString InstalledShareFolder(const QString &exePath);
    // Its examples/ folder, copied into a new program folder; empty when not installed.
    static QString InstalledExamplesFolder(const QString &exePath);
    // The user's own program folder: $XDG_DATA_HOME/morvane-pro.
    static QString UserDataFolder();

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

// First start: a program folder that does not exist yet is made (mode 700, missing parents too)
// with a copy of every file in examplesFolder (none when that is empty or missing). It appears
// whole or not at all: the copies are made in a hidden folder beside it, which is then renamed.
// A folder that exists, even an empty one, is left exactly as it is.
Status PrepareProgramFolder(const QString &folder, const QString &examplesFolder);

} // namespace morvane
