/*
 * Rasterizes glyph paths into piece images, masks, square cells and overlays, and caches them by
 * set, size and pixel ratio. Get draws a sheet on its first request. Build turns each piece's two
 * symbols into coverage arrays, derives one shared body from them and composes images and masks
 * from that; ComposeSheet then copies the finished cells into one grid, so it must run second. All
 * drawing is done in device pixels, and the ratio is set on the images afterwards. Nothing removes
 * cache entries, so the pointers handed out stay valid for the run.
 */
#include "board/piecesheet.h"

#include <QPainter>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "app/boardstyle.h"
#include "board/pieceglyphs.h"
#include "chess/chessdefs.h"

namespace tarvolen {

namespace {

// Coverage of a path drawn into a cell: 0..255 per device pixel.
std::vector<uint8_t> Coverage(const QPainterPath& unitPath, int pixels, qreal strokeWeight) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // This inner block ends the painter before the pixels are read below.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels, pixels);
    painter.fillPath(unitPath, Qt::black);
    if (strokeWeight > 0.0) painter.strokePath(unitPath, QPen(Qt::black, strokeWeight));
  }
  std::vector<uint8_t> coverage(static_cast<size_t>(pixels) * pixels);
  for (int y = 0; y < pixels; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < pixels; ++x) coverage[static_cast<size_t>(y) * pixels + x] = qAlpha(line[x]);
  }
  return coverage;
}

// The piece's whole body: every pixel the outside cannot reach without
// crossing ink, so the enclosed parts between the lines belong to it.
// Pixels at the edge keep their partial coverage.
std::vector<uint8_t> Silhouette(const std::vector<uint8_t>& ink, int pixels) {
  const size_t count = ink.size();
  std::vector<uint8_t> outside(count, 0);
  std::vector<int> pending;
  auto visit = [&](int x, int y) {
    const size_t i = static_cast<size_t>(y) * pixels + x;
    // Ink of 128 or more is a wall; fainter edge pixels are still passed and count as outside.
    if (outside[i] || ink[i] >= 128) return;
    // Marked before it is queued, so a pixel enters the list once at most and the fill ends.
    outside[i] = 1;
    pending.push_back(static_cast<int>(i));
  };
  // Starting from all four borders reaches background that a piece touching the edge would cut
  // off. Corners are visited twice, which the mark makes harmless.
  for (int k = 0; k < pixels; ++k) {
    visit(k, 0);
    visit(k, pixels - 1);
    visit(0, k);
    visit(pixels - 1, k);
  }
  while (!pending.empty()) {
    const int i = pending.back();
    pending.pop_back();
    const int x = i % pixels;
    const int y = i / pixels;
    // Four neighbours, no diagonals: otherwise the fill could slip between two ink pixels that
    // touch just at their corners.
    if (x > 0) visit(x - 1, y);
    if (x + 1 < pixels) visit(x + 1, y);
    if (y > 0) visit(x, y - 1);
    if (y + 1 < pixels) visit(x, y + 1);
  }
  std::vector<uint8_t> body(count);
  // An outside pixel with ink 60 keeps 60 and gives a soft edge; an unreached one becomes 255,
  // whatever its ink.
  for (size_t i = 0; i < count; ++i) body[i] = outside[i] ? ink[i] : 255;
  return body;
}

// White body with black ink on it, transparent around the body.
QImage Compose(const std::vector<uint8_t>& body, const std::vector<uint8_t>& ink, int pixels) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < pixels; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < pixels; ++x) {
      const size_t i = static_cast<size_t>(y) * pixels + x;
      const int alpha = std::max(body[i], ink[i]);
      // Premultiplied colour may not exceed its alpha, hence the factor. Inside the body, ink 100
      // gives alpha 255 and grey 155; at the edge, body and ink 60 give alpha 60 and grey 45.
      const int grey = (255 - ink[i]) * alpha / 255;
      line[x] = qRgba(grey, grey, grey, alpha);
    }
  }
  return image;
}

QImage MaskOf(const std::vector<uint8_t>& body, int pixels) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < pixels; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < pixels; ++x) {
      const int grey = 255 - body[static_cast<size_t>(y) * pixels + x];
      line[x] = qRgb(grey, grey, grey);
    }
  }
  return image;
}

// Both arrays must have the same length; the loop goes by the first.
std::vector<uint8_t> Max(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::vector<uint8_t> result(a.size());
  for (size_t i = 0; i < a.size(); ++i) result[i] = std::max(a[i], b[i]);
  return result;
}

// Width of the selection frame's border in screen pixels for a square size.
int FrameBorder(int square) {
  if (square <= 32) return 1;
  if (square <= 40) return 2;
  return 3;
}

}  // namespace

const CPieceSheet* CPieceSheet::Get(int pieceSet, int sizeIndex, qreal devicePixelRatio) {
  if (CBoardStyle::SquarePixels(sizeIndex) <= 0) return nullptr;
  if (devicePixelRatio <= 0.0) devicePixelRatio = 1.0;
  // Folded before the key is built, so that all out-of-range sets share the sheets of set 2.
  int set = pieceSet == 0 || pieceSet == 1 ? pieceSet : 2;
  // One 32-pixel sheet serves every set.
  if (sizeIndex == 1) set = CBoardStyle::kPieceSetLinares;
  using Key = std::tuple<int, int, int>;
  static std::map<Key, std::unique_ptr<CPieceSheet>> sheets;
  // The ratio is keyed in hundredths, 1.25 as 125, because comparing floating-point values exactly
  // could draw the same sheet twice.
  const Key key{set, sizeIndex, qRound(devicePixelRatio * 100)};
  auto found = sheets.find(key);
  if (found == sheets.end()) {
    // The constructor is private, so std::make_unique could not call it.
    found = sheets.emplace(key, std::unique_ptr<CPieceSheet>(new CPieceSheet(set, sizeIndex, devicePixelRatio))).first;
  }
  return found->second.get();
}

QPixmap CPieceSheet::Piece(int pieceSet, int sizeIndex, int pieceCode, qreal devicePixelRatio) {
  const CPieceSheet* sheet = Get(pieceSet, sizeIndex, devicePixelRatio);
  if (!sheet || sheet->PieceImage(pieceCode).isNull()) return {};
  return QPixmap::fromImage(sheet->PieceImage(pieceCode));
}

void CPieceSheet::Preload(qreal devicePixelRatio) {
  for (int set = 0; set < 3; ++set) {
    // For size index 1, Get draws on the first round and finds the same sheet on the other two.
    for (int size = 0; size < CBoardStyle::kSizeCount; ++size) Get(set, size, devicePixelRatio);
  }
}

namespace {
// Checked before any code reaches PieceFromCode; 0, 7, 8 and everything above 14 are refused.
bool IsPieceCode(int code) { return (code >= 1 && code <= 6) || (code >= 9 && code <= 14); }
}  // namespace

int CPieceSheet::Column(int pieceCode) {
  if (!IsPieceCode(pieceCode)) return 0;
  switch (KindOf(PieceFromCode(pieceCode))) {
    case EPieceKind::kKing: return 0;
    case EPieceKind::kQueen: return 1;
    case EPieceKind::kRook: return 2;
    case EPieceKind::kBishop: return 3;
    case EPieceKind::kKnight: return 4;
    case EPieceKind::kPawn: return 5;
    default: return 0;
  }
}

int CPieceSheet::ImageRow(int pieceCode) {
  return IsPieceCode(pieceCode) && ColourOf(PieceFromCode(pieceCode)) == EColour::kBlack ? 1 : 0;
}

int CPieceSheet::MaskRow(int pieceCode) {
  if (!IsPieceCode(pieceCode)) return 0;
  return ColourOf(PieceFromCode(pieceCode)) == EColour::kBlack ? 3 : 2;
}

const QImage& CPieceSheet::PieceImage(int pieceCode) const {
  if (!IsPieceCode(pieceCode)) return m_none;
  return m_pieces[ImageRow(pieceCode)][Column(pieceCode)];
}

const QImage& CPieceSheet::MaskImage(int pieceCode) const {
  if (!IsPieceCode(pieceCode)) return m_none;
  // m_masks has rows 0 and 1, so ImageRow is the index here; MaskRow's 2 and 3 count rows of the
  // whole sheet.
  return m_masks[ImageRow(pieceCode)][Column(pieceCode)];
}

CPieceSheet::CPieceSheet(int pieceSet, int sizeIndex, qreal devicePixelRatio)
    : m_square(CBoardStyle::SquarePixels(sizeIndex)), m_ratio(devicePixelRatio) {
  // At least one pixel, so a tiny ratio cannot produce null images.
  m_pixels = std::max(1, qRound(m_square * m_ratio));
  Build(pieceSet);
  ComposeSheet();
}

QImage CPieceSheet::NewCell(const QColor& fill) const {
  QImage cell(m_pixels, m_pixels, QImage::Format_ARGB32_Premultiplied);
  cell.fill(fill);
  return cell;
}

void CPieceSheet::Build(int pieceSet) {
  const CPieceGlyphs& glyphs = CPieceGlyphs::ForSet(pieceSet);
  for (int column = 0; column < 6; ++column) {
    const std::vector<uint8_t> outline = Coverage(glyphs.Outline(column), m_pixels, glyphs.StrokeWeight());
    const std::vector<uint8_t> solid = Coverage(glyphs.Solid(column), m_pixels, glyphs.StrokeWeight());
    // Both symbols together close any gap a thin outline leaves at small
    // sizes, and give both colours of a piece the same body.
    const std::vector<uint8_t> body = Silhouette(Max(outline, solid), m_pixels);
    m_pieces[0][column] = Compose(body, outline, m_pixels);
    m_pieces[1][column] = Compose(body, solid, m_pixels);
    m_masks[0][column] = MaskOf(body, m_pixels);
    m_masks[1][column] = MaskOf(body, m_pixels);
  }

  m_lightCell = NewCell(Qt::white);
  m_hatchedCell = NewCell(Qt::white);
  m_hatchOverlay = NewCell(Qt::transparent);
  // The diagonals follow the board's own pixels, so a hatched square looks
  // the same on every screen.
  for (int y = 0; y < m_pixels; ++y) {
    // At ratio 2, device pixels 0 and 1 both map to board pixel 0, so each hatch dot becomes a 2 x
    // 2 block and the diagonals keep their spacing of three board pixels.
    const int boardY = static_cast<int>(y / m_ratio);
    for (int x = 0; x < m_pixels; ++x) {
      const int boardX = static_cast<int>(x / m_ratio);
      if ((boardX + boardY) % 3 != 0) continue;
      m_hatchedCell.setPixel(x, y, qRgb(0, 0, 0));
      m_hatchOverlay.setPixel(x, y, qRgba(0, 0, 0, 255));
    }
  }

  m_frameCell = NewCell(Qt::white);
  m_frameOverlay = NewCell(Qt::transparent);
  // A 50-pixel square at ratio 1.5 gets 3 * 1.5 = 4.5, rounded to 5 device pixels.
  const int border = std::max(1, qRound(FrameBorder(m_square) * m_ratio));
  for (QImage* cell : {&m_frameCell, &m_frameOverlay}) {
    QPainter painter(cell);
    const int inner = m_pixels - 2 * border;
    painter.fillRect(0, 0, m_pixels, border, Qt::black);
    painter.fillRect(0, m_pixels - border, m_pixels, border, Qt::black);
    // The side strips fill the height between the top and bottom ones; the clamp covers cells too
    // small to leave any.
    painter.fillRect(0, border, border, std::max(0, inner), Qt::black);
    painter.fillRect(m_pixels - border, border, border, std::max(0, inner), Qt::black);
  }

  // Set after the painting, because a painter on an image with a ratio works in logical
  // coordinates and would scale the frame again.
  for (QImage* image : {&m_lightCell, &m_hatchedCell, &m_hatchOverlay, &m_frameCell, &m_frameOverlay}) {
    image->setDevicePixelRatio(m_ratio);
  }
  for (auto& row : m_pieces) {
    for (QImage& image : row) image.setDevicePixelRatio(m_ratio);
  }
  for (auto& row : m_masks) {
    for (QImage& image : row) image.setDevicePixelRatio(m_ratio);
  }
}

void CPieceSheet::ComposeSheet() {
  m_sheet = QImage(kColumns * m_pixels, kRows * m_pixels, QImage::Format_ARGB32_Premultiplied);
  // White shows through the transparent surroundings of the pieces and remains in the last cell of
  // row 3, which nothing is placed in.
  m_sheet.fill(Qt::white);
  QPainter painter(&m_sheet);
  auto place = [&](int column, int row, const QImage& cell) {
    // With its ratio left on, drawImage would shrink the cell. The change is made on a copy, so
    // the stored cell keeps its ratio.
    QImage unscaled = cell;
    unscaled.setDevicePixelRatio(1.0);
    painter.drawImage(column * m_pixels, row * m_pixels, unscaled);
  };
  for (int colour = 0; colour < 2; ++colour) {
    for (int column = 0; column < 6; ++column) {
      place(column, colour, m_pieces[colour][column]);
      place(column, 2 + colour, m_masks[colour][column]);
    }
  }
  place(kSpecialColumn, 0, m_lightCell);
  place(kSpecialColumn, 1, m_hatchedCell);
  place(kSpecialColumn, 2, m_frameCell);
  // The painter has to release the sheet before the sheet's ratio is changed.
  painter.end();
  m_sheet.setDevicePixelRatio(m_ratio);
}

}  // namespace tarvolen
