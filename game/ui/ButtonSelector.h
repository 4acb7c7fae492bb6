#pragma once
// Keys and pads for a box of buttons: left/right (or up/down) moves a marker between the box's
// shown buttons, Confirm presses the marked one the way a keyboard confirm does (pressed look,
// then the action), and Cancel presses cancelButton when there is one. Ignores the frame it was
// switched on in, so the press that opened the box does not also choose in it; switched off, it
// hides its marker.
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
    std::vector<eng::Ref<Button>> buttons;  // in left-to-right order
    eng::Ref<Button> cancelButton;          // may be absent
    eng::Ref<eng::GameObject> marker;       // drawn on the marked button; may be absent
    eng::Vector3 markerOffset;
    int selected = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Marks b when it is one of buttons.
    void Select(const Button* b);
    // The marked button, or null when none is shown.
    Button* Selected() const;
    // Presses b as a keyboard confirm would.
    static void Press(Button* b);

private:
    bool Selectable(int i) const;
    // The next shown button from selected in direction step (+1 or -1), wrapping.
    void Move(int step);
    void PlaceMarker();

    long enabledFrame = -1;
};
