// Shots against the real ball: damage, invincibility and the web.
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "game/enemies/Projectile.h"
#include "game/ball/BallFixture.h"

namespace {

// Puts single shots onto the ball and checks its health, invincibility and status afterwards. Shot
// builds a projectile and steps the world once to set it up; Touch then delivers the hit by a
// direct call, so no test waits for a flight or a collision.
class ProjectileBallTest : public BallWorldTest {
protected:
    Projectile* Shot(bool causeSlow, bool destroyOnHit) {
        eng::GameObject* go = eng::GameObject::Create("WebShot");
        go->SetLayer(LAYER_OBJECTS);
        go->transform()->SetPosition(PARKED + eng::Vector3(0, 200, 0));
        go->AddComponent<eng::CircleCollider2D>()->SetRadius(3);
        auto* p = go->AddComponent<Projectile>();
        p->causeSlow = causeSlow;
        p->destroyOnHit = destroyOnHit;
        eng::LogCapture quiet;
        Step();
        p->Reset();
        // Set last, so neither the step nor Reset can change the speed the shot ends up with.
        p->vel = {-40, 0, 0};
        return p;
    }
    void Touch(Projectile* p) {
        p->transform()->SetPosition(BallPos());
        p->GetHit({});
    }
};

TEST_F(ProjectileBallTest, AShotHurtsTheBallOnceWhileItIsInvincible) {
    Place({100, 100, 0}, {});
    Projectile* first = Shot(false, true);
    // Both shots are made before the first touch, because making one steps the world and would use
    // up some of the ball's invincibility.
    Projectile* second = Shot(false, true);
    Touch(first);
    EXPECT_EQ(ball->health, 4);
    EXPECT_GT(ball->invincTime, 0);
    Touch(second);
    EXPECT_EQ(ball->health, 4) << "still invincible from the first";
    EXPECT_TRUE(second->hasHit) << "the shot is spent all the same";
}

// The web goes on before the damage: a ball hurt first would be invincible and slip through.
TEST_F(ProjectileBallTest, AWebbingShotWebsTheBallItHurts) {
    Place({100, 100, 0}, {});
    Projectile* shot = Shot(true, true);
    Touch(shot);
    EXPECT_EQ(ball->health, 4);
    EXPECT_EQ(ball->status, Ball::STATUS_WEB);
}

TEST_F(ProjectileBallTest, APlainShotLeavesTheBallsStatusAlone) {
    Place({100, 100, 0}, {});
    // Differs from the webbing shot only in causeSlow, so the status depends on that flag and not
    // on the damage.
    Touch(Shot(false, true));
    EXPECT_EQ(ball->status, Ball::STATUS_NORMAL);
}

}  // namespace
