#include "game/ui/ButtonSelector.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/level/QInput.h"
#include "game/ui/Button.h"

GLANCE_COMPONENT(ButtonSelector, eng::Behaviour) {
    r.Field("buttons", &ButtonSelector::buttons)
        .Field("cancelButton", &ButtonSelector::cancelButton)
        .Field("marker", &ButtonSelector::marker)
        .Field("markerOffset", &ButtonSelector::markerOffset)
        .Field("selected", &ButtonSelector::selected);
}

using Inputs = QInput::Inputs;

void ButtonSelector::OnEnable() { enabledFrame = eng::Time::frameCount; }

void ButtonSelector::OnDisable() {
    if (marker) marker->SetActive(false);
}

bool ButtonSelector::Selectable(int i) const {
    if (i < 0 || i >= static_cast<int>(buttons.size())) return false;
    Button* b = buttons[i].Get();
    return b && b->isActiveAndEnabled() && !b->Disabled() && !b->locked;
}

Button* ButtonSelector::Selected() const { return Selectable(selected) ? buttons[selected].Get() : nullptr; }

void ButtonSelector::Select(const Button* b) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (buttons[i].Get() == b) selected = i;
    PlaceMarker();
}

void ButtonSelector::Move(int step) {
    int n = static_cast<int>(buttons.size());
    for (int k = 1; k <= n; ++k) {
        int i = ((selected + step * k) % n + n) % n;
        if (Selectable(i)) {
            selected = i;
            return;
        }
    }
}

void ButtonSelector::Press(Button* b) {
    if (!b || b->animateTimer != 0 || b->animFrame || b->Disabled()) return;
    b->StartRoutine(b->OnKeyConfirm());
}

void ButtonSelector::PlaceMarker() {
    Button* b = Selected();
    if (!marker) return;
    marker->SetActive(b != nullptr);
    if (b) marker->transform()->SetPosition(b->transform()->position() + markerOffset);
}

void ButtonSelector::Update() {
    if (buttons.empty()) return;
    // A button that went away hands the mark on.
    if (!Selected()) Move(1);
    if (eng::Time::frameCount != enabledFrame) {
        if (QInput::GetInputDown(Inputs::Left) || QInput::GetInputDown(Inputs::Up)) Move(-1);
        if (QInput::GetInputDown(Inputs::Right) || QInput::GetInputDown(Inputs::Down)) Move(1);
        if (QInput::GetInputDown(Inputs::Confirm)) {
            Press(Selected());
        } else if (cancelButton && QInput::GetInputDown(Inputs::Cancel) && cancelButton->isActiveAndEnabled()) {
            Press(cancelButton);
        }
    }
    PlaceMarker();
}
