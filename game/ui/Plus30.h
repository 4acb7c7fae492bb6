#pragma once
// The twin of TimerBump with its own face: the same rise and stand.
#include "game/ui/TimerBump.h"

class Plus30 : public TimerBump {};
