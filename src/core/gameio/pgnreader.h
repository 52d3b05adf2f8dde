#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "chess/bitposition.h"
#include "game/gamerecord.h"
#include "pgn/gameheader.h"
#include "pgn/gameloadresult.h"
#include "pgn/pgntokenizer.h"

namespace tarvolen {

// Reads one game of PGN text into a header and a game record, playing each
// move through the SAN routines. Forgiving: an error is recorded in the game
// record (with an error node holding the text that could not be read) and
// the load goes on; after an error inside a variation, reading resumes after
// that variation. One reader serves one load; the caller empties the record
// (and header) first.
class CPgnReader {
 public:
  CPgnReader(CGameHeader& header, CGameRecord& record);

  // With the header's Setup "1", sets the game's start position from its
  // FEN tag with the strict reader. Returns that reader's code (8 to 14, 0
  // when accepted or when Setup is not "1").
  int ApplySetUpTags();
  // The message for a code ApplySetUpTags returned.
  static std::string ErrorMessage(int code);

  // Opens the file, seeks to the header's start offset and reads one game.
  CGameLoadResult LoadGameFromFile(const std::string& path, const std::atomic<bool>* cancel = nullptr);
  // Reads the first game of a text (at most its first 16,384 characters).
  int LoadGameFromText(std::string_view text);

  // Reads one game from the tokenizer's position. A tag that belongs to the
  // next game is pushed back, so that calling again with a fresh header and
  // record reads that game. Returns 1 when an error was recorded, else 0.
  int ReadGame(CPgnTokenizer& tokenizer, const std::atomic<bool>* cancel = nullptr);
  // Whether the last ReadGame met any token at all.
  bool SawTokens() const { return m_sawTokens; }

 private:
  void SyncFromCurrent();
  const EPiece* Board() const;
  int PlayMove(PgnTokenKind kind, std::string_view text);
  // field: the header field the name fills, null for none.
  void TakeTagPair(std::string_view name, const EHeaderField* field, std::string_view value);
  void TakeEscapeLine(const std::string& line);
  void RecordError(int code, const CPgnTokenizer& tokenizer);
  void AttachSkippedText(const CPgnTokenizer& tokenizer, std::uint64_t upTo);
  void Finish(std::uint64_t end);

  CGameHeader& m_header;
  CGameRecord& m_record;
  EColour m_side = EColour::kWhite;
  int m_ply = 1;  // ply of the next move
  // The position last taken up, whose board the moves are read on when the
  // bitboards cannot be used; null before any.
  const CPosition* m_position = nullptr;
  std::string m_errorText;
  std::uint64_t m_errorStart = 0;
  int m_depth = 0;
  bool m_skipping = false;
  int m_returnDepth = -1;
  bool m_sawTokens = false;
  bool m_fromText = false;
  std::string m_sourcePath;
  std::string m_sourceText;
  // The bitboards of m_bitsOf, the position the reader stands on, or of
  // nothing when null.
  CBitPosition m_bits;
  const CPosition* m_bitsOf = nullptr;
};

}  // namespace tarvolen
