/*
 * Edits one comment in a plain text box; SetComment loads it before the dialog runs, and accept
 * stores the edited text for Comment to return.
 */
#include "dialogs/commentarydlg.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tarvolen {

CCommentaryDlg::CCommentaryDlg(QWidget* parent) : QDialog(parent), m_editor(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Commentary"));
  m_editor->setObjectName(QStringLiteral("1001"));
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_editor);
  layout->addWidget(box);
  connect(box, &QDialogButtonBox::accepted, this, &CCommentaryDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CCommentaryDlg::reject);
}

void CCommentaryDlg::SetComment(const std::string& comment) {
  // Remembers the stored text beside its shown form, so that accept can take the edited text
  // against it.
  m_kept = CKeptText(comment);
  m_comment = comment;
  m_editor->setPlainText(m_kept.Shown());
  m_editor->setFocus();
  m_editor->selectAll();
}

void CCommentaryDlg::accept() {
  // When the text is refused, OK does not close the dialog and the user can correct it.
  if (!m_kept.Take(m_editor->toPlainText(), CStorableText::EKind::Comment, m_editor, &m_comment)) return;
  QDialog::accept();
}

}  // namespace tarvolen
