/*
 * Defines the interface's virtual destructor out of line, with default behaviour.
 */
#include "game/world/BallTarget.h"

BallTarget::~BallTarget() = default;
