#pragma once

#include <QDialog>

#include "chess/position.h"
#include "dialogs/kepttext.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace tarvolen {

class CNagTable;

// "Move Annotation": the glyph, commentary, stamp and diagram mark of one
// move, on a copy of its position.
class CMoveAnnotationDlg : public QDialog {
  Q_OBJECT

 public:
  // Which control has the focus when the dialog opens.
  enum Focus { kFocusGlyph = 0, kFocusComment = 1, kFocusStamp = 2, kFocusDiagram = 3 };
  // Radio button id of the glyphs above 6.
  static constexpr int kExtended = 7;

  explicit CMoveAnnotationDlg(const CNagTable* glyphTexts, QWidget* parent = nullptr);

  // The move's number and text for the title, and its annotations.
  void SetValues(const QString& moveText, const CPosition& annotated, int focus);
  // After OK: the position given, with the edited glyph, comment, stamp and
  // diagram mark.
  const CPosition& Result() const { return m_result; }
  int Glyph() const { return m_glyph; }

  QRadioButton* GlyphButton(int id) const;
  QComboBox* GlyphCombo() const { return m_combo; }
  QPlainTextEdit* Commentary() const { return m_commentary; }
  QLineEdit* Stamp() const { return m_stamp; }
  QCheckBox* Diagram() const { return m_diagram; }

  void accept() override;

 private:
  void OnGlyphButton(int id);
  void OnComboChosen(int index);
  void SelectComboLine(int glyph);
  void CheckButtonOf(int glyph);

  QButtonGroup* m_buttons;
  QComboBox* m_combo;
  QPlainTextEdit* m_commentary;
  QLineEdit* m_stamp;
  QCheckBox* m_diagram;
  int m_glyph = 0;
  CPosition m_result;
  CKeptText m_keptComment;
  CKeptText m_keptStamp;
};

}  // namespace tarvolen
