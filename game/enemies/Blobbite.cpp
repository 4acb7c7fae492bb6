#include "game/enemies/Blobbite.h"

#include <cmath>
#include <sstream>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(Blobbite, Enemy) {
    r.Field("state", &Blobbite::state)
        .Field("stateTimer", &Blobbite::stateTimer)
        .Method("UpdateRotation", &Blobbite::UpdateRotation);
}

namespace {
// The hop turns the creature halfway through a segment, so its rotation follows the surface.
const bool blobbiteAnims = eng::AnimatorRequirements::Declare(
    "Blobbite", {{"Blobbite_Crawl"}, {"Blobbite_Hop", 0.4f, {"UpdateRotation"}}, {"Blobbite_Die"}});

// Steps of the route are whole tiles along one axis.
struct Step {
    int x = 0, y = 0;
    eng::Vector3 v() const { return {x * Blobbite::BLOBBITE_NODE_GAP, y * Blobbite::BLOBBITE_NODE_GAP, 0}; }
    Step ccw() const { return {-y, x}; }
    Step cw() const { return {y, -x}; }
    Step back() const { return {-x, -y}; }
};

// The rotation of a straight node, from the open side.
int AngleFacing(Step open) {
    if (open.y > 0) return Blobbite::ANGLE_FLOOR;
    if (open.y < 0) return Blobbite::ANGLE_CEILING;
    if (open.x > 0) return Blobbite::ANGLE_WALL_LEFT;
    return Blobbite::ANGLE_WALL_RIGHT;
}

// Turning in place can only go round once; a tile closed on all four sides has no way out.
constexpr int MAX_TURNS_IN_PLACE = 4;
}  // namespace

void Blobbite::Start() {
    Enemy::Start();
    projectileLaunchOffset = {0, BLOBBITE_LAUNCH_DROP, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    vel = {};
    lastPos = transform()->position();
    walkOnBlocks = true;
    facing = FACING_LEFT;
    state = ST_WALKING;
    stateTimer = 0;
    PlanRoute();
    // It shows the surface it starts on from the first frame, not only after its first hop.
    if (HasRoute()) transform()->SetRotation(static_cast<float>(angles[0]));
}

bool Blobbite::HasRoute() const { return !angles.empty() && angles.size() == destinations.size(); }

void Blobbite::PlanRoute() {
    angles.clear();
    destinations.clear();
    const eng::Vector3 start = transform()->position();
    destinations.push_back(start);
    curPosInLoop = 0;
    loopLength = BLOBBITE_NODE_GAP;
    if (!mapC) return;
    const MapContainer& m = *mapC;
    auto at = [&](eng::Vector3 p, Step s) {
        const eng::Vector3 q = p + s.v();
        return m.MapContents(q.x, q.y);
    };
    auto solid = [&](eng::Vector3 p, Step s) { return at(p, s) == MapContainer::SOLID; };
    auto filled = [&](eng::Vector3 p, Step s) { return at(p, s) != MapContainer::EMPTY; };
    auto sameTile = [](eng::Vector3 a, eng::Vector3 b) {
        return MapContainer::XtoTilePos(a.x) == MapContainer::XtoTilePos(b.x) &&
               MapContainer::YtoTilePos(a.y) == MapContainer::YtoTilePos(b.y);
    };

    Step dir;
    int firstAngle = 0;
    if (solid(start, {0, -1})) {
        dir = {-1, 0};
        firstAngle = ANGLE_FLOOR;
    } else if (solid(start, {0, 1})) {
        dir = {1, 0};
        firstAngle = ANGLE_CEILING;
    } else if (solid(start, {-1, 0})) {
        dir = {0, 1};
        firstAngle = ANGLE_WALL_LEFT;
    } else if (solid(start, {1, 0})) {
        dir = {0, -1};
        firstAngle = ANGLE_WALL_RIGHT;
    } else {
        // Nothing to cling to: it stays where it was put rather than travel an empty route.
        std::ostringstream where;
        where << gameObject()->name << " has no solid tile beside it at (" << start.x << ", " << start.y
              << ") and stays put";
        eng::Log::Warning(where.str());
        return;
    }
    angles.push_back(firstAngle);

    eng::Vector3 p = start;
    for (;;) {
        int turns = 0;
        bool turned = false;
        while (solid(p, dir)) {
            turned = true;
            if (++turns > MAX_TURNS_IN_PLACE) {
                // Walled in on every side: the nodes so far are all the route there is.
                loopLength = BLOBBITE_NODE_GAP * static_cast<float>(destinations.size());
                return;
            }
            if (filled(p, dir.ccw()))
                dir = filled(p, dir.cw()) ? dir.back() : dir.cw();
            else
                dir = dir.ccw();
        }
        const Step side = dir.ccw(), open = dir.cw();
        bool corner = false;
        eng::Vector3 next;
        // Right after a turn in place the open side is the wall it turned at, so it steps on
        // beside it. Otherwise a solid tile there belongs to another surface (a floor one tile under
        // its block), and stepping along it would lead the creature off its own block.
        if (solid(p, side) || (turned && solid(p, open))) {
            next = p + dir.v();
        } else {
            next = p + side.v();
            dir = side;
            corner = true;
        }
        next = MapContainer::CenterOfCurrentTile(next);
        if (sameTile(next, start)) break;
        destinations.push_back(next);
        angles.push_back(corner ? ANGLE_CORNER : AngleFacing(open));
        if (static_cast<int>(destinations.size()) >= MAX_DESTINATIONS) {
            std::ostringstream where;
            where << "Blobbite on the loose (" << start.x << ", " << start.y << ")";
            eng::Log::Warning(where.str());
            break;
        }
        p = next;
    }
    loopLength = BLOBBITE_NODE_GAP * static_cast<float>(destinations.size());
}

int Blobbite::AngleAfterNext() const {
    const size_t n = angles.size();
    return angles[(static_cast<size_t>(nextNode) + 1) % n];
}

void Blobbite::Move() {
    const float dt = TimeKeeper::capDeltaTime;
    const int n = static_cast<int>(destinations.size());
    curPosInLoop += SPEED_WALK * dt;
    if (curPosInLoop > loopLength) curPosInLoop -= loopLength;
    curNode = static_cast<int>(curPosInLoop / BLOBBITE_NODE_GAP);
    if (curNode >= n) curNode = 0;
    nextNode = curNode + 1 >= n ? 0 : curNode + 1;
    curOffset = std::fmod(curPosInLoop, BLOBBITE_NODE_GAP) / BLOBBITE_NODE_GAP;
    const float t = curOffset < 0 ? 0 : (curOffset > 1 ? 1 : curOffset);
    lastPos = transform()->position();
    const eng::Vector3 from = destinations[static_cast<size_t>(curNode)];
    const eng::Vector3 to = destinations[static_cast<size_t>(nextNode)];
    transform()->SetPosition(from + (to - from) * t);

    const int after = AngleAfterNext();
    if (after == ANGLE_CORNER) {
        // Rounding a corner: nothing lines up in front of its head.
        PlayStateAnimation("Hop");
        xTrigRange = yTrigRange = 0;
        return;
    }
    PlayStateAnimation(after != angles[static_cast<size_t>(nextNode)] ? "Hop" : "Crawl");
    if (after == ANGLE_FLOOR || after == ANGLE_CEILING) {
        xTrigRange = BLOBBITE_TRIGGER_NEAR;
        yTrigRange = BLOBBITE_TRIGGER_FAR;
    } else {
        xTrigRange = BLOBBITE_TRIGGER_FAR;
        yTrigRange = BLOBBITE_TRIGGER_NEAR;
    }
}

void Blobbite::UpdateRotation() {
    if (!HasRoute()) return;
    const int after = AngleAfterNext();
    if (after != ANGLE_CORNER) transform()->SetRotation(static_cast<float>(after));
}

eng::Vector3 Blobbite::GetVel() { return transform()->position() - lastPos; }

void Blobbite::Update() {
    if (PausedOrAsleep(BLOBBITE_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    if (!HasRoute()) return;
    RunStateTimer(stateTimer);
    Move();
    if (stateTimer <= 0) LookForBall();
}

void Blobbite::LookForBall() {
    if (!ball) return;
    const eng::Vector3 b = ball->transform()->position();
    const eng::Vector3 p = transform()->position();
    if (std::fabs(b.y - p.y) < yTrigRange && std::fabs(b.x - p.x) < xTrigRange) {
        switch (angles[static_cast<size_t>(nextNode)]) {
            case ANGLE_FLOOR:
                if (b.y - p.y > BLOBBITE_SHOT_CLEARANCE) FireProjectile({0, 1, 0});
                break;
            case ANGLE_CEILING:
                if (p.y - b.y > BLOBBITE_SHOT_CLEARANCE) FireProjectile({0, -1, 0});
                break;
            case ANGLE_WALL_LEFT:
                if (b.x - p.x > BLOBBITE_SHOT_CLEARANCE) FireProjectile({1, 0, 0});
                break;
            case ANGLE_WALL_RIGHT:
                if (p.x - b.x > BLOBBITE_SHOT_CLEARANCE) FireProjectile({-1, 0, 0});
                break;
            default:
                break;
        }
        // Shot or not, the ball in the box is looked at again a moment later.
        stateTimer = BLOBBITE_SHOT_PAUSE;
    }
}
