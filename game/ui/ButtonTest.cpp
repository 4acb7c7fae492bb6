/*
 * Shows the face at pos on the object's sprite renderer, then moves pos by the sum of the arrow
 * keys pressed in that frame, wrapped in one go. Outside developer mode Start switches the
 * component off and looks up no renderer.
 */
#include "game/ui/ButtonTest.h"

#include <SDL2/SDL_keycode.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/DevMode.h"

GLANCE_COMPONENT(ButtonTest, eng::Behaviour) {
    r.Field("buttonSprites", &ButtonTest::buttonSprites).Field("pos", &ButtonTest::pos);
}

int ButtonTest::Step(int pos, int step, int count) {
    // Keeps an empty sheet away from the remainders below, which cannot divide by 0.
    if (count <= 0) return 0;
    // A true modulo: a row jump on a sheet shorter than a row still lands on the sheet.
    int r = (pos % count + step % count) % count;
    // A C++ remainder keeps its sign: pos 3 and step -15 on 20 faces give -12, which becomes 8.
    return r < 0 ? r + count : r;
}

void ButtonTest::Start() {
    if (!DevMode::On()) {
        SetEnabled(false);
        return;
    }
    faceSprite = GetComponent<eng::SpriteRenderer>();
}

void ButtonTest::Update() {
    int count = static_cast<int>(buttonSprites.size());
    if (count == 0) return;
    pos = Step(pos, 0, count);  // the data may start it anywhere
    eng::Log::Info(std::to_string(pos) + " " + std::to_string(count));
    if (faceSprite) faceSprite->sprite = buttonSprites[static_cast<size_t>(pos)];
    int step = 0;
    if (eng::Input::GetKeyDown(SDLK_UP)) step -= BUTTON_ROW;
    if (eng::Input::GetKeyDown(SDLK_DOWN)) step += BUTTON_ROW;
    if (eng::Input::GetKeyDown(SDLK_LEFT)) step -= 1;
    if (eng::Input::GetKeyDown(SDLK_RIGHT)) step += 1;
    pos = Step(pos, step, count);
}
