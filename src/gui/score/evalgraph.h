#pragma once

#include <QWidget>

#include <vector>

#include "score/evalseries.h"

namespace tarvolen {

// The evaluation graph under the score sheet: the evaluations of the main
// line's comments by ply, from White's side and clipped, White's share
// light and Black's dark, with the current move marked. A click or a drag
// asks the game window to go to that move; the graph never changes the
// game itself.
class CEvalGraph : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 80;
  static constexpr int kChildId = 32968;
  static const QColor kWhiteShare;
  static const QColor kBlackShare;
  static const QColor kNoEvaluation;
  static const QColor kCurrentMark;

  explicit CEvalGraph(QWidget* parent = nullptr);

  // Where the go-to-move messages go; the parent widget unless set.
  void SetGameWindow(QObject* gameWindow) { m_gameWindow = gameWindow; }
  // The points to draw and the index of the current one (-1: the start).
  void ShowSeries(const CEvalSeries& series, int current);

  int PointCount() const { return static_cast<int>(m_points.size()); }
  int Current() const { return m_current; }
  // The x of a point, and the point nearest to an x; -1 without points.
  int XOfPoint(int index) const;
  int PointAt(int x) const;
  // The y of an evaluation in centipawns from White's side.
  int YOfEval(long centipawns) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void GoTo(int x);

  std::vector<CEvalPoint> m_points;
  bool m_hasEvals = false;
  int m_current = -1;
  QObject* m_gameWindow = nullptr;
};

}  // namespace tarvolen
