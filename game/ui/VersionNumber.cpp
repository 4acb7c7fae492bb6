/*
 * V presses are counted across frames until the last one needed shows the text object, after which
 * the component switches itself off.
 */
#include "game/ui/VersionNumber.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "game/state/OverMaster.h"
#include "game/state/SocialMaster.h"

GLANCE_COMPONENT(VersionNumber, eng::Behaviour) { r.Field("text", &VersionNumber::text); }

void VersionNumber::Update() {
    if (!eng::Input::GetKeyDown(SDLK_v)) return;
    // Presses one to nine leave count at 1 to 9 and return; the tenth goes on.
    if (++count < VERSION_PRESSES) return;
    if (text) {
        text->SetActive(true);
        OverMaster* om = OverMaster::Instance();
        if (om && om->sm && om->sm->loggedIn) {
            if (auto* mesh = text->GetComponent<eng::TextMesh>()) mesh->text += "-S";
            eng::Log::Info("Version number: signed in to the game service");
        }
    }
    // Left enabled, a further press would append another "-S".
    SetEnabled(false);
}
