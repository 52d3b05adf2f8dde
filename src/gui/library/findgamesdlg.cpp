/*
 * Runs the game search dialog: it fills its fields from the criteria and settings, checks them on
 * OK, then walks the folder on a worker thread while a timer copies the shared progress into the
 * labels. When the walk ends the worker posts kMsgThreadDone; OnThreadDone then joins it and
 * either leaves the dialog open for another try or saves the settings and closes it as accepted.
 * Closing during a search only asks the walker to stop, so the walk still ends through that
 * message. m_running tells the two states apart.
 */
#include "library/findgamesdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "library/findcriteria.h"
#include "library/findstats.h"
#include "library/folderwalker.h"
#include "library/gamelist.h"
#include "library/gamesearcher.h"
#include "library/librarystrings.h"
#include "pgn/ecotable.h"
#include "settings/settings.h"

namespace tarvolen {

namespace {

QLineEdit* MakeEdit(QWidget* parent, const QString& name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QLabel* MakeCounter(QWidget* parent, const QString& name) {
  auto* label = new QLabel(QStringLiteral("0"), parent);
  label->setObjectName(name);
  label->setMinimumWidth(60);
  return label;
}

QString FromBytes(const std::string& text) { return DisplayText(text); }
// Gives UTF-8 whatever the field was loaded from: a lone byte 0xE9 is shown as é and comes back as
// the two bytes C3 A9. The start folder goes through PathBytes instead.
std::string ToBytes(const QString& text) { return text.toUtf8().toStdString(); }

// The id of each button is what checkedId returns later, and StoreFields writes it unchanged into
// the criteria. The numbers in the lists are therefore criteria codes, not positions on screen.
QGroupBox* RadioGroup(QWidget* parent, const QString& title, QButtonGroup* group,
                      std::initializer_list<std::pair<const char*, int>> buttons) {
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(box);
  for (const auto& [text, id] : buttons) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), box);
    group->addButton(radio, id);
    layout->addWidget(radio);
  }
  return box;
}

}  // namespace

// A string cannot be written on one thread while another reads it, so both texts change under the
// lock that ShowProgress takes to copy them.
void CFindGamesDlg::CSharedProgress::SetStatus(const std::string& text) {
  std::lock_guard<std::mutex> lock(m_textLock);
  m_status = text;
}

void CFindGamesDlg::CSharedProgress::SetCaption(const std::string& text) {
  std::lock_guard<std::mutex> lock(m_textLock);
  m_caption = text;
}

// Relaxed order is enough because each counter is shown by itself; a poll may pair a new searched
// count with the previous found count.
void CFindGamesDlg::CSharedProgress::SetCounters(long long gamesSearched, int gamesFound) {
  m_searched.store(gamesSearched, std::memory_order_relaxed);
  m_found.store(gamesFound, std::memory_order_relaxed);
}

// accept calls this after joining the old worker and before starting the next, so no walk is
// writing meanwhile.
void CFindGamesDlg::CSharedProgress::Reset() {
  m_position = 0;
  m_files = 0;
  m_searched = 0;
  m_found = 0;
  std::lock_guard<std::mutex> lock(m_textLock);
  m_status.clear();
  m_caption.clear();
}

CFindGamesDlg::CFindGamesDlg(CGameList& result, CFindCriteria& criteria, CFindStats& stats, CSettings& settings,
                             const CEcoTable& ecoTable, QWidget* parent)
    : QDialog(parent),
      m_result(result),
      m_criteria(criteria),
      m_stats(stats),
      m_settings(settings),
      m_ecoTable(ecoTable),
      m_player1(MakeEdit(this, QStringLiteral("Player1"))),
      m_player2(MakeEdit(this, QStringLiteral("Player2"))),
      m_eco(MakeEdit(this, QStringLiteral("ECO"))),
      m_event(MakeEdit(this, QStringLiteral("Event"))),
      m_site(MakeEdit(this, QStringLiteral("Site"))),
      m_date(MakeEdit(this, QStringLiteral("Date"))),
      m_round(MakeEdit(this, QStringLiteral("Round"))),
      m_plyCount(MakeEdit(this, QStringLiteral("PlyCount"))),
      m_folder(MakeEdit(this, QStringLiteral("StartFolder"))),
      m_mask(MakeEdit(this, QStringLiteral("FileMask"))),
      m_colour(new QButtonGroup(this)),
      m_resultRule(new QButtonGroup(this)),
      m_plyRule(new QButtonGroup(this)),
      m_textRule(new QButtonGroup(this)),
      m_matchCase(new QCheckBox(QStringLiteral("Match Case"), this)),
      m_subfolders(new QCheckBox(QStringLiteral("Look in Subfolders"), this)),
      m_ok(new QPushButton(QStringLiteral("&OK"), this)),
      m_close(new QPushButton(QStringLiteral("&Close"), this)),
      m_folderButton(new QPushButton(QStringLiteral("..."), this)),
      m_status(new QLabel(this)),
      m_filesFound(MakeCounter(this, QStringLiteral("PgnFilesFound"))),
      m_gamesSearched(MakeCounter(this, QStringLiteral("GamesSearched"))),
      m_gamesFound(MakeCounter(this, QStringLiteral("GamesFound"))),
      m_elapsedLabel(new QLabel(QStringLiteral("Elapsed Time"), this)),
      m_elapsed(new QLabel(this)),
      m_caption(new QLabel(this)),
      m_bar(new QProgressBar(this)),
      m_poll(new QTimer(this)) {
  setWindowTitle(QStringLiteral("Find Games"));
  m_ok->setObjectName(QStringLiteral("OK"));
  m_close->setObjectName(QStringLiteral("Close"));
  m_folderButton->setObjectName(QStringLiteral("FolderButton"));
  m_status->setObjectName(QStringLiteral("Status"));
  // The status is decoded as a path, and a label left to guess the format could take a name with
  // tags in it for rich text.
  m_status->setTextFormat(Qt::PlainText);
  m_status->setMinimumWidth(420);
  m_elapsed->setObjectName(QStringLiteral("Elapsed"));
  m_matchCase->setObjectName(QStringLiteral("MatchCase"));
  m_subfolders->setObjectName(QStringLiteral("LookInSubfolders"));
  // ShowProgress passes m_position on unscaled, and the bar ignores a value outside this range.
  m_bar->setRange(0, 100);
  m_bar->setValue(0);
  auto* clear = new QPushButton(QStringLiteral("C&lear"), this);
  clear->setObjectName(QStringLiteral("Clear"));
  auto* ecoButton = new QPushButton(QStringLiteral("..."), this);
  ecoButton->setObjectName(QStringLiteral("EcoButton"));
  ecoButton->setMaximumWidth(30);
  m_folderButton->setMaximumWidth(30);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Player 1"), m_player1);
  fields->addRow(QStringLiteral("Player 2"), m_player2);
  auto* ecoRow = new QHBoxLayout;
  ecoRow->addWidget(m_eco);
  ecoRow->addWidget(ecoButton);
  fields->addRow(QStringLiteral("ECO"), ecoRow);
  fields->addRow(QStringLiteral("Event"), m_event);
  fields->addRow(QStringLiteral("Site"), m_site);
  fields->addRow(QStringLiteral("Date"), m_date);
  fields->addRow(QStringLiteral("Round"), m_round);

  auto* colours = RadioGroup(this, QStringLiteral("Colors"), m_colour,
                             {{"Player 1 As White", 1}, {"Player 1 As Black", 2}, {"Player 1 As Any", 0}});
  // "Player 1 Lost" stands second on screen but has id 4, and 4 is what m_result receives.
  auto* results = RadioGroup(this, QStringLiteral("Result"), m_resultRule,
                             {{"Player 1 Won", 3}, {"Player 1 Lost", 4}, {"Game Drawn", 1}, {"Any Result", 0}, {"Unfinished", 2}});
  auto* plies = RadioGroup(this, QStringLiteral("PlyCount"), m_plyRule, {{"Lesser Than", 1}, {"Greater Than", 2}});
  // The box becomes the edit's parent here; Field still finds it, because findChild searches all
  // levels.
  plies->layout()->addWidget(m_plyCount);
  auto* rules = RadioGroup(this, QStringLiteral("Rules"), m_textRule,
                           {{"Starts Text", 2}, {"Occurs in Text", 0}, {"Matches Text", 1}});
  rules->layout()->addWidget(m_matchCase);

  auto* where = new QFormLayout;
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(m_folder);
  folderRow->addWidget(m_folderButton);
  where->addRow(QStringLiteral("Start Folder"), folderRow);
  where->addRow(QStringLiteral("File Mask"), m_mask);
  where->addRow(QString(), m_subfolders);

  auto* counters = new QFormLayout;
  counters->addRow(QStringLiteral("PGN Files Found:"), m_filesFound);
  counters->addRow(QStringLiteral("Games Searched:"), m_gamesSearched);
  counters->addRow(QStringLiteral("Games Found:"), m_gamesFound);
  counters->addRow(m_elapsedLabel, m_elapsed);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_ok);
  buttons->addWidget(m_close);
  buttons->addWidget(clear);
  buttons->addStretch(1);
  buttons->addLayout(counters);

  auto* grid = new QGridLayout(this);
  grid->addLayout(fields, 0, 0, 2, 1);
  grid->addWidget(colours, 0, 1);
  grid->addWidget(results, 0, 2);
  grid->addWidget(plies, 1, 1);
  grid->addWidget(rules, 1, 2);
  grid->addLayout(buttons, 0, 3, 3, 1);
  grid->addLayout(where, 2, 0, 1, 3);
  grid->addWidget(m_status, 3, 0, 1, 4);
  grid->addWidget(m_caption, 4, 0, 1, 4);
  grid->addWidget(m_bar, 5, 0, 1, 4);

  // Enter in an edit presses OK and so starts the search.
  m_ok->setDefault(true);
  // Must follow the radio groups: it uses button(id) directly, which is null until that id has
  // been added.
  LoadFields();
  // Shown again only when a search ends without games, as the dialog closes otherwise.
  m_elapsedLabel->hide();

  connect(m_ok, &QPushButton::clicked, this, &CFindGamesDlg::accept);
  connect(m_close, &QPushButton::clicked, this, &CFindGamesDlg::reject);
  connect(clear, &QPushButton::clicked, this, &CFindGamesDlg::ClearFields);
  connect(m_folderButton, &QPushButton::clicked, this, &CFindGamesDlg::ChooseFolder);
  connect(ecoButton, &QPushButton::clicked, this, &CFindGamesDlg::ChooseEco);
  connect(m_poll, &QTimer::timeout, this, &CFindGamesDlg::ShowProgress);
}

// Destroying a thread that is still joinable ends the program, and the worker uses members of this
// dialog. It is therefore stopped and joined before they go, which may wait for the walk to end. A
// done message still queued is dropped by Qt along with the dialog.
CFindGamesDlg::~CFindGamesDlg() {
  if (m_walker) m_walker->RequestStop();
  JoinWorker();
}

// Null when no edit has that name.
QLineEdit* CFindGamesDlg::Field(const QString& objectName) const { return findChild<QLineEdit*>(objectName); }
QPushButton* CFindGamesDlg::Button(const QString& objectName) const { return findChild<QPushButton*>(objectName); }
QString CFindGamesDlg::StatusText() const { return m_status->text(); }
QString CFindGamesDlg::CounterText(const QString& objectName) const {
  const auto* label = findChild<QLabel*>(objectName);
  return label ? label->text() : QString();
}

// The texts to look for, the ply count and the colour and result rules come from the criteria;
// case, mask, folder, subfolders and text rule come from the stored settings. Codes without a
// button are replaced first, since button() would return null for them.
void CFindGamesDlg::LoadFields() {
  m_player1->setText(FromBytes(m_criteria.m_player1));
  m_player2->setText(FromBytes(m_criteria.m_player2));
  m_event->setText(FromBytes(m_criteria.m_event));
  m_eco->setText(FromBytes(m_criteria.m_eco));
  m_round->setText(FromBytes(m_criteria.m_round));
  m_site->setText(FromBytes(m_criteria.m_site));
  m_date->setText(FromBytes(m_criteria.m_date));
  m_plyCount->setText(FromBytes(m_criteria.m_plyCount));
  const CFindSettings find = m_settings.ReadFindSettings();
  m_matchCase->setChecked(find.m_matchCase);
  m_mask->setText(FromBytes(find.m_fileMask));
  m_folder->setText(PathText(find.m_folder));
  // Kept as raw bytes, because StoreFields hands it to ResolveStartFolder together with the edited
  // text.
  m_shownFolder = find.m_folder;
  m_subfolders->setChecked(find.m_checkSubFolders);
  // Any stored value but 0 and 1 selects "Starts Text": 7 becomes 2.
  const int textRule = find.m_stringOption == 0 ? 0 : find.m_stringOption == 1 ? 1 : 2;
  m_textRule->button(textRule)->setChecked(true);
  // The group has no button for "no rule", so anything but kPlyGreater becomes kPlyLesser, in the
  // criteria themselves and not just on screen.
  if (m_criteria.m_plyCountRule != CFindCriteria::kPlyGreater) m_criteria.m_plyCountRule = CFindCriteria::kPlyLesser;
  m_plyRule->button(m_criteria.m_plyCountRule)->setChecked(true);
  // An unknown code is shown as "Any Result", so -1 or 5 gives 0. The criteria keep their value
  // until StoreFields runs.
  const int result = m_criteria.m_result >= 0 && m_criteria.m_result <= 4 ? m_criteria.m_result : 0;
  m_resultRule->button(result)->setChecked(true);
  const int colour = m_criteria.m_colour >= 0 && m_criteria.m_colour <= 2 ? m_criteria.m_colour : 0;
  m_colour->button(colour)->setChecked(true);
}

// Runs on OK before the check, so the criteria hold the edited values even when the check then
// refuses them. checkedId cannot be -1 here: LoadFields checks one button in each group, and an
// exclusive group keeps one checked.
void CFindGamesDlg::StoreFields() {
  m_criteria.m_player1 = ToBytes(m_player1->text());
  m_criteria.m_player2 = ToBytes(m_player2->text());
  m_criteria.m_event = ToBytes(m_event->text());
  m_criteria.m_eco = ToBytes(m_eco->text());
  m_criteria.m_round = ToBytes(m_round->text());
  m_criteria.m_site = ToBytes(m_site->text());
  m_criteria.m_date = ToBytes(m_date->text());
  m_criteria.m_plyCount = ToBytes(m_plyCount->text());
  m_criteria.m_plyCountRule = m_plyRule->checkedId();
  m_criteria.m_result = m_resultRule->checkedId();
  m_criteria.m_colour = m_colour->checkedId();
  m_criteria.m_textRule = m_textRule->checkedId();
  m_criteria.m_matchCase = m_matchCase->isChecked();
  m_criteria.m_lookInSubfolders = m_subfolders->isChecked();
  // A relative folder is shown and searched as the folder it names.
  m_criteria.m_startFolder = CFindCriteria::ResolveStartFolder(PathBytes(m_folder->text()), m_shownFolder);
  // Rewritten only on a difference, since setText moves the cursor and clears the undo history.
  if (m_criteria.m_startFolder != PathBytes(m_folder->text())) m_folder->setText(PathText(m_criteria.m_startFolder));
  m_criteria.m_fileMask = ToBytes(m_mask->text());
}

// Resets what to look for, not where or how: folder, mask, subfolders, text rule and case stay.
// The criteria change only at the next OK.
void CFindGamesDlg::ClearFields() {
  for (QLineEdit* edit : {m_player1, m_player2, m_event, m_eco, m_round, m_site, m_date, m_plyCount}) edit->clear();
  m_plyRule->button(CFindCriteria::kPlyLesser)->setChecked(true);
  m_colour->button(CFindCriteria::kColourAny)->setChecked(true);
  m_resultRule->button(CFindCriteria::kResultAny)->setChecked(true);
}

void CFindGamesDlg::ChooseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Choose Directory"), m_folder->text());
  // An empty result means the choice was cancelled, and the field keeps its text.
  if (!folder.isEmpty()) m_folder->setText(folder);
}

void CFindGamesDlg::ChooseEco() {
  QDialog dialog(this);
  dialog.setWindowTitle(QStringLiteral("ECO"));
  auto* list = new QListWidget(&dialog);
  // Each tab becomes two spaces, and the code is later cut off at the first two spaces, so both
  // places must use the same separator. A line of B20, a tab and a name gives B20.
  for (const std::string& line : m_ecoTable.List()) list->addItem(DisplayText(line).replace(QLatin1Char('\t'), QStringLiteral("  ")));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  layout->addWidget(buttons);
  dialog.resize(480, 420);
  // OK can be pressed with no row current; the field then stays as it was.
  if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return;
  // The code is the line's text up to its first separator.
  m_eco->setText(list->currentItem()->text().section(QStringLiteral("  "), 0, 0));
}

// Starts a search instead of closing the dialog; the base class's accept runs only from
// OnThreadDone, once games were found.
void CFindGamesDlg::accept() {
  // Covers calls that do not come through the OK button, which is disabled during a search.
  if (m_running) return;
  StoreFields();
  // The check works with a copy of the mask. What the copy holds afterwards reaches the criteria,
  // the field and the later settings only when there are no problems.
  std::string mask = m_criteria.m_fileMask;
  const auto problems = m_criteria.CheckBeforeSearch(mask);
  // Each problem gets its own box, and the focus ends on the field of the last one. A field code
  // other than the two named here leads to the mask.
  for (const CFindCriteria::CProblem& problem : problems) {
    CMessageBox::Information(this, QString::fromLatin1(problem.message.c_str()));
    QLineEdit* field = problem.field == CFindCriteria::kFieldPlayer1 ? m_player1
                       : problem.field == CFindCriteria::kFieldStartFolder ? m_folder
                                                                             : m_mask;
    field->setFocus();
  }
  if (!problems.empty()) return;
  m_criteria.m_fileMask = mask;
  m_mask->setText(FromBytes(mask));
  m_fileMaskUsed = mask;

  m_ok->setEnabled(false);
  m_folderButton->setEnabled(false);
  m_stats.Clear();
  m_filesFound->setText(QStringLiteral("0"));
  m_gamesSearched->setText(QStringLiteral("0"));
  m_gamesFound->setText(QStringLiteral("0"));
  m_elapsed->setText(QStringLiteral(" "));
  m_elapsedLabel->hide();
  m_status->clear();

  // Has to come before the searcher, the progress and the walker are reset or replaced, because an
  // earlier thread worked with them. Assigning to a joinable thread would also end the program.
  JoinWorker();
  if (!m_searcher) {
    m_searcher = std::make_unique<CGameSearcher>(m_result, m_stats, &m_progress, m_settings.HeaderExtension());
  } else {
    // The searcher is kept between searches, so the previous search is cleared from it; the
    // criteria are set anew in both cases.
    m_searcher->Clear();
  }
  m_searcher->SetCriteria(m_criteria);
  m_progress.Reset();
  m_walker = std::make_unique<CFolderWalker>(*m_searcher, m_criteria.m_startFolder, m_criteria.m_lookInSubfolders,
                                             mask, &m_progress);
  // Set before the thread starts. Even a walk that ends at once has its message handled only after
  // control is back in the event loop.
  m_running = true;
  // One button serves both purposes: reject looks at m_running to decide between stopping the
  // search and closing.
  m_close->setText(TableText(kStrCancelButton));
  m_poll->start(kProgressPollMs);
  m_worker = std::thread([this] {
    m_walker->Walk();
    // Widgets belong to the GUI thread, so the end is reported by a posted message, which Qt
    // delivers there.
    PostNamedMessage(this, kMsgThreadDone);
  });
}

// Does nothing before the first search or after an earlier join, so accept, OnThreadDone and the
// destructor can each call it without checking.
void CFindGamesDlg::JoinWorker() {
  if (m_worker.joinable()) m_worker.join();
}

// Runs at each timer tick and once more from OnThreadDone, which picks up what changed after the
// last tick.
void CFindGamesDlg::ShowProgress() {
  m_bar->setValue(m_progress.m_position.load(std::memory_order_relaxed));
  m_filesFound->setText(QString::number(m_progress.m_files.load(std::memory_order_relaxed)));
  m_gamesSearched->setText(QString::number(m_progress.m_searched.load(std::memory_order_relaxed)));
  m_gamesFound->setText(QString::number(m_progress.m_found.load(std::memory_order_relaxed)));
  std::string status, caption;
  {
    // Held only while copying, so the worker never waits for a label to be updated.
    std::lock_guard<std::mutex> lock(m_progress.m_textLock);
    status = m_progress.m_status;
    caption = m_progress.m_caption;
  }
  // The status is read as file system bytes, the caption as ordinary text.
  m_status->setText(PathText(status));
  m_caption->setText(DisplayText(caption));
}

bool CFindGamesDlg::event(QEvent* event) {
  // Built at the first event; other events go on to QDialog.
  static const CMessageTable<CFindGamesDlg> table{{kMsgThreadDone, &CFindGamesDlg::OnThreadDone}};
  if (table.Dispatch(this, event)) return true;
  return QDialog::event(event);
}

// Ends a search, whether it ran through or was stopped, and does not ask which: a stopped search
// that had found games also closes the dialog as accepted.
qintptr CFindGamesDlg::OnThreadDone(const CNamedMessageEvent&) {
  // Comes first, because after the join the result, the statistics and the walker can be read
  // without a lock.
  JoinWorker();
  m_poll->stop();
  ShowProgress();
  m_running = false;
  m_ok->setEnabled(true);
  m_folderButton->setEnabled(true);
  m_stats.m_elapsedText = CFolderWalker::ElapsedText(m_walker->ElapsedMilliseconds());
  m_elapsed->setText(QString::fromStdString(m_stats.m_elapsedText));
  m_close->setText(TableText(kStrCloseButton));
  m_bar->setValue(0);
  m_caption->clear();
  // The dialog stays open with its counters and the elapsed time, ready for another search.
  if (m_result.Count() == 0) {
    m_elapsedLabel->show();
    m_status->setText(TableText(kStrNoGamesMatching));
    return 0;
  }
  m_result.BuildDisplayOrder();
  // Saved only after a search that found games. The values are those the search used, not the
  // fields, which can still be edited while it runs. The text rule is one of the ids 0 to 2, which
  // LoadFields maps back to the same button.
  CFindSettings find;
  find.m_fileMask = m_fileMaskUsed;
  find.m_folder = m_criteria.m_startFolder;
  find.m_checkSubFolders = m_criteria.m_lookInSubfolders;
  find.m_stringOption = m_criteria.m_textRule;
  find.m_matchCase = m_criteria.m_matchCase;
  m_settings.WriteFindSettings(find);
  if (m_stats.m_limitReached) CMessageBox::Information(this, TableText(kStrSearchLimitReached));
  // The base class is named because this class's own accept would start another search.
  QDialog::accept();
  return 0;
}

// The Close button and Escape both arrive here. During a search the dialog stays until
// OnThreadDone; if nothing was found, a second press closes it.
void CFindGamesDlg::reject() {
  if (m_running) {
    // The search stops at its next entry; its report closes the search.
    if (m_walker) m_walker->RequestStop();
    return;
  }
  QDialog::reject();
}

void CFindGamesDlg::closeEvent(QCloseEvent* event) {
  if (m_running) {
    if (m_walker) m_walker->RequestStop();
    // Ignoring the event keeps the window open, so the dialog is still there to receive the
    // worker's message.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace tarvolen
