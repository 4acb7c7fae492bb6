#pragma once
// Fits the game's 16:9 view into whatever screen there is. On the main camera of every scene: it
// narrows the camera's viewport to 16:9 (bars above and below, or left and right), keeps one black
// background camera for the whole run to paint the bars, and picks the render resolution that
// keeps the game's pixels sharp: 512 x 288 or 1024 x 576 for the 16:9 part.
//
// The engine's own letterbox is switched off while a fitted camera exists, so the viewport rect
// is a fraction of the whole screen, as the fitting computes it. A window that changes size is
// fitted again.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

namespace eng {
class Camera;
}

class MouseCursor;
class OverMaster;

class CameraSize : public eng::Behaviour {
public:
    static constexpr float CAMERA_ASPECT_W = 16, CAMERA_ASPECT_H = 9;
    static constexpr int LAYER_HUD = 5;       // hidden by the developers' hide-UI switch
    static constexpr int LAYER_BORDERS = 12;  // drawn by no main camera: the border graphics
    static constexpr float ASPECT_16_9_LOW = 1.777f, ASPECT_16_9_HIGH = 1.778f;
    static constexpr float BORDER_ASPECT_LOW = 1.77f, BORDER_ASPECT_HIGH = 1.78f;
    static constexpr int BASE_LARGE_WIDTH = 1024, BASE_LARGE_HEIGHT = 576;
    static constexpr int BASE_SMALL_WIDTH = 512, BASE_SMALL_HEIGHT = 288;
    static constexpr float BASE_LARGE_FROM_WIDTH = 1280;  // wider devices take the large base
    static constexpr int VIEW_WIDTH = 256;                // world units across the view
    static constexpr float BACKGROUND_CAM_DEPTH = -2147483648.0f;
    static constexpr float BORDER_CAM_DEPTH = -2;
    static constexpr float BORDER_CAM_SIZE = 72;

    // The render resolution chosen for a device, and the base it was derived from.
    struct ScreenRes {
        enum class Shape { SixteenNine, Wider, Squarer };
        int width = 0, height = 0;
        int baseWidth = 0, baseHeight = 0;
        Shape shape = Shape::SixteenNine;
    };

    enum class Orientation { Unknown, LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown };
    struct AllowedOrientations {
        bool landscapeLeft = true, landscapeRight = true;
        bool portrait = false, portraitUpsideDown = false;
        bool operator==(const AllowedOrientations&) const = default;
    };

    static inline eng::Ref<eng::Camera> backgroundCam;
    static inline eng::Ref<eng::Camera> borderCam;

    bool firstScene = false;  // only on the camera of the run's first scene
    eng::Ref<OverMaster> om;
    eng::Ref<MouseCursor> mc;
    // The resolution the last fitting chose, and the orientations the device may take.
    ScreenRes screenRes;
    AllowedOrientations allowedOrientations;

    ~CameraSize() override;
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Fits the camera's viewport to width : height on the current screen.
    void SetAspectRatio(float width, float height, eng::Camera* camera);
    void SetAndroidScreenRes();
    void AddBackgroundCam();
    void ForceAndroidScreenRefresh();
    void ToggleAutoRotation();
    bool DeviceAutoRotationIsOn() const;
    float GetAndroidDPI() const;
    // The border variant for screens that are not 16:9.
    void AddBorders();

    // The viewport rect (fractions of the screen) that shows width : height whole and centred.
    static eng::Rect AspectRect(float screenWidth, float screenHeight, float width, float height);
    // The render resolution for a device of X x Y pixels.
    static ScreenRes ComputeScreenRes(float deviceX, float deviceY);
    static AllowedOrientations OrientationsFor(bool autoRotation, Orientation held);

private:
    eng::Camera* OwnCamera() const;
    void SetLayers();
    void Fit();
    eng::Vector2 DeviceRes() const;

    int fittedWidth = 0, fittedHeight = 0;
    int focusListener = 0;
};
