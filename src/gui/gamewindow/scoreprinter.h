#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "diagram/diagramtext.h"
#include "print/pagegeometry.h"
#include "print/printpagination.h"
#include "score/scorelayout.h"
#include "score/scoresource.h"

class QPainter;
class QPrinter;

namespace tarvolen {

class CQtTextMeasurer;
class CSettings;

// Prints the score sheet of one game: the heading, the moves, variations,
// comments and text diagrams in two columns per page between the page
// margins of the settings. Print, print preview and PDF output all go
// through here, so they lay out and divide pages alike.
class CScorePrinter {
 public:
  // The source's diagram text is replaced by one built from the settings.
  CScorePrinter(const CSettings& settings, CScoreSource source);
  ~CScorePrinter();

  // Lays the game out for the printer's page and divides it into pages.
  // Stored margins that leave no room for the columns give way to the
  // default margins, then to none; false only when even that leaves no
  // room, with the reason in errorText.
  bool Begin(QPrinter& printer, QString* errorText = nullptr);
  int PageCount() const { return static_cast<int>(m_pages.size()); }
  const std::vector<CPrintPage>& Pages() const { return m_pages; }
  const CScoreLayout& Layout() const { return m_layout; }
  const CPageGeometry& Geometry() const { return *m_geometry; }
  // True when the stored margins could not be used.
  bool MarginsReplaced() const { return m_marginsReplaced; }
  // What the user is told when that happens.
  static QString MarginsReplacedText();

  // Draws one page (index from 0) on a painter open on the printer.
  void PrintPage(QPainter& painter, int index) const;
  // Begin, then every page; false with the reason when nothing was printed.
  bool Print(QPrinter& printer, QString* errorText = nullptr);

 private:
  void PrintColumn(QPainter& painter, int x, int y, int firstLine, int endLine) const;
  int DiagramOffset(int lineIndex) const;

  const CSettings& m_settings;
  CScoreSource m_source;
  CDiagramText m_diagramText;
  std::unique_ptr<CQtTextMeasurer> m_fonts;
  std::optional<CPageGeometry> m_geometry;
  CScoreLayout m_layout;
  std::vector<CPrintPage> m_pages;
  bool m_marginsReplaced = false;
};

}  // namespace tarvolen
