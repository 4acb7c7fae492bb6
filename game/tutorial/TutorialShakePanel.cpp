/*
 * Waits for a web, then steps through states 0 to 3: enter, wait for freedom, praise, leave.
 * stateTimer spaces the steps and starts counting once ready is set.
 */
#include "game/tutorial/TutorialShakePanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/level/GameMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(TutorialShakePanel, TutorialPanel) {}

void TutorialShakePanel::Start() {
    TutorialPanel::Start();
    if (ballObj) ball = ballObj->GetComponent<Ball>();
    if (om && om->showedTutorial[OverMaster::TUTORIAL_PANEL_SHAKE]) {
        gameObject()->SetActive(false);
        return;
    }
    if (anim) anim->Play("TutorialPanel_Shake");
    stateTimer = 0.01f;
}

void TutorialShakePanel::Update() {
    TutorialPanel::Update();
    if (GameMaster::gamePaused || !ball) return;
    // ready stays set, so the steps go on after the ball has left the web.
    if (ball->status == Ball::STATUS_WEB && ball->health > 0) ready = true;
    if (!ready) return;
    stateTimer -= TimeKeeper::capDeltaTime;
    if (stateTimer > 0) return;
    switch (state) {
        case 0:
            Enter();
            state = 1;
            stateTimer = 1;
            break;
        case 1:
            // The timer stays run out, so this is tested again on later frames until the ball is
            // back to normal.
            if (ball->status != Ball::STATUS_NORMAL) break;
            ThumbsUp();
            if (om) {
                // Stored at the thumbs-up, a second before the panel leaves.
                om->showedTutorial[OverMaster::TUTORIAL_PANEL_SHAKE] = true;
                om->SaveTutorialState();
            }
            state = 2;
            stateTimer = 1;
            break;
        case 2:
            Exit();
            state = 3;
            break;
        default: break;
    }
}
