#pragma once
// The black sprite over a story scene's view and the two fades that drive it. Every fade takes
// a ticket when it starts; a fade whose ticket is no longer the newest ends at its next step
// without writing, so two fades never fight over the fader: the later request wins.
#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class SpriteRenderer;
}

class CutsceneFader {
public:
    eng::Ref<eng::SpriteRenderer> rend;  // may be absent: the fades then only keep time

    // Black to clear in 1/speed seconds of scaled time. It ends at once, without writing, in the
    // step where stop answers true.
    eng::Routine FadeIn(float speed, std::function<bool()> stop = {});
    // Clear to black in 1/speed seconds of scaled time; it ends with alpha exactly 1.
    eng::Routine FadeOut(float speed);

    // The fader's alpha (0 without a fader).
    float Alpha() const;
    void SetAlpha(float alpha);
    // Whether a fade still drives the fader.
    bool Fading() const { return running > 0; }

private:
    uint64_t Ticket() { return ++newest; }

    uint64_t newest = 0;
    int running = 0;
};
