#include "game/ui/menus/ClearDataHandler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/ScreenSettingsHolder.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(ClearDataHandler, eng::Behaviour) {}

void ClearDataHandler::Start() { StartRoutine(Reboot()); }

eng::Routine ClearDataHandler::Reboot() {
    co_await eng::WaitEndOfFrame{};
    co_await eng::WaitEndOfFrame{};
    // Every object the logo scene makes must go, not only the game state: a survivor would
    // destroy the new copy as its duplicate and keep references into the old state, and the
    // new game state would lose its music player.
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) eng::GameObject::Destroy(go);
    if (OverMaster* om = OverMaster::Instance()) eng::GameObject::Destroy(om->gameObject());
    if (MusicMaster* m = MusicMaster::instance.Get()) eng::GameObject::Destroy(m->gameObject());
    if (TimeKeeper* t = TimeKeeper::instance.Get()) eng::GameObject::Destroy(t->gameObject());
    if (ScreenSettingsHolder* s = ScreenSettingsHolder::Instance()) eng::GameObject::Destroy(s->gameObject());
    co_await eng::WaitEndOfFrame{};
    co_await eng::WaitEndOfFrame{};
    eng::World::Current().LoadScene(OverMaster::SCENE_LOGO);
}
