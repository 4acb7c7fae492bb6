#include "game/ui/TouchThresholdReadout.h"

#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(TouchThresholdReadout, Button) { r.Field("display", &TouchThresholdReadout::display); }

void TouchThresholdReadout::Start() {
    Button::Start();
    if (!om || !om->debugMode) gameObject()->SetActive(false);
}

void TouchThresholdReadout::GetClicked() {
    // Without the base step a press timer or a held press would never end, and the button
    // would answer once and never again.
    if (!Disabled()) DoFunction();
}

void TouchThresholdReadout::DoFunction() {
    if (om) om->IncTouchThreshold();
}

void TouchThresholdReadout::FrameStep() {
    if (!display || !om) return;
    std::ostringstream s;
    s << om->GetTouchThreshold();
    display->text = s.str();
}
