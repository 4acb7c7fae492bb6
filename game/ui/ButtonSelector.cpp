/*
 * Keeps one index, selected, into a list of buttons, and turns keys and pads into moves of that
 * index and presses of the button there. Selected, Move and PlaceMarker all go through Selectable,
 * so an index whose button was hidden or locked gives no button at all. Each Update first repairs
 * the focus, then reads input, then places the marker, so the marker shows the result of the same
 * frame.
 */
#include "game/ui/ButtonSelector.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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

void ButtonSelector::Awake() {
    // Both are taken before OnEnable and play change their sources: selected moves with the focus,
    // and buttons gets filled.
    openSelected = selected;
    collectChildren = buttons.empty();
}

void ButtonSelector::OnEnable() {
    enabledFrame = eng::Time::frameCount;
    if (collectChildren) CollectChildButtons();
    // A window opens with its first button in focus.
    selected = openSelected;
}

void ButtonSelector::CollectChildButtons() {
    buttons.clear();
    struct Walk {
        static void Add(eng::Transform* t, std::vector<eng::Ref<Button>>& out) {
            for (eng::Transform* k : t->Children()) {
                for (Button* b : k->gameObject()->GetComponents<Button>()) out.emplace_back(b);
                Add(k, out);
            }
        }
    };
    Walk::Add(transform(), buttons);
}

void ButtonSelector::SetButtons(const std::vector<Button*>& list, Button* cancel) {
    buttons.clear();
    for (Button* b : list) buttons.emplace_back(b);
    cancelButton = cancel;
    // Without this the next OnEnable would replace the given list with the child buttons.
    collectChildren = false;
    selected = 0;
    if (!Selectable(selected)) Move(1);
    enabledFrame = eng::Time::frameCount;
    PlaceMarker();
}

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
        // Adding n lifts a negative remainder: with 4 buttons, selected 0 and step -1, the first
        // try is -1, which becomes 3. The last try, k = n, is selected itself, so the index stays
        // put when no other button can take the focus.
        int i = ((selected + step * k) % n + n) % n;
        if (Selectable(i)) {
            selected = i;
            return;
        }
    }
}

void ButtonSelector::Press(Button* b) {
    // While b's timer or animFrame is set a click is still running, and a second Confirm must not
    // start another over it.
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
        // Read after the moves, so an arrow and Confirm in one frame press the newly focused
        // button. Selected may be null here, which Press ignores.
        if (QInput::GetInputDown(Inputs::Confirm)) {
            Press(Selected());
        } else if (cancelButton && QInput::GetInputDown(Inputs::Cancel) && cancelButton->isActiveAndEnabled()) {
            Press(cancelButton);
        }
    }
    PlaceMarker();
}
