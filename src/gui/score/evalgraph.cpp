/*
 * Draws a series of evaluations as a filled area and turns mouse positions back into moves.
 * XOfPoint and PointAt map between point index and x with the same margins, so a click lands on
 * the point drawn nearest to it. GoTo only posts a message; the mark moves when ShowSeries is
 * called with a new current index.
 */
#include "score/evalgraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

#include "ground/messagenames.h"
#include "ground/namedmessage.h"

namespace tarvolen {
namespace {

// Room left and right of the first and last point, and above and below the
// clipped evaluations.
constexpr int kSideMargin = 4;
constexpr int kEdgeMargin = 3;

}  // namespace

const QColor CEvalGraph::kWhiteShare(236, 236, 236);
const QColor CEvalGraph::kBlackShare(72, 72, 72);
const QColor CEvalGraph::kNoEvaluation(160, 160, 160);
const QColor CEvalGraph::kCurrentMark(230, 120, 0);

CEvalGraph::CEvalGraph(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EVALUATION GRAPH"));
  setProperty("childId", kChildId);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
}

void CEvalGraph::ShowSeries(const CEvalSeries& series, int current) {
  // The points are copied, so the graph does not depend on the series after this call.
  m_points = series.Points();
  m_hasEvals = series.HasEvals();
  m_current = current;
  update();
}

int CEvalGraph::XOfPoint(int index) const {
  const int count = PointCount();
  if (count == 0) return -1;
  const int span = std::max(0, width() - 1 - 2 * kSideMargin);
  if (count == 1) return kSideMargin + span / 2;
  // With width 209 the span is 200, so point 1 of 5 lies at 4 + 200 * 1 / 4 = 54. The product is
  // taken in long long so that it cannot overflow an int.
  return kSideMargin + static_cast<int>(static_cast<long long>(span) * index / (count - 1));
}

int CEvalGraph::PointAt(int x) const {
  const int count = PointCount();
  // Gives -1 without points and 0 for a single one, and keeps count - 1 from being 0 or less
  // below.
  if (count <= 1) return count - 1;
  const int span = std::max(1, width() - 1 - 2 * kSideMargin);
  const double index = static_cast<double>(x - kSideMargin) * (count - 1) / span;
  // Reverses XOfPoint with rounding: for 5 points and a span of 200, x = 80 gives 1.52 and so
  // point 2, drawn at 104. An x in the margins is clamped to the first or last point.
  return std::clamp(static_cast<int>(index + 0.5), 0, count - 1);
}

int CEvalGraph::YOfEval(long centipawns) const {
  const int middle = height() / 2;
  const int half = std::max(0, middle - kEdgeMargin);
  // At height 80 the middle is 40 and half is 37, so kClip lands at y = 3 and -kClip at 77. A
  // value beyond kClip would leave the margin.
  return middle - static_cast<int>(static_cast<long long>(half) * centipawns / CEvalSeries::kClip);
}

void CEvalGraph::paintEvent(QPaintEvent* /*e*/) {
  QPainter painter(this);
  if (!m_hasEvals) {
    painter.fillRect(rect(), kNoEvaluation);
  } else {
    painter.fillRect(rect(), kBlackShare);
    // White's share runs from the bottom up to the evaluations.
    QPolygonF share;
    share << QPointF(XOfPoint(0), height());
    for (int i = 0; i < PointCount(); ++i) {
      const CEvalPoint& point = m_points[static_cast<size_t>(i)];
      // A point without an evaluation adds no corner, so the edge runs straight between its
      // evaluated neighbours.
      if (point.m_hasEval) share << QPointF(XOfPoint(i), YOfEval(point.m_centipawns));
    }
    share << QPointF(XOfPoint(PointCount() - 1), height());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWhiteShare);
    painter.drawPolygon(share);
    // The area outside the first and last point stays neutral.
    painter.fillRect(QRect(0, 0, XOfPoint(0), height()), kNoEvaluation);
    painter.fillRect(QRect(XOfPoint(PointCount() - 1) + 1, 0, width(), height()), kNoEvaluation);
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  painter.setPen(QPen(kNoEvaluation, 1));
  painter.drawLine(0, height() / 2, width(), height() / 2);
  // An index of -1, the start, draws no mark.
  if (m_current >= 0 && m_current < PointCount()) {
    const int x = XOfPoint(m_current);
    painter.fillRect(QRect(x - 1, 0, 3, height()), kCurrentMark);
  }
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CEvalGraph::GoTo(int x) {
  const int index = PointAt(x);
  // While dragging, positions that still belong to the current point post nothing.
  if (index < 0 || index == m_current) return;
  QObject* target = m_gameWindow != nullptr ? m_gameWindow : parent();
  // Sends the point's node number, not its index in the graph.
  if (target != nullptr) PostNamedMessage(target, kMsgUpdateMoveNdx, m_points[static_cast<size_t>(index)].m_node);
}

void CEvalGraph::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) GoTo(e->position().toPoint().x());
}

void CEvalGraph::mouseMoveEvent(QMouseEvent* e) {
  // For a move event button() is always NoButton; the buttons held down are in buttons().
  if (e->buttons() & Qt::LeftButton) GoTo(e->position().toPoint().x());
}

}  // namespace tarvolen
