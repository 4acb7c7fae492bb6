#pragma once
// The scene before world 1's boss: the camera glides over a crowd of shielders bowing to their
// king; rocks start to fall, the king's eyes light up in his wall, the wall shakes, the crowd
// panics and rocks rain down on a steady beat of tremors until the picture is black; then the
// boss level loads. Skippable like every story scene.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/cutscenes/Cutscene.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

class CutsceneKS17 : public Cutscene {
public:
    static constexpr int SOUND_SHAKE = 0;
    static constexpr int SOUND_EYES = 1;
    static constexpr int SOUND_ROAR = 2;
    static constexpr int SOUND_BOMB = 3;
    static constexpr int SOUND_CHANT = 4;
    static constexpr float SHAKE_TIME = 0.5f;
    static constexpr float BEAT = 0.5f;  // the tremors' and bombs' step
    static constexpr int ROCK_BOMBS = 13;

    // Scene data.
    std::vector<eng::Ref<eng::Animator>> wsAnim;
    eng::Ref<eng::Animator> ks17EyesAnim;
    eng::Ref<eng::Animator> ks17WallAnim;
    std::vector<eng::Ref<eng::GameObject>> rockBombs;

    void Start() override;
    eng::Routine PlayCutscene() override;
    // Every worshipful shielder plays the state.
    void WSAnim(const std::string& name);

private:
    void Bomb(int which);
    void Shake();
    void PlaySoundAt(int which);
    void StopSoundAt(int which);
};
