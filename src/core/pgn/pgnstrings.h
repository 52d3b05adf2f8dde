#pragma once

namespace tarvolen {

// Numbers of the PGN texts in the string table.
constexpr int kStrPlayerWhite = 402;
constexpr int kStrPlayerBlack = 403;

// Why a comment, stamp or tag cannot be stored as typed (strings_edit.inc).
constexpr int kStrCommentBrace = 7300;
constexpr int kStrTextTooLong = 7301;
constexpr int kStrCommentWordTooLong = 7302;
constexpr int kStrTextControl = 7303;
constexpr int kStrTagNameInvalid = 7304;
constexpr int kStrTagReserved = 7305;
constexpr int kStrTagValueBracket = 7307;
constexpr int kStrTagInUse = 7306;

// A listed game whose place in its file now holds nothing (strings_files.inc).
constexpr int kStrGameNoLongerInFile = 7456;

// Error codes the PGN reader records besides the move result codes.
constexpr int kPgnErrorFormat = 41;        // a malformed move token
constexpr int kPgnErrorNoVariation = 42;   // "(" where no move can be varied

}  // namespace tarvolen
