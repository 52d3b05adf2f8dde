/*
 * Connects the view to its engine link: it runs the analysis commands, passes the pane's pause and
 * switch messages on, and finds the pane's place below the score sheet. The link reports size
 * changes by a signal that leads back to LayOut, which subtracts AnalysisHeight from the sheet and
 * then calls PlaceAnalysisPane.
 */
#include <QFontMetrics>

#include "app/libdoc.h"
#include "engine/analysispane.h"
#include "engine/enginelink.h"
#include "engine/switchenginesdialog.h"
#include "game/gamerecord.h"
#include "gamewindow/libview.h"
#include "ground/commandids.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "score/movview.h"

namespace tarvolen {

// --- Analysis: the commands, the pane's messages and its place ---

void CLibView::CreateAnalysis() {
  m_analysis = new CEngineLink(this, m_services);
  connect(m_analysis, &CEngineLink::layoutChanged, this, [this] {
    // The link can still signal while the destructor turns it off, hence the test.
    if (!m_closing) LayOut();
  });
}

// True means the command belongs here, even when there is no pane to act on; false leaves it to
// the caller.
bool CLibView::AnalysisCommand(int id) {
  if (m_analysis == nullptr) return false;
  switch (id) {
    case cmd::kAnalyzePosition: {
      const CGameRecord& game = m_document.Game();
      const CPosition* position = game.CurrentPosition();
      if (m_analysis->Toggle(position ? *position : CPosition(), game.CurrentNumber(), m_document.BoardStyle().Size(),
                             height())) {
        CScrollToNdxMessage::Post(m_score, game.CurrentNumber());
      }
      return true;
    }
    case cmd::kSwitchEngine:
      if (CAnalysisPane* pane = m_analysis->Pane()) {
        CSwitchEnginesDialog dialog(pane->EngineName(), this);
        if (dialog.exec() == QDialog::Accepted) m_analysis->SwitchTo(dialog.ChosenName());
      }
      return true;
    case cmd::kPauseAnalysis:
      m_analysis->SetPaused(!m_analysis->Paused());
      return true;
    case cmd::kCopyAnalysis:
      if (CAnalysisPane* pane = m_analysis->Pane()) pane->Copy();
      return true;
    case cmd::kIncreaseAnalysis:
      m_analysis->Increase(height());
      return true;
    case cmd::kDecreaseAnalysis:
      m_analysis->Decrease();
      return true;
    case cmd::kAnnotateGame:
      AnnotateGame();
      return true;
    default:
      return false;
  }
}

// A height above 0 implies that the pane exists, which PlaceAnalysisPane relies on when it uses
// Pane() unchecked.
int CLibView::AnalysisHeight() const {
  return m_analysis != nullptr && m_analysis->IsOn() && m_analysis->Pane() != nullptr ? m_analysis->Height() : 0;
}

void CLibView::PlaceAnalysisPane(int labelLine) {
  if (AnalysisHeight() == 0) return;
  // Under the score sheet and the evaluation graph.
  const int scoreBottom = m_scoreRect.bottom() + 1 + GraphHeight();
  int x = m_scoreRect.x();
  // When the board area ends above the pane, the pane runs under the board.
  if (LabelStripTop() + (m_labelsShown ? labelLine : 0) < scoreBottom + 13) x = 10;
  const QRect rect(x, scoreBottom + 15, m_scoreRect.right() + 1 - x, std::max(0, height() - scoreBottom - 20));
  m_analysis->Pane()->setGeometry(rect);
  m_analysis->Pane()->show();
}

qintptr CLibView::OnEnginePause(const CNamedMessageEvent& m) {
  // Sets the state the message carries, whereas the menu command flips the present one.
  if (m_analysis != nullptr) m_analysis->SetPaused(CEnginePauseMessage::First(m));
  return 0;
}

qintptr CLibView::OnSwitchEngine(const CNamedMessageEvent& /*m*/) {
  if (m_analysis != nullptr) m_analysis->SwitchToPaneChoice();
  return 0;
}

}  // namespace tarvolen
