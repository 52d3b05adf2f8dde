/*
 * Names string-table numbers; the set-up check passes 7320 to 7328 to StringText for its refusal
 * messages, so each must match its entry in the table.
 */
#pragma once

namespace tarvolen {

// Numbers of the editing dialogs' texts (strings_edit.inc).
constexpr int kStrSetupHint = 416;
constexpr int kStrAdornHint = 756;
constexpr int kStrSetupKings = 7320;
constexpr int kStrSetupPawnRank = 7321;
constexpr int kStrSetupOpponentInCheck = 7322;
constexpr int kStrSetupCastling = 7323;
constexpr int kStrSetupEnPassant = 7324;
constexpr int kStrSetupFullMove = 7325;
constexpr int kStrSetupHalfMove = 7326;
constexpr int kStrSetupEnPassantText = 7327;
constexpr int kStrSetupTooMany = 7328;

}  // namespace tarvolen
