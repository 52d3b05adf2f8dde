#include "board/dragcursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>

namespace tarvolen {

namespace {

constexpr int kCursorPixels = 32;
constexpr char16_t kBlackHand = 0x261B;
constexpr char16_t kWhiteHand = 0x261E;

QPainterPath HandPath(char16_t symbol) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(100);
  font.setStyleStrategy(QFont::NoFontMerging);
  const QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid() || !raw.supportsCharacter(QChar(symbol))) return {};
  const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(symbol)));
  return glyphs.isEmpty() ? QPainterPath() : raw.pathForGlyph(glyphs.first());
}

}  // namespace

QCursor CDragCursor::Make(bool blackHand, qreal devicePixelRatio) {
  QPainterPath hand = HandPath(blackHand ? kBlackHand : kWhiteHand);
  if (hand.isEmpty()) return QCursor(Qt::ClosedHandCursor);
  const QRectF box = hand.boundingRect();
  const qreal scale = (kCursorPixels - 4) / std::max(box.width(), box.height());
  QPixmap pixmap(qRound(kCursorPixels * devicePixelRatio), qRound(kCursorPixels * devicePixelRatio));
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kCursorPixels / 2.0, kCursorPixels / 2.0);
    painter.scale(scale, scale);
    painter.translate(-box.center());
    // A light edge keeps the black hand visible on dark squares, a dark
    // edge the white hand on light ones.
    const QColor body = blackHand ? Qt::black : Qt::white;
    const QColor edge = blackHand ? Qt::white : Qt::black;
    painter.strokePath(hand, QPen(edge, 2.5 / scale));
    painter.fillPath(hand, body);
    if (!blackHand) painter.strokePath(hand, QPen(edge, 1.0 / scale));
  }
  // The piece is centred on the pointer, so the hot spot is the middle.
  return QCursor(pixmap, kCursorPixels / 2, kCursorPixels / 2);
}

}  // namespace tarvolen
