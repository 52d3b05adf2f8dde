#include "pgn/gameheader.h"

#include <cstdint>

#include "base/asciicase.h"

namespace tarvolen {
namespace {

// As views, so that looking a name up measures none of them.
constexpr std::array<std::string_view, CGameHeader::kFieldCount> kFieldNames = {
    "Event",       "Site",        "Date",          "Round",        "White",
    "Black",       "Result",      "Tarvolen",      "TarvolenSide", "Annotator",
    "ECO",         "PlyCount",    "WhiteRatingSystem", "BlackRatingSystem", "WhiteRating",
    "BlackRating", "WhiteTitle",  "BlackTitle",    "Opening",      "Setup",
    "FEN",         "Stage",       "Section",       "Board"};

// The field numbers ordered by the length of their names, and where the
// names of each length begin among them: a name is compared only with those
// of its own length.
constexpr size_t kLongestName = 17;
struct CNamesByLength {
  std::array<uint8_t, CGameHeader::kFieldCount> fields{};
  std::array<uint8_t, kLongestName + 2> begin{};
};
constexpr CNamesByLength kNamesByLength = [] {
  CNamesByLength table;
  size_t next = 0;
  for (size_t length = 0; length <= kLongestName; ++length) {
    table.begin[length] = static_cast<uint8_t>(next);
    for (size_t i = 0; i < kFieldNames.size(); ++i) {
      if (kFieldNames[i].size() == length) table.fields[next++] = static_cast<uint8_t>(i);
    }
  }
  table.begin[kLongestName + 1] = static_cast<uint8_t>(next);
  return table;
}();
static_assert(kNamesByLength.begin[kLongestName + 1] == CGameHeader::kFieldCount, "a field name is longer than kLongestName");

constexpr bool AllLetters() {
  for (const std::string_view name : kFieldNames) {
    for (const char c : name) {
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
  }
  return true;
}
static_assert(AllLetters(), "SameNameAs folds letters only");

// A name of the same length as a field's, compared without regard to case:
// the field's name is letters only, so a byte matches its letter when the
// two are equal with the case bit set.
bool SameNameAs(std::string_view name, std::string_view field) {
  for (size_t i = 0; i < name.size(); ++i) {
    if ((name[i] | 0x20) != (field[i] | 0x20)) return false;
  }
  return true;
}

struct RatingTag {
  std::string_view name;
  EHeaderField rating;
  EHeaderField system;
  const char* systemName;
};

constexpr RatingTag kRatingTags[] = {
    {"WhiteUSCF", EHeaderField::WhiteRating, EHeaderField::WhiteRatingSystem, "USCF"},
    {"BlackUSCF", EHeaderField::BlackRating, EHeaderField::BlackRatingSystem, "USCF"},
    {"WhiteElo", EHeaderField::WhiteRating, EHeaderField::WhiteRatingSystem, "Elo"},
    {"BlackElo", EHeaderField::BlackRating, EHeaderField::BlackRatingSystem, "Elo"},
};

}  // namespace

CGameHeader::CGameHeader() { Clear(); }

void CGameHeader::Clear() {
  for (std::string& field : m_fields) field.clear();
  m_fields[Index(EHeaderField::Result)].assign(1, '*');  // plain = "*" trips a false GCC 12 warning
  m_customTags.clear();
  m_sortedOtherTags.clear();
  m_startOffset = 0;
  m_reserved = 0;
  m_plyCount = 0;
  m_previewFlags.fill(false);
}

const char* CGameHeader::FieldTagName(EHeaderField field) {
  const size_t index = Index(field);
  // Each view is a whole literal, so its text ends with a null.
  return index < kFieldNames.size() ? kFieldNames[index].data() : "";
}

bool CGameHeader::FieldOfTagName(std::string_view name, EHeaderField* field) {
  if (name.size() > kLongestName) return false;
  // In field order, as the names of one length are.
  for (size_t k = kNamesByLength.begin[name.size()]; k < kNamesByLength.begin[name.size() + 1]; ++k) {
    const size_t i = kNamesByLength.fields[k];
    if (SameNameAs(name, kFieldNames[i])) {
      if (field) *field = static_cast<EHeaderField>(i);
      return true;
    }
  }
  return false;
}

void CGameHeader::SetTag(std::string_view name, std::string_view value) {
  EHeaderField field;
  if (FieldOfTagName(name, &field)) {
    SetField(field, value);
    return;
  }
  SetTagOfNoField(name, value);
}

void CGameHeader::SetTagOfNoField(std::string_view name, std::string_view value) {
  for (const RatingTag& tag : kRatingTags) {
    if (EqualNoCase(name, tag.name)) {
      SetField(tag.rating, value);
      SetField(tag.system, tag.systemName);
      return;
    }
  }
  SetCustomTag(name, std::string(value));
}

void CGameHeader::SetCustomTag(std::string_view name, std::string value) {
  for (CTagPair& tag : m_customTags) {
    if (EqualNoCase(tag.Name(), name)) {
      tag.SetValue(std::move(value));
      return;
    }
  }
  m_customTags.emplace_back(std::string(name), std::move(value));
}

const std::string* CGameHeader::CustomTagValue(std::string_view name) const {
  for (const CTagPair& tag : m_customTags) {
    if (EqualNoCase(tag.Name(), name)) return &tag.Value();
  }
  return nullptr;
}

bool CGameHeader::RemoveCustomTag(std::string_view name) {
  const size_t before = m_customTags.size();
  std::erase_if(m_customTags, [name](const CTagPair& tag) { return EqualNoCase(tag.Name(), name); });
  return m_customTags.size() != before;
}

}  // namespace tarvolen
