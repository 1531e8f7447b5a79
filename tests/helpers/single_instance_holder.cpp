// Claims the program's single-instance guard like the program does. The holder prints "holding"
// and keeps the claim until its standard input closes; a second copy prints nothing and ends with
// exit code 0 at once.
#include "desktop/linux/SingleInstance.h"

#include <cstdio>

int main() {
    morvane::TSingleInstance guard(QStringLiteral("Morvane Pro"));
    if (guard.AlreadyRunning()) return 0;
    std::printf("%s\n", guard.Result() == morvane::TSingleInstance::Claim::Holder ? "holding"
                                                                                   : "unguarded");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
