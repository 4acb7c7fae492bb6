/*
 * Runs a three-step sequence on one timer: wait, tremble, burst. Update starts the tremble when
 * the wall comes near the screen, calls Burst when that time is up, and switches the object off
 * once the rubble time has passed. The ball is held here but released elsewhere, by the boss at
 * the end of its first clack.
 */
#include "game/bosses/KingShielderXVII/KS17Wall.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(KS17Wall, Enemy) {
    r.Field("state", &KS17Wall::state)
        .Field("stateTimer", &KS17Wall::stateTimer)
        .Field("rockBomb", &KS17Wall::rockBomb)
        .Field("ks17", &KS17Wall::ks17)
        .Field("eyes", &KS17Wall::eyes);
}

void KS17Wall::Start() {
    // Its sources keep their own clips.
    overrideDefaultSFX = true;
    Enemy::Start();
    projectileLaunchOffset = {0, -4, 0};
    damageVector = {0, 1, 0};
    damageRange = 90;
    damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
    health = 1;
    walkOnBlocks = true;
    facing = FACING_RIGHT;
    vel = {};
    transform()->SetLocalScale({1, 1, 0});
    basePos = transform()->position();
    // basePos is taken before this shift, so the wall starts at the outer end of its tremble and
    // the first step brings it back.
    transform()->Translate({1, 0, 0});
    // The boss's music is ready for the moment the fight begins.
    if (const OverMaster* om = OverMaster::Instance(); om && om->mum) om->mum->PreloadTrack(MusicMaster::TRACK_BOSS);
}

void KS17Wall::Burst() {
    if (rockBomb) rockBomb->SetActive(true);
    for (int s : {SOUND_BURST, SOUND_RUBBLE})
        if (s < static_cast<int>(sounds.size()) && sounds[static_cast<size_t>(s)]) sounds[static_cast<size_t>(s)]->Play();
    if (eyes) eyes->SetActive(false);
    if (ks17) {
        ks17->SetActive(true);
        // The wall's object is switched off after the rubble time; detaching the boss first keeps
        // it from going with its parent.
        ks17->transform()->SetParent(nullptr);
    }
    // Just the picture goes. The object must stay active for the 2 seconds of rubble, since Update
    // counts them.
    if (rend) rend->SetEnabled(false);
    if (SOUND_RUMBLE < static_cast<int>(sounds.size()) && sounds[SOUND_RUMBLE]) sounds[SOUND_RUMBLE]->Stop();
    state = ST_EXPLODE;
    stateTimer = WALL_RUBBLE_TIME;
}

void KS17Wall::Update() {
    CheckPauseStatus();
    if (paused) return;
    Enemy::Update();
    if (RunStateTimer(stateTimer)) {
        if (state == ST_PREEXPLODE) {
            Burst();
        } else if (state == ST_EXPLODE) {
            gameObject()->SetActive(false);
            return;
        }
    }
    if (state == ST_WAIT || state == ST_PREEXPLODE) {
        eng::Vector3 p = transform()->position();
        // Flips between two places one unit apart: with basePos.x at 10 the wall goes 11, 10, 11,
        // one flip per unpaused frame.
        p.x = p.x > basePos.x ? basePos.x : basePos.x + 1;
        transform()->SetPosition(p);
    }
    if (state == ST_WAIT && OnScreen(WALL_TRIGGER_DISTANCE)) {
        // Leaving ST_WAIT makes this happen once, so the ball is held a single time.
        state = ST_PREEXPLODE;
        stateTimer = WALL_TREMBLE_TIME;
        if (Ball* b = ball ? ball->GetComponent<Ball>() : nullptr) b->EventPause(true);
    }
}
