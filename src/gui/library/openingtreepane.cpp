/*
 * Shows the moves a library holds for the current position and passes the user's pick on as a
 * signal. A change of library, notation or position ends in Ask(), which empties the rows and
 * sends the worker a numbered request. Answers come back through ShowTree(), ShowFailure() and
 * ShowProgress(), which drop those whose number is not the one in m_waitingFor. The rows and
 * m_tree are filled and cleared together, so a row can find its move by index.
 */
#include "library/openingtreepane.h"

#include <QFileInfo>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ground/displaytext.h"
#include "library/openingtreeworker.h"

namespace tarvolen {

namespace {

// Where each row keeps its white wins, draws and black wins.
constexpr int kResultsRole = Qt::UserRole + 1;
// Holds the row's index into m_tree, which Pick() uses to get back to the move.
constexpr int kMoveRole = Qt::UserRole + 2;

// The bar of a row: white wins, draws and black wins side by side, in
// proportion to the games with a result.
class CResultBarDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws the normal cell first and the bar over it. Rows without exactly three figures, or
  // without a decided game, get no bar; the latter test also prevents a division by zero.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    const QList<QVariant> results = index.data(kResultsRole).toList();
    if (results.size() != 3) return;
    const int white = results[0].toInt(), draws = results[1].toInt(), black = results[2].toInt();
    const int decided = white + draws + black;
    const QRect bar = option.rect.adjusted(2, 3, -2, -3);
    if (decided == 0 || bar.width() <= 0) return;
    painter->save();
    // Integer division rounds down, so black takes whatever is left and the bar has no gap at its
    // end. A bar 100 wide with one game of each result is split 33, 33 and 34.
    const int whiteWidth = bar.width() * white / decided;
    const int drawWidth = bar.width() * draws / decided;
    painter->fillRect(QRect(bar.left(), bar.top(), whiteWidth, bar.height()), QColor(250, 250, 250));
    painter->fillRect(QRect(bar.left() + whiteWidth, bar.top(), drawWidth, bar.height()), QColor(150, 150, 150));
    painter->fillRect(QRect(bar.left() + whiteWidth + drawWidth, bar.top(), bar.width() - whiteWidth - drawWidth,
                            bar.height()),
                      QColor(20, 20, 20));
    painter->setPen(QColor(90, 90, 90));
    // An outline drawn with a one pixel pen reaches one pixel past the rectangle's width and
    // height, hence the smaller rectangle.
    painter->drawRect(bar.adjusted(0, 0, -1, -1));
    painter->restore();
  }
};

}  // namespace

COpeningTreePane::COpeningTreePane(QWidget* parent)
    : QWidget(parent),
      m_worker(new COpeningTreeWorker(this)),
      m_title(new QLabel(this)),
      m_choose(new QPushButton(QStringLiteral("&Library..."), this)),
      m_moves(new QTreeWidget(this)),
      m_status(new QLabel(this)) {
  setObjectName(QStringLiteral("OpeningTree"));
  m_title->setTextFormat(Qt::PlainText);
  m_status->setTextFormat(Qt::PlainText);
  m_status->setWordWrap(true);
  m_choose->setObjectName(QStringLiteral("ChooseLibrary"));
  // Clicking the button leaves the keyboard focus where it was, for instance in the move list.
  m_choose->setFocusPolicy(Qt::NoFocus);
  m_moves->setObjectName(QStringLiteral("TreeMoves"));
  m_moves->setColumnCount(kColumnCount);
  m_moves->setHeaderLabels({QStringLiteral("Move"), QStringLiteral("Games"), QStringLiteral("Score"), QString()});
  m_moves->setRootIsDecorated(false);
  m_moves->setUniformRowHeights(true);
  m_moves->setSelectionMode(QAbstractItemView::SingleSelection);
  m_moves->setItemDelegateForColumn(kColumnBar, new CResultBarDelegate(m_moves));
  // The figures take what they need and the bar the rest, however narrow
  // the pane: nothing is left to scroll sideways.
  m_moves->header()->setStretchLastSection(false);
  // Lets the bar's column shrink to almost nothing in a narrow pane; a larger minimum would push
  // it out of view, with no scroll bar to reach it.
  m_moves->header()->setMinimumSectionSize(8);
  m_moves->header()->setSectionResizeMode(kColumnBar, QHeaderView::Stretch);
  m_moves->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_moves->header()->setSectionsClickable(false);

  auto* top = new QHBoxLayout;
  top->addWidget(m_title, 1);
  top->addWidget(m_choose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top);
  layout->addWidget(m_moves, 1);
  layout->addWidget(m_status);

  // Key presses go to the focused list and not to this pane, so they have to be caught by a
  // filter.
  m_moves->installEventFilter(this);
  connect(m_choose, &QPushButton::clicked, this, &COpeningTreePane::libraryWanted);
  connect(m_moves, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { Pick(item); });
  connect(m_worker, &COpeningTreeWorker::treeReady, this, &COpeningTreePane::ShowTree);
  connect(m_worker, &COpeningTreeWorker::treeFailed, this, &COpeningTreePane::ShowFailure);
  connect(m_worker, &COpeningTreeWorker::progress, this, &COpeningTreePane::ShowProgress);
  // Comes last because it writes to the title and status labels and clears the list. With an empty
  // path it shows the hint to choose a library.
  SetLibrary(std::string());
}

COpeningTreePane::~COpeningTreePane() = default;

bool COpeningTreePane::eventFilter(QObject* watched, QEvent* event) {
  // The tree has no use for Left and Right (it has no branches and never
  // scrolls sideways): they go on to the game window, which steps.
  if (watched == m_moves && event->type() == QEvent::KeyPress && parentWidget()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
      // The parent gets a copy of the key press, sent at once, so an event on the stack is enough.
      // Returning true then keeps the original from the list.
      QKeyEvent passed(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       static_cast<ushort>(key->count()));
      QCoreApplication::sendEvent(parentWidget(), &passed);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QString COpeningTreePane::StatusText() const { return m_status->text(); }

void COpeningTreePane::SetLibrary(const std::string& path) {
  m_library = path;
  const QString shown = PathText(path);
  m_title->setText(path.empty() ? QStringLiteral("No library") : QFileInfo(shown).fileName());
  m_title->setToolTip(shown);
  Ask();
}

void COpeningTreePane::SetNotation(const CNotation& notation) {
  // Joins all the letters into one string so that two notations compare in one step. Setting the
  // same letters again therefore costs no new search.
  const auto letters = [](const CNotation& n) {
    return std::string{n.m_king, n.m_queen, n.m_rook, n.m_bishop, n.m_knight, n.m_pawn, n.m_capture, n.m_check} +
           "|" + n.m_checkmate;
  };
  if (letters(notation) == letters(m_notation)) return;
  m_notation = notation;
  Ask();
}

void COpeningTreePane::ShowPosition(const CPosition& position) {
  const CPositionKey key = CPositionKey::FromPosition(position);
  // The flag is needed because m_shownKey means nothing before the first position arrives.
  if (m_hasPosition && key == m_shownKey) return;
  m_position = position;
  m_shownKey = key;
  m_hasPosition = true;
  Ask();
}

// Rows of an older position go at once; the new ones come from the worker.
void COpeningTreePane::Ask() {
  m_moves->clear();
  m_tree.clear();
  if (m_library.empty()) {
    // Zero means nothing is awaited, so an answer still on its way for the former library is
    // dropped and Busy() turns false.
    m_waitingFor = 0;
    m_status->setText(QStringLiteral("Choose a library to see the moves played in it."));
    return;
  }
  if (!m_hasPosition) return;
  m_status->setText(QStringLiteral("Searching..."));
  // Overwriting the number makes earlier requests stale. If 7 is replaced by 8, a tree that still
  // arrives for 7 is ignored.
  m_waitingFor = m_worker->Request(m_library, m_position, m_notation);
}

void COpeningTreePane::ShowTree(int request, const std::vector<CTreeMove>& moves, int games) {
  if (request != m_waitingFor) return;
  m_waitingFor = 0;
  m_tree = moves;
  // Any side other than black counts as white, here and in Pick(), so the score and the promotion
  // piece are worked out for the same mover.
  const EColour mover = m_position.m_sideToMove == EColour::kBlack ? EColour::kBlack : EColour::kWhite;
  for (size_t i = 0; i < moves.size(); ++i) {
    const CTreeMove& move = moves[i];
    auto* item = new QTreeWidgetItem(m_moves);
    item->setText(kColumnMove, DisplayText(move.m_san));
    item->setText(kColumnGames, QString::number(move.m_games));
    const int score = move.MoverScorePercent(mover);
    // A negative score stands for no percentage to show and becomes a dash; 0 is a real score and
    // shows as 0%.
    item->setText(kColumnScore, score < 0 ? QStringLiteral("-") : QStringLiteral("%1%").arg(score));
    item->setTextAlignment(kColumnGames, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(kColumnScore, Qt::AlignRight | Qt::AlignVCenter);
    // The order white, draws, black must match the order in which the delegate reads them.
    item->setData(kColumnBar, kResultsRole, QList<QVariant>{move.m_whiteWins, move.m_draws, move.m_blackWins});
    item->setData(kColumnMove, kMoveRole, static_cast<int>(i));
  }
  // Working the tree from the keyboard, the user finds the most played
  // move chosen: Up and Down go on from it and Return plays it.
  if (m_moves->hasFocus() && m_moves->topLevelItemCount() > 0) m_moves->setCurrentItem(m_moves->topLevelItem(0));
  // The figures are fitted after the rows are in, since the widths depend on their text; the
  // stretching bar column takes up the rest.
  m_moves->resizeColumnToContents(kColumnMove);
  m_moves->resizeColumnToContents(kColumnGames);
  m_moves->resizeColumnToContents(kColumnScore);
  m_status->setText(games == 1 ? QStringLiteral("1 game") : QStringLiteral("%1 games").arg(games));
}

void COpeningTreePane::ShowFailure(int request, const QString& reason) {
  if (request != m_waitingFor) return;
  m_waitingFor = 0;
  // The list stays empty, as Ask() cleared it when the request was made.
  m_status->setText(reason);
}

void COpeningTreePane::ShowProgress(int request, int percent) {
  // Unlike the other two answers, progress leaves m_waitingFor set, because the tree itself is
  // still to come.
  if (request != m_waitingFor) return;
  m_status->setText(QStringLiteral("Reading the library... %1%").arg(percent));
}

void COpeningTreePane::Pick(QTreeWidgetItem* item) {
  if (!item) return;
  const int row = item->data(kColumnMove, kMoveRole).toInt();
  // Guards the lookup should a row and m_tree ever disagree.
  if (row < 0 || row >= static_cast<int>(m_tree.size())) return;
  const CTreeMove& move = m_tree[static_cast<size_t>(row)];
  const EColour mover = m_position.m_sideToMove == EColour::kBlack ? EColour::kBlack : EColour::kWhite;
  // The pane does not play the move itself; the receiver of the signal decides what happens to the
  // board.
  emit movePicked(move.From(), move.To(), static_cast<int>(move.Promotion(mover)));
}

}  // namespace tarvolen
