#pragma once

namespace tarvolen {

// Numbered descriptions of the diagram mapping keys, as the preference page
// lists them.
enum DiagramStringId : int {
  IDS_DIAGRAM_FIRST_PIECE_KEY = 424,  // "white pawn, white square" ... "black king, black square" (to 447)
  IDS_DIAGRAM_LIGHT_SQUARE = 448,     // "white square"
  IDS_DIAGRAM_DARK_SQUARE = 449,      // "black square"
  IDS_DIAGRAM_FIRST_EDGE_KEY = 450,   // "top edge, coordinate a" ... "lower right corner" (to 485)
};

}  // namespace tarvolen
