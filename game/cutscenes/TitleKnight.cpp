/*
 * Runs the knight to the right, on the title or on the map. On the map, Start first tells two of
 * the carried objects which treasure to show, and Update then lets the objects go by distance run,
 * not by time.
 */
#include "game/cutscenes/TitleKnight.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldConvert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/MapMaster.h"

namespace {
const bool knightAnims = eng::AnimatorRequirements::Declare("Knight", {{"Knight_RunOut"}});

// The dropped treasure belongs to the map; its `which` is set through the registry, by name,
// as the scene data would set it.
class NoRefs : public eng::RefResolver {
public:
    // Answers any object reference with null. It is here because applying a field takes a
    // resolver, though a plain number has nothing to resolve.
    void Defer(eng::Component&, const std::string&, std::function<void(eng::GameObject*)> assign) override {
        assign(nullptr);
    }
};

// Sets the first matching component only; an object without one, or without the field, is left as
// it is.
void SetWhich(eng::GameObject* go, int which) {
    if (!go) return;
    NoRefs none;
    for (const auto& c : go->Components()) {
        const eng::ClassInfo* info = c ? c->classInfo() : nullptr;
        if (!info || !info->IsA("KnightDroppedTreasure")) continue;
        if (const eng::FieldInfo* f = info->FindField("which")) f->apply(*c, nlohmann::json(which), none);
        return;
    }
}
}  // namespace

GLANCE_COMPONENT(TitleKnight, eng::Behaviour) {
    r.Field("onMapScreen", &TitleKnight::onMapScreen)
        .Field("droppedObjects", &TitleKnight::droppedObjects)
        .Field("world", &TitleKnight::world);
}

// Each world has a pair of numbers: world -1 gives 0 and 1, world 0 gives 2 and 3. Any element but
// TREASURE_A gets the second of the pair.
int TitleKnight::TreasureFor(int world, int element) {
    return element == TREASURE_A ? 2 * world + 2 : 2 * world + 3;
}

void TitleKnight::Start() {
    om = OverMaster::Instance();
    anim = GetComponent<eng::Animator>();
    if (anim) anim->Play("Knight_RunOut");
    if (!onMapScreen) return;
    // The map's own world, not the game state's: a new game's map shows world -1 while the
    // knight opens world 1, and the stored world is already 0 then.
    int n = world != NO_WORLD ? world : (om ? om->currentWorld : 0);
    // A map controller in the scene overrides both the world field and the stored world.
    if (eng::GameObject* go = eng::GameObject::Find("MapMaster"))
        if (MapMaster* map = go->GetComponent<MapMaster>()) n = map->currentWorld;
    for (int e : {TREASURE_A, TREASURE_B})
        if (e < static_cast<int>(droppedObjects.size())) SetWhich(droppedObjects[e].Get(), TreasureFor(n, e));
}

void TitleKnight::Update() {
    eng::Transform* t = transform();
    if (onMapScreen) {
        const float step = MAP_SPEED * TimeKeeper::capDeltaTime;
        t->SetPosition(t->position() + eng::Vector3{step, 0, 0});
        objectRelease -= step;
        if (objectRelease < 0) {
            // Adding the step keeps the overshoot, so the spacing doesn't drift with the frame
            // rate. The first object falls after 64 units, 0.64 s, and the fifth after 64 + 4 * 23
            // = 156.
            objectRelease += RELEASE_STEP;
            if (objectTreasure < static_cast<int>(droppedObjects.size())) {
                if (eng::GameObject* go = droppedObjects[objectTreasure].Get()) {
                    // Cut loose from the knight, or it would run on with him.
                    go->transform()->SetParent(nullptr, true);
                    go->SetActive(true);
                }
            }
            ++objectTreasure;
        }
        return;
    }
    if (om && om->screenWiped) t->SetPosition(t->position() + eng::Vector3{TITLE_SPEED * eng::Time::deltaTime, 0, 0});
}
