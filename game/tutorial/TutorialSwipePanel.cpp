/*
 * Runs the hint as states 0 to 6. States 0, 2, 3 and 5 act when stateTimer runs out, while 1 and 4
 * wait for the ball, and their success starts the timer for the next step.
 */
#include "game/tutorial/TutorialSwipePanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/level/GameMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"
#include "game/world/LockTutorial.h"

GLANCE_COMPONENT(TutorialSwipePanel, TutorialPanel) {}

void TutorialSwipePanel::Start() {
    TutorialPanel::Start();
    if (ballObj) ball = ballObj->GetComponent<Ball>();
    stateTimer = 1;
    if (om && om->showedTutorial[OverMaster::TUTORIAL_PANEL_SWIPE]) gameObject()->SetActive(false);
}

void TutorialSwipePanel::Update() {
    TutorialPanel::Update();
    if (GameMaster::gamePaused || !ball) return;
    const float dt = TimeKeeper::capDeltaTime;
    // The switch runs once, on the frame the timer crosses zero, so a step followed by a timed one
    // must set stateTimer again.
    if (stateTimer > 0) {
        stateTimer -= dt;
        if (stateTimer <= 0) {
            switch (state) {
                case 0:
                    Enter();
                    // Taken as the panel comes up, so a launch made earlier does not count.
                    ballOldVel = ball->initialVel;
                    state = 1;
                    break;
                case 2:
                    Exit();
                    state = 3;
                    // Gives the panel a second to sink before it returns with the stop animation.
                    stateTimer = 1;
                    break;
                case 3:
                    Enter();
                    if (anim) anim->Play("TutorialPanel_Stop");
                    stopTime = 0;
                    state = 4;
                    stateTimer = 3;
                    break;
                case 5:
                    Exit();
                    if (om) {
                        // Stored at the very end, so a hint broken off earlier is not marked as
                        // shown.
                        om->showedTutorial[OverMaster::TUTORIAL_PANEL_SWIPE] = true;
                        om->SaveTutorialState();
                    }
                    state = 6;
                    break;
                default: break;
            }
        }
    }
    if (state == 1 && (ball->initialVel - ballOldVel).sqrMagnitude() >= 1e-10f) {
        ThumbsUp();
        state = 2;
        stateTimer = 1;
    } else if (state == 4) {
        // The rest must be unbroken: movement sets the time back to zero.
        if (ball->vel == eng::Vector3())
            stopTime += dt;
        else
            stopTime = 0;
        if (stopTime > STOP_HOLD) {
            ThumbsUp();
            state = 5;
            stateTimer = 1;
            // The door opens at the thumbs-up, not when the panel has left. Without an object of
            // that name the hint still runs to its end.
            if (eng::GameObject* go = eng::GameObject::Find("LockTutorial"))
                if (LockTutorial* lock = go->GetComponent<LockTutorial>()) lock->Unlock();
        }
    }
}
