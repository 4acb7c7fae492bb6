#pragma once
// A polyline drawn as a ribbon; width and colour run from the first position to the last.
#include <vector>

#include "engine/render/RendererComponent.h"

namespace eng {

class LineRenderer : public RendererComponent {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // otherwise positions are in the object's space
    bool loop = false;
    float startWidth = 1, endWidth = 1, widthMultiplier = 1;
    Color startColor = Color::white(), endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count < 0 ? 0 : count); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& ps) { positions = ps; }

    Rect GetBounds() override;
    void Draw(Canvas& canvas) override;

private:
    std::vector<Vector2> WorldPoints() const;
};

}  // namespace eng
