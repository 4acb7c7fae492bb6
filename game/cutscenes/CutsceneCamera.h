#pragma once
// The main camera's moves in a story scene: glides and shakes, both counted in scaled time, so
// they stand still while the skip dialog holds the time scale at 0.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class CutsceneCamera {
public:
    static constexpr float GLIDE_ARRIVAL = 1;     // units: a glide this close has arrived
    static constexpr float SHAKE_AMPLITUDE = 10;  // units of offset per second of shake left

    // Toward dest at the constant speed that covers the distance in time seconds. It ends within
    // GLIDE_ARRIVAL of dest (where it stands), or at dest when a step would carry it past; a time
    // of 0 or less puts the camera on dest. The camera keeps its z.
    eng::Routine Glide(eng::Vector3 dest, float time);
    // Side to side along x, the offset falling from SHAKE_AMPLITUDE * time to 0. A shake asked for
    // while one runs lengthens it to the longer of the two and ends with it; the camera comes
    // back to where the first of them found it.
    eng::Routine Shake(float time);

    bool Shaking() const { return shaking; }

private:
    bool shaking = false;
    float shakeLeft = 0;
    eng::Vector3 shakeHome;
};
