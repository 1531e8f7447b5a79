#pragma once

#include "mainform/Services.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormats.h"
#include "support/FakeCaptionShell.h"
#include "support/FakeClock.h"
#include "support/FakeSound.h"
#include "support/MemoryDialupService.h"
#include "support/RecordingDocumentOpener.h"
#include "support/RecordingProcessLauncher.h"
#include "support/RecordingTrayShell.h"
#include "support/ScriptedDialerPrompts.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace morvane::test {

// Every service of the main window as a fake, over a program folder of its own. Tests change the
// fakes and `services` (arguments, ...) before they build the form.
struct FakeServices {
    TempFolder folder;
    TProgramFolder programFolder{folder.Path(), QStringLiteral("morvane")};
    TFormatSettings formats = TFormatSettings::EnUs();
    FakeClock clock;
    ScriptedDialogs dialogs;
    RecordingTrayShell tray;
    RecordingDocumentOpener documents;
    TMemoryDialupService dialup;
    FakeSound sound;
    FakeCaptionShell captions;
    RecordingProcessLauncher launcher;
    ScriptedDialerPrompts prompts;
    TServices services = Make();

    TServices Make() {
        TServices s;
        s.clock = &clock;
        s.formats = &formats;
        s.programFolder = &programFolder;
        s.dialogs = &dialogs;
        s.trayShell = &tray;
        s.documents = &documents;
        s.dialup = &dialup;
        s.sound = &sound;
        s.captions = &captions;
        s.launcher = &launcher;
        s.prompts = &prompts;
        return s;
    }
};

} // namespace morvane::test
