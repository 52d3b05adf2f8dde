#pragma once

#include <QDialog>

#include <vector>

class QTabWidget;

namespace tarvolen {

class CPreferences;
class CPropPage;
class CPropPageCaption;
class CPropPageColors;
class CPropPageDiagrams;
class CPropPageHeader;
class CPropPageOnOpen;
class CSettings;

// The Properties sheet: On Open, Color / Font, Notation / Diagram, Heading
// and Caption, with OK and Cancel. OK checks every page first and then lets
// each changed page store its settings.
class CPropertySheet : public QDialog {
  Q_OBJECT

 public:
  // Which notification messages the stored pages call for.
  struct Changes {
    bool preferences = false;
    bool caption = false;
    bool notation = false;
    bool colorsOrFonts = false;
    bool operator==(const Changes&) const = default;
  };

  CPropertySheet(CSettings& settings, const CPreferences& preferences, QWidget* parent = nullptr);

  QTabWidget* Tabs() const { return m_tabs; }
  CPropPageOnOpen* OnOpenPage() const { return m_onOpen; }
  CPropPageColors* ColorsPage() const { return m_colors; }
  CPropPageDiagrams* DiagramsPage() const { return m_diagrams; }
  CPropPageHeader* HeaderPage() const { return m_header; }
  CPropPageCaption* CaptionPage() const { return m_caption; }

  // After OK: what changed.
  Changes Result() const;

  void accept() override;

 private:
  QTabWidget* m_tabs;
  CPropPageOnOpen* m_onOpen;
  CPropPageColors* m_colors;
  CPropPageDiagrams* m_diagrams;
  CPropPageHeader* m_header;
  CPropPageCaption* m_caption;
  std::vector<CPropPage*> m_pages;
};

}  // namespace tarvolen
