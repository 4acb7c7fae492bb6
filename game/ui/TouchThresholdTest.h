#pragma once
// A developers' screen (only with --dev): shows how far a finger travels while held and the
// screen's density figures, with the view forced to a 16:9 picture.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
class GameObject;
class TextMesh;
}  // namespace eng

class TouchThresholdTest : public eng::Behaviour {
public:
    static constexpr float TOUCH_ASPECT_LOW = 1.777f, TOUCH_ASPECT_HIGH = 1.778f;
    static constexpr int TOUCH_BASE_WIDTH = 1024, TOUCH_BASE_HEIGHT = 576;

    struct Resolution {
        int width = 0, height = 0;
        std::string message;  // what SetAndroidScreenRes logs
    };

    eng::Vector3 touchPos, newPos;
    eng::Ref<eng::TextMesh> display;
    std::vector<eng::Ref<eng::GameObject>> targets;  // [0] marks the press, [1] follows the finger
    float originalWidth = 0;
    // The resolution the last SetAndroidScreenRes chose.
    Resolution chosen;

    void Start() override;
    void Update() override;

    // Fits width : height into the screen through the camera's viewport.
    static void SetAspectRatio(float width, float height, eng::Camera* camera);
    void SetAndroidScreenRes();
    float GetAndroidDPI() const;

    // The render resolution for a screen of width x height pixels.
    static Resolution ResolutionFor(int width, int height);
};
