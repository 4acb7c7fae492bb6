#pragma once
// A display with one face per count: the gem meter of a level (green gems + 4 x the blue gem,
// face 8 the highlight of a missed gem) and of the world map.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class SpriteRenderer;
}

class Meter : public eng::Behaviour {
public:
    static constexpr int METER_MISSED_GEM_FACE = 8;

    std::vector<std::string> sprites;  // one face per count; an empty name leaves the face
    eng::Ref<eng::SpriteRenderer> rend;

    void Awake() override;
    // Shows face count; a count without a face leaves the face as it is.
    virtual void UpdateMeter(int count);
    // Slides to dest over 0.25 s of game time.
    eng::Routine GoToPos(eng::Vector3 dest);
};
