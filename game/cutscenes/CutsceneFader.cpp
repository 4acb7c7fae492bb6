/*
 * Drives the alpha of a black sprite by scaled frame time, one write per frame. Both fades share
 * the newest ticket and the count of running fades: the first decides which fade may write, the
 * second tells waiting code when none is left.
 */
#include "game/cutscenes/CutsceneFader.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Keeps the count of running fades true however the routine ends (finished, superseded or
// dropped with its owner).
struct RunningFade {
    int& count;
    explicit RunningFade(int& c) : count(c) { ++count; }
    ~RunningFade() { --count; }
    RunningFade(const RunningFade&) = delete;
    RunningFade& operator=(const RunningFade&) = delete;
};
}  // namespace

float CutsceneFader::Alpha() const { return rend ? rend->color.a : 0.0f; }

void CutsceneFader::SetAlpha(float alpha) {
    if (rend) rend->color = eng::Color{0, 0, 0, alpha};
}

eng::Routine CutsceneFader::FadeIn(float speed, std::function<bool()> stop) {
    const uint64_t ticket = Ticket();
    RunningFade guard(running);
    // Starts from full black whatever the present alpha is; at speed 0.5 the fade takes 2 seconds.
    float alpha = 1;
    for (;;) {
        // Tested before the write, so a replaced or stopped fade leaves the alpha as it found it.
        if (ticket != newest || (stop && stop())) co_return;
        alpha -= eng::Time::deltaTime * speed;
        SetAlpha(alpha);
        if (alpha <= 0) co_return;
        co_await eng::WaitEndOfFrame{};
    }
}

eng::Routine CutsceneFader::FadeOut(float speed) {
    const uint64_t ticket = Ticket();
    RunningFade guard(running);
    float alpha = 0;
    for (;;) {
        if (ticket != newest) co_return;
        alpha += eng::Time::deltaTime * speed;
        // The last step is clamped: 0.99 plus 0.03 is written as 1, not 1.02.
        if (alpha >= 1) {
            SetAlpha(1);
            co_return;
        }
        SetAlpha(alpha);
        co_await eng::WaitEndOfFrame{};
    }
}
