/*
 * Reads one pixel of a render texture every tenth frame, turns it into a target brightness and
 * eases the sprite's material toward that target on every frame.
 */
#include "game/level/BallShader.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(BallShader, eng::Behaviour) { r.Field("rt", &BallShader::rt); }

void BallShader::Start() { rend = GetComponent<eng::RendererComponent>(); }

// A grey of 0.8 gives (0.8 - 0.6) / 0.4 = 0.5, white gives 1, and darker than 0.6 gives 0.
float BallShader::BrightnessOf(eng::Color c) {
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b - BALL_SHADER_THRESHOLD;
    return l < 0 ? 0 : std::min(l, 1.0f) / BALL_SHADER_RANGE;
}

void BallShader::Update() {
    if (eng::Time::frameCount % BALL_SHADER_SAMPLE_FRAMES == 0 && !rt.empty()) {
        // Without a renderer (headless, nothing drawn) there is nothing to sample.
        if (eng::Renderer* r = eng::Renderer::Instance()) {
            gotColor = r->ReadPixel(rt, 0, 0);
            readBrightness = BrightnessOf(gotColor);
        }
    }
    // The clamp stops a frame longer than 0.1 s from overshooting the target.
    brightness += (readBrightness - brightness) * eng::Mathf::Clamp01(BALL_SHADER_EASE * TimeKeeper::capDeltaTime);
    if (!rend) return;
    // Read first so that the block's other properties survive the write.
    rend->GetPropertyBlock(mpb);
    mpb.SetFloat(eng::MATERIAL_BRIGHTNESS, brightness);
    rend->SetPropertyBlock(mpb);
}
