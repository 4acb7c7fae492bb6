/*
 * Runs the title scene: its menu windows, scrolling scenery, the opening with the dropping logo,
 * the idle countdown to the prologue, and quitting. Window changes go through GoToMenu, which
 * keeps currentMenu, previousMenu and OverMaster's lastMenu in step; GoUpLevel and CycleWindows
 * hand over to it. The flag vignettePlaying splits Update in two: while it is set, the frame stops
 * after the check that skips the opening, and once ShowTitle or HideVignette clears it, the
 * scenery, Cancel and the countdown take over. Work that spans frames, such as fades and the
 * window cycle, runs in routines beside Update.
 */
#include "game/ui/MenuMaster.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/QInput.h"
#include "game/level/RumbleMaster.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/Button.h"
#include "game/ui/ButtonMaster.h"
#include "game/ui/MessageText.h"
#include "game/ui/menus/LanguageCyclerButton.h"

// PlayVignette and FlashTSButtons are registered through RoutineMethod because they return a
// routine; the other methods return nothing to wait for.
GLANCE_COMPONENT(MenuMaster, eng::Behaviour) {
    r.Field("menuObjects", &MenuMaster::menuObjects)
        .Field("titleScreenBackButton", &MenuMaster::titleScreenBackButton)
        .Field("titleLogo", &MenuMaster::titleLogo)
        .Field("titleButtons", &MenuMaster::titleButtons)
        .Field("vignetteActors", &MenuMaster::vignetteActors)
        .Field("bgObjects", &MenuMaster::bgObjects)
        .Field("fgObjects", &MenuMaster::fgObjects)
        .Field("screenFaderRend", &MenuMaster::screenFaderRend)
        .Field("scrollSpeed", &MenuMaster::scrollSpeed)
        .Method("ShowBG", &MenuMaster::ShowBG)
        .Method("ShowTitle", &MenuMaster::ShowTitle)
        .Method("HideVignette", &MenuMaster::HideVignette)
        .Method("HideAll", &MenuMaster::HideAll)
        .Method("Quit", &MenuMaster::Quit)
        .Method("GoUpLevel", &MenuMaster::GoUpLevel)
        .RoutineMethod("PlayVignette", &MenuMaster::PlayVignette)
        .RoutineMethod("FlashTSButtons", &MenuMaster::FlashTSButtons);
}

using eng::GameObject;
using eng::WaitEndOfFrame;
using eng::WaitNextFrame;
using eng::WaitRealSeconds;
using Menu = MenuMaster::Menu;

// K, E, Y: typed in order, each within a second of the last.
const int MenuMaster::CODE_KEYS[3] = {SDLK_k, SDLK_e, SDLK_y};

namespace {
// Without a main camera this is the world origin, so windows are then parked and placed around
// zero.
eng::Vector3 CameraPos() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->transform()->position() : eng::Vector3{};
}
}  // namespace

// ---------------------------------------------------------------- set-up

void MenuMaster::Awake() {
    // The instance may not be set yet when this runs, so the object is also looked up by name. If
    // both fail, om stays null, which is why later uses test it.
    om = OverMaster::Instance();
    if (!om) {
        if (GameObject* go = GameObject::Find("OverMaster")) om = go->GetComponent<OverMaster>();
    }
    if (om) {
        om->menum = this;
        buttm = om->gameObject()->GetComponent<ButtonMaster>();
    }
    if (GameObject* go = GameObject::Find("MusicMaster")) mum = go->GetComponent<MusicMaster>();
    // The list is rebuilt in the order the components are returned, and SOUND_THUD and SOUND_CODE
    // index into it. Reordering the audio sources on the object changes which sound plays.
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(s);
    vignettePlaying = false;
    if (GameObject* go = GameObject::Find("BGFader")) bgFaderRend = go->GetComponent<eng::SpriteRenderer>();
}

void MenuMaster::Start() {
    if (om) om->LoadSavedData();
    Menu m = om ? om->lastMenu : Menu::Title;
    // The tutorial question belongs to a slot just chosen; coming back, the slots show again.
    if (m == Menu::Tutorial) {
        m = Menu::Play;
        if (om) om->lastMenu = m;
    }
    // A remembered menu with no window in this scene falls back to the title, which GoToMenu
    // accepts even without a window.
    if (!Window(m)) m = Menu::Title;
    // Both are set before the call so that GoToMenu sees no change of menu. Otherwise a move to
    // the title could call ShowTitle, which puts the logo at rest before the opening has run.
    currentMenu = previousMenu = m;
    GoToMenu(m);
    if (m != Menu::Title) {
        ShowBG();
        HideVignette();
        if (bgFaderRend) bgFaderRend->SetEnabled(false);
    } else {
        // The handle is kept because Update needs it to stop the opening when the player skips it.
        vinCo = StartRoutine(PlayVignette());
    }
    if (mum) mum->PlayTrack(MusicMaster::TRACK_TITLE);
    StartRoutine(FlashTSButtons());
    // Ends in GoToMenu with the menu already current, so on the title it does not call ShowTitle
    // and the opening keeps playing.
    StartCycleWindows(currentMenu, 3, true);
}

// ---------------------------------------------------------------- windows

GameObject* MenuMaster::Window(Menu m) const {
    // An index outside the list and an empty slot both give null, so callers have a single case to
    // test.
    int i = static_cast<int>(m);
    if (i < 0 || i >= static_cast<int>(menuObjects.size())) return nullptr;
    return menuObjects[i].Get();
}

// Moves a window PARK_HEIGHT above the camera's present position. It can then be active, as
// CycleWindows needs, without covering the menu in view.
void MenuMaster::Park(GameObject* window) {
    if (!window) return;
    eng::Vector3 c = CameraPos();
    window->transform()->SetPosition({c.x, c.y + PARK_HEIGHT, 0});
}

// Puts the old window away, then centres the new one on the camera and records it. Last means
// previousMenu: after Title then Play, Last gives Title and makes Play the previous menu, so a
// second Last returns to Play. An unknown window is refused before any state changes.
void MenuMaster::GoToMenu(Menu which) {
    if (which == Menu::Last) which = previousMenu;
    if (which != Menu::Title && !Window(which)) {
        eng::Log::Warning("GoToMenu: the title has no window " + std::to_string(static_cast<int>(which)));
        return;
    }
    // Must come before currentMenu is overwritten below, since it fires only on a real return to
    // the title.
    if (currentMenu != Menu::Title && which == Menu::Title) ShowTitle();
    if (GameObject* cur = Window(currentMenu)) {
        // The language change's cover belongs to its options window: it goes when the window does.
        if (which != currentMenu) {
            for (LanguageCyclerButton* lc : cur->GetComponentsInChildren<LanguageCyclerButton>(true))
                if (lc->backdrop) lc->backdrop->SetActive(false);
        }
        Park(cur);
        cur->SetActive(false);
    }
    // Opening the current menu again leaves previousMenu alone; otherwise Last would lead back to
    // the same window.
    if (which != currentMenu) {
        previousMenu = currentMenu;
        currentMenu = which;
    }
    if (GameObject* next = Window(which)) {
        eng::Vector3 c = CameraPos();
        next->transform()->SetPosition({c.x, c.y, 0});
        next->SetActive(true);
    }
    // Each completed change switches off the back button's collider and sprite, but leaves its
    // object active.
    if (Button* back = titleScreenBackButton.Get()) {
        if (back->coll) back->coll->SetEnabled(false);
        if (back->rend) back->rend->SetEnabled(false);
    }
    if (om) om->lastMenu = which;
}

// Goes one step back from the current menu. The rush and speedrun menus return to Play3, Language
// returns to SoundOptions, and the title opens the Quit window, from which the default case leads
// back to the title.
void MenuMaster::GoUpLevel() {
    switch (currentMenu) {
        case Menu::MinibossRush:
        case Menu::BossRush:
        case Menu::Speedrun:
            GoToMenu(Menu::Play3);
            break;
        case Menu::Play:
        case Menu::Play2:
        case Menu::Play3:
            // The slots may have changed: every window refreshes once on the way back.
            if (!haveReturnedFromPlayScreen) {
                // The current window is not parked, so it stays in view while the others are
                // switched on out of sight. The cycle itself ends by going to the title.
                StartCycleWindows(Menu::Title, 0, false);
                haveReturnedFromPlayScreen = true;
            } else {
                GoToMenu(Menu::Title);
            }
            break;
        case Menu::Language:
            GoToMenu(Menu::SoundOptions);
            break;
        case Menu::Title:
            GoToMenu(Menu::Quit);
            break;
        default:
            GoToMenu(Menu::Title);
            break;
    }
}

void MenuMaster::StartCycleWindows(Menu nextMenu, int frameDelay, bool deactivateCurrent) {
    StartRoutine(CycleWindows(nextMenu, frameDelay, deactivateCurrent));
}

// Switches every window on for two frame ends and off again, then opens nextMenu. Parking comes
// first so that the windows are out of view while active. The delay counts frame ends before they
// are switched on: Start passes 3, the return from the play menus 0.
eng::Routine MenuMaster::CycleWindows(Menu nextMenu, int frameDelay, bool deactivateCurrent) {
    GameObject* current = Window(currentMenu);
    for (auto& w : menuObjects)
        if (w && (deactivateCurrent || w.Get() != current)) Park(w.Get());
    for (int i = 0; i < frameDelay; ++i) co_await WaitEndOfFrame{};
    for (auto& w : menuObjects)
        if (w) w->SetActive(true);
    co_await WaitEndOfFrame{};
    co_await WaitEndOfFrame{};
    for (auto& w : menuObjects)
        if (w) w->SetActive(false);
    // A negative menu value skips this step and leaves every window inactive.
    if (static_cast<int>(nextMenu) >= 0) GoToMenu(nextMenu);
}

void MenuMaster::HideAll() {
    for (auto& w : menuObjects) {
        if (!w) continue;
        Park(w.Get());
        w->SetActive(false);
    }
    if (titleScreenBackButton) titleScreenBackButton->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- scenery

void MenuMaster::SetBG(int world, bool on) {
    // The two lists may differ in length, so each checks the index for itself; a world missing
    // from one still switches in the other.
    auto set = [&](std::vector<eng::Ref<GameObject>>& list) {
        if (world >= 0 && world < static_cast<int>(list.size()) && list[world]) list[world]->SetActive(on);
    };
    set(bgObjects);
    set(fgObjects);
}

void MenuMaster::ShowBG() {
    int k = om ? om->MostRecentSelectedWorld() : 0;
    // The stored world indexes the scenery lists: one the scene does not have shows the first.
    int count = static_cast<int>(std::max(bgObjects.size(), fgObjects.size()));
    if (k < 0 || k >= count) k = 0;
    // The old world is hidden only when it differs, so showing the same world again does not
    // switch its objects off and on.
    if (bgDebug != k) SetBG(bgDebug, false);
    SetBG(k, true);
    bgDebug = k;
}

// Brings the title to its final state from any point of the opening: scenery on, actors hidden,
// logo at rest, buttons on. Through HideVignette it also clears vignettePlaying, which lets Update
// run its full course from the next frame.
void MenuMaster::ShowTitle() {
    ShowBG();
    HideVignette();
    if (titleLogo) {
        titleLogo->transform()->SetLocalPosition({0, LOGO_REST_Y, 0});
        titleLogo->SetActive(true);
    }
    if (titleButtons) titleButtons->SetActive(true);
}

void MenuMaster::HideVignette() {
    vignettePlaying = false;
    for (auto& a : vignetteActors)
        if (a) a->SetActive(false);
}

// Alpha is clamped because FadeOut can step past 1. The renderer is enabled again each time since
// Update disables it on input.
void MenuMaster::ShowScreenFader(float alpha) {
    if (!screenFaderRend) return;
    screenFaderRend->gameObject()->SetActive(true);
    screenFaderRend->SetEnabled(true);
    screenFaderRend->color = {0, 0, 0, std::clamp(alpha, 0.0f, 1.0f)};
}

void MenuMaster::StartFadeOut(float fadeTime) { StartRoutine(FadeOut(fadeTime)); }

// Darkens the screen by deltaTime / fadeTime a frame: with a fadeTime of 2 and frames of 0.5 s,
// each adds 0.25 and four reach black. A time of zero or less goes black on the next frame instead
// of dividing by it. The routine leaves fading set, so input can no longer make Update hide the
// fader.
eng::Routine MenuMaster::FadeOut(float fadeTime) {
    fading = true;
    float a = 0;
    ShowScreenFader(a);
    while (a < 1) {
        co_await WaitNextFrame{};
        a += fadeTime > 0 ? eng::Time::deltaTime / fadeTime : 1;
        ShowScreenFader(a);
    }
}

// ---------------------------------------------------------------- quitting

void MenuMaster::Quit() { StartRoutine(QuitRoutine()); }

eng::Routine MenuMaster::QuitRoutine() {
    if (GameObject* cursor = GameObject::Find("MouseCursor")) cursor->SetActive(false);
    HideAll();
    // The picture and the music fade side by side, and the wait below is given the same length
    // before the program quits.
    StartFadeOut(QUIT_FADE);
    if (mum) mum->FadeTrack(QUIT_FADE);
    co_await WaitRealSeconds{QUIT_FADE};
    eng::System::Quit();
}

// ---------------------------------------------------------------- the opening

eng::Routine MenuMaster::FlashTSButtons() {
    // The buttons are switched on for two frame ends even during the opening, then hidden again if
    // it is still playing or another menu is open. ShowTitle brings them back.
    if (titleButtons) titleButtons->SetActive(true);
    co_await WaitEndOfFrame{};
    co_await WaitEndOfFrame{};
    if (titleButtons && (currentMenu != Menu::Title || vignettePlaying)) titleButtons->SetActive(false);
}

// Plays the opening in two stages: wait for the riser, then drop the logo and let it bounce
// LOGO_BOUNCES times. The bounce stage does not look at vignettePlaying, so skipping it takes
// StopRoutine, as Update does.
eng::Routine MenuMaster::PlayVignette() {
    if (titleButtons) {
        for (MessageText* t : titleButtons->GetComponentsInChildren<MessageText>(true)) t->CheckAndUpdate(false);
    }
    vignettePlaying = true;

    // The scene's animation lifts the second actor; the logo drops when it is up.
    GameObject* riser = vignetteActors.size() > 1 ? vignetteActors[1].Get() : nullptr;
    // With fewer than two actors riser is null and the logo drops at once.
    while (vignettePlaying && riser && riser->transform()->localPosition().y < VIGNETTE_RISE_Y)
        co_await WaitNextFrame{};

    eng::Transform* logo = titleLogo ? titleLogo->transform() : nullptr;
    if (!logo) {
        ShowTitle();
        co_return;
    }
    float v = LOGO_START_VEL;
    int bounces = 0;
    while (bounces < LOGO_BOUNCES) {
        while (logo->localPosition().y > LOGO_REST_Y) {
            float dt = TimeKeeper::capDeltaTime;
            // The position moves with the old speed first and gravity is taken off afterwards, so
            // v falls below zero and the logo comes down.
            logo->SetLocalPosition(logo->localPosition() + eng::Vector3{0, v * dt, 0});
            v -= LOGO_GRAVITY * dt;
            co_await WaitNextFrame{};
        }
        // Set one unit above rest, not on it: at exactly LOGO_REST_Y the inner loop would end at
        // once and the remaining bounces would all pass in the same frame.
        logo->SetLocalPosition({0, LOGO_REST_Y + 1, 0});
        ++bounces;
        // The landing speed is negative; the absolute value sends the logo up again.
        v = std::fabs(LOGO_BOUNCE * v);
        if (!sounds.empty() && sounds[SOUND_THUD]) {
            eng::AudioSource* thud = sounds[SOUND_THUD].Get();
            // Each landing is softer and lower than the last: volume 0.8 and pitch 0.9 on the
            // first, 0.6 and 0.8 on the second. The rumble below goes 0.375, then 0.25.
            thud->SetVolume(1 - 0.2f * bounces);
            thud->SetPitch(1 - 0.1f * bounces);
            thud->Play();
        }
        if (om && om->rm) om->rm->Rumble(0.5f - 0.125f * bounces, 0.1f);
    }
    ShowTitle();
}

// ---------------------------------------------------------------- per frame

void MenuMaster::CheckKeyCode() {
    disableShoulderTimer -= eng::Time::deltaTime;
    if (disableShoulderTimer < 0) disableShoulderIndex = 0;
    // Frames without a new key must leave the index alone, or the gap between two letters would
    // count as a wrong key.
    if (!eng::Input::anyKeyDown()) return;
    if (eng::Input::GetKeyDown(CODE_KEYS[disableShoulderIndex])) {
        ++disableShoulderIndex;
        disableShoulderTimer = CODE_LETTER_TIME;
    } else {
        disableShoulderIndex = 0;
    }
    // The index is reset right after the third letter, since CODE_KEYS has no fourth entry to
    // read.
    if (disableShoulderIndex < 3) return;
    disableShoulderIndex = 0;
    if (om) {
        om->disableShoulderStop = !om->disableShoulderStop;
        om->SaveOptions();
    }
    if (sounds.size() > SOUND_CODE && sounds[SOUND_CODE]) sounds[SOUND_CODE]->Play();
}

// These keys work only in debug mode.
void MenuMaster::DevelopmentKeys() {
    if (!om || !om->debugMode) return;
    if (eng::Input::GetKeyDown(SDLK_h)) Park(Window(currentMenu));
    if (eng::Input::GetKeyDown(SDLK_t)) {
        if (titleButtons) titleButtons->SetActive(false);
        // A long countdown keeps the prologue away until other input sets the timer back to
        // INTRO_TIMER.
        playIntroTimer = 1000;
    }
    if (eng::Input::GetKeyDown(SDLK_r) && !bgObjects.empty()) {
        SetBG(bgDebug, false);
        // Wraps round at the end of the list: with four worlds, 3 goes to 0.
        bgDebug = (bgDebug + 1) % static_cast<int>(bgObjects.size());
        SetBG(bgDebug, true);
        if (GameObject* p = GameObject::Find("w4-cloudfield-pyramid")) {
            if (auto* r = p->GetComponent<eng::SpriteRenderer>()) r->SetEnabled(bgDebug == 3);
        }
    }
    // Toggles the scrolling: at SCROLL_SPEED the difference is 0, and from 0 it is SCROLL_SPEED
    // again.
    if (eng::Input::GetKeyDown(SDLK_s)) scrollSpeed = SCROLL_SPEED - scrollSpeed;
}

void MenuMaster::Update() {
    CheckKeyCode();

    // Runs once, after Start has chosen currentMenu, and switches off windows the scene left
    // active.
    if (!firstFrameDone) {
        firstFrameDone = true;
        GameObject* current = Window(currentMenu);
        for (auto& w : menuObjects)
            if (w && w.Get() != current) w->SetActive(false);
    }

    // GoToMenu writes lastMenu, so this notices a window opened while the opening is still
    // playing.
    bool nonTitleLast = om && om->lastMenu != Menu::Title;
    if (vignettePlaying) {
        if (QInput::AnyInput() || nonTitleLast) {
            // The routine must stop before the title is shown, or it would go on moving the logo
            // and play its thuds.
            StopRoutine(vinCo);
            if (nonTitleLast) {
                // Another window opened over the opening: the scenery must not stay hidden.
                if (bgFaderRend) bgFaderRend->SetEnabled(false);
                HideVignette();
                ShowBG();
            } else {
                ShowTitle();
            }
        }
        // Leaving here also in the frame that skips the opening keeps that same press from acting
        // as Cancel below.
        return;
    }

    float dt = TimeKeeper::capDeltaTime;
    if (bgFaderRend) {
        // Loses as much alpha as time passes, so a full cover clears in one second of dt. It
        // starts only once the opening is over, because of the return above.
        float a = std::max(0.0f, bgFaderRend->color.a - dt);
        bgFaderRend->color = {1, 1, 1, a};
    }
    if (eng::Camera* cam = eng::Camera::main()) cam->transform()->Translate({scrollSpeed * dt, 0, 0});

    // Input restarts the countdown and removes a partly darkened screen, but not during a fade
    // out, which would otherwise flash back to the picture.
    if (!fading && (QInput::AnyInput() || QInput::MouseMoved())) {
        playIntroTimer = INTRO_TIMER;
        if (screenFaderRend) screenFaderRend->SetEnabled(false);
    }

    DevelopmentKeys();

    bool uiDisabled = om && om->uiDisabled;
    if (!uiDisabled && (QInput::GetInputDown(QInput::Inputs::Cancel) || eng::Input::GetKeyDown(SDLK_ESCAPE))) {
        if (currentMenu != Menu::Title && buttm) buttm->PlayClickSound();
        GoUpLevel();
    }

    // A timer at or below zero stops here, so the prologue is not requested again on the following
    // frames. The countdown also holds its value while another menu is open.
    if (currentMenu != Menu::Title || !(playIntroTimer > 0)) return;
    if (om && om->debugMode) return;
    playIntroTimer -= dt;
    // Landing on exactly 0 fires too, or the timer would stop counting and never start the prologue.
    if (playIntroTimer <= 0) {
        if (om) om->GoToPreIntro();
    } else if (playIntroTimer < 1) {
        // The last second darkens the screen in step with the timer: with 0.25 left, alpha is
        // 0.75.
        ShowScreenFader(1 - playIntroTimer);
    }
}
