#pragma once

#include <QMainWindow>

class QMdiArea;

namespace tarvolen {

// The main window: one MDI area holding a game window per open document.
class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  explicit CMainFrame(QWidget* parent = nullptr);

  QMdiArea* mdiArea() const { return m_mdiArea; }

 private:
  QMdiArea* m_mdiArea;
};

}  // namespace tarvolen
