/*
 * Lays out one game's score for a printer's page, cuts the lines into pages of two columns and
 * draws them. Begin has to run first: it makes the measurer, the page geometry, the laid-out lines
 * and the page list that the drawing methods read. Print takes the whole path in one call; a
 * caller that wants single pages calls Begin and then PrintPage.
 */
#include "gamewindow/scoreprinter.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

#include "score/qttextmeasurer.h"
#include "score/scorepainter.h"
#include "settings/diagramtextstore.h"
#include "settings/pagemarginstore.h"
#include "settings/settings.h"

namespace tarvolen {

CScorePrinter::CScorePrinter(const CSettings& settings, CScoreSource source)
    : m_settings(settings), m_source(std::move(source)), m_diagramText(CDiagramTextStore::Load(settings)) {
  // The source points into this object, so the printer must stay at one address. The unique_ptr
  // member rules out copying, and the declared destructor keeps the compiler from adding a move.
  m_source.m_diagramText = &m_diagramText;
}

// Defined here because the header only forward-declares CQtTextMeasurer, and unique_ptr needs the
// full type to delete it.
CScorePrinter::~CScorePrinter() = default;

QString CScorePrinter::MarginsReplacedText() {
  return QStringLiteral("The page margins leave no room to print on this page; the default margins were used.");
}

bool CScorePrinter::Begin(QPrinter& printer, QString* errorText) {
  m_layout.Empty();
  // Emptied before anything can fail: after a false return PageCount is 0 and PrintPage draws
  // nothing.
  m_pages.clear();
  m_fonts = std::make_unique<CQtTextMeasurer>(m_settings, &printer);

  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const int dpiX = printer.logicalDpiX();
  const int dpiY = printer.logicalDpiY();
  m_geometry.emplace(page.width(), page.height(), dpiX, dpiY, CPageMarginStore::Load(m_settings));
  m_marginsReplaced = !m_geometry->IsUsable();
  if (m_marginsReplaced) {
    m_geometry.emplace(page.width(), page.height(), dpiX, dpiY, CPageGeometry::DefaultMargins());
  }
  if (!m_geometry->IsUsable()) {
    m_geometry.emplace(page.width(), page.height(), dpiX, dpiY,
                       std::array<std::string, 5>{"0", "0", "0", "0", "0"});
  }
  if (!m_geometry->IsUsable()) {
    if (errorText) *errorText = QStringLiteral("The page is too small to print on.");
    return false;
  }

  const int columnWidth = m_geometry->ColumnWidth();
  // The x values are relative to the column, 0, 450 and 900 for one 900 pixels wide; PrintColumn
  // adds the column's place on the page.
  m_layout.Layout(*m_fonts, m_source, 0, columnWidth / 2, columnWidth, true, false);
  m_pages = CPrintPagination::Paginate(m_layout.Lines(), m_geometry->UsableTop(), m_geometry->UsableBottom());
  return true;
}

// Text diagrams stand centred in the column; their captions were centred
// under them by the layout and move with them.
int CScorePrinter::DiagramOffset(int lineIndex) const {
  const auto& lines = m_layout.Lines();
  const CScoreLine& line = lines[static_cast<std::size_t>(lineIndex)];
  if (!CPrintPagination::BelongsToDiagram(line)) return 0;
  for (int i = lineIndex; i >= 0; --i) {
    for (const CScoreItem& item : lines[static_cast<std::size_t>(i)].m_items) {
      if (item.m_kind == ScoreItemKind::kDiagramTop) {
        const int width = m_fonts->TextWidth(ScoreFont::kDiagram, item.m_text);
        return std::max(0, (m_geometry->ColumnWidth() - width) / 2);
      }
    }
  }
  return 0;
}

void CScorePrinter::PrintColumn(QPainter& painter, int x, int y, int firstLine, int endLine) const {
  CScorePaintStyle style;
  style.rightEdge = m_geometry->ColumnWidth();
  style.textDiagrams = true;
  CScorePainter linePainter(*m_fonts, style);
  const auto& lines = m_layout.Lines();
  for (int i = std::max(0, firstLine); i < endLine && i < static_cast<int>(lines.size()); ++i) {
    const CScoreLine& line = lines[static_cast<std::size_t>(i)];
    painter.save();
    // Moves x alone, as y goes to DrawLine; save and restore keep one line's offset from adding to
    // the next.
    painter.translate(x + DiagramOffset(i), 0);
    linePainter.DrawLine(painter, line, y, nullptr);
    painter.restore();
    y += line.m_maxHeight;
  }
}

void CScorePrinter::PrintPage(QPainter& painter, int index) const {
  if (index < 0 || index >= PageCount() || !m_geometry) return;
  const CPrintPage& page = m_pages[static_cast<std::size_t>(index)];
  PrintColumn(painter, m_geometry->LeftColumnX(), m_geometry->UsableTop(), page.m_firstLine,
              page.m_leftColumnEnd + 1);
  const int rightY = page.m_rightColumnY >= 0 ? page.m_rightColumnY : m_geometry->UsableTop();
  PrintColumn(painter, m_geometry->RightColumnX(), rightY, page.m_leftColumnEnd + 1, page.m_endLine);
}

bool CScorePrinter::Print(QPrinter& printer, QString* errorText) {
  if (!Begin(printer, errorText)) return false;
  QPainter painter;
  if (!painter.begin(&printer)) {
    if (errorText) *errorText = QStringLiteral("The printer could not be started.");
    return false;
  }
  for (int index = 0; index < PageCount(); ++index) {
    // The painter's begin has already opened the first page.
    if (index > 0 && !printer.newPage()) {
      if (errorText) *errorText = QStringLiteral("The printer refused a new page.");
      return false;
    }
    PrintPage(painter, index);
  }
  // The PDF file is written when the painter ends.
  if (!painter.end()) {
    if (errorText) *errorText = QStringLiteral("The printer could not finish the document.");
    return false;
  }
  return true;
}

}  // namespace tarvolen
