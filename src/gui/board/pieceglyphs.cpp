/*
 * Turns the chess symbols of an installed font into vector paths for a unit cell, one object per
 * piece set, all built on the first call of ForSet and kept. The constructor tries the set's font
 * file in several folders, then the font database by family, and finally draws lettered discs.
 * Whichever source wins fills all twelve paths in its own units, so FitIntoCell has to run last to
 * bring them to the cell's scale.
 */
#include "board/pieceglyphs.h"

#include <QFile>
#include <QFont>
#include <QRawFont>
#include <QStandardPaths>
#include <QTransform>

#include <algorithm>
#include <array>

namespace tarvolen {

namespace {

// King, queen, rook, bishop, knight, pawn: the outline ("white") symbols;
// the solid ("black") ones follow six code points later.
constexpr char16_t kFirstOutlineSymbol[6] = {0x2654, 0x2655, 0x2656, 0x2657, 0x2658, 0x2659};
constexpr int kSolidOffset = 6;
constexpr qreal kLoadPixels = 100.0;
// Share of the cell the tallest and the widest piece may fill, and where
// the base line lies.
constexpr qreal kFill = 0.86;
constexpr qreal kBaseLine = 0.93;
constexpr qreal kWidest = 0.94;

struct SetFont {
  const char* file;
  const char* family;
  qreal strokeWeight;
};

// One font per set, so the three sets differ in drawing, not only in size.
constexpr SetFont kSetFonts[3] = {
    {"freefont/FreeSerif.ttf", "FreeSerif", 0.0},
    {"dejavu/DejaVuSans.ttf", "DejaVu Sans", 0.0},
    {"dejavu/DejaVuSans-Bold.ttf", "DejaVu Sans", 0.018},
};

// The order matters: the constructor takes the first folder whose file loads, so Qt's own font
// locations win over the fixed ones.
QStringList FontFolders() {
  QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
  folders << QStringLiteral("/usr/share/fonts/truetype") << QStringLiteral("/usr/local/share/fonts")
          << QStringLiteral("/usr/share/fonts");
  return folders;
}

// All twelve symbols or nothing, so that a set is not pieced together from a font that has just
// some of them.
bool HasAllSymbols(const QRawFont& font) {
  if (!font.isValid()) return false;
  for (char16_t symbol : kFirstOutlineSymbol) {
    if (!font.supportsCharacter(QChar(symbol)) || !font.supportsCharacter(QChar(symbol + kSolidOffset))) return false;
  }
  return true;
}

QPainterPath GlyphPath(const QRawFont& font, char16_t symbol) {
  const QString text(QChar{symbol});
  const QList<quint32> glyphs = font.glyphIndexesForString(text);
  if (glyphs.isEmpty()) return {};
  return font.pathForGlyph(glyphs.first());
}

}  // namespace

const CPieceGlyphs& CPieceGlyphs::ForSet(int pieceSet) {
  static const CPieceGlyphs sets[3] = {CPieceGlyphs(0), CPieceGlyphs(1), CPieceGlyphs(2)};
  // Any other index, negative ones included, lands on set 2, so the array access stays in range.
  return sets[pieceSet == 0 || pieceSet == 1 ? pieceSet : 2];
}

CPieceGlyphs::CPieceGlyphs(int pieceSet) {
  const SetFont& wanted = kSetFonts[pieceSet];
  m_strokeWeight = wanted.strokeWeight;
  bool loaded = false;
  for (const QString& folder : FontFolders()) {
    const QString path = folder + QLatin1Char('/') + QLatin1String(wanted.file);
    // A file that exists but lacks symbols makes LoadFont return false, and the search goes on
    // with the next folder.
    if (QFile::exists(path) && LoadFont(path)) {
      loaded = true;
      break;
    }
  }
  if (!loaded) {
    // Installed elsewhere: ask the font database by family.
    QFont font(QLatin1String(wanted.family));
    font.setPixelSize(static_cast<int>(kLoadPixels));
    // Merging would let Qt fill in missing symbols from other fonts.
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    if (HasAllSymbols(raw)) {
      for (int column = 0; column < 6; ++column) {
        m_outline[column] = GlyphPath(raw, kFirstOutlineSymbol[column]);
        m_solid[column] = GlyphPath(raw, kFirstOutlineSymbol[column] + kSolidOffset);
      }
      m_fontFile = QLatin1String(wanted.family);
      loaded = true;
    }
  }
  if (!loaded) UseLetters();
  FitIntoCell();
}

bool CPieceGlyphs::LoadFont(const QString& file) {
  const QRawFont font(file, kLoadPixels);
  // The check comes before the first write, so a refused font leaves the members as they were.
  if (!HasAllSymbols(font)) return false;
  for (int column = 0; column < 6; ++column) {
    m_outline[column] = GlyphPath(font, kFirstOutlineSymbol[column]);
    m_solid[column] = GlyphPath(font, kFirstOutlineSymbol[column] + kSolidOffset);
  }
  m_fontFile = file;
  return true;
}

void CPieceGlyphs::UseLetters() {
  static const char kLetters[6] = {'K', 'Q', 'R', 'B', 'N', 'P'};
  QFont font;
  font.setPixelSize(static_cast<int>(kLoadPixels * 0.6));
  font.setBold(true);
  for (int column = 0; column < 6; ++column) {
    QPainterPath letter;
    letter.addText(0, 0, font, QString(QLatin1Char(kLetters[column])));
    const QRectF box = letter.boundingRect();
    // Moves the letter's centre to the origin, which is also the centre of the disc and the ring.
    letter.translate(-box.center());
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), kLoadPixels * 0.42, kLoadPixels * 0.42);
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), kLoadPixels * 0.36, kLoadPixels * 0.36);
    // Radii 42 and 36 leave a rim 6 units wide around the letter; the solid form is the full disc
    // with the letter cut out.
    m_outline[column] = disc.subtracted(ring).united(letter);
    m_solid[column] = disc.subtracted(letter);
  }
  m_fontFile.clear();
}

void CPieceGlyphs::FitIntoCell() {
  qreal tallest = 0.0;
  qreal widest = 0.0;
  for (int column = 0; column < 6; ++column) {
    // Outline and solid symbol are measured as one box, here and below, so both get the same shift
    // and stay aligned.
    const QRectF box = m_outline[column].boundingRect().united(m_solid[column].boundingRect());
    tallest = std::max(tallest, box.height());
    widest = std::max(widest, box.width());
  }
  // With nothing but empty paths the divisions below would be by zero.
  if (tallest <= 0.0 || widest <= 0.0) return;
  // The smaller factor keeps both limits. Tallest 80 and widest 100 give 0.01075 and 0.0094, so
  // the width decides. One factor for all columns preserves the pieces' relative sizes.
  const qreal scale = std::min(kFill / tallest, kWidest / widest);
  for (int column = 0; column < 6; ++column) {
    const QRectF box = m_outline[column].boundingRect().united(m_solid[column].boundingRect());
    // Centred across, standing on the base line.
    QTransform fit;
    // QTransform applies the last call first: the box's bottom centre goes to the origin, is
    // scaled, then lands on (0.5, 0.93). The tallest piece allowed thus spans 0.07 to 0.93.
    fit.translate(0.5, kBaseLine);
    fit.scale(scale, scale);
    fit.translate(-box.center().x(), -box.bottom());
    m_outline[column] = fit.map(m_outline[column]);
    m_solid[column] = fit.map(m_solid[column]);
  }
}

}  // namespace tarvolen
