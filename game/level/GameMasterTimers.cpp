// Level timers, records and speedrun splits.
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/level/GameMaster.h"
#include "game/level/InputRecorder.h"
#include "game/level/ObjectPooler.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/BossRushMaster.h"
#include "game/ui/PauseButton.h"
#include "game/ui/TimerDisplayWindow.h"
#include "game/ui/TimerText.h"

// ---------------------------------------------------------------- the clocks

void GameMaster::UpdateTimers() {
    const float dt = TimeKeeper::capDeltaTime;
    // The clock stands while the pause button cannot be pressed: the level-name show, camera
    // tracking, scripted holds and the ball's exit.
    const bool clickable = !pauseButton || pauseButton->clickable;
    float advanced = 0;
    // levelTimer is levelClock rounded to float, so the two agree until other code writes
    // levelTimer; the mismatch test then adopts the written value. speedrunClock and
    // om->speedrunTime are paired in the same way.
    if (!pauseTimer && clickable) {
        // Someone else may have set a clock (a new run, a test); carry on from there.
        if (static_cast<float>(levelClock) != levelTimer) levelClock = levelTimer;
        levelClock += dt;
        levelTimer = static_cast<float>(levelClock);
        if (om) {
            if (static_cast<float>(speedrunClock) != om->speedrunTime) speedrunClock = om->speedrunTime;
            speedrunClock += dt;
            om->speedrunTime = static_cast<float>(speedrunClock);
        }
        advanced = dt;
    }

    // Drawn after the clocks have moved, so the text shows this frame's time.
    if (TimerShown()) UpdateTimerText();

    // A level without a limit has no countdown, even on severe.
    if (!Severe() || severeTime <= 0) return;
    // The countdown is derived from levelTimer every frame, not decremented, so resetting
    // levelTimer also refills it.
    severeTimer = severeTime - levelTimer;
    if (!pauseTimer) {
        // The warning sounds once, as the clock crosses the mark; a stopped clock crosses nothing.
        if (severeTimer < SEVERE_WARNING_TIME && severeTimer + advanced >= SEVERE_WARNING_TIME) {
            if (severeTimerText) {
                severeTimerText->SetFlashColors(TimerText::FLASH_RED, TimerText::FLASH_ORANGE);
                severeTimerText->SetFlash(true);
            }
            if (eng::AudioSource* s = Sound(SOUND_TIMEWARNING)) s->Play();
        } else if (severeTimer > SEVERE_WARNING_TIME && severeTimerText && severeTimerText->flashing) {
            severeTimerText->SetFlash(false);
        }
    }
    // The clamp has to follow the warning test, which needs the raw value to work out where the
    // frame began. It also keeps negative time off the display. severeTimer is at or below zero
    // again on each later frame, so timeUpShown is what keeps the routine from starting over.
    if (severeTimer <= 0) {
        severeTimer = 0;
        if (!timeUpShown) {
            timeUpShown = true;
            StartRoutine(ShowTimeUp());
        }
    }
    if (severeTimerText) severeTimerText->SetText(TimerDisplayWindow::TimeFormat(severeTimer, true));
}

void GameMaster::UpdateTimerText() {
    if (!timerText) return;
    const float t = InSpeedrun() ? om->speedrunTime : levelTimer;
    timerText->SetText(TimerDisplayWindow::TimeFormat(t, true));
}

void GameMaster::StartTimers() {
    if (severeTimerText) severeTimerText->EnableText(Severe());
    // A tutorial hides the running clock even when TimerShown() holds. The split text stays off
    // until ShowSplit has a comparison to show.
    if (timerText) timerText->EnableText(TimerShown() && !tutorial);
    if (timerSplitText) timerSplitText->EnableText(false);
    UpdateTimerText();
    if (om && om->ghostOn && !tutorial && ir) ir->LoadSavedGhost();
}

// ---------------------------------------------------------------- rushes

void GameMaster::InitBossRush() {
    inBossRush = true;
    if (eng::GameObject* go = eng::GameObject::Find("BossRushMaster")) brm = go->GetComponent<BossRushMaster>();
    if (om) om->CycleBossRushMusic();
    if (op) op->GenerateWaterStuff();
    if (timerText) timerText->EnableText(true);
    // A rush counts as no-hit from the start. The flag selects the record slot, the ghost slot and
    // the split's label, so clearing it moves all three to the plain variant.
    noHitBossRush = true;
}

// The slot is a sum: the base of the rush kind, plus the difficulty, plus RUSH_SLOT_NOHIT for a
// clean rush. The result is not range-checked here, so callers test it before indexing
// savedSpeedrunTimes.
int GameMaster::BossRushSlot() const {
    int slot = MiniRush() ? RUSH_SLOT_MINIBOSS : RUSH_SLOT_BOSS;
    if (om) slot += om->currentDifficulty;
    if (noHitBossRush) slot += RUSH_SLOT_NOHIT;
    return slot;
}

void GameMaster::SaveBossRushTime() {
    if (!om) return;
    // The slot is worked out inside the lambda, so each call follows the current noHitBossRush;
    // that lets the second call below reach the plain slot.
    auto offer = [this] {
        const int slot = BossRushSlot();
        if (slot < 0 || slot >= OverMaster::NUM_SPEEDRUNMODES) return;
        const float stored = om->savedSpeedrunTimes[slot];
        // A stored 0 means no record yet. Against a stored 90, a run of 85 is written and one of
        // 95 is not; against 0, both are.
        if (levelTimer > 0 && (levelTimer < stored || stored == 0)) om->SaveSpeedrunTime(slot, levelTimer);
    };
    offer();
    if (noHitBossRush) {
        // A rush without a hit is a plain record too.
        noHitBossRush = false;
        offer();
        // The flag is put back because SaveLevelDataAndShowSplitTime reads it after this call to
        // choose between "No-Hit" and "Best".
        noHitBossRush = true;
    }
}

// True selects ghost slot 1, false slot 0. A rush goes by the no-hit flag alone; a level needs
// both gem counts full, and in a speedrun a treasure level with gotTreasure at -1 falls back to
// slot 0 whatever the gems.
bool GameMaster::UseSecondSaveSlotForGhost() const {
    if (inBossRush) return noHitBossRush;
    const bool allGems = gemCountB >= GEMS_BLUE_MAX && gemCountG >= GEMS_GREEN_MAX;
    if (InSpeedrun() && treasureInLevel && gotTreasure == -1) return false;
    return allGems;
}

// ---------------------------------------------------------------- a clear

void GameMaster::SaveLevelDataAndShowSplitTime() {
    if (!om) return;
    float runTime = levelTimer;
    float compareTime = 0;
    std::string suffix;
    const bool allGems = gemCountB == GEMS_BLUE_MAX && gemCountG == GEMS_GREEN_MAX;
    const int level = om->currentLevel;
    const bool isLevel = OverMaster::IsLevel(level);

    if (inBossRush) {
        // The ghost slot must be set before SaveGhost runs below, because InputRecorder builds its
        // key from lastGhostSaveSlot.
        om->lastGhostSaveSlot = UseSecondSaveSlotForGhost() ? 1 : 0;
        const int slot = BossRushSlot();
        // The old record is read before SaveBossRushTime can replace it; read afterwards, a new
        // best would be compared with itself.
        if (slot >= 0 && slot < OverMaster::NUM_SPEEDRUNMODES) compareTime = om->savedSpeedrunTimes[slot];
        SaveBossRushTime();
        suffix = " (" + Localized("Vs.") + " " + Localized(noHitBossRush ? "No-Hit" : "Best") + ")";
    } else if (isLevel) {
        // This is a copy, so the earlier times and death count survive the SetLevelState call
        // below.
        const OverMaster::LevelState stored = om->levelStates[level];
        const bool hundo = allGems || isBossLevel;
        compareTime = hundo ? stored.hundoTime : stored.anyTime;
        suffix = " (" + Localized("Vs. ") + " " + Localized(hundo ? "100%" : "Best") + ")";
        om->SetLevelState(level, OverMaster::LevelState(stored.state, hundo ? 2 : 1, gemCountB, gemCountG, levelTimer,
                                                        hundo ? levelTimer : 0, 0, true, stored.deathCount));
        om->UnlockNextLevel();
    }

    // In a speedrun the comparison switches from the level's own time to the total run time
    // against the stored split, replacing the values chosen above. A boss level leaves
    // speedrunTimeHundo and the ghost slot as they were.
    if (InSpeedrun() && !inBossRush && isLevel) {
        if (!isBossLevel) {
            const bool second = UseSecondSaveSlotForGhost();
            om->lastGhostSaveSlot = second ? 1 : 0;
            om->speedrunTimeHundo = second;
        }
        const bool hundo = om->speedrunTimeHundo;
        runTime = om->speedrunTime;
        compareTime = hundo ? om->hundoSplits[level] : om->anySplits[level];
        suffix = " (" + Localized("Vs.") + " " + Localized(hundo ? "100%" : "Best") + ")";
        // Comes after the split was read into compareTime, so recording cannot alter this
        // comparison.
        om->RecordSpeedrunSplit();
    }

    // The ghost is kept for a first time (compareTime 0) or a faster one; a tie leaves the older
    // ghost in place.
    if (runTime < compareTime || compareTime == 0)
        if (ir) ir->SaveGhost();

    if (compareTime > 0 && TimerShown()) ShowSplit(runTime, compareTime, suffix);
}

void GameMaster::ShowSplit(float runTime, float compareTime, const std::string& suffix) {
    if (!timerSplitText) return;
    // Negative means ahead: 61.5 against 63 gives -1.5 and the green colours.
    const float d = runTime - compareTime;
    const bool faster = d < 0;
    std::string text = TimerDisplayWindow::SplitFormat(d);
    // A tie is not a faster run: it reads +0.00, in the slower colours.
    if (!faster && text[0] != '+') text = "+" + text;
    timerSplitText->EnableText(true);
    if (faster)
        timerSplitText->SetFlashColors(TimerText::FLASH_GREEN, TimerText::FLASH_WHITE);
    else
        timerSplitText->SetFlashColors(TimerText::FLASH_RED, TimerText::FLASH_ORANGE);
    timerSplitText->SetText(text + suffix);
    timerSplitText->SetFlash(true);
}

// ---------------------------------------------------------------- the speedrun's end

eng::Routine GameMaster::EndSpeedrun() {
    // Both flags are set ahead of the wait, so they hold for as long as the card is up.
    levelEnded = true;
    speedrunEnded = true;
    if (om) om->EndSpeedrun();
    ShowDetachedDimmer();
    ShowCard(LES_ALLCLEAR);
    // The routine is suspended here while the game keeps running; the end box opens only after the
    // card is hidden.
    co_await eng::WaitSeconds{SPEEDRUN_CARD_HOLD_TIME};
    HideCard();
    if (endLevelBox) endLevelBox->SetActive(true);
}
