#pragma once
// A scene-independent showcase of the drawing: a main camera, moving placeholder sprites (one of
// them the ball's eye), a recoloured sprite, and texts in Latin, Arabic and Japanese.
#include <vector>

namespace eng {

class GameObject;

struct RenderDemoObjects {
    GameObject* camera = nullptr;
    std::vector<GameObject*> movers;
    GameObject* recolored = nullptr;
    GameObject* latin = nullptr;
    GameObject* arabic = nullptr;
    GameObject* japanese = nullptr;
};

// Builds the demo in the current world. The camera sits at (128, 72), so the view is
// x 0..256, y 0..144.
RenderDemoObjects BuildRenderDemo();

// The palette the demo's recoloured sprite wears.
inline constexpr float RENDER_DEMO_BLACK[4] = {0.05f, 0.0f, 0.35f, 1.0f};
inline constexpr float RENDER_DEMO_GRAY[4] = {1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr float RENDER_DEMO_WHITE[4] = {1.0f, 0.92156863f, 0.015686275f, 1.0f};

}  // namespace eng

#include "engine/core/Behaviour.h"

namespace eng {

// Puts the drawing showcase into a scene from data, until the scene's real content exists.
class RenderDemoBuilder : public Behaviour {
public:
    void Awake() override;
};

}  // namespace eng
