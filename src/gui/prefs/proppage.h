#pragma once

#include <QWidget>

namespace tarvolen {

// One page of the Properties sheet. A page works on copies of what it edits
// and writes to the settings only in Apply, and only when it was changed, so
// Cancel leaves the settings file as it was.
class CPropPage : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  virtual QString Title() const = 0;
  // Checks the entries before anything is stored; false (after telling the
  // user) keeps the sheet open on this page.
  virtual bool Validate() { return true; }
  // Stores the page's settings when it was changed and marks it applied.
  void Apply();

  bool IsModified() const { return m_modified; }
  void SetModified(bool modified = true) { m_modified = modified; }
  // Whether Apply stored anything.
  bool IsApplied() const { return m_applied; }

 protected:
  virtual void Store() = 0;

 private:
  bool m_modified = false;
  bool m_applied = false;
};

}  // namespace tarvolen
