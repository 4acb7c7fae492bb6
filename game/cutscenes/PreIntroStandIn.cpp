#include "game/cutscenes/PreIntroStandIn.h"

#include "engine/core/ComponentRegistry.h"
#include "game/state/OverMaster.h"

GLANCE_COMPONENT(PreIntroStandIn, eng::Behaviour) {}

void PreIntroStandIn::Start() { StartRoutine(BackToTitle()); }

eng::Routine PreIntroStandIn::BackToTitle() {
    // A load refused while the previous one still runs would leave us here.
    co_await eng::WaitUntil{[] { return OverMaster::Instance() && !OverMaster::Instance()->loading; }};
    // A dark beat where the story will be told.
    co_await eng::WaitRealSeconds{HOLD_SECONDS};
    if (OverMaster* om = OverMaster::Instance()) om->GoToTitle();
}
