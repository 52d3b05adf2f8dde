#include "pgn/gameheader.h"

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
  for (size_t i = 0; i < kFieldNames.size(); ++i) {
    if (EqualNoCase(name, kFieldNames[i])) {
      if (field) *field = static_cast<EHeaderField>(i);
      return true;
    }
  }
  return false;
}

void CGameHeader::SetTag(std::string_view name, std::string value) {
  EHeaderField field;
  if (FieldOfTagName(name, &field)) {
    SetField(field, std::move(value));
    return;
  }
  for (const RatingTag& tag : kRatingTags) {
    if (EqualNoCase(name, tag.name)) {
      SetField(tag.rating, std::move(value));
      SetField(tag.system, tag.systemName);
      return;
    }
  }
  SetCustomTag(name, std::move(value));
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
