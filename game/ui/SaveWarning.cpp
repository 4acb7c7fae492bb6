#include "game/ui/SaveWarning.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/render/TextMesh.h"

GLANCE_COMPONENT(SaveWarning, eng::Behaviour) {}

void SaveWarning::Awake() {
    tm = GetComponent<eng::TextMesh>();
    Update();
}

// Followed every frame: a save point may open the store again while the title is up.
void SaveWarning::Update() {
    if (tm) tm->SetEnabled(!eng::Prefs::Saving());
}
