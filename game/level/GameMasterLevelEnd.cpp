// Tallies, the level's end, the severe miss check and the restart.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/QInput.h"
#include "game/level/RecolorRenderer.h"
#include "game/state/AnalyticsMaster.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/LevelIntroAnim.h"
#include "game/ui/LifeMeter.h"
#include "game/ui/Meter.h"
#include "game/ui/PauseBox.h"
#include "game/ui/PauseButton.h"
#include "game/ui/TimerText.h"
#include "game/world/Ball.h"
#include "game/world/Heart.h"
#include "game/world/Treasure.h"

using eng::GameObject;
using eng::Vector3;
using eng::Mathf::Clamp;

namespace {

constexpr eng::Color WHITE{1, 1, 1, 1};

// Takes the music master held by the overall controller first and the global instance otherwise.
// The result can still be null, so the callers test it before use.
MusicMaster* Music(OverMaster* om) {
    if (om && om->mum) return om->mum.Get();
    return MusicMaster::Instance();
}

// Keeps x as it stands but writes z as given, so a caller has to pass the z it wants to keep.
void SetLocalY(eng::Transform* t, float y, float z) {
    if (!t) return;
    Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, y, z});
}

// The two overloads let the HUD code treat the boss meter, a plain object, like the other pieces,
// which are behaviours. A null goes in and comes out as null, so absent pieces need no test at the
// call.
eng::Transform* TransformOf(eng::Behaviour* b) { return b ? b->transform() : nullptr; }
eng::Transform* TransformOf(GameObject* go) { return go ? go->transform() : nullptr; }

}  // namespace

// ---------------------------------------------------------------- tallies

void GameMaster::GetGem(bool isBlue) {
    // A gem beyond the maximum is logged and leaves its count alone, so the meter's face below
    // stays within 0 to 7.
    if (isBlue) {
        if (gemCountB >= GEMS_BLUE_MAX)
            eng::Log::Error("Why do I have two blue gems?");
        else
            gemCountB = GEMS_BLUE_MAX;
    } else if (gemCountG < GEMS_GREEN_MAX) {
        ++gemCountG;
    } else {
        eng::Log::Error("Why do I have four green gems?");
    }
    // Green fills the range 0 to 3 and blue adds 4, so each combination has its own face: two
    // green and the blue one give 2 + 4 * 1 = 6.
    if (gemMeter) gemMeter->UpdateMeter(gemCountG + GEM_FACE_BLUE * gemCountB);
}

void GameMaster::GetTreasure(int which) {
    // CheckForCollection reads this field: -1 stands for no treasure taken, any other value for
    // the one picked up.
    gotTreasure = which;
    if (om) om->SetTreasureState(which, true);
}

void GameMaster::SpawnHeart() {
    // Reuses the first pooled heart that is not active. When all of them are in use the request is
    // dropped without an error.
    for (size_t i = 0; i < heartPool.size(); ++i) {
        GameObject* go = heartPool[i];
        if (!go || go->activeSelf()) continue;
        go->SetActive(true);
        eng::Transform* cam = CameraTransform();
        Vector3 c = cam ? cam->position() : Vector3{};
        go->transform()->SetPosition({c.x, c.y - HEART_SPAWN_DROP, 0});
        // The script pool runs parallel to the object pool by index. A short or empty entry falls
        // back to looking the component up on the object itself.
        Heart* h = i < heartScriptPool.size() ? heartScriptPool[i].Get() : nullptr;
        if (!h) h = go->GetComponent<Heart>();
        if (h) h->Reset();
        return;
    }
}

void GameMaster::UpdateLifeMeter(int health) {
    if (lifeMeter) lifeMeter->UpdateMeter(health);
}

void GameMaster::AddToEnemyList(eng::Behaviour* enemy, std::function<bool()> standing) {
    // An empty standing function is allowed: the exit check then counts the enemy as unbeaten for
    // as long as its object is active.
    if (enemy) enemyList.push_back({enemy, std::move(standing)});
}

// ---------------------------------------------------------------- the severe exit check

void GameMaster::RaiseSprite(GameObject* go, int order) {
    // Prefers the object's own renderer and then one among its children. The old layer and order
    // are not kept, so whoever needs them back must restore them.
    if (!go) return;
    eng::SpriteRenderer* r = go->GetComponent<eng::SpriteRenderer>();
    if (!r) r = go->GetComponentInChildren<eng::SpriteRenderer>(true);
    if (!r) return;
    r->sortingLayerName = "UI";
    r->sortingOrder = order;
}

bool GameMaster::CheckForCollection() {
    if (isBossLevel || inBossRush) return false;
    // One show per attempt: the ball is not let out while it runs or once the ball is dead.
    if (showingMiss || !BallAlive()) return true;

    // Looks for the leftmost enemy still standing, whatever the order of registration: with
    // enemies at x 300, 120 and 200 the second is shown. On a tie the earlier entry stays.
    int shown = -1;
    float shownX = 0;
    for (size_t i = 0; i < enemyList.size(); ++i) {
        eng::Behaviour* e = enemyList[i].enemy;
        // Entries whose enemy is gone or inactive count as beaten. This test must come before the
        // standing function, which would otherwise be asked about an enemy that no longer exists.
        if (!e || !e->gameObject()->activeInHierarchy()) continue;
        if (enemyList[i].standing && !enemyList[i].standing()) continue;
        // Every standing enemy is raised, not just the one the camera will visit, so others in
        // view also show above the dimmer.
        RaiseSprite(e->gameObject(), MISS_SORTING_ORDER);
        float x = e->transform()->position().x;
        if (shown < 0 || x < shownX) {
            shown = static_cast<int>(i);
            shownX = x;
        }
    }
    if (shown >= 0) {
        StartRoutine(ShowMissedEnemy(shown));
        return true;
    }
    // Gems are looked at only once no enemy is left standing, and the treasure only once the gems
    // are complete, so an attempt points at one kind of miss.
    if (gemCountB < GEMS_BLUE_MAX || gemCountG < GEMS_GREEN_MAX) {
        StartRoutine(ShowMissedGem());
        return true;
    }
    // A level without a treasure has nothing registered here and cannot be failed for it.
    if (treasureInLevel && gotTreasure == -1) {
        StartRoutine(ShowMissedTreasure());
        return true;
    }
    return false;
}

void GameMaster::StartShowMiss() {
    // Nothing in the show clears this flag again. While it is set EndLevel does nothing and
    // CheckForCollection keeps the ball in, so the attempt can only end in the ball's death.
    showingMiss = true;
    if (Ball* b = BallScript()) {
        b->SetVel(Vector3{}, false, false, false);
        // The ball's own pause and the shared flag below are set together, and EndShowMiss has to
        // release both.
        b->EventPause(true);
    }
    gamePaused = true;
    ShowPauseDimmer(true);
}

eng::Routine GameMaster::ShowMissedEnemy(int which) {
    StartShowMiss();
    eng::Behaviour* enemy =
        which >= 0 && which < static_cast<int>(enemyList.size()) ? enemyList[which].enemy.Get() : nullptr;
    lastScrollMode = SCROLL_STOP;
    eng::Transform* cam = CameraTransform();
    // Without an enemy the camera's own x is the target, so the rest of the show can run unchanged
    // with no travel.
    TrackToPos(enemy ? enemy->transform()->position().x : (cam ? cam->position().x : 0));

    RecolorRenderer* recolor = nullptr;
    if (enemy) {
        recolor = enemy->GetComponent<RecolorRenderer>();
        if (!recolor) recolor = enemy->GetComponentInChildren<RecolorRenderer>(true);
    }
    // Kept as a reference across the waits below and tested before each use, since the enemy may
    // not outlast the routine.
    eng::Ref<RecolorRenderer> rr = recolor;

    co_await eng::WaitSeconds{MISS_TRACK_WAIT};
    if (eng::AudioSource* s = Sound(SOUND_MISS)) s->Play();
    // Each flash is 0.15 seconds on and 0.15 off, 0.9 in all. With the camera's travel there and
    // back at 0.7 each, the waits come to 2.3 seconds.
    for (int i = 0; i < MISS_ENEMY_FLASHES; ++i) {
        if (rr) rr->SetRecolorGradient({WHITE, WHITE, WHITE});
        co_await eng::WaitSeconds{MISS_FLASH_TIME};
        if (rr) rr->DisableRecolorGradient();
        co_await eng::WaitSeconds{MISS_FLASH_TIME};
    }
    // The target is the centre of the last screen: with the level ending at x 2048 the camera goes
    // to 1920, and half a view of 128 reaches exactly to the end.
    TrackToPos(levelBoundR - MISS_RIGHT_END_OFFSET);
    co_await eng::WaitSeconds{MISS_TRACK_WAIT};
    scrollMode = SCROLL_FREE;
    co_await EndShowMiss();
}

eng::Routine GameMaster::ShowMissedGem() {
    StartShowMiss();
    if (gemMeter && gemMeter->rend) gemMeter->rend->sortingOrder = MISS_METER_ORDER;
    if (eng::AudioSource* s = Sound(SOUND_MISS)) s->Play();
    // Each round ends by drawing the real count, so the meter is left correct after the last
    // flash.
    for (int i = 0; i < MISS_GEM_FLASHES; ++i) {
        if (gemMeter) gemMeter->UpdateMeter(Meter::METER_MISSED_GEM_FACE);
        co_await eng::WaitSeconds{MISS_FLASH_TIME};
        if (gemMeter) gemMeter->UpdateMeter(gemCountG + GEM_FACE_BLUE * gemCountB);
        co_await eng::WaitSeconds{MISS_FLASH_TIME};
    }
    if (gemMeter && gemMeter->rend) gemMeter->rend->sortingOrder = 0;
    co_await EndShowMiss();
}

eng::Routine GameMaster::ShowMissedTreasure() {
    StartShowMiss();
    eng::Ref<Treasure> t = treasureInLevel ? treasureInLevel->GetComponent<Treasure>() : nullptr;
    eng::Ref<GameObject> go = treasureInLevel;
    // The starting place is remembered before anything moves, because the second flight has to
    // bring the treasure back there.
    const Vector3 home = go ? go->transform()->position() : Vector3{};
    eng::SpriteRenderer* r = go ? go->GetComponent<eng::SpriteRenderer>() : nullptr;
    eng::Ref<eng::SpriteRenderer> rend = r;
    if (rend) {
        rend->sortingLayerName = "UI";
        rend->sortingOrder = MISS_TREASURE_ORDER;
        rend->SetEnabled(true);
    }
    if (t) t->UnHide();

    auto flyToward = [&](Vector3 dest) {
        if (!go) return;
        // Covers a share of the remaining distance each frame: at 60 frames a second that is 10 /
        // 60, so 120 units away it moves 20, then 16.7 and so on. The clamp keeps a frame longer
        // than 0.1 seconds from overshooting the target.
        float f = Clamp(MISS_TREASURE_FLY_RATE * TimeKeeper::capDeltaTime, 0.0f, 1.0f);
        Vector3 p = go->transform()->position();
        p = p + (dest - p) * f;
        go->transform()->SetPosition(p);
        // The treasure's base height moves along with it, so both agree on where it is during the
        // flight.
        if (t) t->baseHeight = p.y;
    };
    for (float timer = TimeKeeper::capDeltaTime; timer < MISS_TREASURE_FLY_TIME; timer += TimeKeeper::capDeltaTime) {
        // The camera is read anew each frame, so the treasure heads for the current centre of the
        // screen.
        eng::Transform* cam = CameraTransform();
        Vector3 c = cam ? cam->position() : Vector3{};
        flyToward({c.x, c.y, 0});
        co_await eng::WaitNextFrame{};
    }
    if (eng::AudioSource* s = Sound(SOUND_MISS)) s->Play();
    co_await eng::WaitSeconds{MISS_TREASURE_HOLD};
    for (float timer = 0; timer < MISS_TREASURE_FLY_TIME; timer += TimeKeeper::capDeltaTime) {
        flyToward(home);
        co_await eng::WaitNextFrame{};
    }
    // The easing only approaches its target and never quite lands, so the sprite is hidden at the
    // end of the return flight instead of being placed exactly.
    if (rend) rend->SetEnabled(false);
    co_await EndShowMiss();
}

eng::Routine GameMaster::EndShowMiss() {
    // Undoes what StartShowMiss set up, before the ball is killed, so that the death happens in
    // unpaused play.
    ShowPauseDimmer(false);
    gamePaused = false;
    if (Ball* b = BallScript()) {
        b->EventPause(false);
        SetPauseButtonClickable(false);
        // Nobody killed the ball: the miss did.
        b->lastContactedObject = nullptr;
        b->lastContactedObjectName.clear();
        b->DieInstant();
    } else {
        SetPauseButtonClickable(false);
    }
    ShowCard(LES_MISS);
    co_await eng::WaitSeconds{CARD_HOLD_TIME};
    HideCard();
}

eng::Routine GameMaster::ShowTimeUp() {
    if (Ball* b = BallScript()) {
        // The last contact is cleared before the death, so that running out of time is not put
        // down to whatever the ball touched last.
        b->lastContactedObject = nullptr;
        b->lastContactedObjectName.clear();
        b->DieInstant();
    }
    ShowCard(LES_TIMEUP);
    co_await eng::WaitSeconds{CARD_HOLD_TIME};
    HideCard();
}

// ---------------------------------------------------------------- the level-end card

void GameMaster::ShowCard(int which) {
    if (!levelClearText) return;
    levelClearText->SetActive(true);
    if (eng::SpriteRenderer* r = levelClearText->GetComponent<eng::SpriteRenderer>()) {
        LocalizationMaster* lm = om ? om->lm.Get() : nullptr;
        // With no language master, or no sprite for this card, the card keeps the picture it
        // already had.
        if (const eng::Sprite* s = lm ? lm->GetLevelEndSprite(which) : nullptr) r->sprite = s->name;
    }
    if (PauseBox* box = levelClearText->GetComponent<PauseBox>()) box->Reset();
}

void GameMaster::HideCard() {
    if (!levelClearText) return;
    // A card with a sliding box leaves by itself and is deactivated by it; a plain one is switched
    // off at once.
    if (PauseBox* box = levelClearText->GetComponent<PauseBox>())
        box->LeaveAndDeactivate();
    else
        levelClearText->SetActive(false);
}

void GameMaster::ShowDetachedDimmer() {
    ShowPauseDimmer(true);
    if (pauseDimmer) pauseDimmer->transform()->SetParent(nullptr, true);
}

// ---------------------------------------------------------------- ways out of the level

void GameMaster::EndLevel() {
    // Once over, or on its way out through a miss show and the ball's death, never again.
    if (levelEnded || showingMiss) return;
    levelEnded = true;
    // Narrows the follow window to what is on screen now. With edges at 400 and 656 both bounds
    // take those values, so following the ball can no longer move the view.
    currentBoundL = scrollPosL;
    currentBoundR = scrollPosR;
    // A tutorial goes straight out, without the card, the saved results or the results box.
    if (tutorial) {
        if (om) om->EndTutorial();
        return;
    }
    StartRoutine(EndLevelRoutine());
}

eng::Routine GameMaster::EndLevelRoutine() {
    if (eng::AudioSource* s = Sound(SOUND_EOL)) s->Play();
    ShowDetachedDimmer();
    // A rush stage stores nothing here and gets the all-clear card; other levels save before the
    // card appears.
    if (!inBossRush) SaveLevelDataAndShowSplitTime();
    ShowCard(inBossRush ? LES_ALLCLEAR : LES_LEVELCLEAR);
    co_await eng::WaitSeconds{CARD_HOLD_TIME};
    HideCard();
    if (endLevelBox) endLevelBox->SetActive(true);
}

void GameMaster::EndGame() {
    levelEnded = true;
    currentBoundL = scrollPosL;
    currentBoundR = scrollPosR;
    if (!om) return;
    // The selected level is set before the save, so the player's information is written with it
    // already in place.
    om->selectedLevel = om->currentLevel;
    om->SavePlayerInfo();
    om->GoToCastRoll();
}

void GameMaster::BackToMapOrMenu() {
    if (!om) return;
    // The order matters: a rush wins over a finished speedrun, and only the ordinary way back to
    // the map reports analytics.
    if (inBossRush) {
        om->ExitBossRush(rushUnlockedSomething);
        return;
    }
    if (speedrunEnded) {
        om->inSpeedrun = false;
        om->GoToTitle();
        return;
    }
    if (AnalyticsMaster* am = om->am.Get()) {
        // The routine is started on the analytics object and not on this controller, which belongs
        // to the level being left.
        am->StartRoutine(
            am->PostLevelAnalytics("BACKTOMAP", gemCountG + GEM_FACE_BLUE * gemCountB, gotTreasure, " ", Vector3{}));
        am->ClearVars();
    }
    om->GoToMap();
}

eng::Routine GameMaster::RestartLevel(float delay) {
    float timer = delay;
    // With a delay of 2 seconds the fade begins after 1.5, leaving it 0.5 to finish, and input
    // counts once 0.25 have passed. A delay of 0.5 or less starts this timer at zero or below, so
    // no fade is begun.
    float musicTimer = delay - RESTART_MUSIC_FADE;
    while (timer > 0) {
        const float dt = TimeKeeper::capDeltaTime;
        timer -= dt;
        if (timer < delay - RESTART_INPUT_GRACE && QInput::AnyInput()) {
            // Zeroing both timers skips the fade and the wait below, so the loop ends in this same
            // frame. The music is then stopped outright, as there is no time left to fade it.
            timer = 0;
            musicTimer = 0;
            if (!Severe())
                if (MusicMaster* m = Music(om)) m->StopTrack();
        }
        if (musicTimer > 0) {
            musicTimer -= dt;
            // On severe the music plays on across restarts.
            if (musicTimer <= 0 && !Severe())
                if (MusicMaster* m = Music(om)) m->FadeTrack(RESTART_MUSIC_FADE);
        }
        if (timer > 0) co_await eng::WaitNextFrame{};
    }
    if (!om) co_return;
    if (inBossRush)
        om->StartBossRush(!MiniRush());
    else
        om->RestartLevel();
}

// ---------------------------------------------------------------- the level-name show

eng::Routine GameMaster::ShowLevelName() {
    if (tutorial) co_return;
    showingLevelName = true;
    // The ball and its sprite are switched off for the show and come back together once the dimmer
    // has faded.
    eng::Ref<Ball> ballRef = BallScript();
    eng::Ref<eng::SpriteRenderer> ballRend = ball ? ball->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (ballRef) ballRef->SetEnabled(false);
    if (ballRend) ballRend->SetEnabled(false);

    // Each piece of the HUD leaves the place the scene gave it and comes back to it.
    struct Piece {
        eng::Ref<eng::Transform> t;
        // Taken before the piece is moved, in local space, so it stays valid while the camera
        // moves.
        Vector3 rest;
    };
    auto piece = [](eng::Transform* t) { return Piece{t, t ? t->localPosition() : Vector3{}}; };
    // The order is fixed: hearts, boss meter, gems. The code that brings them home uses the
    // indices 0, 1 and 2.
    const Piece bottom[] = {piece(TransformOf(lifeMeter.Get())), piece(TransformOf(bossLifeMeter.Get())),
                            piece(TransformOf(gemMeter.Get()))};
    const Piece button = piece(TransformOf(pauseButton.Get()));
    for (const Piece& p : bottom)
        if (p.t) SetLocalY(p.t, p.rest.y - INTRO_HUD_DROP, p.rest.z);
    if (button.t) SetLocalY(button.t, button.rest.y + INTRO_PAUSE_BUTTON_RISE, button.rest.z);
    ShowPauseDimmer(false);
    if (pauseDimmer) {
        if (eng::Transform* cam = CameraTransform()) pauseDimmer->transform()->SetParent(cam, false);
        pauseDimmer->transform()->SetLocalPosition({0, 0, INTRO_DIMMER_Z});
        pauseDimmer->SetActive(true);
    }
    co_await eng::WaitEndOfFrame{};

    // The timer text has taken its place under the camera by now.
    SetPauseButtonClickable(false);
    eng::Ref<eng::Transform> timer = TransformOf(timerText.Get());
    const float timerZ = timer ? timer->localPosition().z : 0;
    if (timer) SetLocalY(timer, INTRO_TIMER_HIDDEN_Y, timerZ);

    // Without the overall controller, or the title card further down, the condition holds at once,
    // so the show cannot hang on an absent object.
    co_await eng::WaitUntil{[this] { return !om || om->screenWiped; }};
    PauseGameplay(true);
    if (levelIntroAnim) levelIntroAnim->gameObject()->SetActive(true);
    co_await eng::WaitUntil{[this] { return !levelIntroAnim || levelIntroAnim->finished; }};

    // The dimmer fades from its own colour; that colour comes back for the pause menu.
    eng::Ref<eng::SpriteRenderer> dimRend = pauseDimmer ? pauseDimmer->GetComponent<eng::SpriteRenderer>() : nullptr;
    const eng::Color dimColor = dimRend ? dimRend->color : WHITE;
    for (float t = 0; t < INTRO_DIMMER_FADE;) {
        t += TimeKeeper::capDeltaTime;
        if (dimRend) {
            eng::Color c = dimColor;
            // Scales the dimmer's own alpha: one that starts at 0.5 stands at 0.25 halfway through
            // the 0.1 seconds. Time is added before this step, so the last pass reaches full
            // transparency.
            c.a = dimColor.a * (1 - Clamp(t / INTRO_DIMMER_FADE, 0.0f, 1.0f));
            dimRend->color = c;
        }
        co_await eng::WaitNextFrame{};
    }

    PauseGameplay(false);
    if (dimRend) dimRend->color = dimColor;
    showingLevelName = false;
    if (ballRef) ballRef->SetEnabled(true);
    if (ballRend) ballRend->SetEnabled(true);
    if (om) om->RecordLevelVisit();
    // The meters glide in world space, to where their places are now.
    auto home = [](const Piece& p) {
        eng::Transform* parent = p.t->parent();
        return parent ? parent->TransformPoint(p.rest) : p.rest;
    };
    // The glides run as routines on the meters themselves, side by side with the loop below. The
    // boss meter has none and jumps straight to its place.
    if (lifeMeter && bottom[0].t) lifeMeter->StartRoutine(lifeMeter->GoToPos(home(bottom[0])));
    if (bossLifeMeter && bottom[1].t) SetLocalY(bottom[1].t, bottom[1].rest.y, bottom[1].rest.z);
    if (gemMeter && bottom[2].t) gemMeter->StartRoutine(gemMeter->GoToPos(home(bottom[2])));

    // The button's 96 units at 95 a second take about a second. The timer text has 86 to go from
    // 160 to 74 at the same step, so it arrives first and stops.
    while (button.t && button.t->localPosition().y > button.rest.y) {
        const float step = INTRO_SLIDE_SPEED * TimeKeeper::capDeltaTime;
        SetLocalY(button.t, button.t->localPosition().y - step, button.rest.z);
        if (timer && timer->localPosition().y > timerTextDestY)
            SetLocalY(timer, timer->localPosition().y - step, timerZ);
        co_await eng::WaitNextFrame{};
    }
    // The last step may have gone a little too far, so both pieces are set exactly on their
    // places. Without a button the loop is skipped and the timer text jumps home here.
    if (button.t) button.t->SetLocalPosition(button.rest);
    if (timer) SetLocalY(timer, timerTextDestY, timerZ);
    SetPauseButtonClickable(true);
}

// ---------------------------------------------------------------- the HUD after the end

void GameMaster::HideUI() {
    // One frame's share of the slide, about 0.83 units at 60 frames a second, so this has to be
    // called each frame after the end.
    const float step = HUD_SLIDE_SPEED * TimeKeeper::capDeltaTime;
    auto move = [](eng::Transform* t, float dy) {
        if (t) t->Translate({0, dy, 0});
    };
    move(TransformOf(gemMeter.Get()), -step);
    move(TransformOf(bossLifeMeter.Get()), -step);
    move(TransformOf(lifeMeter.Get()), -step);
    if (pauseButton && pauseButton->transform()->localPosition().y < PAUSE_BUTTON_HIDDEN_Y)
        move(pauseButton->transform(), step);
    // The timer texts stay on screen unless hiding them was asked for.
    if (hideTimerText) {
        move(TransformOf(timerText.Get()), step);
        move(TransformOf(timerSplitText.Get()), step);
    }
}

// ---------------------------------------------------------------- helpers

bool GameMaster::Severe() const { return om && om->currentDifficulty == OverMaster::DIF_SEVERE; }

bool GameMaster::InSpeedrun() const { return om && om->inSpeedrun; }

bool GameMaster::TimerShown() const { return om && (om->timerOn || om->inSpeedrun || inBossRush); }

// The mini-boss rush has a scene of its own.
bool GameMaster::MiniRush() const { return eng::World::Current().ActiveScene() == OverMaster::SCENE_MINIBOSSRUSH; }

std::string GameMaster::Localized(const std::string& key) const {
    LocalizationMaster* lm = om ? om->lm.Get() : nullptr;
    // Without a language master the key itself is returned, so a text is still shown.
    return lm ? lm->GetLocalizedText(key) : key;
}
