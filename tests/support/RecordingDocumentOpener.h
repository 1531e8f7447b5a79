/*
 * Notes each path or URL it is asked to open, in order, and answers with a preset result.
 */
#pragma once

#include "platform/DocumentOpener.h"

#include <QStringList>

namespace morvane::test {

class RecordingDocumentOpener final : public IDocumentOpener {
public:
    bool Open(const QString &pathOrUrl) override {
        opened << pathOrUrl;
        return result;
    }
    QStringList opened;
    bool result = true;
};

} // namespace morvane::test
