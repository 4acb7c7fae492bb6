// The layer animator as every level carries it: on the main camera, where the lava marker finds
// it by name.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/level/LayerAnimator.h"
#include "game/level/LevelFixture.h"
#include "game/world/MapPropertiesSetters/MapPropertiesSetterLava.h"

TEST_F(LevelTest, EveryLevelCameraAnimatesItsLayersAndTakesTheLavaLook) {
    OpenAndPlay();
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    LayerAnimator* anim = cam->GetComponent<LayerAnimator>();
    ASSERT_NE(anim, nullptr);
    eng::LogCapture log;
    eng::GameObject::Create("LavaMarker")->AddComponent<MapPropertiesSetterLava>();
    Step();
    EXPECT_FALSE(log.Contains("layer animator")) << "the marker found no animator";
    EXPECT_FLOAT_EQ(anim->TimePerLayer, MapPropertiesSetter::LAVA_TIME_PER_LAYER);
    int first = anim->activeLayer;
    Step(25);
    EXPECT_NE(anim->activeLayer, first);
}
