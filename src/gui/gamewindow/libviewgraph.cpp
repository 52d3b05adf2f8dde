// The game window's evaluation graph under the score sheet and the players'
// clocks above it, both read from the main line's comments.

#include "app/libdoc.h"
#include "chess/chessdefs.h"
#include "game/gamerecord.h"
#include "gamewindow/libview.h"
#include "score/clockstrip.h"
#include "score/evalgraph.h"
#include "score/evalseries.h"

namespace tarvolen {

namespace {

constexpr char kGraphSection[] = "EvalGraph";
constexpr char kGraphShownKey[] = "Show";
constexpr int kGap = 6;

}  // namespace

void CLibView::CreateGraph() {
  // The clock strip is made once and starts hidden; PlaceGraphAndClocks shows it when the game has
  // clocks. The graph exists only while its setting is on.
  if (m_clocks == nullptr) {
    m_clocks = new CClockStrip(this);
    m_clocks->hide();
  }
  if (!m_settings.GetBool(kGraphSection, kGraphShownKey, false) || m_graph != nullptr) return;
  m_graph = new CEvalGraph(this);
  m_graph->SetGameWindow(this);
}

void CLibView::ToggleEvalGraph() {
  // No graph object means that the graph is hidden, so the pointer itself is the state that is
  // toggled.
  const bool shown = m_graph == nullptr;
  // Written first, because CreateGraph reads this setting and would make nothing while it is still
  // false.
  m_settings.WriteBool(kGraphSection, kGraphShownKey, shown);
  if (shown) {
    CreateGraph();
  } else {
    delete m_graph;
    m_graph = nullptr;
  }
  UpdateGraph();
  LayOut();
}

int CLibView::ClocksHeight() const {
  // m_clocks needs no test here: UpdateGraph sets m_gameHasClocks only after it found the strip in
  // place.
  return m_gameHasClocks && !m_boardOnly ? m_clocks->StripHeight() + kGap : 0;
}

int CLibView::GraphHeight() const { return m_graph != nullptr && !m_boardOnly ? CEvalGraph::kHeight + kGap : 0; }

void CLibView::PlaceGraphAndClocks() {
  if (m_clocks != nullptr) {
    const int height = m_clocks->StripHeight();
    m_clocks->setGeometry(m_scoreRect.x(), m_scoreRect.y() - height - kGap, m_scoreRect.width(), height);
    m_clocks->setVisible(m_gameHasClocks && !m_boardOnly && m_scoreRect.width() > 0);
  }
  if (m_graph != nullptr) {
    // bottom() is the last row inside the rectangle, hence the 1. A sheet at y 100 with height 200
    // has bottom 299, so the graph starts at 306; a strip of height 20 above it starts at 74.
    m_graph->setGeometry(m_scoreRect.x(), m_scoreRect.bottom() + 1 + kGap, m_scoreRect.width(), CEvalGraph::kHeight);
    m_graph->setVisible(!m_boardOnly && m_scoreRect.width() > 0);
  }
}

void CLibView::UpdateGraph() {
  const CGameRecord& game = m_document.Game();
  const CEvalSeries series(game);
  const int current = series.IndexAt(game.Current());
  if (m_graph != nullptr) m_graph->ShowSeries(series, current);
  if (m_clocks == nullptr) return;
  if (series.HasClocks()) {
    const CPosition* position = game.CurrentPosition();
    // Without a position White counts as the side to move.
    const bool whiteToMove = position == nullptr || position->m_sideToMove != EColour::kBlack;
    m_clocks->ShowClocks(series.WhiteClockAt(current), series.BlackClockAt(current), whiteToMove);
  }
  // An edit may give the game its first clock or take its last away.
  if (series.HasClocks() != m_gameHasClocks) {
    // The flag must change before the layout runs, since ClocksHeight reads it to reserve the
    // space.
    m_gameHasClocks = series.HasClocks();
    LayOut();
  }
}

}  // namespace tarvolen
