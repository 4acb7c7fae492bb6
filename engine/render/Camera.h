#pragma once
// An orthographic camera: what part of the world it shows (orthographicSize is the half-height in
// world units), where on the screen (a normalised viewport rect), in which order (depth), how it
// clears, which layers it draws, and optionally into a render target instead of the screen.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace eng {

class RenderTexture;

enum class CameraClearFlags { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

class Camera : public Behaviour {
public:
    static constexpr float CAMERA_DEFAULT_SIZE = 72;  // 256 x 144 units at 16:9
    static constexpr float CAMERA_ASPECT = 16.0f / 9.0f;

    bool orthographic = true;  // always drawn orthographically; kept for the data
    float orthographicSize = CAMERA_DEFAULT_SIZE;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0, 0, 0, 1};
    int cullingMask = -1;                       // bit n draws layer n
    std::array<float, 4> viewport{0, 0, 1, 1};  // x, y, width, height: the "rect" field
    std::string targetTexture;                  // a RenderTexture name; empty: the screen
    int targetWidth = 0, targetHeight = 0;      // target size; 0: the view at one pixel a unit
    bool wholeScreen = false;                   // the rect is a fraction of the whole screen, bars included

    Rect rect() const { return {viewport[0], viewport[1], viewport[2], viewport[3]}; }
    void SetRect(Rect r) { viewport = {r.x, r.y, r.width, r.height}; }
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera, by depth (then creation order).
    static std::vector<Camera*> allCameras();

    // Whether viewport rects are fractions of the largest 16:9 area of the screen (with black
    // bars around it) rather than of the whole screen. On until the game fits its own cameras.
    static inline bool letterbox = true;
    // The screen area that viewport rects are fractions of, in pixels, y up.
    static Rect ScreenArea();

    // Where it draws: screen (or target) pixels, y up, origin bottom-left, whole pixels.
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;
    // The world rectangle it shows.
    Rect viewRect() const;
    // The render target it draws into (made at its size on first use), or null for the screen.
    RenderTexture* targetTextureResource() const;

    // Screen points are pixels with y up; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 p) const;
    Vector3 ScreenToWorldPoint(Vector3 p) const;
    Vector3 WorldToViewportPoint(Vector3 p) const;
    Vector3 ViewportToWorldPoint(Vector3 p) const;
    Vector3 ViewportToScreenPoint(Vector3 p) const;
    Vector3 ScreenToViewportPoint(Vector3 p) const;

    uint64_t creationOrder() const { return order; }

protected:
    void OnAttached() override;
    void OnDetached() override;

private:
    uint64_t order = 0;
};

}  // namespace eng
