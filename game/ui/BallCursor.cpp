/*
 * Glides a cursor towards dest, stretched along its path while it moves and back to a facing
 * animation on arrival. SetPosHidden places it out of sight; SetDest reveals it and starts a move
 * from where it stands.
 */
#include "game/ui/BallCursor.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/TimeKeeper.h"

using eng::Vector3;

GLANCE_COMPONENT(BallCursor, eng::Behaviour) {}

namespace {
const bool cursorAnims = eng::AnimatorRequirements::Declare(
    "MapCursor", {{"Ball_MoveLeft"}, {"Ball_MoveRight"}, {"Ball_Stretch0"}, {"Ball_Stretch1"}, {"Ball_Stretch2"},
                  {"Ball_Stretch3"}, {"Ball_Stretch4"}, {"Ball_Stretch5"}, {"Ball_Stretch6"}, {"Ball_Stretch7"}});
}  // namespace

void BallCursor::Awake() {
    rend = GetComponent<eng::SpriteRenderer>();
    anim = GetComponent<eng::Animator>();
    sound = GetComponent<eng::AudioSource>();
    visible = false;
    // With dest at its own position, Update does not move it before a target is set.
    dest = transform()->position();
    PlayAnim("Ball_MoveRight", false);
    if (rend) rend->SetEnabled(false);
    if (sound) sound->SetOutputAudioMixerGroup("SFX");
}

void BallCursor::PlayAnim(const std::string& name, bool fromStart) {
    // Update asks for the arrival animation frame after frame, and this test keeps it from
    // restarting. SetDest passes fromStart to replay even the same stretch.
    if (!fromStart && playing == name) return;
    playing = name;
    if (!anim) return;
    if (fromStart)
        anim->Play(name, -1, 0);
    else
        anim->Play(name);
}

void BallCursor::Update() {
    Vector3 p = transform()->position();
    float k = std::clamp(EASE * TimeKeeper::capDeltaTime, 0.0f, 1.0f);
    p = p + (dest - p) * k;
    transform()->SetPosition(p);
    Vector3 d = dest - p;
    if (d.x * d.x + d.y * d.y + d.z * d.z < ARRIVED_SQR) PlayAnim(dest.x < p.x ? "Ball_MoveLeft" : "Ball_MoveRight", false);
}

void BallCursor::SetPosHidden(Vector3 pos) {
    transform()->SetPosition(pos);
    // dest moves too, or Update would glide the cursor back to its old target.
    dest = pos;
    if (rend) rend->SetEnabled(false);
    visible = false;
}

void BallCursor::SetDest(Vector3 pos) {
    if (!visible) {
        if (rend) rend->SetEnabled(true);
        visible = true;
    }
    if (sound) {
        sound->SetPitch(eng::Random::Range(0.7f, 1.3f));
        sound->Play();
    }
    // In mid-glide this is the current point, so the stretch fits the new path.
    lastPos = transform()->position();
    dest = pos;
    if (anim) anim->SetFloat("SquashModifier", 1);
    PlayAnim("Ball_Stretch" + std::to_string(GetStretchAngle(dest - lastPos, false)), true);
}

int BallCursor::GetStretchAngle(Vector3 vec, bool squash) {
    float len = std::sqrt(vec.x * vec.x + vec.y * vec.y + vec.z * vec.z);
    float e = 0;
    if (len > 1e-15f) e = std::acos(std::clamp(vec.y / len, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    float a = (vec.x < 0 ? 360 - e : e) + 11.25f;
    if (a > 360) a -= 360;
    int r = static_cast<int>(a / 22.5f) + (squash ? 4 : 0);
    return r % 8;
}
