/*
 * Runs the editing dialogs of a game against its document. A command first looks up the node or
 * checks that it applies, then runs a modal dialog on the present values, and passes the result to
 * the document after OK. A missing node, a command that does not apply or a cancelled dialog ends
 * it before the document is touched. MoveAnnotationCommand and MoveAnnotation both turn to
 * Commentary at the game's start, where there is no move to annotate.
 */
#include "dialogs/editcommands.h"

#include "app/libdoc.h"
#include "chess/notation.h"
#include "dialogs/adorndlg.h"
#include "dialogs/commentarydlg.h"
#include "dialogs/customtagsdlg.h"
#include "dialogs/errordetailsdlg.h"
#include "dialogs/gametagsdlg.h"
#include "dialogs/moveannotationdlg.h"
#include "dialogs/setupdlg.h"
#include "game/gamenode.h"
#include "ground/appservices.h"
#include "ground/displaytext.h"
#include "pgn/ratingsources.h"

namespace tarvolen {
namespace {

const CNotation& DefaultNotation() {
  static const CNotation notation;
  return notation;
}

// Stands in when the tables have no rating sources, since the Game Tags dialog takes a reference.
// Being static, it outlives any dialog that uses it.
const CRatingSources& NoSources() {
  static const CRatingSources sources;
  return sources;
}

}  // namespace

// The pointers lead into the services object, which must therefore outlive every command object
// built from them.
CEditCommands::Tables CEditCommands::SharedTables(CAppServices& services) {
  Tables tables;
  tables.glyphTexts = &services.NagTable();
  tables.ecoTable = &services.EcoTable();
  tables.ratingSources = &services.RatingSources();
  tables.settings = &services.Settings();
  tables.notation = &services.Notation();
  return tables;
}

CEditCommands::CEditCommands(CLibDoc& document, QWidget* parent, const Tables& tables)
    : m_doc(document), m_parent(parent), m_tables(tables) {}

bool CEditCommands::GameTags() {
  CGameTagsDlg dialog(m_doc.Header(), m_tables.ratingSources ? *m_tables.ratingSources : NoSources(),
                      m_tables.ecoTable, m_tables.settings, m_doc.Preferences().m_headingSuppressQ, m_parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  m_doc.ReplaceTags(dialog.Header());
  return true;
}

bool CEditCommands::MoveAnnotationCommand() {
  const CGameNode* current = m_doc.Game().Current();
  if (!current) return false;
  // A current number of 0 or less means the start position, whose comment is edited as node 0.
  if (m_doc.Game().CurrentNumber() <= 0) return Commentary(0);
  return MoveAnnotation(current->Number(), CMoveAnnotationDlg::kFocusGlyph);
}

bool CEditCommands::MoveAnnotation(std::int32_t nodeNumber, int focus) {
  const CGameNode* node = m_doc.Game().NodeOfNumber(nodeNumber);
  if (!node) return false;
  // Callers can name a node directly, so the root is caught here as well as in
  // MoveAnnotationCommand.
  if (node->m_type == GameNodeType::kRoot) return Commentary(nodeNumber);
  const CNotation& notation = m_tables.notation ? *m_tables.notation : DefaultNotation();
  const CPosition& position = node->m_position;
  // The label, a space, the move in the chosen notation and the status suffix form the text that
  // names the move in the dialog.
  const QString moveText = DisplayText(position.MoveNumberLabel() + " " + position.MoveText(notation, false) +
                                          position.StatusSuffix(notation));
  CMoveAnnotationDlg dialog(m_tables.glyphTexts, m_parent);
  dialog.SetValues(moveText, position, focus);
  if (dialog.exec() != QDialog::Accepted) return false;
  return m_doc.SetAnnotations(nodeNumber, dialog.Result());
}

bool CEditCommands::Commentary(std::int32_t nodeNumber) {
  const CGameNode* node = m_doc.Game().NodeOfNumber(nodeNumber);
  if (!node) return false;
  CCommentaryDlg dialog(m_parent);
  dialog.SetComment(node->m_position.m_comment);
  if (dialog.exec() != QDialog::Accepted) return false;
  // SetAnnotations takes a whole position, so the node's own is copied and just the comment
  // replaced; its other annotations go back as they were.
  CPosition annotated = node->m_position;
  annotated.m_comment = dialog.Comment();
  return m_doc.SetAnnotations(nodeNumber, annotated);
}

bool CEditCommands::CanSetupPosition() const {
  return m_doc.Game().CurrentNumber() <= 0 && m_doc.CanSetStartPosition();
}

bool CEditCommands::SetupPosition() {
  // The condition is tested again here, so calling this without asking CanSetupPosition first
  // changes nothing in a game where setup is not possible.
  if (!CanSetupPosition()) return false;
  CSetupDlg dialog(m_doc.Game().StartPosition(), m_doc.Preferences().m_clearOnSetup,
                   m_tables.notation ? *m_tables.notation : DefaultNotation(), m_parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  return m_doc.SetStartPosition(dialog.Result());
}

bool CEditCommands::AdornPosition() {
  const CGameNode* current = m_doc.Game().Current();
  if (!current) return false;
  CAdornDlg dialog(current->m_position, m_parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  return m_doc.SetAnnotations(current->Number(), dialog.Result());
}

bool CEditCommands::CanShowErrorDetails() const { return m_doc.FirstError() != nullptr; }

void CEditCommands::ErrorDetails(std::int32_t nodeNumber) {
  // The document picks the error for the node number; when it has none, no dialog opens.
  const CPgnError* error = m_doc.ErrorForDetails(nodeNumber);
  if (!error) return;
  CErrorDetailsDlg dialog(m_doc.Game().Errors(), *error, m_parent);
  dialog.exec();
}

void RunCustomTagsCommand(CSettings& settings, QWidget* parent) {
  CCustomTagsDlg dialog(settings, parent);
  // The outcome is not needed, because the dialog writes the settings itself on OK.
  dialog.exec();
}

}  // namespace tarvolen
