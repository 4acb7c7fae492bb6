#pragma once
// The cover that hides the screen while a scene changes. It slides from the right edge of the
// view across it and out at the left, in its parent's space at depth 10. Its picture is drawn by
// a camera of its own over the whole window, letterbox bars included, at every screen shape:
// the cover's place across that camera's view follows X() from WIPE_START_X to WIPE_END_X.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace eng

class ScreenWipe : public eng::Behaviour {
public:
    static constexpr float WIPE_START_X = 272;  // clear of the view, to the right
    static constexpr float WIPE_COVER_X = 0;    // covering the view
    static constexpr float WIPE_END_X = -272;   // clear of the view, to the left
    static constexpr float WIPE_Z = 10;
    // Where the cover and its camera stand, far from anything a level holds.
    static constexpr float WIPE_VIEW_Y = -100000;
    static constexpr float WIPE_CAMERA_DEPTH = 1000000;
    static constexpr int WIPE_LAYER = 5;
    static constexpr float WIPE_EDGE = 16;  // the trim on each side of the cover, in view units
    static constexpr const char* WIPE_SPRITE = "UI/ScreenWipe";

    static inline eng::Ref<ScreenWipe> instance;
    static ScreenWipe* Instance() { return instance.Get(); }

    // Whether the cover is drawn; scene data may start it hidden.
    bool shown = true;

    void SetShown(bool value);
    bool IsShown() const { return shown; }
    float X() const;
    void PlaceAt(float x);
    // Moves the cover left by distance, not past targetX; true once it stands at targetX.
    bool SlideToward(float targetX, float distance);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    eng::Camera* ViewCamera() const;

private:
    // Puts the cover where X() says, at the size of the camera's view now.
    void FitCover();

    eng::Ref<eng::GameObject> view;
    eng::Ref<eng::SpriteRenderer> cover;
};
