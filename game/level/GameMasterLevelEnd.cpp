// Tallies, the level's end, the severe miss check and the restart.
#include "game/level/GameMaster.h"

void GameMaster::GetGem(bool) {}
void GameMaster::GetTreasure(int which) { gotTreasure = which; }
void GameMaster::SpawnHeart() {}
void GameMaster::UpdateLifeMeter(int) {}
bool GameMaster::CheckForCollection() { return false; }
void GameMaster::EndLevel() { levelEnded = true; }
eng::Routine GameMaster::RestartLevel(float) { co_return; }
