#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/documentlistener.h"
#include "app/documentprompter.h"
#include "app/libdoc.h"
#include "chess/chessdefs.h"
#include "squarename.h"
#include "testfiles.h"

namespace tarvolen::testing_support {

using test::Sq;

// Records what the document tells its windows, in order. Like the game
// window, it steps the game when told that a solitaire guess was right.
class CRecordingListener : public CDocumentListener {
 public:
  explicit CRecordingListener(CLibDoc* doc = nullptr) : m_doc(doc) {}
  void DrawPosition() override { m_calls.push_back(kMsgDrawPosition); }
  void AnimateNextMove() override { m_calls.push_back(kMsgAnimateNextMove); }
  void PostEngine() override { m_calls.push_back(kMsgPostEngine); }
  void SolitaireNextMove() override {
    m_calls.push_back(kMsgSolitaireNextMove);
    if (m_doc) m_doc->NextMove();
  }
  void StartAutoPlay() override { m_calls.push_back("auto-play"); }
  void UpdateStatusBarPane(int pane, const std::string& text) override {
    m_calls.push_back(std::string(kMsgUpdateStatusBarPane) + " " + std::to_string(pane) + " '" + text + "'");
  }
  void TitleChanged(const std::string& title) override { m_calls.push_back("title " + title); }

  std::vector<std::string> Take() {
    std::vector<std::string> calls;
    calls.swap(m_calls);
    return calls;
  }

 private:
  CLibDoc* m_doc;
  std::vector<std::string> m_calls;
};

// Answers the document's questions from a script; records what it was asked.
class CScriptedPrompter : public CDocumentPrompter {
 public:
  EPiece ChoosePromotion(EColour colour) override {
    m_promotionColours.push_back(colour);
    EPieceKind kind = EPieceKind::kQueen;
    if (!m_promotionKinds.empty()) {
      kind = m_promotionKinds.front();
      m_promotionKinds.pop_front();
    }
    return PieceOf(kind, colour);
  }
  void ShowInformation(const std::string& text) override { m_information.push_back(text); }
  bool ConfirmOkCancel(const std::string& text) override {
    m_questions.push_back(text);
    return m_answerOk;
  }
  std::string AskSavePath(const std::string& suggested) override {
    m_savePathRequests.push_back(suggested);
    return m_savePath;
  }

  std::deque<EPieceKind> m_promotionKinds;
  std::vector<EColour> m_promotionColours;
  std::vector<std::string> m_information;
  std::vector<std::string> m_questions;
  std::vector<std::string> m_savePathRequests;
  bool m_answerOk = true;
  std::string m_savePath;
};

// Enters moves given as "e2e4" square pairs, without animation.
inline void EnterMoves(CLibDoc& doc, const std::vector<std::string>& moves) {
  for (const std::string& move : moves) doc.EnterMove(Sq(move.c_str()), Sq(move.c_str() + 2), false);
}

// The tree in text order, one token per node: moves as their squares
// ("e2e4"), "(" and ")" for variation starts and ends, "!" for error nodes;
// a move's glyph as "$n" and its diagram mark as "#" right after it.
inline std::string TreeText(const CGameRecord& game) {
  std::string text;
  for (const CGameNode& node : game.TextOrder()) {
    switch (node.m_type) {
      case GameNodeType::kRoot:
        continue;
      case GameNodeType::kVariationStart:
        text += "(";
        break;
      case GameNodeType::kVariationEnd:
        text += ")";
        break;
      case GameNodeType::kMainError:
      case GameNodeType::kVariationError:
        text += "!";
        break;
      default: {
        const CPosition& p = node.m_position;
        text += std::string{FileLetter(p.m_from), RankDigit(p.m_from), FileLetter(p.m_to), RankDigit(p.m_to)};
        if (p.m_glyph) text += "$" + std::to_string(p.m_glyph);
        if (p.m_diagramMark) text += "#";
      }
    }
    text += " ";
  }
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace tarvolen::testing_support
