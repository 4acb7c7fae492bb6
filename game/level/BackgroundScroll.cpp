/*
 * Start brings the per-layer lists to one length and records where each layer begins;
 * UpdatePosition then works out every layer's place afresh from the camera, the stored drift and
 * the intro ease. Positions are not built up from frame to frame, so it can be called again after
 * the camera moves, although each call also advances drift, hover and ease by one time step. While
 * paused those three stand still, but the layers go on following the camera. CheckPauseStatus
 * keeps the flag and the layers' animators in step with the game.
 */
#include "game/level/BackgroundScroll.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"

namespace eng {

// Lists of flags: std::vector<bool> hands out proxies, not bool&, so it reads element by element.
template <>
struct FieldConvert<std::vector<bool>> {
    // Names the first bad item, counted from 0, so the data can be corrected. Read converts
    // without checks of its own and relies on this having passed.
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (!j.is_array()) {
            e = "expects a list";
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_boolean()) {
                e = "item " + std::to_string(i) + " expects true or false";
                return false;
            }
        }
        return true;
    }
    static void Read(const nlohmann::json& j, std::vector<bool>& v, RefResolver&, Component&) {
        v.clear();
        for (const auto& x : j) v.push_back(x.get<bool>());
    }
    // Flags hold no object references, so there is nothing to remap.
    static void Remap(std::vector<bool>&, const RefRemap&) {}
};

}  // namespace eng

GLANCE_COMPONENT(BackgroundScroll, eng::Behaviour) {
    r.Field("bgObjects", &BackgroundScroll::bgObjects)
        .Field("scrollSpeed", &BackgroundScroll::scrollSpeed)
        .Field("xScroll", &BackgroundScroll::xScroll)
        .Field("yScroll", &BackgroundScroll::yScroll)
        .Field("freeObject", &BackgroundScroll::freeObject)
        .Field("hover", &BackgroundScroll::hover)
        .Field("hoverSpeed", &BackgroundScroll::hoverSpeed)
        .Field("yRatio", &BackgroundScroll::yRatio)
        .Field("globalXOffset", &BackgroundScroll::globalXOffset)
        .Field("globalYOffset", &BackgroundScroll::globalYOffset)
        .Field("xScrollModifier", &BackgroundScroll::xScrollModifier)
        .Field("yScrollModifier", &BackgroundScroll::yScrollModifier)
        .Method("UpdatePosition", &BackgroundScroll::UpdatePosition)
        .Method("CheckPauseStatus", &BackgroundScroll::CheckPauseStatus);
}

namespace {

// A list the data left short would be read past its end: it is padded, and the data is told.
template <class T>
void PadTo(std::vector<T>& list, size_t n, const char* name, const std::string& who) {
    if (list.size() >= n) return;
    eng::Log::Error("BackgroundScroll on '" + who + "': " + name + " has " + std::to_string(list.size()) +
                    " entries for " + std::to_string(n) + " layers; the rest count as 0");
    list.resize(n);
}

}  // namespace

// With wrapX 256 and no offset, -10 becomes 246. With 512 and an offset of 128, 400 becomes -112.
// A wrap of 0, which empty layer slots have, returns x unchanged.
float BackgroundScroll::WrapX(float x, float wrapX, float wrapOffset) {
    if (!(wrapX > 0) || !std::isfinite(x)) return x;
    // Both ends fold, so a layer drifting left (or a camera moving left) comes round as well
    // as one drifting right.
    float lo = -wrapOffset;
    float r = std::fmod(x - lo, wrapX);
    if (r < 0) r += wrapX;
    if (r >= wrapX) r = 0;  // -tiny + wrapX rounds up to wrapX
    return lo + r;
}

// 150 becomes 6 and -150 becomes -6. A drift that is no longer finite starts again from 0.
float BackgroundScroll::WrapY(float y) {
    if (!std::isfinite(y)) return 0;
    float r = std::fmod(y, BG_Y_WRAP);  // keeps the sign: inside (-144, 144)
    return r;
}

void BackgroundScroll::Start() {
    size_t n = bgObjects.size();
    const std::string& who = gameObject()->name;
    PadTo(scrollSpeed, n, "scrollSpeed", who);
    PadTo(xScroll, n, "xScroll", who);
    PadTo(yScroll, n, "yScroll", who);
    // A missing yRatio list is filled without a message; a partly filled one is padded and logged.
    if (yRatio.empty()) yRatio.assign(n, 0.0f);
    PadTo(yRatio, n, "yRatio", who);
    if (hoverSpeed.size() < n) hoverSpeed.assign(n, 0.0f);
    if (freeObject.size() < n) freeObject.assign(n, false);

    bgWrapOffset.assign(n, 0.0f);
    bgOffsetX.assign(n, 0.0f);
    bgOffsetY.assign(n, 0.0f);
    yStartPos.assign(n, 0.0f);
    bgWrapX.assign(n, 0.0f);
    hoverTime.assign(n, 0.0f);
    bgObjectsAnim.assign(n, nullptr);

    for (size_t i = 0; i < n; ++i) {
        eng::GameObject* layer = bgObjects[i].Get();
        if (!layer) continue;
        yStartPos[i] = layer->transform()->position().y;
        if (freeObject[i]) {
            // Reads the local x as a distance from the view's centre. For a local x of 100 the
            // offset is 28, and with the camera at 128 UpdatePosition puts the layer at 0 - 28 +
            // 256 = 228, which is 100 right of centre.
            bgOffsetX[i] = BG_SCREEN_HALF_WIDTH - layer->transform()->localPosition().x;
            bgWrapX[i] = BG_FREE_WRAP;
            // Lets the object travel 128 units past either edge of the view before it comes round.
            bgWrapOffset[i] = BG_FREE_OFFSET;
        } else {
            bgWrapX[i] = BG_STRIP_WRAP;
            bgWrapOffset[i] = 0;
        }
        // Hovering layers start out of phase with each other.
        if (i < hover.size() && hover[i]) hoverTime[i] = static_cast<float>(i);
        bgObjectsAnim[i] = layer->GetComponent<eng::Animator>();
    }

    gmObj = eng::GameObject::Find("GameMaster");
    yPos = 1;
    // Set only once all the lists have their full length, since UpdatePosition indexes them
    // without checks.
    started = true;
    CheckPauseStatus();
}

void BackgroundScroll::Update() {
    UpdatePosition();
    CheckPauseStatus();
}

void BackgroundScroll::UpdatePosition() {
    // Called by others before this object's own set-up: the lists are not made yet.
    if (!started) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    float dt = TimeKeeper::capDeltaTime;
    if (!paused) {
        yPosTimer += BG_EASE_RATE * dt;
        float t = eng::Mathf::Clamp01(yPosTimer);
        // Smoothstep from 1 down to 0: after 2 s t is 0.5 and so is yPos. Each layer therefore
        // starts yRatio away from its resting height and ends on it.
        yPos = 1 - (3 * t * t - 2 * t * t * t);
    }
    // The view's left edge, 0 when the camera stands at 128.
    camOffsetX = cam->transform()->position().x - BG_SCREEN_HALF_WIDTH;

    for (int i = 0; i < LayerCount(); ++i) {
        eng::GameObject* layer = bgObjects[i].Get();
        if (!layer) continue;
        if (!paused) {
            bgOffsetY[i] += yScroll[i] * yScrollModifier * dt;
            bgOffsetX[i] += xScroll[i] * xScrollModifier * dt;
        }
        // The drift itself is kept inside one wrap so it never grows without bound.
        bgOffsetX[i] = WrapX(bgOffsetX[i], bgWrapX[i], 0);
        // With a scrollSpeed of 0 a layer stays fixed to the view; with 1 it stays put in the
        // world between wraps. At 0.5, a camera move of 200 carries it 100.
        bgPosX = WrapX((camOffsetX + globalXOffset) * scrollSpeed[i] + bgOffsetX[i], bgWrapX[i], bgWrapOffset[i]);
        bgOffsetY[i] = WrapY(bgOffsetY[i]);

        float y = globalYOffset + bgOffsetY[i] + yStartPos[i] + yPos * yRatio[i];
        // hover is not padded in Start, so a short list means the remaining layers do not hover.
        if (static_cast<size_t>(i) < hover.size() && hover[i]) {
            if (!paused) hoverTime[i] += BG_HOVER_RATE * dt;
            y += std::trunc(std::sin(hoverTime[i]) * hoverSpeed[i]);
        }
        layer->transform()->SetPosition({camOffsetX - bgPosX + 2 * BG_SCREEN_HALF_WIDTH, y, 0});
    }
}

void BackgroundScroll::CheckPauseStatus() {
    // Without a GameMaster object in the scene the pause flag is ignored and the layers keep
    // moving.
    if (!gmObj || paused == GameMaster::gamePaused) return;
    paused = GameMaster::gamePaused;
    for (auto& a : bgObjectsAnim)
        if (a) a->SetEnabled(!paused);
}
