/*
 * Tunes frame delay and step size for one board size at a time. A slider move goes through
 * OnSliderMoved into the shared speeds, while SetSize goes the other way and fills the sliders
 * from them. OK and Cancel differ only in whether the speeds are saved or loaded again, and both
 * end in Finish.
 */
#include "board/animationdlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "ground/displaytext.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "settings/animationsettings.h"

namespace tarvolen {

namespace {

// "Board 1 -  21 X 21" ... "Board 6 -  80  X 80" for size indexes 0..6.
constexpr int kFirstSizeName = 675;

// Page step and tick interval are both 5, so one page click moves the slider by one tick.
QSlider* NewSlider(QWidget* parent, int minimum, int maximum) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setRange(minimum, maximum);
  slider->setPageStep(5);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(5);
  return slider;
}

}  // namespace

CAnimationDlg::CAnimationDlg(QWidget* gameWindow, CAnimationSettings& speeds, CSettings& settings, int sizeIndex,
                             int pieceSet)
    : QDialog(gameWindow), m_gameWindow(gameWindow), m_speeds(speeds), m_settings(settings), m_pieceSet(pieceSet) {
  setModal(false);
  m_delay = NewSlider(this, CAnimationSettings::kMinFrameDelay, CAnimationSettings::kMaxFrameDelay);
  m_step = NewSlider(this, CAnimationSettings::kMinStepSize, CAnimationSettings::kMaxStepSize);
  m_delayText = new QLabel(this);
  m_stepText = new QLabel(this);
  // Room for three digits keeps the grid from shifting as the numbers grow and shrink.
  for (QLabel* text : {m_delayText, m_stepText}) text->setMinimumWidth(text->fontMetrics().horizontalAdvance("000"));

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Frame Delay Millisec"), this), 0, 0, 1, 2);
  grid->addWidget(m_delay, 1, 0);
  grid->addWidget(m_delayText, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Frame Stepsize"), this), 2, 0, 1, 2);
  grid->addWidget(m_step, 3, 0);
  grid->addWidget(m_stepText, 3, 1);

  m_nextSize = new QPushButton(QStringLiteral("&Next Size"), this);
  // Enter steps through the sizes instead of closing the dialog, as long as no other button has
  // the focus.
  m_nextSize->setDefault(true);
  m_restart = new QPushButton(QStringLiteral("&Restart"), this);
  m_defaults = new QPushButton(QStringLiteral("&Defaults"), this);
  auto* tools = new QHBoxLayout;
  tools->addWidget(m_nextSize);
  tools->addWidget(m_restart);
  tools->addWidget(m_defaults);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(tools);
  layout->addWidget(buttons);

  // Sliders and labels must exist by now, since SetSize fills all four.
  SetSize(sizeIndex);
  connect(m_delay, &QSlider::valueChanged, this, &CAnimationDlg::OnSliderMoved);
  connect(m_step, &QSlider::valueChanged, this, &CAnimationDlg::OnSliderMoved);
  connect(m_defaults, &QPushButton::clicked, this, &CAnimationDlg::OnDefaults);
  // The dialog does not change its own size index here; that happens when SetSize is called.
  connect(m_nextSize, &QPushButton::clicked, this, [this] { SendNamedMessage(m_gameWindow, kMsgNextBoardSize); });
  connect(m_restart, &QPushButton::clicked, this, [this] { SendNamedMessage(m_gameWindow, kMsgReplayRestart); });
  connect(buttons, &QDialogButtonBox::accepted, this, &CAnimationDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CAnimationDlg::reject);
}

void CAnimationDlg::SetSize(int sizeIndex) {
  m_sizeIndex = sizeIndex;
  QString caption = QString::fromLatin1(kBaseCaption) + QStringLiteral("  ");
  // Only indexes 0 to 6 have a name; index 2 reads entry 677. Any other index leaves the caption
  // without one.
  if (sizeIndex >= 0 && sizeIndex < 7) caption += TableText(kFirstSizeName + sizeIndex);
  setWindowTitle(caption);
  // Moving the sliders here must not write the values back.
  const QSignalBlocker blockDelay(m_delay);
  const QSignalBlocker blockStep(m_step);
  m_delay->setValue(m_speeds.FrameDelay(sizeIndex));
  m_step->setValue(m_speeds.StepSize(sizeIndex));
  // The labels read the sliders rather than the speeds, because a slider clamps a value to its
  // range. With signals blocked, nothing else would update them.
  m_delayText->setText(QString::number(m_delay->value()));
  m_stepText->setText(QString::number(m_step->value()));
}

// Serves both sliders, so moving either one stores both values for the current size.
void CAnimationDlg::OnSliderMoved() {
  m_delayText->setText(QString::number(m_delay->value()));
  m_stepText->setText(QString::number(m_step->value()));
  m_speeds.Set(m_sizeIndex, m_step->value(), m_delay->value());
}

void CAnimationDlg::OnDefaults() {
  // Without the blocks, the first setValue would store the new step together with the old delay.
  // The one call at the end updates the labels and stores both values at once.
  const QSignalBlocker blockDelay(m_delay);
  const QSignalBlocker blockStep(m_step);
  m_step->setValue(CAnimationSettings::kDefaultStepSize);
  m_delay->setValue(CAnimationSettings::kDefaultFrameDelay);
  OnSliderMoved();
}

void CAnimationDlg::accept() {
  // The sliders have already written to m_speeds, so nothing needs collecting from the widgets
  // here.
  m_speeds.Save(m_settings);
  Finish();
  QDialog::accept();
}

// Escape and the title bar's close button arrive here too, through QDialog, and so undo unsaved
// changes like Cancel.
void CAnimationDlg::reject() {
  // Every size changed since the last save goes back, not only this one.
  m_speeds.Load(m_settings);
  Finish();
  QDialog::reject();
}

// Runs ahead of the QDialog call in both accept and reject, which works only because the message
// is delivered later, from the event loop.
void CAnimationDlg::Finish() {
  // Posted: the game window deletes the dialog when it handles it.
  PostNamedMessage(m_gameWindow, kMsgReplayDlgDone);
}

}  // namespace tarvolen
