#pragma once
// A fading ribbon behind a moving object: a point is recorded whenever the object has moved
// minVertexDistance, and each lives `time` seconds. Width and colour run from the newest point
// (start) to the oldest (end).
#include <deque>

#include "engine/render/RendererComponent.h"

namespace eng {

class TrailRenderer : public RendererComponent {
public:
    float time = 5;  // seconds a point lives
    float startWidth = 1, endWidth = 0, widthMultiplier = 1;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void AddPosition(Vector3 position);
    void Clear() { points.clear(); }
    int positionCount() const { return static_cast<int>(points.size()); }
    Vector3 GetPosition(int index) const;

    void LateUpdate() override;
    Rect GetBounds() override;
    void Draw(Canvas& canvas) override;

private:
    void Expire();
    struct Point {
        Vector3 position;
        double born;
    };
    std::deque<Point> points;  // oldest first
};

}  // namespace eng
