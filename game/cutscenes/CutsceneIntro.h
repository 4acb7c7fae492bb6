#pragma once
// The intro: after a title card, the witch Vuvez packs her treasures into the knight's bag without
// looking, notices too late and runs after him. The timeline only frames the scene; Vuvez's own
// routine is its script and calls the knight, the bat and the flying treasures.
#include "engine/core/Ref.h"
#include "game/cutscenes/Cutscene.h"

namespace eng {
class GameObject;
}
class Vuvez;

class CutsceneIntro : public Cutscene {
public:
    static constexpr int SOUND_STING = 0;  // with the title card
    static constexpr int SOUND_WOMPWOMP = 1;
    static constexpr int SOUND_RECORDSCRATCH = 2;

    eng::Ref<Vuvez> vuvez;
    eng::Ref<eng::GameObject> shortlyThereafter;  // the title card, shown from the start

    void Start() override;
    eng::Routine PlayCutscene() override;

    void PlaySound(int num);
    void StopMusic();
};
