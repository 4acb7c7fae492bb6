/*
 * Averages the frame rate over each UpdateInterval, writes it to the FPSDisplay text and passes
 * the mean of all intervals so far to the analytics object. Start switches off its own object but
 * still sets the countdown and looks up the text, so Update has what it needs if the object is
 * switched on later.
 */
#include "game/ui/HUDFPS.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "game/level/GameMaster.h"
#include "game/state/AnalyticsMaster.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(HUDFPS, eng::Behaviour) { r.Field("UpdateInterval", &HUDFPS::UpdateInterval); }

void HUDFPS::Start() {
    gameObject()->SetActive(false);
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gameMaster = go->GetComponent<GameMaster>();
    timeleft = UpdateInterval;
    if (eng::GameObject* go = eng::GameObject::Find("FPSDisplay")) FPSdisplay = go->GetComponent<eng::TextMesh>();
}

void HUDFPS::Update() {
    float dt = eng::Time::deltaTime;
    timeleft -= dt;
    // The average is of per-frame rates, not frames over time: at timeScale 1, frames of 0.01 s
    // and 0.04 s give (100 + 25) / 2 = 62.5. A zero delta adds nothing but still counts as a
    // frame.
    if (dt > 0) accum += eng::Time::timeScale / dt;
    ++frames;
    if (timeleft > 0) return;
    fps = frames > 0 ? accum / static_cast<float>(frames) : 0;
    lowfps = std::min(lowfps, fps);
    sumfps += fps;
    ++sumfpscount;
    if (FPSdisplay) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", fps);
        FPSdisplay->text = overrideFPS ? overrideContents : std::string(text);
        FPSdisplay->color = fps >= FPS_GOOD ? eng::Color{0, 1, 0, 1}
                            : fps < FPS_BAD ? eng::Color{1, 0, 0, 1}
                                            : eng::Color{1, 0.92156863f, 0.015686275f, 1};
    }
    if (OverMaster* om = OverMaster::Instance(); om && om->am) om->am->SetAvgFPS(sumfps / sumfpscount);
    timeleft = UpdateInterval;
    accum = 0;
    frames = 0;
}
