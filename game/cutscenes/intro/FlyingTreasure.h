#pragma once
// An item thrown in a half-sine arc: xDist wide and yDist high over arcTime seconds, from its
// parent's position. In the intro it lands in the knight's bag, which catches it; the variant of
// the missed-treasures ending only rises and falls in place.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
}
class Knight;

class FlyingTreasure : public eng::Behaviour {
public:
    float arcTime = 0.8f;
    float xDist = 38;
    float yDist = 48;
    // 0 to 11 the twelve treasures, 12 and 13 two odds and ends.
    std::vector<std::string> sprites;
    eng::Ref<eng::SpriteRenderer> rend;
    float posTimer = 0;
    eng::Vector3 basePos;
    eng::Ref<Knight> knight;
    bool missedTreasuresScene = false;
    int spriteShown = -1;  // the element of sprites shown last

    void Start() override;
    void Update() override;

    void Reset(int spriteNum, float speed, float y);
    void Appear(int spriteNum);
    void UpdatePosition();
    bool InFlight() const { return posTimer < arcTime; }

    // Where an arc from base stands at fraction p of its time.
    static eng::Vector3 ArcPosition(eng::Vector3 base, float xDist, float yDist, float p);

private:
    void SetSprite(int spriteNum);
};
