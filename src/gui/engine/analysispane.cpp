/*
 * Shows an engine's analysis below a painted header with two buttons. The engine's signals deliver
 * start text, updates, its end and write failures. Updates and single lines collect in m_pending
 * until a one-shot timer runs Flush(), which writes them to the text area in one go, while
 * SetText() replaces everything at once and drops what was waiting. Name and statistics live only
 * in the header, so changing them repaints just that strip. Clicks on the header pause, copy or
 * open the engine choice, and the parent widget hears of a pause or a choice by message.
 */
#include "engine/analysispane.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include "engine/engine.h"
#include "engine/enginereader.h"
#include "engine/switchenginesdialog.h"
#include "engine/thinkingline.h"
#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"

namespace tarvolen {
namespace {

// Used only to build the text area's object name.
constexpr int kTextAreaId = 1343;
constexpr int kStrPauseTip = 754;
constexpr int kStrCopyTip = 755;
constexpr int kStrWriteError = 2110;
constexpr int kStrEngineEnded = 2111;

const QColor kHeaderGrey(192, 192, 192);
const QColor kDarkEdge(64, 64, 64);

}  // namespace

CAnalysisPane::CAnalysisPane(QWidget* gameWindow) : QWidget(gameWindow) {
  setObjectName(QStringLiteral("GAME ANALYSIS"));
  setMouseTracking(true);
  m_text = new QPlainTextEdit(this);
  m_text->setObjectName(QStringLiteral("analysis text %1").arg(kTextAreaId));
  m_text->setReadOnly(true);
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The area drops its oldest lines past this limit; ApplyUpdate() trims its waiting lines by the
  // same number.
  m_text->setMaximumBlockCount(static_cast<int>(CEngineReader::kMaxLines));
  m_text->setUndoRedoEnabled(false);
  // One shot per batch: the timer rests until AppendLine() or ApplyUpdate() has something new to
  // show.
  m_flushTimer.setSingleShot(true);
  m_flushTimer.setInterval(kFlushIntervalMs);
  connect(&m_flushTimer, &QTimer::timeout, this, &CAnalysisPane::Flush);
}

CAnalysisPane::~CAnalysisPane() = default;

void CAnalysisPane::SetEngine(CEngine* engine) {
  // Drops every connection from the old engine to this pane, the lambdas included because they
  // have the pane as context. Without it a replaced engine would go on writing here, and setting
  // the same engine twice would show its lines double.
  if (m_engine) disconnect(m_engine.data(), nullptr, this, nullptr);
  m_engine = engine;
  if (engine == nullptr) return;
  connect(engine, &CEngine::startText, this, &CAnalysisPane::SetText);
  connect(engine, &CEngine::analysisUpdated, this, &CAnalysisPane::ApplyUpdate);
  connect(engine, &CEngine::engineEnded, this,
          [this] { AppendLine(TableText(kStrEngineEnded)); });
  connect(engine, &CEngine::writeFailed, this,
          [this] { CMessageBox::Information(window(), TableText(kStrWriteError)); });
}

CEngine* CAnalysisPane::Engine() const { return m_engine.data(); }

void CAnalysisPane::SetEngineName(const QString& name) {
  m_engineName = name;
  update(0, 0, width(), kHeaderHeight);
}

void CAnalysisPane::SetText(const QString& text) {
  // Waiting lines belong to the text being replaced; left in place, the next flush would append
  // them to the new one.
  m_pending.clear();
  m_pendingReset = false;
  m_flushTimer.stop();
  m_text->setPlainText(text);
  ScrollToEnd();
}

void CAnalysisPane::ScrollToEnd() {
  // Lines begin with their score and first moves, so they are shown from
  // their start whatever scrolled the text sideways before.
  m_text->horizontalScrollBar()->setValue(0);
  m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
}

void CAnalysisPane::ShowNoAnalysis(const QString& reason) {
  m_statistics.clear();
  SetText(reason);
  update(0, 0, width(), kHeaderHeight);
}

void CAnalysisPane::AppendLine(const QString& line) {
  m_pending << line;
  // A running timer is not restarted, so a steady stream of lines cannot keep putting off the
  // flush.
  if (!m_flushTimer.isActive()) m_flushTimer.start();
}

// Queues an update without touching the text area. A reset discards the lines still waiting and is
// only noted, so the old text stays visible until Flush() swaps it for the new lines. The reset
// comes before the update's own lines, which therefore survive it.
void CAnalysisPane::ApplyUpdate(const CAnalysisUpdate& update) {
  if (update.m_reset) {
    m_pending.clear();
    m_pendingReset = true;
  }
  for (const std::string& line : update.m_lines) m_pending << DisplayText(line);
  // Only the last lines can be shown; older pending ones would scroll away.
  const int keep = static_cast<int>(CEngineReader::kMaxLines);
  // Cutting only at twice the limit keeps the copying rare: were the limit 500, 1000 waiting lines
  // would stay and 1001 would be cut to the last 500. Those fill the area by themselves, so the
  // shown text can be cleared as well.
  if (m_pending.size() > 2 * keep) {
    m_pending = m_pending.mid(m_pending.size() - keep);
    m_pendingReset = true;
  }
  // The parameter hides QWidget::update() in this method; the header is repainted by
  // SetStatistics().
  if (update.m_hasStatistics) {
    SetStatistics(DisplayText(update.m_depth), DisplayText(update.m_time), DisplayText(update.m_nodes));
  }
  if ((m_pendingReset || !m_pending.isEmpty()) && !m_flushTimer.isActive()) m_flushTimer.start();
}

void CAnalysisPane::Flush() {
  // Clearing must come before appending, or the new lines would be lost with the old.
  if (m_pendingReset) m_text->clear();
  // One append for the whole batch, so the area is changed once and not line by line.
  if (!m_pending.isEmpty()) m_text->appendPlainText(m_pending.join(QLatin1Char('\n')));
  m_pending.clear();
  m_pendingReset = false;
  ScrollToEnd();
}

void CAnalysisPane::SetStatistics(const QString& depth, const QString& time, const QString& nodes) {
  // The qualified name is needed because the member StatisticsLine() hides the free function.
  m_statistics = DisplayText(::tarvolen::StatisticsLine(depth.toStdString(), time.toStdString(), nodes.toStdString()));
  update(0, 0, width(), kHeaderHeight);
}

QString CAnalysisPane::HeaderText() const { return m_engineName + QStringLiteral("  ") + m_statistics; }

QString CAnalysisPane::Text() {
  if (m_pendingReset || !m_pending.isEmpty()) {
    // Flushes by hand so the caller sees the waiting lines; the stopped timer would otherwise fire
    // later and scroll to the end again for nothing.
    m_flushTimer.stop();
    Flush();
  }
  return m_text->toPlainText();
}

// Sets the state, passes it to the engine if there is one and redraws the button. It does not tell
// the game window; mousePressEvent() does that for a click.
void CAnalysisPane::SetPaused(bool paused) {
  m_paused = paused;
  if (m_engine) m_engine->SetPaused(paused);
  update(PauseButtonRect().adjusted(-1, -1, 1, 1));
}

void CAnalysisPane::Clear() {
  // The engine goes first, so none of its signals can refill the emptied pane. The paused state
  // and the chosen switch name are kept.
  SetEngine(nullptr);
  m_engineName.clear();
  m_statistics.clear();
  SetText(QString());
  update();
}

void CAnalysisPane::Copy() {
  QTextCursor cursor = m_text->textCursor();
  // toPlainText() on the selection gives ordinary line breaks, where QTextCursor::selectedText()
  // would give Unicode paragraph separators. Without a selection, Text() brings in the waiting
  // lines first.
  const QString text = cursor.hasSelection() ? cursor.selection().toPlainText() : Text();
  QApplication::clipboard()->setText(text);
  // The selection goes; the view stays where the user had it, except that
  // lines are shown from their start.
  const int top = m_text->verticalScrollBar()->value();
  // Setting the cursor can scroll it into view, which is why the scroll position is saved before
  // and restored after.
  cursor.clearSelection();
  m_text->setTextCursor(cursor);
  m_text->verticalScrollBar()->setValue(top);
  m_text->horizontalScrollBar()->setValue(0);
}

void CAnalysisPane::SetBackground(const QColor& colour) {
  QPalette palette = m_text->palette();
  palette.setColor(QPalette::Base, colour);
  m_text->setPalette(palette);
}

void CAnalysisPane::SetTextFont(const QFont& font) { m_text->setFont(font); }

int CAnalysisPane::InitialHeight(int stored, int clientHeight) {
  // With 200 stored, a client height of 500 gives 200 and one of 150 gives 75.
  return clientHeight < stored ? clientHeight / 2 : stored;
}

int CAnalysisPane::IncreasedHeight(int height, int clientHeight) {
  // Grows only while more than kMinHeight is left over: 200 becomes 210 in a client height of 261
  // but stays 200 in one of 260.
  return height + kMinHeight < clientHeight ? height + kHeightStep : height;
}

int CAnalysisPane::DecreasedHeight(int height) { return height > kMinHeight ? height - kHeightStep : height; }

void CAnalysisPane::ChooseEngine() {
  CSwitchEnginesDialog dialog(m_engineName, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Stored before the message goes out, so SwitchName() already holds the choice when the game
  // window handles it.
  m_switchName = dialog.ChosenName();
  PostNamedMessage(parentWidget(), kMsgSwitchEngine);
}

void CAnalysisPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect header(0, 0, width(), kHeaderHeight);
  painter.fillRect(header, kHeaderGrey);
  painter.setPen(Qt::black);
  painter.drawLine(0, kHeaderHeight - 1, width() - 1, kHeaderHeight - 1);
  // A pressed look wins over the hover look: a sunken button is never also drawn raised.
  DrawButton(painter, PauseButtonRect(), EButton::Pause, m_paused, !m_paused && m_hover == EButton::Pause);
  DrawButton(painter, CopyButtonRect(), EButton::Copy, m_copyPressed, !m_copyPressed && m_hover == EButton::Copy);
  painter.setPen(Qt::black);
  painter.setFont(QApplication::font());
  // Starts right of the copy button, which ends at x 36, and leaves 4 pixels free at the right
  // edge.
  const QRect textRect(46, 2, width() - 4 - 46, 16);
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, HeaderText());
}

void CAnalysisPane::DrawButton(QPainter& painter, const QRect& rect, EButton button, bool sunken, bool raised) {
  if (sunken || raised) {
    // Dark above and left with white below and right looks sunken; the reverse looks raised. A
    // button that is neither gets no edge.
    const QColor topLeft = sunken ? kDarkEdge : Qt::white;
    const QColor bottomRight = sunken ? Qt::white : kDarkEdge;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
  }
  // 9 by 9 pictures drawn in place: two bars for pause, two sheets for copy.
  const QRect picture(rect.x() + 4, rect.y() + 4, 9, 9);
  painter.setPen(Qt::black);
  if (button == EButton::Pause) {
    painter.fillRect(picture.x() + 1, picture.y(), 3, 9, Qt::black);
    painter.fillRect(picture.x() + 5, picture.y(), 3, 9, Qt::black);
  } else {
    // The white fill lets the second sheet cover the corner of the first.
    painter.setBrush(Qt::white);
    painter.drawRect(picture.x(), picture.y(), 5, 6);
    painter.drawRect(picture.x() + 3, picture.y() + 2, 5, 6);
    painter.setBrush(Qt::NoBrush);
  }
}

void CAnalysisPane::resizeEvent(QResizeEvent*) {
  // The lower bound keeps the height from going negative when the pane is lower than its header.
  m_text->setGeometry(0, kHeaderHeight, width(), qMax(0, height() - kHeaderHeight));
}

CAnalysisPane::EButton CAnalysisPane::ButtonAt(const QPoint& point) const {
  if (PauseButtonRect().contains(point)) return EButton::Pause;
  if (CopyButtonRect().contains(point)) return EButton::Copy;
  return EButton::None;
}

void CAnalysisPane::mouseMoveEvent(QMouseEvent* event) {
  const EButton over = ButtonAt(event->position().toPoint());
  if (over != m_hover) {
    m_hover = over;
    // 40 pixels cover both buttons, so the old and the new hover edge are redrawn together.
    update(0, 0, 40, kHeaderHeight);
  }
  setToolTip(over == EButton::Pause  ? TableText(kStrPauseTip)
             : over == EButton::Copy ? TableText(kStrCopyTip)
                                     : QString());
}

void CAnalysisPane::leaveEvent(QEvent*) {
  m_hover = EButton::None;
  update(0, 0, 40, kHeaderHeight);
}

void CAnalysisPane::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  switch (ButtonAt(event->position().toPoint())) {
    case EButton::Pause:
      // The state is switched first, so the message carries the new value.
      SetPaused(!m_paused);
      CEnginePauseMessage::Send(parentWidget(), m_paused);
      break;
    case EButton::Copy:
      m_copyPressed = true;
      update(CopyButtonRect().adjusted(-1, -1, 1, 1));
      Copy();
      break;
    case EButton::None:
      break;
  }
}

void CAnalysisPane::mouseReleaseEvent(QMouseEvent* event) {
  // Tests the flag and not the position, so the button comes up even when the mouse was dragged
  // off it before release.
  if (event->button() == Qt::LeftButton && m_copyPressed) {
    m_copyPressed = false;
    update(CopyButtonRect().adjusted(-1, -1, 1, 1));
  }
  if (event->button() == Qt::RightButton && event->position().y() < kHeaderHeight &&
      ButtonAt(event->position().toPoint()) == EButton::None) {
    ChooseEngine();
  }
}

}  // namespace tarvolen
