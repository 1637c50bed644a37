// TEMPORARY: placeholders so the foundation links; replaced by the selection and word check.
#include "game_play.h"
void GamePlay::Update() {}
void GamePlay::OnFingerDown2D() {}
void GamePlay::OnFingerDown() {}
void GamePlay::OnFingerUp() {}
void GamePlay::SetColor() {}
void GamePlay::ResetCItems() {}
void GamePlay::ResetApart(int) {}
void GamePlay::ResetItem(int) {}
void GamePlay::CheckResult() {}
void ItemScr::ChoseItem() {}
