#pragma once
// The HUD's slide into place: from where the object stands, one frame later, linearly to dest
// over 0.25 s of game time, ending exactly on it. Shared by the life meter, the gem meter and the
// boss life bar.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

inline constexpr float HUD_SLIDE_SECONDS = 0.25f;

inline eng::Routine SlideToPos(eng::Transform* target, eng::Vector3 dest) {
    eng::Vector3 from = target->position();
    co_await eng::WaitNextFrame{};
    for (float t = 0;;) {
        t += TimeKeeper::capDeltaTime;
        float f = eng::Mathf::Clamp01(t / HUD_SLIDE_SECONDS);
        target->SetPosition(from + (dest - from) * f);
        if (t >= HUD_SLIDE_SECONDS) break;
        co_await eng::WaitNextFrame{};
    }
}
