#pragma once

#include "ground/commandtarget.h"

namespace tarvolen {

struct CGameCommandContext;

// When each of a game window's commands is enabled and checked, as one
// table of rules over a CGameCommandContext.
class CGameCommandRules {
 public:
  // Fills the state and returns true for a command of the game window;
  // false for any other command.
  static bool State(int id, const CGameCommandContext& context, CCommandState& state);
  // The board size (or Fit to Window) a size command selects, or -1.
  static int BoardSizeOf(int id);
  // The piece set a piece-set command selects, or -1.
  static int PieceSetOf(int id);
  // Playing against an engine is not offered: these stay greyed.
  static bool IsEngineGameCommand(int id);
};

}  // namespace tarvolen
