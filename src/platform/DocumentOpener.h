#pragma once

#include <QString>

namespace morvane {

// Opens a document or an address with the desktop's default program for it.
class IDocumentOpener {
public:
    virtual ~IDocumentOpener() = default;
    // False when nothing could be started for it.
    virtual bool Open(const QString &pathOrUrl) = 0;
};

} // namespace morvane
