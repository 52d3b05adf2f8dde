/*
 * Edits a private copy of the engine list, which is loaded from the settings in the constructor
 * and written back in accept(), so Cancel drops every change. The widgets show one engine at a
 * time: ShowEngine copies the list's current engine into them and StoreFields copies them back.
 * The current engine and the visible fields must therefore belong together, and pending edits have
 * to be stored before another engine becomes current. m_showing mutes the handlers while code
 * fills the widgets, m_changed records that there is something to store, and m_shownRow is the row
 * the fields belong to.
 */
#include "engine/enginesdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/commandline.h"
#include "engine/engineoptionsdialog.h"
#include "engine/engineprobe.h"
#include "engine/ucioption.h"
#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "settings/engineliststore.h"

namespace tarvolen {
namespace {

constexpr int kStrSelectEngineFile = 733;
constexpr int kStrDuplicateName = 2113;
constexpr int kStrUnclosedQuote = 2114;
constexpr int kStrNotAnEngine = 2115;
constexpr int kStrNoOptions = 2118;
constexpr char kMultiPv[] = "MultiPV";

std::string Bytes(const QString& text) { return text.toStdString(); }

}  // namespace

CEnginesDialog::CEnginesDialog(CSettings& settings, QWidget* parent) : QDialog(parent), m_settings(settings) {
  setWindowTitle(tr("Engines"));
  m_list = new QListWidget(this);
  m_new = new QPushButton(tr("&New"), this);
  m_delete = new QPushButton(tr("&Delete"), this);
  m_default = new QCheckBox(tr("Default Engine"), this);
  m_defaultName = new QLabel(this);
  m_engineName = new QLabel(this);
  m_file = new QLineEdit(this);
  m_browse = new QPushButton(QStringLiteral("..."), this);
  m_parameters = new QLineEdit(this);
  m_protocol = new QComboBox(this);
  // The order fixes the meaning of the index: 0 is xboard and 1 is UCI. ShowEngine, StoreFields,
  // UpdateEnabling and SetEngineFile all rely on it.
  m_protocol->addItem(QStringLiteral("xboard"));
  m_protocol->addItem(QStringLiteral("UCI"));
  m_commands = new QPlainTextEdit(this);
  m_changeDir = new QCheckBox(tr("Change to Engine Directory for Startup "), this);
  m_formatOutput = new QCheckBox(tr("Format Engine Output"), this);
  m_lines = new QSpinBox(this);
  m_lines->setRange(1, CEngineSettings::kMaxLines);
  m_lines->setToolTip(tr("Best lines shown at once (UCI engines)"));
  m_optionsButton = new QPushButton(tr("&Options..."), this);
  m_whiteScores = new QCheckBox(tr("Scores from White's side"), this);
  m_whiteScores->setChecked(m_settings.GetBool("Analysis", "ScoresFromWhite", false));

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(tr("Available Engines"), this));
  left->addWidget(m_list);
  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(m_new);
  listButtons->addWidget(m_delete);
  left->addLayout(listButtons);
  left->addWidget(m_default);
  left->addWidget(new QLabel(tr("Default Engine"), this));
  left->addWidget(m_defaultName);

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(m_file);
  fileRow->addWidget(m_browse);
  auto* setup = new QGroupBox(tr("Engine Setup"), this);
  auto* form = new QFormLayout(setup);
  form->addRow(tr("Engine Name"), m_engineName);
  form->addRow(tr("File Name"), fileRow);
  form->addRow(tr("Engine Parameters"), m_parameters);
  form->addRow(tr("Protocol"), m_protocol);
  auto* linesRow = new QHBoxLayout;
  linesRow->addWidget(m_lines);
  linesRow->addStretch(1);
  linesRow->addWidget(m_optionsButton);
  form->addRow(tr("Lines"), linesRow);
  form->addRow(new QLabel(tr("Commands after xboard and post"), setup));
  form->addRow(m_commands);
  form->addRow(m_changeDir);
  form->addRow(m_formatOutput);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addWidget(setup, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  auto* note = new QLabel(
      tr("Note: Double-click an available engine to set it as the default engine and close the dialog."), this);
  note->setWordWrap(true);
  layout->addWidget(note);
  layout->addWidget(m_whiteScores);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &CEnginesDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_new, &QPushButton::clicked, this, &CEnginesDialog::OnNew);
  connect(m_delete, &QPushButton::clicked, this, &CEnginesDialog::DeleteSelected);
  connect(m_browse, &QPushButton::clicked, this, &CEnginesDialog::OnBrowse);
  connect(m_list, &QListWidget::currentRowChanged, this, &CEnginesDialog::OnSelectionChanged);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &CEnginesDialog::OnDoubleClicked);
  connect(m_default, &QCheckBox::clicked, this, &CEnginesDialog::OnDefaultClicked);
  // textChanged of the commands box and valueChanged of the spin box also fire when code sets
  // them, so without the m_showing test merely showing an engine would count as an edit. The other
  // signals connected to this come from the user alone.
  const auto changed = [this] {
    if (!m_showing) MarkChanged();
  };
  connect(m_file, &QLineEdit::textEdited, this, changed);
  connect(m_parameters, &QLineEdit::textEdited, this, changed);
  connect(m_commands, &QPlainTextEdit::textChanged, this, changed);
  connect(m_protocol, &QComboBox::activated, this, changed);
  connect(m_changeDir, &QCheckBox::clicked, this, changed);
  connect(m_formatOutput, &QCheckBox::clicked, this, changed);
  connect(m_lines, &QSpinBox::valueChanged, this, changed);
  // Unlike activated, this signal also fires for changes made by code, so the Lines and Options
  // widgets follow when ShowEngine or SetEngineFile sets the protocol.
  connect(m_protocol, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabling(); });
  connect(m_optionsButton, &QPushButton::clicked, this, &CEnginesDialog::EditOptions);

  CEngineListStore::Load(m_settings, m_engines);
  m_showing = true;
  for (const CEngineSettings& engine : m_engines.Engines()) m_list->addItem(DisplayText(engine.m_name));
  m_showing = false;
  int row = -1;
  if (const CEngineSettings* engine = m_engines.DefaultEngine()) {
    const QString name = DisplayText(engine->m_name);
    for (int i = 0; i < m_list->count() && row < 0; ++i) {
      if (m_list->item(i)->text().startsWith(name, Qt::CaseInsensitive)) row = i;
    }
  }
  // Without a matching default engine the first row is taken; with an empty list row stays -1 and
  // only the New button is left to start from.
  if (row < 0 && m_list->count() > 0) row = 0;
  // Needed although the protocol box has its own connection: for an empty list, or a first engine
  // with protocol index 0, the index doesn't change and no signal comes.
  UpdateEnabling();
  if (row < 0) {
    m_new->setFocus();
  } else {
    m_list->setCurrentRow(row);
    // setCurrentRow shows the engine through OnSelectionChanged only if the current row really
    // changes; this call fills the fields in either case.
    ShowEngine(row);
  }
  RefreshDefaultName();
}

void CEnginesDialog::UpdateEnabling() {
  const bool any = m_list->count() > 0;
  for (QWidget* widget : std::initializer_list<QWidget*>{m_default, m_file, m_browse, m_parameters, m_protocol,
                                                         m_commands, m_changeDir, m_formatOutput, m_delete}) {
    widget->setEnabled(any);
  }
  // Lines and options are the UCI engines' own.
  const bool uci = any && m_protocol->currentIndex() == 1;
  m_lines->setEnabled(uci);
  m_optionsButton->setEnabled(uci);
}

// Makes the row's engine current and fills the fields from it. If that leaves no current engine,
// as DeleteSelected expects for row -1 after the last one is gone, the fields are emptied and
// Lines goes to 1.
void CEnginesDialog::ShowEngine(int row) {
  m_engines.MakeCurrentIndex(row);
  const CEngineSettings* engine = m_engines.Current();
  m_showing = true;
  m_shownRow = row;
  // setChecked emits no clicked signal, so OnDefaultClicked doesn't run and the list's default
  // stays as it is.
  m_default->setChecked(engine != nullptr && m_engines.IsDefault(row));
  m_file->setText(engine ? PathText(engine->m_path) : QString());
  m_parameters->setText(engine ? DisplayText(engine->m_initString) : QString());
  m_protocol->setCurrentIndex(engine && engine->m_protocol == EEngineProtocol::Uci ? 1 : 0);
  m_changeDir->setChecked(engine && engine->m_changeDir);
  m_formatOutput->setChecked(engine && engine->m_formatOutput);
  m_lines->setValue(engine ? engine->m_lines : 1);
  m_commands->setPlainText(engine ? DisplayText(CEngineList::CommandsToText(engine->m_commands)) : QString());
  m_engineName->setText(engine ? DisplayText(engine->m_name) : QString());
  m_showing = false;
}

// Writes to whichever engine is current in the list, so it must run before MakeCurrentIndex or Add
// moves on. The name has no editable field and the options are written by EditOptions directly, so
// neither is touched here.
void CEnginesDialog::StoreFields() {
  CEngineSettings* engine = m_engines.Current();
  if (engine == nullptr) return;
  m_engines.SetDefault(m_default->isChecked());
  engine->m_path = PathBytes(m_file->text());
  engine->m_initString = Bytes(m_parameters->text());
  engine->m_protocol = m_protocol->currentIndex() == 1 ? EEngineProtocol::Uci : EEngineProtocol::Xboard;
  engine->m_changeDir = m_changeDir->isChecked();
  engine->m_formatOutput = m_formatOutput->isChecked();
  engine->m_lines = m_lines->value();
  engine->m_commands = CEngineList::CommandsFromText(Bytes(m_commands->toPlainText()));
}

void CEnginesDialog::Store() {
  StoreFields();
  RefreshDefaultName();
}

void CEnginesDialog::RefreshDefaultName() {
  const CEngineSettings* engine = m_engines.DefaultEngine();
  m_defaultName->setText(engine ? DisplayText(engine->m_name) : QString());
}

void CEnginesDialog::OnSelectionChanged(int row) {
  if (m_showing || row == m_shownRow) return;
  // The list's current engine is still the one being left, because only ShowEngine moves it.
  // Storing after ShowEngine would lose the edits, as the fields would already hold the new
  // engine's values.
  if (m_changed) Store();
  if (row >= 0) ShowEngine(row);
}

void CEnginesDialog::OnDefaultClicked(bool checked) {
  MarkChanged();
  m_engines.SetDefault(checked);
  RefreshDefaultName();
}

// The first click of the pair has already made the row current, so the default mark goes to the
// engine clicked. Setting the box by code emits no clicked signal, hence the direct call of
// OnDefaultClicked. If accept() refuses the parameters, the dialog stays open with the new default
// kept in the list copy.
void CEnginesDialog::OnDoubleClicked(QListWidgetItem* item) {
  if (item == nullptr) return;
  m_default->setChecked(true);
  OnDefaultClicked(true);
  accept();
}

bool CEnginesDialog::AddEngine(const QString& name) {
  // Add makes the new engine current, so edits of the engine shown until now have to be stored
  // first.
  if (m_changed) Store();
  if (!m_engines.Add(Bytes(name))) {
    // A name that is empty after trimming is refused silently; any other refusal is reported as a
    // duplicate.
    if (!CEngineList::TrimName(Bytes(name)).empty()) {
      CMessageBox::Information(this, TableText(kStrDuplicateName));
    }
    return false;
  }
  CEngineSettings* engine = m_engines.Current();
  engine->m_formatOutput = true;
  engine->m_changeDir = true;
  if (m_engines.DefaultEngine() == nullptr) m_engines.SetDefault(true);
  const int row = m_engines.CurrentIndex();
  // The new engine is already current but the fields still hold the previous one. An unmuted
  // selection signal would let OnSelectionChanged store those old fields into the new engine.
  m_showing = true;
  m_list->addItem(DisplayText(engine->m_name));
  m_list->setCurrentRow(row);
  m_showing = false;
  ShowEngine(row);
  UpdateEnabling();
  RefreshDefaultName();
  MarkChanged();
  m_file->setFocus();
  return true;
}

// Rows of the list box and indices of the engine list run in parallel, so an entry has to leave
// both. Unsaved field edits of the deleted engine are dropped.
void CEnginesDialog::DeleteSelected() {
  const int row = m_list->currentRow();
  if (row < 0) return;
  m_engines.Delete(m_engines.Engines()[static_cast<std::size_t>(row)].m_name);
  // Taking the item out moves the current row; unmuted, that signal could store the deleted
  // engine's fields into a remaining engine.
  m_showing = true;
  // takeItem hands the item over to the caller, who has to delete it.
  delete m_list->takeItem(row);
  // The following engine moves up into the same row, otherwise the new last one is taken: deleting
  // row 2 of 3 leaves a count of 2 and gives 1, and deleting the only row gives -1.
  const int next = row < m_list->count() ? row : m_list->count() - 1;
  m_list->setCurrentRow(next);
  m_showing = false;
  m_shownRow = -1;
  if (next >= 0) ShowEngine(next);
  else ShowEngine(-1);
  UpdateEnabling();
  RefreshDefaultName();
  MarkChanged();
}

void CEnginesDialog::OnNew() {
  bool ok = false;
  const QString name =
      QInputDialog::getText(this, tr("New Engine Name"), QString(), QLineEdit::Normal, QString(), &ok);
  if (ok) AddEngine(name);
}

void CEnginesDialog::OnBrowse() {
  const QString path = QFileDialog::getOpenFileName(this, TableText(kStrSelectEngineFile), m_file->text(),
                                                    tr("All files (*)"));
  if (!path.isEmpty()) SetEngineFile(path);
}

void CEnginesDialog::SetEngineFile(const QString& path) {
  m_file->setText(path);
  // setText doesn't emit textEdited, so the change has to be marked by hand.
  MarkChanged();
  std::vector<std::string> arguments;
  // With an unclosed quote there is no argument list to start the engine with. The new path stays,
  // the protocol is left alone, and accept() reports the quote.
  if (!SplitCommandLine(Bytes(m_parameters->text()), arguments)) return;
  QStringList argumentList;
  for (const std::string& argument : arguments) argumentList << PathText(argument);
  bool answered = false;
  const EEngineProtocol protocol = DetectEngineProtocol(path, argumentList, &answered);
  m_protocol->setCurrentIndex(protocol == EEngineProtocol::Uci ? 1 : 0);
  if (!answered) CMessageBox::Information(this, TableText(kStrNotAnEngine));
}

// Starts the engine with what the fields show now, stored or not, and lays the stored option
// values over the options it declares. The result goes straight into the list copy, so cancelling
// the engines dialog still discards it.
bool CEnginesDialog::EditOptions() {
  CEngineSettings* engine = m_engines.Current();
  if (engine == nullptr) return false;
  std::vector<std::string> arguments;
  if (!SplitCommandLine(Bytes(m_parameters->text()), arguments)) {
    CMessageBox::Information(this, TableText(kStrUnclosedQuote));
    return false;
  }
  QStringList argumentList;
  for (const std::string& argument : arguments) argumentList << PathText(argument);
  QString directory;
  if (m_changeDir->isChecked()) directory = PathText(EngineDirectory(PathBytes(m_file->text())));
  std::vector<CUciOption> declared;
  for (const std::string& line : UciOptionLines(m_file->text(), argumentList, directory)) {
    CUciOption option;
    // Lines that don't parse as an option are skipped; only if none is left does the user get a
    // message.
    if (CUciOption::Parse(line, option)) declared.push_back(std::move(option));
  }
  if (declared.empty()) {
    CMessageBox::Information(this, TableText(kStrNoOptions));
    return false;
  }
  // MultiPV is the number of lines: the page and the Lines box show one value.
  CEngineOptionsDialog::Values stored = engine->m_options;
  // A MultiPV left in the stored options would compete with the Lines box, so it is replaced by
  // the box's value: with Lines at 3 the dialog receives MultiPV "3".
  std::erase_if(stored, [](const auto& option) { return option.first == kMultiPv; });
  stored.emplace_back(kMultiPv, std::to_string(m_lines->value()));
  CEngineOptionsDialog dialog(DisplayText(engine->m_name), std::move(declared), stored, this);
  if (dialog.exec() != QDialog::Accepted) return false;
  engine->m_options = dialog.ChangedValues();
  // 1 stands if the dialog returns no MultiPV. Text that isn't a number makes atoi give 0, which
  // the clamp raises to 1; larger values stop at kMaxLines.
  int lines = 1;
  for (const auto& [name, value] : engine->m_options) {
    if (name == kMultiPv) lines = std::clamp(std::atoi(value.c_str()), 1, CEngineSettings::kMaxLines);
  }
  // The value lives on only in the Lines box, from which StoreFields takes it into m_lines.
  std::erase_if(engine->m_options, [](const auto& option) { return option.first == kMultiPv; });
  m_lines->setValue(lines);
  // setValue marks a change only when the number differs, so changes to other options need this
  // call.
  MarkChanged();
  return true;
}

void CEnginesDialog::accept() {
  std::vector<std::string> arguments;
  // Checked before anything is stored or saved, so that the dialog can stay open for the
  // parameters to be corrected.
  if (m_engines.Current() != nullptr && !SplitCommandLine(Bytes(m_parameters->text()), arguments)) {
    CMessageBox::Information(this, TableText(kStrUnclosedQuote));
    return;
  }
  if (m_changed) Store();
  CEngineListStore::Save(m_settings, m_engines);
  m_settings.WriteBool("Analysis", "ScoresFromWhite", m_whiteScores->isChecked());
  QDialog::accept();
}

}  // namespace tarvolen
