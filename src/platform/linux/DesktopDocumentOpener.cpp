#include "platform/linux/DesktopDocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace morvane {

bool DesktopDocumentOpener::Open(const QString &pathOrUrl) {
    // Local paths become file URLs; anything with a scheme is taken as an address.
    const QUrl url = pathOrUrl.startsWith(QLatin1Char('/'))
                         ? QUrl::fromLocalFile(pathOrUrl)
                         : QUrl::fromUserInput(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

} // namespace morvane
