// One letter cell of the board: its letter, its place on the grid, and the stored colour and
// scale that a cancelled selection returns it to. It also receives the hit of a touch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/element.h"
#include "platform/vec.h"

class GamePlay;
class ItemScr;

using CellList = std::vector<ItemScr*>;

// The scale of a chosen letter.
inline constexpr float kChosenScale = 1.15f;

class ItemScr : public Component {
 public:
  // From the cell template.
  Element* t = nullptr;           // the letter
  Element* background = nullptr;  // the tile behind it

  Vec3 GetOScale() const { return oscale; }
  void SetOScale(Vec3 v) { oscale = v; }
  void ReturnOScale();
  Color GetTxtColor() const;
  void SetTxtColor(Color c);
  void returnOColor();
  void SetOcolor();
  void ResetColor();
  void SetTxt(const std::string& s);
  void SetBackground(const Picture* p);
  void SetGP(GamePlay* g) { gamePlay = g; }
  Vec2 GetPos() const { return pos; }
  void SetPos(Vec2 p) { pos = p; }

  // The cell has been touched: the selection rules.
  void ChoseItem();
  void Touched() override { ChoseItem(); }
  void NonEffect();
  void CheckChosen();

  // For hosts and tests.
  Color storedColor() const { return oColor; }
  int index() const;

 private:
  void EffectChosen();
  void SetDirection(CellList& list);
  void AddItemsFollowDirection(CellList& list);
  void AddItemToList(CellList& list);

  GamePlay* gamePlay = nullptr;
  Vec2 pos;
  Color oColor = kOpaqueWhite;
  Vec3 oscale = Vec3::Uniform(1);
};
