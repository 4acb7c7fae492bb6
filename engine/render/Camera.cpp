/*
 * Keeps a list of the attached cameras and converts points between world, viewport and screen. The
 * conversions rest on two rectangles: pixelRect, the pixels the camera covers, and viewRect, the
 * world it shows, whose width follows from the shape of pixelRect. Both are worked out afresh at
 * each call, so a resized window or a changed field counts from the next call on.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/platform/System.h"
#include "engine/render/LiveList.h"
#include "engine/render/RenderTexture.h"

namespace eng {

// The strings are the names the fields are registered under, apart from the C++ names: "rect"
// stands for the viewport array.
GLANCE_COMPONENT(Camera, Behaviour) {
    r.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::viewport)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("targetWidth", &Camera::targetWidth)
        .Field("targetHeight", &Camera::targetHeight)
        .Field("wholeScreen", &Camera::wholeScreen);
}

namespace {
// A function-local static is built on first use, so the list exists whenever the first camera
// attaches.
LiveList<Camera>& Cameras() {
    static LiveList<Camera> list;
    return list;
}
}  // namespace

// The list holds plain pointers, so a camera has to leave it on detaching.
void Camera::OnAttached() { order = Cameras().Add(this); }
void Camera::OnDetached() { Cameras().Remove(this); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Cameras().ForEach([&](Camera* c, uint64_t) {
        if (c->isActiveAndEnabled()) out.push_back(c);
    });
    // The sort is stable, so cameras of equal depth keep the order of the list.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    Camera* best = nullptr;
    Cameras().ForEach([&](Camera* c, uint64_t) {
        // The walk has no early exit; testing best first keeps the first match.
        if (!best && c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) best = c;
    });
    return best;
}

Rect Camera::ScreenArea() {
    float w = static_cast<float>(System::ScreenWidth()), h = static_cast<float>(System::ScreenHeight());
    if (!letterbox || w <= 0 || h <= 0) return {0, 0, w, h};
    // Too wide: bars left and right. 2560x1080 gives a width of 1920 starting at x 320.
    if (w / h > CAMERA_ASPECT) {
        float fw = std::round(h * CAMERA_ASPECT);
        return {std::round((w - fw) * 0.5f), 0, fw, h};
    }
    // Too tall: bars above and below. 1920x1200 gives a height of 1080 starting at y 60.
    float fh = std::round(w / CAMERA_ASPECT);
    return {0, std::round((h - fh) * 0.5f), w, fh};
}

RenderTexture* Camera::targetTextureResource() const {
    if (targetTexture.empty()) return nullptr;
    int w = targetWidth, h = targetHeight;
    float half = orthographicSize > 0 ? orthographicSize : CAMERA_DEFAULT_SIZE;
    // Sizes left at 0 come from the view: a half-height of 72 gives 144 high and 256 wide.
    if (h <= 0) h = static_cast<int>(std::lround(2 * half));
    if (w <= 0) w = static_cast<int>(std::lround(2 * half * CAMERA_ASPECT));
    return RenderTexture::GetOrCreate(targetTexture, w, h);
}

Rect Camera::pixelRect() const {
    Rect area;
    if (RenderTexture* rt = targetTextureResource())
        area = {0, 0, static_cast<float>(rt->width()), static_cast<float>(rt->height())};
    else if (wholeScreen)
        area = {0, 0, static_cast<float>(System::ScreenWidth()), static_cast<float>(System::ScreenHeight())};
    else
        area = ScreenArea();
    // Like the engine the game was written for, the rect is clipped to 0..1.
    float x0 = Mathf::Clamp01(viewport[0]), y0 = Mathf::Clamp01(viewport[1]);
    // The far edges are clamped on their own, so x -0.25 with width 1 becomes 0..0.75 and is not
    // shifted.
    float x1 = Mathf::Clamp01(viewport[0] + viewport[2]), y1 = Mathf::Clamp01(viewport[1] + viewport[3]);
    // Edges are rounded, not sizes, so neighbouring rects meet without a gap: two halves of 5
    // pixels become 0..3 and 3..5.
    float px0 = std::round(area.x + x0 * area.width), px1 = std::round(area.x + x1 * area.width);
    float py0 = std::round(area.y + y0 * area.height), py1 = std::round(area.y + y1 * area.height);
    return {px0, py0, std::max(0.0f, px1 - px0), std::max(0.0f, py1 - py0)};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    // An empty rect has no shape, so 16:9 stands in and nothing divides by zero.
    return p.height > 0 ? p.width / p.height : CAMERA_ASPECT;
}

Rect Camera::viewRect() const {
    Vector3 c = transform()->position();
    // With size 72 on a 1920x1080 rect this shows 256x144 units centred on the camera.
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    Rect v = viewRect();
    // z becomes relative to the camera here, and ViewportToWorldPoint adds the camera's z back, so
    // a round trip keeps it.
    float z = p.z - transform()->position().z;
    return {v.width > 0 ? (p.x - v.x) / v.width : 0, v.height > 0 ? (p.y - v.y) / v.height : 0, z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    Rect v = viewRect();
    return {v.x + p.x * v.width, v.y + p.y * v.height, transform()->position().z + p.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    Rect r = pixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    Rect r = pixelRect();
    // An empty rect maps to 0 on that axis instead of dividing by zero.
    return {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0, p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

}  // namespace eng
