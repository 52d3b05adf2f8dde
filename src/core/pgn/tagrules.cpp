/*
 * Decides whether a typed name may become a custom tag. CheckNewCustomTag tests for reserved, then
 * in use, then badly formed, and the first match gives the message; "event" is therefore reported
 * as reserved even if it is also listed.
 */
#include "pgn/tagrules.h"

#include "base/asciicase.h"
#include "pgn/pgnstrings.h"
#include "pgn/tagpair.h"

namespace tarvolen {
namespace {

constexpr const char* kReservedNames[] = {
    "Event",      "Site",       "Date",       "Round",        "White",
    "Black",      "Result",     "ECO",        "Opening",      "Setup",
    "Stage",      "Section",    "Board",      "FEN",          "Tarvolen",
    "TarvolenSide", "WhiteUSCF", "BlackUSCF", "WhiteElo",     "BlackElo",
    "WhiteTitle", "BlackTitle", "WhiteRating", "BlackRating", "WhiteRatingSystem",
    "BlackRatingSystem", "Annotator", "PlyCount"};

constexpr size_t kMaxNameLength = 64;

// Plain ranges keep the answer independent of the locale, unlike isalnum.
bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool CTagRules::IsReserved(std::string_view name) {
  for (const char* reserved : kReservedNames) {
    if (EqualNoCase(name, reserved)) return true;
  }
  return false;
}

bool CTagRules::IsValidName(std::string_view name) {
  // The empty test must come before name[0] is read. A name of 64 characters passes, one of 65
  // does not.
  if (name.empty() || name.size() > kMaxNameLength || !IsAsciiAlnum(name[0])) return false;
  for (char c : name) {
    if (!IsAsciiAlnum(c) && c != '_') return false;
  }
  return true;
}

int CTagRules::CheckNewCustomTag(std::string_view name, const std::vector<std::string>& existing) {
  if (IsReserved(name)) return kStrTagReserved;
  for (const std::string& other : existing) {
    if (EqualNoCase(name, other)) return kStrTagInUse;
  }
  if (!IsValidName(name)) return kStrTagNameInvalid;
  return 0;
}

}  // namespace tarvolen
