#pragma once

#include <QWidget>

namespace tarvolen {

// The "SETUP PIECES" palette of the adornment editor: cross, disc, arrow
// and pointer (tools 1, 2, 3 and 17). A click tells the dialog with
// "Tarvolen SETUP SET ADORN".
class CAdornSet : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCell = 32;

  explicit CAdornSet(QWidget* target, QWidget* parent = nullptr);

  int Tool() const { return m_tool; }
  // The tool of a cell: 1, 2, 3, or 17 for any other point.
  static int ToolOfCell(int column);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void Choose(QPoint point);

  QWidget* m_target;
  int m_tool = 17;
};

}  // namespace tarvolen
