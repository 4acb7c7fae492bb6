#pragma once
// A spike tile on a wall, floor or ceiling. Holds its cell as DAMAGE and hurts the ball on every
// touch; the sword and fireballs break it. In the lantern chase a smash breaks the whole connected
// line and costs the lantern a hit. Each frame it picks its end, middle or lone look from the grid,
// so a line redraws its ends as pieces break away.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/world/SimpleDamager.h"

class BreakableSpike : public SimpleDamager {
public:
    static constexpr int SPIKE_SPRITE_FIRST = 0;  // top of a column, left end of a row
    static constexpr int SPIKE_SPRITE_MIDDLE = 1;
    static constexpr int SPIKE_SPRITE_LAST = 2;   // bottom of a column, right end of a row
    static constexpr int SPIKE_SPRITE_LONE = 3;
    static constexpr float SPIKE_NEIGHBOR_DISTANCE = 16;
    static constexpr int SPIKE_NEIGHBOR_MASK = 1 << 8;
    static constexpr float SPIKE_ROW_ROTATION = 90;
    static constexpr float SPIKE_PITCH_MIN = 0.5f;
    static constexpr float SPIKE_PITCH_MAX = 1;
    static constexpr float SPIKE_RUMBLE_INTENSITY = 0.5f;
    static constexpr float SPIKE_RUMBLE_TIME = 0.1f;

    bool broken = false;
    int health = 1;  // as every breakable starts; a single hit always breaks it
    eng::Ref<eng::SpriteRenderer> spr;
    std::vector<std::string> sprites;  // [first, middle, last, lone]
    std::vector<eng::Ref<eng::GameObject>> particles;
    // The lantern ("Vidavazezazud"); its presence turns on the lantern-chase rules. It answers the
    // by-name call "HitBySpike".
    eng::Ref<eng::GameObject> cl;
    bool isVert = false;
    // [0] above or to the left, [1] below or to the right.
    std::array<eng::Ref<BreakableSpike>, 2> neighbors;
    // Grid offset (x right, y down, in cells) of the tile the spike is mounted on; zero until known.
    eng::Vector2 neighborVec;

    BreakableSpike();

    void Start() override;
    void Update() override;

    // Breaks this spike alone.
    void OnHitBySword() override;
    // Breaks this spike and its direct neighbours; in the lantern chase, none. Always spent.
    bool OnHitByFireball(eng::Vector3 fPos) override;
    // Breaks the whole connected line, then tells the lantern.
    void OnHitByVidavazezazud(eng::Vector3 cacPos) override;

    // Waits out the first frame, so every spike has marked its cell, then finds its line.
    eng::Routine SetOrientation();
    // The look the grid asks for now (SPIKE_SPRITE_*).
    int ChooseSprite() const;

private:
    BreakableSpike* SpikeAt(eng::Vector3 p) const;
    int Cell(int dc, int dr) const;
};
