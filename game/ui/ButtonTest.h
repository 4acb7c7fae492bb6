#pragma once
// A developers' viewer (only with --dev) that steps through a sheet of button faces with the
// arrow keys: left and right by one, up and down by a row of 15.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

class ButtonTest : public eng::Behaviour {
public:
    static constexpr int BUTTON_ROW = 15;

    std::vector<std::string> buttonSprites;
    eng::Ref<eng::SpriteRenderer> faceSprite;
    int pos = 0;

    void Start() override;
    void Update() override;

    // Index pos moved by step on a sheet of count faces, wrapped onto the sheet; 0 for no sheet.
    static int Step(int pos, int step, int count);
};
