#pragma once
// Base of game objects and components: a name-free identity with a life token for handles.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"

namespace eng {

class Object {
public:
    Object() : life(std::make_shared<LifeToken>()) {}
    virtual ~Object() { life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return life->alive; }
    const std::shared_ptr<LifeToken>& LifeTokenPtr() const { return life; }

protected:
    void MarkDead() { life->alive = false; }

private:
    std::shared_ptr<LifeToken> life;
};

}  // namespace eng
