/*
 * Developer screen for measuring how far a pointer travels during a press. Start sets up a 16:9
 * view and a drawing scale, or switches the component off outside developer mode. Update then
 * stores the press point, compares it with the pointer while the button is held, and moves two
 * markers to show both.
 */
#include "game/ui/TouchThresholdTest.h"

#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/CameraSize.h"
#include "game/state/DevMode.h"

GLANCE_COMPONENT(TouchThresholdTest, eng::Behaviour) {
    r.Field("display", &TouchThresholdTest::display).Field("targets", &TouchThresholdTest::targets);
}

namespace {

const eng::Color TOUCH_IDLE_COLOR{1, 0.92156863f, 0.015686275f, 1};
constexpr int TOUCH_VIEW_HEIGHT = 144;

// Stream formatting keeps at most six significant digits, so 123.4567 reads 123.457, where
// std::to_string would pad the decimals.
template <class T>
std::string Str(T v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

eng::Vector3 PointerWorld(eng::Vector2 screen) {
    eng::Camera* cam = eng::Camera::main();
    // Without a camera the screen position serves directly as the world position.
    if (!cam) return {screen.x, screen.y, 0};
    eng::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Keeps the markers on the z = 0 plane whatever depth the camera returns.
    w.z = 0;
    return w;
}

}  // namespace

TouchThresholdTest::Resolution TouchThresholdTest::ResolutionFor(int width, int height) {
    Resolution r;
    // A height of zero would make the division meaningless, so a ratio just above the lower bound
    // is used.
    float a = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : TOUCH_ASPECT_LOW + 0.0005f;
    // Both bounds are exclusive. A ratio equal to the upper one takes the wide branch, and one
    // equal to the lower takes the last branch, where the factor is 1 and the base size results.
    if (a > TOUCH_ASPECT_LOW && a < TOUCH_ASPECT_HIGH) {
        r.width = TOUCH_BASE_WIDTH;
        r.height = TOUCH_BASE_HEIGHT;
        r.message = "16:9 detected, resolution set to ";
    } else if (a > TOUCH_ASPECT_LOW) {
        // One side keeps its base size and the other grows by the ratio's distance from the lower
        // bound, with the cast dropping the fraction. A screen 1.5 times as wide as that bound
        // gets 1.5 times the base width.
        r.width = static_cast<int>(a / TOUCH_ASPECT_LOW * TOUCH_BASE_WIDTH);
        r.height = TOUCH_BASE_HEIGHT;
        r.message = "More rectangular aspect detected, resolution set to ";
    } else {
        r.width = TOUCH_BASE_WIDTH;
        r.height = static_cast<int>(TOUCH_ASPECT_LOW / a * TOUCH_BASE_HEIGHT);
        r.message = "More square aspect detected, resolution set to ";
    }
    r.message += std::to_string(r.width) + " x " + std::to_string(r.height);
    return r;
}

void TouchThresholdTest::SetAspectRatio(float width, float height, eng::Camera* camera) {
    if (!camera) return;
    // The rect is a fraction of the whole screen, so the engine's own letterbox must not apply
    // on top of it (the camera fitting does the same).
    eng::Camera::letterbox = false;
    camera->SetRect(CameraSize::AspectRect(static_cast<float>(eng::System::ScreenWidth()),
                                           static_cast<float>(eng::System::ScreenHeight()), width, height));
}

void TouchThresholdTest::SetAndroidScreenRes() {
    int w = eng::System::ScreenWidth(), h = eng::System::ScreenHeight();
    eng::Log::Info("Device resolution: " + std::to_string(w) + " " + std::to_string(h));
    chosen = ResolutionFor(w, h);
    eng::Log::Info(chosen.message);
    // The desktop's display mode is never changed: the chosen height sets the drawing scale.
    if (eng::Renderer* r = eng::Renderer::Instance(); r && !r->software())
        r->SetRenderScale(chosen.height / TOUCH_VIEW_HEIGHT);
}

float TouchThresholdTest::GetAndroidDPI() const {
    // No Android display metrics here: the display's own density stands in.
    return eng::System::Dpi();
}

void TouchThresholdTest::Start() {
    if (!DevMode::On()) {
        // Disabling stops Update, so neither the view nor the display is touched.
        SetEnabled(false);
        return;
    }
    originalWidth = static_cast<float>(eng::System::ScreenWidth());
    SetAspectRatio(16, 9, eng::Camera::main());
    SetAndroidScreenRes();
}

void TouchThresholdTest::Update() {
    eng::Vector2 mouse = eng::Input::mousePosition();
    if (eng::Input::GetMouseButtonDown(0)) {
        // Kept in raw screen pixels, like newPos, so the distance shown is in pixels and does not
        // depend on the camera.
        touchPos = {mouse.x, mouse.y, 0};
        if (!targets.empty() && targets[0]) targets[0]->transform()->SetPosition(PointerWorld(mouse));
    }
    if (!eng::Input::GetMouseButton(0)) {
        // Only the colour goes back on release; the last reading stays on screen.
        if (display) display->color = TOUCH_IDLE_COLOR;
        return;
    }
    newPos = {mouse.x, mouse.y, 0};
    if (display) {
        display->text = "Relative distance: " + Str(eng::Vector3::Distance(touchPos, newPos)) +
                        "\nAbsolute distance: " + "\nDPI: " + Str(eng::System::Dpi()) +
                        "\nScreen width: " + Str(eng::System::ScreenWidth()) +
                        "\nScreen curRes width: " + Str(eng::System::CurrentResolution().width) +
                        "\nOriginal width: " + Str(originalWidth) + "\nAndroid real DPI: " + Str(GetAndroidDPI());
        display->color = eng::Color::white();
    }
    // The second marker follows the pointer during the press, while the first stays where it
    // began.
    if (targets.size() > 1 && targets[1]) targets[1]->transform()->SetPosition(PointerWorld(mouse));
}
