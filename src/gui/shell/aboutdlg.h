#pragma once

#include <QDialog>

namespace tarvolen {

// "About Tarvolen": the program's name, version and copyright.
class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace tarvolen
