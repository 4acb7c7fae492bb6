#pragma once
// The witch at home, the script of the intro: she reads, walks to her chest and opens it, flings
// its treasures over her shoulder without looking (into the knight's bag), swats at her bat,
// flings a flurry of odds and ends, looks up as the knight runs off, shouts and gives chase.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class AudioSource;
}  // namespace eng
class Bat;
class CutsceneIntro;
class FlyingTreasure;
class Knight;

class Vuvez : public eng::Behaviour {
public:
    static constexpr int SOUND_CLICK = 0;
    static constexpr int SOUND_THROW = 1;
    static constexpr int SOUND_HEY = 2;
    static constexpr float WALK_SPEED = 50;
    static constexpr float WALK_ACCEL = 60;
    static constexpr float CHEST_X = 90;  // she stops at her chest here
    static constexpr float RUN_SPEED = 60;
    static constexpr float RUN_END_X = 212;
    static constexpr int TREASURE_COUNT = 12;
    static constexpr int FLURRY_COUNT = 32;
    static constexpr int FLURRY_ITEMS = 5;       // flying items reused in turn
    static constexpr int SPRITE_MUSHROOM = 12;   // most of the flurry
    static constexpr int SPRITE_BONE = 13;       // every fourth of it
    static constexpr int FLURRY_BAT_PANIC = 15;  // after this throw the bat loses it again

    eng::Vector3 vel;
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Animator> chestAnim;
    std::vector<eng::Ref<FlyingTreasure>> treasure;
    eng::Ref<Knight> knight;
    eng::Ref<Bat> bat;
    eng::Ref<CutsceneIntro> ci;
    bool finished = false;
    std::vector<eng::Ref<eng::AudioSource>> sounds;

    void Start() override;
    void Update() override;

    eng::Routine GetGoing();

    // The flurry's sprite for throw i, counted from 0.
    static int FlurrySprite(int i) { return i % 4 == 0 ? SPRITE_BONE : SPRITE_MUSHROOM; }

private:
    void Play(const char* state);
    void Sound(int which);
    void Throw(int item, int sprite, float speed, float height);
};
