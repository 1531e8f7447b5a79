#pragma once

#include <QByteArray>

#include <vector>

namespace morvane {

// The arguments handed to QApplication: the program's own, with "-platform xcb" (or "wayland")
// added when the session calls for it. Only this process is affected: programs it starts see
// the environment unchanged. Keeps the added texts alive as long as it lives.
class TQtArguments {
public:
    TQtArguments(int argc, char **argv);
    int &Count() { return count_; }
    char **Values() { return values_.data(); }

private:
    QByteArray option_ = "-platform";
    QByteArray plugin_;
    std::vector<char *> values_;
    int count_ = 0;
};

// Says on standard error, once, what the platform Qt runs on does not allow.
void ReportSessionLimits();

} // namespace morvane
