#pragma once
// The title screen's controller: the opening vignette with the falling logo, the drifting
// background of the world last visited, the menu windows (one shown at a time, the others parked
// above the view), back navigation by Cancel or Escape, the idle timer that starts the prologue,
// the three-letter code that flips the shoulder-stop option, and quitting.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class AudioSource;
class GameObject;
class SpriteRenderer;
}  // namespace eng

class Button;
class ButtonMaster;
class MusicMaster;
class OverMaster;

class MenuMaster : public eng::Behaviour {
public:
    enum class Menu {
        Last = -1,
        Title = 0,
        SoundOptions = 1,
        ClearData = 2,
        Play = 3,
        DeleteSave = 4,
        Tutorial = 5,
        Play2 = 6,
        MinibossRush = 7,
        BossRush = 8,
        Speedrun = 9,
        Quit = 10,
        Language = 11,
        OtherOptions = 12,
        Play3 = 13,
        Achievements = 14,
        PCConsoleOptions = 15,
        PCConsoleOptions2 = 16,
        PCConsolePlay = 17,
    };
    static constexpr int MENU_COUNT = 18;

    static constexpr float INTRO_TIMER = 15.0f;  // idle seconds on the title before the prologue
    static constexpr int SOUND_THUD = 0;
    static constexpr int SOUND_CODE = 1;
    static constexpr float PARK_HEIGHT = 144;  // hidden windows wait this far above the camera
    static constexpr float LOGO_REST_Y = 24;
    static constexpr float LOGO_START_VEL = -50;
    static constexpr float LOGO_GRAVITY = 500;
    static constexpr float LOGO_BOUNCE = 0.4f;
    static constexpr int LOGO_BOUNCES = 4;
    static constexpr float VIGNETTE_RISE_Y = 72;  // the vignette's second actor's height that drops the logo
    static constexpr float CODE_LETTER_TIME = 1;  // seconds allowed between the code's letters
    static constexpr float SCROLL_SPEED = 15;
    static constexpr float QUIT_FADE = 0.5f;

    eng::Ref<OverMaster> om;
    eng::Ref<ButtonMaster> buttm;
    eng::Ref<MusicMaster> mum;
    std::vector<eng::Ref<eng::AudioSource>> sounds;

    Menu currentMenu = Menu::Title;
    Menu previousMenu = Menu::Title;

    // Scene data.
    std::vector<eng::Ref<eng::GameObject>> menuObjects;  // indexed by Menu
    eng::Ref<Button> titleScreenBackButton;  // the title screen's back button
    eng::Ref<eng::GameObject> titleLogo;
    eng::Ref<eng::GameObject> titleButtons;
    std::vector<eng::Ref<eng::GameObject>> vignetteActors;
    std::vector<eng::Ref<eng::GameObject>> bgObjects;  // per world
    std::vector<eng::Ref<eng::GameObject>> fgObjects;  // per world
    eng::Ref<eng::SpriteRenderer> screenFaderRend;     // the black cover

    bool vignettePlaying = false;
    eng::RoutineHandle vinCo;
    float scrollSpeed = SCROLL_SPEED;
    eng::Ref<eng::SpriteRenderer> bgFaderRend;  // "BGFader", the white cover over the background
    float playIntroTimer = INTRO_TIMER;
    bool disabledObjects = false;
    bool haveReturnedFromPlayScreen = false;
    bool fading = false;
    int disableShoulderIndex = 0;
    float disableShoulderTimer = 0;
    int bgDebug = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GoToMenu(Menu which);
    // The back action of Cancel, Escape and the back buttons.
    void GoUpLevel();
    // Switches every window on for a moment (parked out of view) so each sets itself up and
    // re-reads its texts, then shows nextMenu (when not Last).
    eng::Routine CycleWindows(Menu nextMenu, int frameDelay, bool deactivateCurrent);
    void StartCycleWindows(Menu nextMenu, int frameDelay, bool deactivateCurrent);
    void ShowBG();
    void ShowTitle();
    void HideVignette();
    void HideAll();
    eng::Routine FadeOut(float fadeTime);
    void StartFadeOut(float fadeTime);
    void Quit();
    eng::Routine PlayVignette();
    eng::Routine FlashTSButtons();

    // The code's letters, in order.
    static const int CODE_KEYS[3];

private:
    eng::Routine QuitRoutine();
    void CheckKeyCode();
    void DevelopmentKeys();
    void Park(eng::GameObject* window);
    eng::GameObject* Window(Menu m) const;
    void SetBG(int world, bool on);
    void ShowScreenFader(float alpha);

    bool firstFrameDone = false;
};
