#pragma once

#include "session/Display.h"
#include "settings/Settings.h"

namespace morvane {

// The working settings in the form the display reads them, taken afresh for each tick because
// the settings dialog edits them live.
inline TAlertSettings AlertSettingsOf(const TSettings &s) {
    TAlertSettings a;
    a.UdWarnZeit = s.UdWarnZeit();
    a.EdtSoundFee = s.EdtSoundFee();
    a.UdCtH = s.UdCtH();
    a.UdCtM = s.UdCtM();
    a.UdCtS = s.UdCtS();
    a.RadTitleLong = s.RadTitleLong();
    a.ChkWindowDisplay = s.ChkWindowDisplay();
    a.ChkVolumeDisplay = s.ChkVolumeDisplay();
    a.CbxSound1 = s.CbxSound1();
    a.CbxSound2 = s.CbxSound2();
    a.CbxSound3 = s.CbxSound3();
    a.CbxSound4 = s.CbxSound4();
    a.CbxSound5 = s.CbxSound5();
    a.EdtSound = s.EdtSound();
    a.EdtSound2 = s.EdtSound2();
    a.EdtSound3 = s.EdtSound3();
    a.EdtSound4 = s.EdtSound4();
    a.EdtSound5 = s.EdtSound5();
    return a;
}

} // namespace morvane
