#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <string>

#include "app/documentlistener.h"
#include "gamewindow/replayhost.h"
#include "ground/commandtarget.h"
#include "settings/animationsettings.h"
#include "settings/settings.h"

namespace tarvolen {

class CAppServices;
class CBoardWnd;
class CLibDoc;
class CMovView;
class CEngineLink;
class CNamedMessageEvent;
class COpeningTreePane;
class CClockStrip;
class CEvalGraph;
class CReplayController;

// The view of one game document: it lays out the board and the score
// sheet, receives the game window's commands, typed moves, keys and the
// messages of its children, asks the document to act, and tells the
// children what to redraw.
class CLibView : public QWidget, public CCommandTarget, public CDocumentListener, public CReplayHost {
  Q_OBJECT

 public:
  static constexpr int kBoardTop = 10;

  // The services are the application's objects shared by every window.
  CLibView(CLibDoc& document, CAppServices& services, QWidget* parent = nullptr);
  ~CLibView() override;

  CLibDoc& Document() { return m_document; }
  CBoardWnd* BoardWindow() const { return m_board; }
  CMovView* ScoreWindow() const { return m_score; }
  // Analysis: the engine link with its pane (libviewanalysis.cpp).
  CEngineLink* Analysis() const { return m_analysis; }
  // The opening tree pane; null while it is not shown.
  COpeningTreePane* TreePane() const { return m_tree; }
  // The evaluation graph under the score sheet; null while it is not shown.
  CEvalGraph* EvalGraph() const { return m_graph; }
  // The players' clocks above the score sheet, shown for games with clocks.
  CClockStrip* Clocks() const { return m_clocks; }

  // Opens the game at the main-line move of that ply (an open request that
  // names one).
  void ShowPly(int ply);

  // The size that shows a board of that many pixels whole, with its frame,
  // rank and file labels and the side-to-move mark, and a score sheet of a
  // useful width beside it.
  static QSize SizeForBoard(int boardPixels, const QFont& labelFont);
  static constexpr int kMinScoreWidth = 300;
  QSize sizeHint() const override;
  // Steps the board down until the board and its labels fit in the room
  // (or it is at its smallest): a small screen never cuts off rank 1.
  void FitBoardInto(const QSize& room);

  // --- CCommandTarget ---
  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, CCommandState& state) override;

  // --- CDocumentListener ---
  void DrawPosition() override;
  void AnimateNextMove() override;
  void PostEngine() override;
  void SolitaireNextMove() override;
  void StartAutoPlay() override;
  void UpdateStatusBarPane(int pane, const std::string& text) override;
  void TitleChanged(const std::string& title) override;

  // --- State the tests and the frame read ---
  const QString& StatusText(int pane) const { return m_paneText[static_cast<size_t>(pane)]; }
  const QString& TypedText() const;
  bool AutoPlayRunning() const;
  bool AnimationActive() const;
  bool LabelsShown() const { return m_labelsShown; }
  bool BoardOnly() const { return m_boardOnly; }
  QRect BoardRect() const { return m_boardRect; }
  QRect ScoreRect() const { return m_scoreRect; }
  // Interval of the auto-play timer in milliseconds, from the replay delay.
  int AutoPlayInterval() const;
  static int AutoPlayIntervalFor(int delaySeconds);

  // --- CReplayHost ---
  void RefreshAfterMoving() override;
  void RefreshAfterTypedMove() override;
  void SetPane(int pane, const QString& text) override;
  void ShowInformation(const QString& text) override;

 signals:
  // The game's title or its modified mark may have changed.
  void titleChanged(const QString& title);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // --- Messages ---
  qintptr OnMakeMove(const CNamedMessageEvent& m);
  qintptr OnUpdateMoveNdx(const CNamedMessageEvent& m);
  qintptr OnUpdateMoveAnnotation(const CNamedMessageEvent& m);
  qintptr OnUpdateMoveComment(const CNamedMessageEvent& m);
  qintptr OnUpdateStamp(const CNamedMessageEvent& m);
  qintptr OnUpdateDiagram(const CNamedMessageEvent& m);
  qintptr OnUpdateGameStartComment(const CNamedMessageEvent& m);
  qintptr OnUpdateVarParenComment(const CNamedMessageEvent& m);
  qintptr OnUpdateHeader(const CNamedMessageEvent& m);
  qintptr OnToggleDiagram(const CNamedMessageEvent& m);
  qintptr OnAdornPosition(const CNamedMessageEvent& m);
  qintptr OnSolitaireNextMove(const CNamedMessageEvent& m);
  qintptr OnScrollGameStart(const CNamedMessageEvent& m);
  qintptr OnAnimationRequested(const CNamedMessageEvent& m);
  qintptr OnMoveAnimationActive(const CNamedMessageEvent& m);
  qintptr OnMoveAnimationDone(const CNamedMessageEvent& m);
  qintptr OnUpdateNotation(const CNamedMessageEvent& m);
  qintptr OnUpdateFont(const CNamedMessageEvent& m);
  qintptr OnUpdateColors(const CNamedMessageEvent& m);
  qintptr OnUpdatePreferences(const CNamedMessageEvent& m);
  qintptr OnUpdateCaption(const CNamedMessageEvent& m);
  qintptr OnNextBoardSize(const CNamedMessageEvent& m);
  qintptr OnReplayDlgDone(const CNamedMessageEvent& m);
  qintptr OnReplayRestart(const CNamedMessageEvent& m);
  qintptr OnPostEngine(const CNamedMessageEvent& m);
  qintptr OnShowInfo(const CNamedMessageEvent& m);
  qintptr OnEnginePause(const CNamedMessageEvent& m);
  qintptr OnSwitchEngine(const CNamedMessageEvent& m);

  // --- Analysis ---
  void CreateAnalysis();
  bool AnalysisCommand(int id);
  int AnalysisHeight() const;
  // Annotate Game...: the dialog, the engine's run under a progress dialog
  // and the result as one undoable change.
  void AnnotateGame();
  void PlaceAnalysisPane(int labelLine);

  bool IsLegalMove(int from, int to) const;

  // --- Children and layout ---
  void CreateChildren();
  void CreateTree();
  // The width of the tree pane beside a score sheet area that wide.
  int TreeWidth(int room) const;
  // The room right of the board that a score sheet of the given width
  // needs, with the opening tree beside it when it is shown.
  int RoomBesideBoard(int scoreWidth) const;
  void PlaceTree(const QRect& area);
  void ToggleOpeningTree();
  void ChooseTreeLibrary();
  void UpdateTree();
  void UpdateTreeNotation();
  // The evaluation graph and the clocks (libviewgraph.cpp).
  void CreateGraph();
  void ToggleEvalGraph();
  void UpdateGraph();
  int ClocksHeight() const;
  int GraphHeight() const;
  void PlaceGraphAndClocks();
  void FirstUpdate();
  void LayOut();
  // Fit to Window: gives the board the largest square edge the window has
  // room for, with the board's left edge at `left`.
  void FitBoardToRoom(int left);
  int BoardPixels() const;
  int WidestLabelCharacter() const;
  // The top of the strip under the board that holds the file letters and
  // the side-to-move mark.
  int LabelStripTop() const;
  QRect SideToMoveRect() const;
  void DrawFrameAndLabels(QPainter& painter);
  void ReloadPreferences();
  void ApplyBoardStyle();

  // --- Moving through the game ---
  void RedrawAfterEdit();
  bool BoardAnimates() const;
  bool AnimationSetting() const;
  bool HandleKey(QKeyEvent* e);

  // --- Status panes ---
  void ShowModePane();
  void SyncFrameTitle();

  // --- Commands ---
  void Undo();
  void Redo();
  void DeleteMove();
  void ToggleDiagram();
  void SelectBoardSize(int sizeIndex);
  void SelectPieceSet(int pieceSet);
  void ReverseColors();
  void ToggleSolitaire();
  void ToggleAnimation();
  void ToggleLabels();
  void ToggleBoardOnly();
  void ToggleAdornments();
  void ToggleLegalMoves();
  void TogglePawnsOnly();
  void ExportGame(int mode);
  // Runs a command when its enabling rule allows it.
  void RunIfEnabled(int id);

  // --- Dialogs of other windows (entry points; each may say it is not
  //     available yet) ---
  void OpenGameTags();
  void OpenMoveAnnotation(int node, int focus);
  void OpenCommentary(int node, int mode);
  void OpenSetupPosition();
  void OpenAdornEditor();
  void OpenErrorDetails(int node);
  void OpenAdjustAnimation();
  void AfterDialogEdit(bool changed);
  void SetAnimationOn(bool on);

  // --- Clipboard ---
  void CopyGameAsPgn();
  void CopyGameAsText();
  void CopyPositionAsBitmap();
  void CopyPositionAsDiagram();
  void CopyPositionAsFen();
  void Paste();
  bool ClipboardHasText() const;

  CLibDoc& m_document;
  CAppServices& m_services;
  CSettings& m_settings;
  CBoardWnd* m_board = nullptr;
  CMovView* m_score = nullptr;
  CEngineLink* m_analysis = nullptr;
  COpeningTreePane* m_tree = nullptr;
  CEvalGraph* m_graph = nullptr;
  CClockStrip* m_clocks = nullptr;
  bool m_gameHasClocks = false;
  QRect m_boardRect;
  QRect m_scoreRect;
  QColor m_background;
  bool m_ready = false;
  bool m_labelsShown = true;
  bool m_boardOnly = false;
  bool m_pawnsOnly = false;
  bool m_closing = false;
  CReplayController* m_replay = nullptr;
  std::array<QString, 3> m_paneText;
  QPointer<QWidget> m_animationDialog;
};

}  // namespace tarvolen
