#pragma once

// A stand-in for the game window around a board: it owns a document and a
// board, answers the board's messages the way the game window does (a move
// goes to the document, the document's redraws go back to the board) and
// records what it was sent.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "app/documentlistener.h"
#include "app/documentprompter.h"
#include "app/libdoc.h"
#include "board/boardwnd.h"
#include "chess/chessdefs.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "squarename.h"

namespace tarvolen {

class CBoardTestWindow : public QWidget, public CDocumentListener, public CDocumentPrompter {
 public:
  explicit CBoardTestWindow(const CPreferences& preferences = CPreferences()) : m_doc(preferences) {
    m_doc.SetListener(this);
    m_doc.SetPrompter(this);
    m_board = new CBoardWnd(this);
    m_board->SetDocument(&m_doc);
    m_board->SetAnimationSettings(&m_speed);
    Layout();
    // Fast by default; a test slows it down when it wants to catch a frame.
    for (int size = 0; size < 7; ++size) m_speed.Set(size, 30, 0);
    SendNamedMessage(m_board, kMsgDrawPosition);
  }

  void Layout() {
    m_board->setGeometry(0, 0, m_board->BoardPixels(), m_board->BoardPixels());
    resize(m_board->BoardPixels() + 20, m_board->BoardPixels() + 20);
  }

  CLibDoc& Doc() { return m_doc; }

  // As the game window steps with animation: the board draws the move, the
  // document steps the game.
  void AnimatedStepForward() {
    SendNamedMessage(m_board, kMsgAnimateNextMove);
    if (!m_doc.NextMove()) CUpdateMoveNdxMessage::Post(this, m_doc.Game().CurrentNumber());
  }
  void AnimatedStepBack() {
    SendNamedMessage(m_board, kMsgAnimatePriorMove);
    m_doc.Game().PriorMove();
  }
  CBoardWnd* Board() { return m_board; }
  CAnimationSettings& Speed() { return m_speed; }

  // Centre of a square on the board.
  QPoint Centre(int square) const {
    const int s = m_board->SquarePixels();
    const int cell = m_doc.IsReversed() ? 63 - square : square;
    return QPoint((cell % 8) * s + s / 2, (cell / 8) * s + s / 2);
  }

  void Click(int square) {
    QTest::mousePress(m_board, Qt::LeftButton, Qt::NoModifier, Centre(square));
    QTest::mouseRelease(m_board, Qt::LeftButton, Qt::NoModifier, Centre(square));
  }

  // Press on one square, move over the board with the button down, release
  // on another square.
  void Drag(int from, int to) {
    QTest::mousePress(m_board, Qt::LeftButton, Qt::NoModifier, Centre(from));
    const QPoint start = Centre(from);
    const QPoint end = Centre(to);
    for (int step = 1; step <= 6; ++step) {
      const QPoint at = start + (end - start) * step / 6;
      QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(m_board->mapToGlobal(at)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(m_board, &move);
    }
    QTest::mouseRelease(m_board, Qt::LeftButton, Qt::NoModifier, end);
  }

  // Messages received, by name, in order.
  std::vector<QString> m_messages;
  std::vector<qintptr> m_animationRequests;
  bool m_animateNext = true;
  int m_animationsDone = 0;
  EPieceKind m_promotionKind = EPieceKind::kQueen;
  int m_promotionsAsked = 0;
  int m_autoPlays = 0;
  QString m_lastStatus;
  bool m_redrawOnDone = true;

  // --- The game window's message handling ---
  bool event(QEvent* e) override {
    const QString name = NamedMessageName(e->type());
    if (name.isEmpty()) return QWidget::event(e);
    m_messages.push_back(name);
    auto* message = static_cast<CNamedMessageEvent*>(e);
    if (name == QLatin1String(kMsgAnimationRequested)) {
      m_animationRequests.push_back(message->wParam());
      m_animateNext = message->wParam() != 0;
    } else if (name == QLatin1String(kMsgMakeMove)) {
      m_doc.EnterMove(static_cast<int>(message->wParam()), static_cast<int>(message->lParam()), m_animateNext);
    } else if (name == QLatin1String(kMsgUpdateStatusBarPane)) {
      m_lastStatus = message->text();
    } else if (name == QLatin1String(kMsgMoveAnimationDone)) {
      ++m_animationsDone;
      if (m_redrawOnDone) SendNamedMessage(m_board, kMsgDrawPosition);
    }
    return true;
  }

  // --- CDocumentListener ---
  void DrawPosition() override { SendNamedMessage(m_board, kMsgDrawPosition); }
  void AnimateNextMove() override { AnimatedStepForward(); }
  void PostEngine() override {}
  void SolitaireNextMove() override {
    m_messages.push_back(QLatin1String(kMsgSolitaireNextMove));
    if (m_animateNext) {
      AnimatedStepForward();
    } else {
      m_doc.NextMove();
      SendNamedMessage(m_board, kMsgDrawPosition);
    }
  }
  void StartAutoPlay() override { ++m_autoPlays; }
  void UpdateStatusBarPane(int, const std::string&) override {}
  void TitleChanged(const std::string&) override {}

  // --- CDocumentPrompter ---
  EPiece ChoosePromotion(EColour colour) override {
    ++m_promotionsAsked;
    return PieceOf(m_promotionKind, colour);
  }
  void ShowInformation(const std::string&) override {}
  bool ConfirmOkCancel(const std::string&) override { return true; }
  std::string AskSavePath(const std::string&) override { return {}; }

  int Count(const char* name) const {
    return static_cast<int>(std::count(m_messages.begin(), m_messages.end(), QLatin1String(name)));
  }

 private:
  CLibDoc m_doc;
  CBoardWnd* m_board = nullptr;
  CAnimationSettings m_speed;
};

using test::Sq;

}  // namespace tarvolen
