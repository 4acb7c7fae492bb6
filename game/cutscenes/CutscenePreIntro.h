#pragma once
// The prologue: four picture panels with captions that come up row by row, to the intro music and
// a wind. It leads on to the intro scene; a skip goes straight to the title, past the intro.
//
// Each caption routine runs beside the main timeline, started as its panel comes up; both count
// scaled time, so the skip dialog holds them together.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/cutscenes/Cutscene.h"

namespace eng {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace eng
class PreIntroText;

class CutscenePreIntro : public Cutscene {
public:
    static constexpr int PANEL_COUNT = 4;
    static constexpr int ROW_COUNT = 5;
    static constexpr int SOUND_WIND = 0;
    static constexpr int SOUND_WITCH = 1;  // as the witch comes up
    static constexpr int SOUND_QUEST = 2;  // at the last caption's end
    static constexpr float WIND_VOLUME = 0.3f;
    static constexpr float WIND_RATE = 0.1f;    // volume per second
    static constexpr float ROW_OUT_GAP = 0.2f;  // between rows going out
    static constexpr float ROW_SPREAD = 8;      // units between rows, added per row, in tall scripts
    static constexpr int SKIP_BUTTON_OVER_FADER = 11;
    static constexpr int SKIP_BUTTON_UNDER_FADER = 1;
    // The whole timeline, from the set-up to the intro's request.
    static constexpr float LENGTH = 66.5f;

    std::vector<eng::Ref<eng::GameObject>> panels;
    std::vector<eng::Ref<PreIntroText>> textLine;
    eng::Ref<eng::SpriteRenderer> skipCutsceneButtonRend;
    eng::Ref<eng::SpriteRenderer> witchRend;
    eng::Ref<eng::Animator> handAnim;
    eng::Ref<eng::Animator> faceAnim;
    eng::Ref<eng::Animator> wizAnim;

    void Start() override;
    eng::Routine PlayCutscene() override;
    void OnOverrideLoadNext() override;

    void SpreadTextLines();
    eng::Routine FadeInWitch();
    eng::Routine PlayTextOne();
    eng::Routine PlayTextTwo();
    eng::Routine PlayTextThree();
    eng::Routine PlayTextFour();
    eng::Routine PlayTextFive();
    eng::Routine FadeInWindSound();
    eng::Routine FadeOutWindSound();

private:
    void ShowPanel(int i, bool show);
    // SetText on row n, then its fade-in.
    void Row(int n, const std::string& key);
    void Out(int n);
    eng::Routine OutRows(int count, float after);
    void PlaySound(int i);
    void SetSkipButtonOrder(int order);
};
