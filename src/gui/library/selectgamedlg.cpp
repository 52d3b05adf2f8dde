/*
 * Lets the user pick games from a CGameList and writes the choices back into it. The list control
 * reports selections and double clicks as named messages, which event() hands to the two OnNotify
 * methods through a table; buttons and the filter box come in by signals. accept() checks the
 * files and stores the open-as choices, and done(), which QDialog calls for OK and Cancel alike,
 * stores size and column widths. The dialog holds references to the list and the services, so both
 * must outlive it.
 */
#include "library/selectgamedlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <atomic>

#include "ground/appservices.h"
#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "library/findstats.h"
#include "library/gamelist.h"
#include "library/gamelistctrl.h"
#include "library/gamelistmodel.h"
#include "library/gamelistprefsdlg.h"
#include "library/indexfile.h"
#include "library/librarystrings.h"
#include "library/saveerrortext.h"
#include "settings/gamelistcolumnsstore.h"
#include "settings/settings.h"

namespace tarvolen {

namespace {

const QString kCaptionPrefix = QStringLiteral("Select Game - ");
// Where the dialog's size is kept.
const char* const kLayoutSection = "SelectGame";

}  // namespace

CSelectGameDlg::CSelectGameDlg(CGameList& list, const QString& title, int caller, const CFindStats& stats,
                               CAppServices& services, QWidget* parent)
    : QDialog(parent),
      m_list(list),
      m_services(services),
      m_ctrl(new CGameListCtrl(list, this, this)),
      m_ok(new QPushButton(QStringLiteral("&OK"), this)),
      m_saveAs(new QPushButton(QStringLiteral("Save &As..."), this)),
      m_openAs(new QButtonGroup(this)),
      m_solitaire(new QCheckBox(QStringLiteral("Open As Solitaire"), this)),
      m_selected(new QLabel(QStringLiteral("0"), this)),
      m_filter(new QLineEdit(this)),
      m_shown(new QLabel(this)) {
  // Override cursors stack: this one is taken off by the restore at the end of the constructor, so
  // a return added in between would leave the wait cursor on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setWindowTitle(kCaptionPrefix + title);
  setSizeGripEnabled(true);
  resize(760, 480);

  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  auto* customize = new QPushButton(QStringLiteral("C&ustomize"), this);
  auto* shuffle = new QPushButton(QStringLiteral("&Shuffle"), this);
  m_ok->setObjectName(QStringLiteral("OK"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  customize->setObjectName(QStringLiteral("Customize"));
  shuffle->setObjectName(QStringLiteral("Shuffle"));
  m_saveAs->setObjectName(QStringLiteral("SaveAs"));
  m_ok->setDefault(true);

  // Open-as radio buttons with their modes.
  auto* openAsBox = new QGroupBox(this);
  auto* openAsLayout = new QVBoxLayout(openAsBox);
  // The number is the mode as the list stores it and serves as the button's id, so accept() gets
  // it back with checkedId(). The numbers do not follow the order on screen: Winner is 2 although
  // it stands fourth.
  const std::pair<const char*, int> kOpenAs[] = {
      {"Open As White", 0}, {"Open As Black", 1}, {"Open As Player To Move", 3}, {"Open As Winner", 2}, {"Open As Loser", 4}};
  for (const auto& [text, mode] : kOpenAs) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), openAsBox);
    m_openAs->addButton(radio, mode);
    openAsLayout->addWidget(radio);
  }
  const int mode = m_list.OpenAsMode();
  // A stored mode outside 0 to 4 falls back to 0: a mode of 7 checks Open As White, where
  // button(7) would be a null pointer.
  m_openAs->button(mode >= 0 && mode <= 4 ? mode : 0)->setChecked(true);
  m_solitaire->setChecked(m_list.Solitaire());
  openAsLayout->addWidget(m_solitaire);

  auto* counts = new QFormLayout;
  counts->addRow(QStringLiteral("Number of Games:"), new QLabel(QString::number(m_list.Count()), this));
  m_selected->setObjectName(QStringLiteral("NumberSelected"));
  counts->addRow(QStringLiteral("Number Selected:"), m_selected);
  if (caller == 1 || m_list.FindResult()) {
    counts->addRow(QStringLiteral("PGN Files Found:"), new QLabel(QString::number(stats.m_pgnFilesFound), this));
    counts->addRow(QStringLiteral("Games Searched:"), new QLabel(QString::number(stats.m_gamesSearched), this));
    counts->addRow(QStringLiteral("Elapsed Time:"), new QLabel(QString::fromStdString(stats.m_elapsedText), this));
  }

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {m_ok, cancel, customize, m_saveAs, shuffle}) buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(openAsBox);
  buttons->addLayout(counts);

  m_filter->setObjectName(QStringLiteral("Filter"));
  m_filter->setPlaceholderText(QStringLiteral("Show only games with this text in a column"));
  m_filter->setClearButtonEnabled(true);
  auto* filterLabel = new QLabel(QStringLiteral("&Filter:"), this);
  filterLabel->setBuddy(m_filter);
  m_shown->setObjectName(QStringLiteral("GamesShown"));
  m_shown->setText(QString::number(m_ctrl->Model().rowCount()));
  counts->addRow(QStringLiteral("Games Shown:"), m_shown);
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(m_filter, 1);
  auto* listSide = new QVBoxLayout;
  listSide->addLayout(filterRow);
  listSide->addWidget(m_ctrl, 1);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(listSide, 1);
  layout->addLayout(buttons);

  m_ok->setEnabled(m_list.CurrentNumber() != -1);
  m_saveAs->setVisible(m_list.FindResult());

  connect(m_ok, &QPushButton::clicked, this, &CSelectGameDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CSelectGameDlg::reject);
  connect(customize, &QPushButton::clicked, this, &CSelectGameDlg::OnCustomize);
  connect(shuffle, &QPushButton::clicked, this, &CSelectGameDlg::OnShuffle);
  connect(m_saveAs, &QPushButton::clicked, this, &CSelectGameDlg::OnSaveAs);
  connect(m_filter, &QLineEdit::textChanged, this, &CSelectGameDlg::OnFilterChanged);
  // Comes after the layouts are set, since a first opening measures the list control inside them.
  RestoreLayout(m_services.Settings());
  m_ctrl->setFocus();
  QApplication::restoreOverrideCursor();
}

QString CSelectGameDlg::SelectedCountText() const { return m_selected->text(); }

QString CSelectGameDlg::ShownCountText() const { return m_shown->text(); }

// Has three cases. A stored size with both sides above zero is used as it is; without one, stored
// columns leave the size alone (760 by 480 from the constructor), and missing columns widen the
// dialog to fit. The fitting of the columns goes by the stored columns alone, so it also happens
// beside a stored size.
void CSelectGameDlg::RestoreLayout(const CSettings& settings) {
  const int width = settings.GetInt(kLayoutSection, "Width", 0);
  const int height = settings.GetInt(kLayoutSection, "Height", 0);
  const bool firstOpen = settings.ReadGameListColumns().empty();
  if (firstOpen) m_ctrl->FitColumnsToContents();
  if (width > 0 && height > 0) {
    resize(width, height);
  } else if (firstOpen) {
    // Wide enough for the fitted columns, as far as the screen allows.
    if (layout()) layout()->activate();
    const QHeaderView* header = m_ctrl->horizontalHeader();
    int columns = 0;
    for (int i = 0; i < header->count(); ++i) columns += header->sectionSize(i);
    // Everything beside the list control, plus what the control needs. With a dialog of 760, a
    // control of 600, columns of 900, a scroll bar of 16 and a frame of 1 this is 760 - 600 + 900
    // + 16 + 2 = 1078.
    const int wanted = this->width() - m_ctrl->width() + columns + m_ctrl->verticalScrollBar()->sizeHint().width() +
                       2 * m_ctrl->frameWidth();
    const QScreen* shown = screen();
    const int most = shown ? shown->availableGeometry().width() * 9 / 10 : wanted;
    // On a screen 1920 wide the limit is 1728, so 1078 stands; on one 1000 wide the limit of 900
    // is taken. The outer qMax keeps the dialog from becoming narrower than it is.
    resize(qMax(this->width(), qMin(wanted, most)), this->height());
  }
}

void CSelectGameDlg::StoreLayout(CSettings& settings, CGameListColumns& columns) const {
  settings.WriteInt(kLayoutSection, "Width", width());
  settings.WriteInt(kLayoutSection, "Height", height());
  columns = m_ctrl->CurrentColumns();
  CGameListColumnsStore::Save(settings, columns);
}

void CSelectGameDlg::done(int result) {
  // The widths as the user left them, also after Cancel, for this list
  // (Ctrl+L shows it again) and for the lists opened later.
  m_list.SetColumns(m_ctrl->CurrentColumns());
  StoreLayout(m_services.Settings(), m_services.Columns());
  QDialog::done(result);
}

void CSelectGameDlg::OnFilterChanged(const QString& text) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_ctrl->Model().SetFilterText(text);
  m_shown->setText(QString::number(m_ctrl->Model().rowCount()));
  QApplication::restoreOverrideCursor();
}

bool CSelectGameDlg::event(QEvent* event) {
  // One static table serves all dialogs of the class; messages it does not know go on to QDialog.
  static const CMessageTable<CSelectGameDlg> table{{kMsgNotifySelection, &CSelectGameDlg::OnNotifySelection},
                                                  {kMsgNotifyDblClick, &CSelectGameDlg::OnNotifyDblClick}};
  if (table.Dispatch(this, event)) return true;
  return QDialog::event(event);
}

qintptr CSelectGameDlg::OnNotifySelection(const CNamedMessageEvent& message) {
  // A message value of zero or less greys OK, which also shuts off the double click below.
  m_ok->setEnabled(CNotifySelectionMessage::First(message) > 0);
  m_selected->setText(QString::number(qMax(0, m_list.SelectedCount())));
  return 0;
}

qintptr CSelectGameDlg::OnNotifyDblClick(const CNamedMessageEvent&) {
  // Goes through the same accept() as OK, so the file check applies here too.
  if (m_ok->isEnabled()) accept();
  return 0;
}

void CSelectGameDlg::accept() {
  // The files are checked before anything is stored: a missing one gives a message and keeps the
  // dialog open with the list unchanged. With three games selected and the second file gone, the
  // third is not looked at.
  for (const int number : m_list.SelectedEntries()) {
    const std::string file(m_list.EntryFile(number));
    if (!QFileInfo::exists(PathText(file))) {
      CMessageBox::Information(this, TableText(kStrFileNotFound) + QLatin1Char('\n') + PathText(file));
      return;
    }
  }
  m_list.SetColumns(m_ctrl->CurrentColumns());
  // One button is checked throughout, as the constructor checks one and the group is exclusive, so
  // checkedId() does not give -1.
  m_list.SetOpenAsMode(m_openAs->checkedId());
  m_list.SetSolitaire(m_solitaire->isChecked());
  QDialog::accept();
}

void CSelectGameDlg::OnCustomize() {
  CGameListPrefsDlg dialog(m_services.Columns(), m_services.Settings(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  m_list.SetColumns(m_services.Columns());
  m_ctrl->SetColumns(m_list.Columns());
}

void CSelectGameDlg::OnShuffle() {
  m_list.Shuffle();
  m_ctrl->Model().OrderChanged();
}

void CSelectGameDlg::OnSaveAs() {
  const QString extension = m_services.QueryExtension();
  QFileDialog dialog(this, TableText(kStrSaveAsQuery), QString(),
                     QStringLiteral("Tarvolen Queries (*.%1);;ALL files (*)").arg(extension));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without a suffix gets this one: with an extension of abc, games becomes
  // games.abc.
  dialog.setDefaultSuffix(extension);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveQuery(dialog.selectedFiles().front());
}

bool CSelectGameDlg::SaveQuery(const QString& path) {
  const std::string previousIndex = m_list.IndexPath();
  // WriteIndex gets no path of its own, so the target goes into the list first and has to be taken
  // back on failure.
  m_list.SetIndexPath(PathBytes(path));
  const std::atomic<bool> go(false);
  const int error = CIndexFile::WriteIndex(m_list, go);
  if (error != 0) {
    // The list keeps the paths it had.
    m_list.SetIndexPath(previousIndex);
    CMessageBox::Information(this, DisplayText(SaveErrorText(error)));
    return false;
  }
  // Path, flag and caption change only after the write has succeeded, so a failed save leaves a
  // find result marked as one.
  m_list.SetPath(PathBytes(path));
  m_list.SetFindResult(false);
  setWindowTitle(kCaptionPrefix + path);
  m_ctrl->viewport()->update();
  return true;
}

}  // namespace tarvolen
