/*
 * Builds one lookup table from the strings_*.inc files, each of whose entries becomes an emplace
 * through the TARVOLEN_STRING macro. The table is filled on the first lookup and only read after
 * that.
 */
#include "resources/stringtable.h"

#include <unordered_map>

namespace tarvolen {
namespace {

const std::unordered_map<int, std::string>& Table() {
  static const std::unordered_map<int, std::string> table = [] {
    std::unordered_map<int, std::string> texts;
// emplace keeps the first text when a number occurs twice.
#define TARVOLEN_STRING(id, text) texts.emplace((id), (text));
#include "resources/strings_chess.inc"
#include "resources/strings_pgn.inc"
#include "resources/strings_app.inc"
#include "resources/strings_library.inc"
#include "resources/strings_score.inc"
#include "resources/strings_gui.inc"
#include "resources/strings_prefs.inc"
#include "resources/strings_edit.inc"
#include "resources/strings_engine.inc"
#include "resources/strings_board.inc"
#include "resources/strings_gamewindow.inc"
#include "resources/strings_files.inc"
#undef TARVOLEN_STRING
    return texts;
  }();
  return table;
}

}  // namespace

const std::string& StringText(int id) {
  // A static text, so that an unknown number can also be answered with a reference.
  static const std::string empty;
  const auto& table = Table();
  const auto found = table.find(id);
  return found == table.end() ? empty : found->second;
}

bool HasStringText(int id) { return Table().count(id) != 0; }

}  // namespace tarvolen
