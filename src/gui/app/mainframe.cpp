/*
 * Sets up the main window: title, starting size and an MDI area as its centre.
 */
#include "app/mainframe.h"

#include <QMdiArea>

namespace tarvolen {

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_mdiArea(new QMdiArea(this)) {
  setWindowTitle(QStringLiteral("Tarvolen"));
  setCentralWidget(m_mdiArea);
  resize(1024, 720);
}

}  // namespace tarvolen
