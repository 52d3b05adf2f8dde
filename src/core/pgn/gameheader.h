#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pgn/tagpair.h"

namespace tarvolen {

class CEcoTable;

// The fields of a game's tag set that have a place of their own. Every
// other tag is kept, in order, among the custom tags.
enum class EHeaderField {
  Event,
  Site,
  Date,
  Round,
  White,
  Black,
  Result,
  OwnTag,   // "Tarvolen": the program's own mark, "TARVOLEN 1.0" when it wrote the game
  OwnSide,  // "TarvolenSide": "1" when the board was shown reversed
  Annotator,
  Eco,
  PlyCount,
  WhiteRatingSystem,
  BlackRatingSystem,
  WhiteRating,
  BlackRating,
  WhiteTitle,
  BlackTitle,
  Opening,
  Setup,
  Fen,
  Stage,
  Section,
  Board,
  Count
};

// The tags of one game, also the unit that game lists, the PGN writer and
// the heading templates work with. Tag names compare without regard to case.
class CGameHeader {
 public:
  static constexpr int kFieldCount = static_cast<int>(EHeaderField::Count);
  // Index of the flag that makes "#ECODescription" expand to nothing while
  // a template is previewed.
  static constexpr int kPreviewEco = 0;

  CGameHeader();

  // Back to a fresh header: every text empty, Result "*", no custom tags,
  // offsets, ply count and flags 0; the ECO table binding is kept.
  void Clear();

  const std::string& Field(EHeaderField field) const { return m_fields[Index(field)]; }
  // Assigned, not moved in, so that a header used for game after game
  // keeps the storage of its fields.
  void SetField(EHeaderField field, std::string_view value) { m_fields[Index(field)].assign(value); }

  // The standard spelling of a field's tag name ("Event", "ECO", "FEN", ...).
  static const char* FieldTagName(EHeaderField field);
  // The field a tag name fills by itself, compared without regard to case.
  // The rating tags "WhiteElo", "WhiteUSCF" and their Black forms are not
  // fields; SetTag handles them.
  static bool FieldOfTagName(std::string_view name, EHeaderField* field);

  // Stores a tag read from PGN: into its field; "WhiteElo"/"WhiteUSCF" (and
  // the Black forms) set the rating and its system ("Elo" or "USCF");
  // any other name becomes a custom tag.
  void SetTag(std::string_view name, std::string_view value);
  // SetTag for a name FieldOfTagName found no field for.
  void SetTagOfNoField(std::string_view name, std::string_view value);

  const std::vector<CTagPair>& CustomTags() const { return m_customTags; }
  std::vector<CTagPair>& CustomTags() { return m_customTags; }
  // Replaces the value of the custom tag of that name, keeping its place,
  // or appends a new one.
  void SetCustomTag(std::string_view name, std::string value);
  // The value of the first custom tag of that name, or null.
  const std::string* CustomTagValue(std::string_view name) const;
  // Removes every custom tag of that name; returns whether one was there.
  bool RemoveCustomTag(std::string_view name);

  // Built by the PGN writer when it orders the other tags for output.
  const std::vector<CTagPair>& SortedOtherTags() const { return m_sortedOtherTags; }
  std::vector<CTagPair>& SortedOtherTags() { return m_sortedOtherTags; }

  std::uint64_t StartOffset() const { return m_startOffset; }
  void SetStartOffset(std::uint64_t offset) { m_startOffset = offset; }
  std::uint32_t Reserved() const { return m_reserved; }
  void SetReserved(std::uint32_t value) { m_reserved = value; }
  std::int32_t PlyCountNumber() const { return m_plyCount; }
  void SetPlyCountNumber(std::int32_t plies) { m_plyCount = plies; }

  bool PreviewFlag(int index) const { return index >= 0 && index < 3 && m_previewFlags[index]; }
  void SetPreviewFlag(int index, bool on) {
    if (index >= 0 && index < 3) m_previewFlags[index] = on;
  }

  const CEcoTable* EcoTable() const { return m_ecoTable; }
  void SetEcoTable(const CEcoTable* table) { m_ecoTable = table; }

 private:
  static size_t Index(EHeaderField field) { return static_cast<size_t>(field); }

  std::array<std::string, kFieldCount> m_fields;
  std::vector<CTagPair> m_customTags;
  std::vector<CTagPair> m_sortedOtherTags;
  std::uint64_t m_startOffset = 0;
  std::uint32_t m_reserved = 0;
  std::int32_t m_plyCount = 0;
  std::array<bool, 3> m_previewFlags{};
  const CEcoTable* m_ecoTable = nullptr;
};

}  // namespace tarvolen
