#pragma once
// Keys and pads for one window of buttons. Put it on the window's object (or call SetButtons when
// one object shows several windows in turn):
// - buttons: the window's buttons in reading order. Left in the data as an empty list, it takes
//   the Button components under its own object, in scene order, when it is switched on.
// - selected: the button that has the focus when the window opens (0, the first, unless the data
//   says otherwise); it moves with the arrows, the d-pad or the stick, wrapping, over the shown
//   buttons only (hidden, locked and interface-disabled ones are skipped).
// - Confirm ("Submit") presses the focused button the way a keyboard confirm does (pressed look,
//   then the action); Cancel presses cancelButton when there is one (a window's back button).
//   Leave cancelButton empty where something else already answers Cancel.
// - marker: drawn on the focused button at markerOffset; hidden when nothing has the focus or
//   the selector is off.
// It ignores the frame it was switched on in, so the press that opened the window does not also
// choose in it. Switched off, it hides its marker.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

class Button;

class ButtonSelector : public eng::Behaviour {
public:
    std::vector<eng::Ref<Button>> buttons;  // in reading order
    eng::Ref<Button> cancelButton;          // may be absent
    eng::Ref<eng::GameObject> marker;       // drawn on the focused button; may be absent
    eng::Vector3 markerOffset;
    int selected = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Another window's buttons: the focus goes to the first shown one, as when a window opens,
    // and this frame's keys are ignored.
    void SetButtons(const std::vector<Button*>& list, Button* cancel = nullptr);
    // Gives b the focus when it is one of buttons.
    void Select(const Button* b);
    // The focused button, or null when none is shown.
    Button* Selected() const;
    // Presses b as a keyboard confirm would.
    static void Press(Button* b);

private:
    bool Selectable(int i) const;
    // The next shown button from selected in direction step (+1 or -1), wrapping.
    void Move(int step);
    void PlaceMarker();
    void CollectChildButtons();

    int openSelected = 0;  // selected as the data gave it
    bool collectChildren = false;
    long enabledFrame = -1;
};
