#pragma once

#include <QDialog>
#include <QSizeF>

#include <array>
#include <string>

class QLineEdit;

namespace tarvolen {

class CMarginPreview;
class CSettings;

// "Page Margin Setup": the five margins of printed score sheets with a
// preview of the page. Each margin is a number with "\"" or "in" for
// inches or "cm" for centimetres; leaving a box rewrites its text in the
// canonical form. Margins that leave no room for the columns are refused.
class CPageMarginDlg : public QDialog {
  Q_OBJECT

 public:
  // Control ids of the edit boxes, in the order Top, Bottom, Left, Right,
  // Gutter (the boxes' object names are "edit" + id).
  static constexpr std::array<int, 5> kEditIds = {1001, 1002, 1288, 1335, 1340};

  // page: the printable size of the current paper, in inches.
  CPageMarginDlg(CSettings& settings, const QSizeF& page, QWidget* parent = nullptr);

  QLineEdit* Edit(int index) const { return m_edits[static_cast<std::size_t>(index)]; }
  CMarginPreview* Preview() const { return m_preview; }
  std::array<std::string, 5> Texts() const;
  // Why the margins cannot be used; empty when they can.
  QString Problem() const;

  void OnDefaults();
  void accept() override;

 private:
  void UpdatePreview();

  CSettings& m_settings;
  QSizeF m_page;
  std::array<QLineEdit*, 5> m_edits{};
  CMarginPreview* m_preview;
};

}  // namespace tarvolen
