/*
 * Counts presses shared by two buttons, each of which accepts one only when the count's parity
 * equals its polarity.
 */
#include "game/ui/DebugUnlockButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/state/DevMode.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(DebugUnlockButton, Button) {
    r.Field("sound", &DebugUnlockButton::sound)
        .Field("count", &DebugUnlockButton::count)
        .Field("partner", &DebugUnlockButton::partner)
        .Field("polarity", &DebugUnlockButton::polarity);
}

void DebugUnlockButton::DoFunction() {
    if (!DevMode::On()) return;
    if (polarity != count % 2) return;
    IncCount();
    // Calls IncCount, not DoFunction, so the partner neither tests its parity nor passes the press
    // back.
    if (partner && partner.Get() != this) partner->IncCount();
}

void DebugUnlockButton::IncCount() {
    ++count;
    eng::Log::Info(std::to_string(count * 100 / DEBUG_UNLOCK_PRESSES) + "% to debug unlock");
    // Counting from 0, the tenth press falls on polarity 1, whose call to its partner brings the
    // polarity 0 button here.
    if (count == DEBUG_UNLOCK_PRESSES && polarity == 0) {
        if (om) om->debugMode = true;
        if (sound) sound->Play();
    }
}
