#pragma once
// The results box after a level: slides in like the pause box, then reveals one icon at a time
// whether the three green gems, the blue gem and the treasure were taken, and holds the exit,
// restart and next-level buttons. A rush or a finished speedrun gets a reduced layout without
// reveals. Reveals follow the game time step (they wait while time stands still); any input held
// hurries them along.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng

class GameMaster;

class EndLevelBox : public eng::Behaviour {
public:
    // collectionIcons
    static constexpr int ELB_ICON_GREEN_FIRST = 0;  // 0, 1, 2: the green gems
    static constexpr int ELB_ICON_BLUE = 3;
    static constexpr int ELB_ICON_TREASURE = 4;
    static constexpr int ELB_ICON_COUNT = 5;
    // gemSprites
    static constexpr int ELB_SPRITE_GREEN = 0;
    static constexpr int ELB_SPRITE_BLUE = 1;
    static constexpr int ELB_SPRITE_UNREVEALED = 2;
    static constexpr int ELB_SPRITE_GREEN_MISSED = 3;
    static constexpr int ELB_SPRITE_BLUE_MISSED = 4;
    static constexpr int ELB_SPRITE_COUNT = 5;
    // buttons
    static constexpr int ELB_BUTTON_EXIT = 0;
    static constexpr int ELB_BUTTON_RESTART = 1;
    static constexpr int ELB_BUTTON_NEXT = 2;
    static constexpr int ELB_BUTTON_COUNT = 3;
    // sounds
    static constexpr int ELB_SOUND_MISSED = 0;

    static constexpr float ELB_SLIDE_DISTANCE = 256;
    static constexpr float ELB_EASE_RATE = 10;
    static constexpr float ELB_FIRST_REVEAL_DELAY = 0.45f;
    static constexpr float ELB_REVEAL_INTERVAL = 0.25f;
    static constexpr float ELB_HURRIED_INTERVAL = 0.05f;  // while any input is held
    // Float steps leave a wait a hair above 0 (0.25 at 1/60 s after 15 frames); that counts as run out.
    static constexpr float ELB_TIMER_EPSILON = 1e-5f;
    static constexpr float ELB_RUSH_BUTTON_X = 39;
    static constexpr float ELB_BOSS_TREASURE_X = 30;  // beside the first gem icon
    static constexpr float ELB_TREASURE_SHIFT = 10;   // room for the treasure beside four gems

    eng::Ref<GameMaster> gm;  // "GameMaster"
    std::array<eng::Ref<eng::GameObject>, ELB_ICON_COUNT> collectionIcons;
    std::array<std::string, ELB_SPRITE_COUNT> gemSprites;
    // The 12 treasures by number, then the same treasures unrevealed (entry n + size / 2).
    std::vector<std::string> treasureSprites;
    std::vector<eng::Ref<eng::AudioSource>> sounds;  // the box's own
    std::array<eng::Ref<eng::GameObject>, ELB_BUTTON_COUNT> buttons;
    eng::Ref<eng::GameObject> gemMeterBG;
    eng::Vector3 dest;
    float displayTimer = 0;
    int displayCounter = 0;  // the next icon to reveal; 5 and on: none left

    void Start() override;
    void Update() override;

    // Lays the box out for the level just ended; run from the set-up step.
    void Reset();

private:
    // Shows icon which as taken or missed, with its sound.
    void Reveal(int which);
    void ShowIcon(int which, const std::string& sprite);
    void PlayIconSound(int which);
    void PlayMissedSound();
    bool ReducedLayout() const;

    // The icons' scene positions, so that a second Reset lays out from them again.
    std::array<eng::Vector3, ELB_ICON_COUNT> iconBasePos;
    bool iconBaseTaken = false;
};
