/*
 * Fits the scene's camera into a fixed-aspect viewport and sets up what belongs around it. Awake
 * does the fitting, finds the shared objects and, in the first scene only, sets the render scale
 * and creates a background camera that outlives the scene. LateUpdate fits again when the window
 * size changes, and regaining focus repeats the resolution, background and orientation steps. The
 * static functions hold the arithmetic and touch no engine state. The engine's letterbox flag is
 * global, so it is turned off in Awake and back on in OnDestroy.
 */
#include "game/level/CameraSize.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/state/OverMaster.h"
#include "game/state/ScreenSettingsHolder.h"
#include "game/ui/IOSBorders.h"
#include "game/ui/MouseCursor.h"

GLANCE_COMPONENT(CameraSize, eng::Behaviour) { r.Field("firstScene", &CameraSize::firstScene); }

namespace {

// Drops trailing zeros for the log: 1920.000000 becomes 1920. The decimal point stops the
// trimming, so 100 keeps its own zeros.
std::string Str(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

int ScreenW() { return eng::System::ScreenWidth(); }
int ScreenH() { return eng::System::ScreenHeight(); }

}  // namespace

// ---------------------------------------------------------------- pure rules

eng::Rect CameraSize::AspectRect(float screenWidth, float screenHeight, float width, float height) {
    // A size of 0, as a minimised window may report, gives the full viewport instead of a division
    // by zero.
    if (screenWidth <= 0 || screenHeight <= 0 || width <= 0 || height <= 0) return {0, 0, 1, 1};
    // Screen aspect over wanted aspect. A 1600 x 1200 screen showing 16:9 gives 0.75, so the
    // picture takes three quarters of the height, starting 0.125 up.
    float r = (screenWidth / screenHeight) / (width / height);
    if (r < 1) return {0, (1 - r) / 2, 1, r};  // narrower: bars above and below
    return {(1 - 1 / r) / 2, 0, 1 / r, 1};     // wider: bars left and right
}

CameraSize::ScreenRes CameraSize::ComputeScreenRes(float X, float Y) {
    ScreenRes res;
    bool large = X > BASE_LARGE_FROM_WIDTH;
    res.baseWidth = large ? BASE_LARGE_WIDTH : BASE_SMALL_WIDTH;
    res.baseHeight = large ? BASE_LARGE_HEIGHT : BASE_SMALL_HEIGHT;
    // Without a height there is no ratio to compute, so one just above the lower bound is used.
    float a = Y > 0 ? X / Y : ASPECT_16_9_LOW + 0.0005f;
    if (a > ASPECT_16_9_LOW && a < ASPECT_16_9_HIGH) {
        res.width = res.baseWidth;
        res.height = res.baseHeight;
        res.shape = ScreenRes::Shape::SixteenNine;
    } else if (a > ASPECT_16_9_LOW) {
        // Only the long side grows, so the result is never smaller than the base: an aspect twice
        // the lower bound doubles the width. The branch below does the same with the height.
        res.width = static_cast<int>(a / ASPECT_16_9_LOW * static_cast<float>(res.baseWidth));
        res.height = res.baseHeight;
        res.shape = ScreenRes::Shape::Wider;
    } else {
        res.width = res.baseWidth;
        res.height = static_cast<int>(ASPECT_16_9_LOW / a * static_cast<float>(res.baseHeight));
        res.shape = ScreenRes::Shape::Squarer;
    }
    return res;
}

CameraSize::AllowedOrientations CameraSize::OrientationsFor(bool autoRotation, Orientation held) {
    AllowedOrientations allowed;  // never portrait
    if (!autoRotation) {
        // With rotation locked one landscape side remains; whatever is not LandscapeLeft, Unknown
        // included, counts as right.
        bool left = held == Orientation::LandscapeLeft;
        allowed.landscapeLeft = left;
        allowed.landscapeRight = !left;
    }
    return allowed;
}

// ---------------------------------------------------------------- set-up

eng::Camera* CameraSize::OwnCamera() const {
    if (auto* cam = GetComponent<eng::Camera>()) return cam;
    return eng::Camera::main();
}

void CameraSize::Awake() {
    // This component fits the camera from here on; the engine's own letterbox would fit it twice.
    eng::Camera::letterbox = false;
    Fit();
    SetLayers();

    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) om = go->GetComponent<OverMaster>();
    if (eng::GameObject* go = eng::GameObject::Find("MouseCursor")) mc = go->GetComponent<MouseCursor>();
    // The cursor follows the view by itself: as a child of this camera it would end with the scene.
    if (mc) mc->SetEnabled(true);

    // The render scale and the background camera carry over to later scenes, so they are set up
    // once.
    if (firstScene) {
        eng::Log::Info("Resolution: " + std::to_string(ScreenW()) + " x " + std::to_string(ScreenH()));
        if (ScreenSettingsHolder* h = ScreenSettingsHolder::Instance()) h->EstablishDeviceRes();
        SetAndroidScreenRes();
        AddBackgroundCam();
    }
    // Repeated because om was still unset at the first call, and debugHideUI can only be honoured
    // once it is found.
    SetLayers();

    // The callback holds this, so it has to be removed before the object goes away.
    focusListener = eng::System::AddFocusListener([this](bool focused) {
        if (focused) ForceAndroidScreenRefresh();
    });
}

void CameraSize::LateUpdate() {
    // A resized window keeps its 16:9 picture.
    if (ScreenW() != fittedWidth || ScreenH() != fittedHeight) Fit();
}

// A world torn down skips OnDestroy; the listener must not outlive the camera either way.
CameraSize::~CameraSize() {
    if (focusListener) eng::System::RemoveFocusListener(focusListener);
}

void CameraSize::OnDestroy() {
    if (focusListener) eng::System::RemoveFocusListener(focusListener);
    // Cleared so that the destructor, which runs later, does not remove the listener a second
    // time.
    focusListener = 0;
    // Scenes without a fitted camera fall back to the engine's letterbox.
    eng::Camera::letterbox = true;
}

void CameraSize::Fit() {
    SetAspectRatio(CAMERA_ASPECT_W, CAMERA_ASPECT_H, OwnCamera());
    // Remembers the size just fitted; LateUpdate compares against it and would otherwise fit again
    // every frame.
    fittedWidth = ScreenW();
    fittedHeight = ScreenH();
}

void CameraSize::SetLayers() {
    eng::Camera* cam = OwnCamera();
    if (!cam) return;
    // Every layer except the borders, which the border camera draws.
    int mask = ~(1 << LAYER_BORDERS);
    if (om && om->debugHideUI) mask &= ~(1 << LAYER_HUD);
    cam->cullingMask = mask;
}

void CameraSize::SetAspectRatio(float width, float height, eng::Camera* camera) {
    if (!camera) return;
    camera->SetRect(AspectRect(static_cast<float>(ScreenW()), static_cast<float>(ScreenH()), width, height));
}

eng::Vector2 CameraSize::DeviceRes() const {
    if (om) return om->GetDeviceRes();
    eng::Resolution r = eng::System::CurrentResolution();
    return {static_cast<float>(r.width), static_cast<float>(r.height)};
}

void CameraSize::SetAndroidScreenRes() {
    eng::Vector2 device = DeviceRes();
    eng::Log::Info("Device resolution: " + Str(device.x) + " " + Str(device.y));
    // Of the result only baseWidth reaches the renderer; the width and height adjusted for the
    // aspect are logged and kept in screenRes.
    screenRes = ComputeScreenRes(device.x, device.y);
    const char* what = "16:9 detected, resolution set to ";
    if (screenRes.shape == ScreenRes::Shape::Wider) what = "More rectangular aspect detected, resolution set to ";
    if (screenRes.shape == ScreenRes::Shape::Squarer) what = "More square aspect detected, resolution set to ";
    eng::Log::Info(what + std::to_string(screenRes.width) + " x " + std::to_string(screenRes.height));
    // The desktop's display mode is never changed: the base resolution becomes the scale at which
    // the view is drawn before it is scaled into the viewport. Software drawing stays at one.
    if (eng::Renderer* r = eng::Renderer::Instance(); r && !r->software())
        r->SetRenderScale(screenRes.baseWidth / VIEW_WIDTH);
}

void CameraSize::AddBackgroundCam() {
    if (backgroundCam) return;
    // A camera made in an earlier scene is still alive but unknown to this component, so it is
    // looked up by name before a second one is created.
    eng::GameObject* go = eng::GameObject::Find("BackgroundCam");
    if (go && go->GetComponent<eng::Camera>()) {
        backgroundCam = go->GetComponent<eng::Camera>();
        return;
    }
    go = eng::GameObject::Create("BackgroundCam");
    eng::Camera* cam = go->AddComponent<eng::Camera>();
    cam->depth = BACKGROUND_CAM_DEPTH;
    cam->clearFlags = eng::CameraClearFlags::SolidColor;
    cam->backgroundColor = eng::Color::black();
    // Draws no objects at all: its black clear is what fills the bars the fitted viewport leaves
    // bare.
    cam->cullingMask = 0;
    eng::GameObject::DontDestroyOnLoad(go);
    backgroundCam = cam;
}

// Can run on every return of focus, because AddBackgroundCam does nothing once the camera is
// known.
void CameraSize::ForceAndroidScreenRefresh() {
    SetAndroidScreenRes();
    AddBackgroundCam();
    ToggleAutoRotation();
}

void CameraSize::ToggleAutoRotation() {
    // A desktop reports no orientation of its own; it counts as held the default way round.
    allowedOrientations = OrientationsFor(DeviceAutoRotationIsOn(), Orientation::Unknown);
}

// Always off, so ToggleAutoRotation ends up allowing landscape right only.
bool CameraSize::DeviceAutoRotationIsOn() const { return false; }

float CameraSize::GetAndroidDPI() const { return eng::System::Dpi(); }

void CameraSize::AddBorders() {
    eng::Vector2 device = DeviceRes();
    // A height of 0 gives an aspect of 0, which counts as a squarer screen below.
    float a = device.y > 0 ? device.x / device.y : 0;
    eng::Log::Info("Device resolution: " + Str(device.x) + " " + Str(device.y) + " Aspect ratio: " + Str(a));
    if (a > BORDER_ASPECT_LOW && a < BORDER_ASPECT_HIGH) return;
    if (!borderCam) {
        eng::GameObject* go = eng::GameObject::Create("BorderCam");
        eng::Camera* cam = go->AddComponent<eng::Camera>();
        // Clears nothing, so the borders are laid over the picture already drawn.
        cam->clearFlags = eng::CameraClearFlags::Nothing;
        cam->cullingMask = 1 << LAYER_BORDERS;
        cam->depth = BORDER_CAM_DEPTH;
        cam->orthographicSize = BORDER_CAM_SIZE;
        eng::GameObject::DontDestroyOnLoad(go);
        borderCam = cam;
    }
    // Fits to the device's own aspect, so a screen of that same shape gives the borders the full
    // viewport.
    SetAspectRatio(device.x, device.y, borderCam);
    if (eng::GameObject* go = eng::GameObject::Find("iOSBorders"))
        if (IOSBorders* b = go->GetComponent<IOSBorders>()) b->CreateBordersH(a <= BORDER_ASPECT_LOW);
}
