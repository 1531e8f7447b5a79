#include "mainform/SessionParts.h"

#include "mainform/MainForm.h"

namespace morvane {

TSessionParts::TSessionParts(TMainForm &form)
    : tariffs(*form.services.programFolder),
      costs(*form.services.clock, *form.services.dialogs, form.model, tariffs,
            form.services.otherWindowOpen),
      display(form.model, *form.services.formats, *form.services.sound, *form.services.captions),
      logSource(form.session, costs, form.settings),
      log(*form.services.programFolder, *form.services.formats, *form.services.dialogs, form.model,
          logSource, *form.services.sound),
      monitor(form.model, form.session, *form.services.dialup, costs, display, log, form.settings,
              form.connections, *form.services.dialogs, *form.services.clock,
              *form.services.formats) {}

} // namespace morvane
