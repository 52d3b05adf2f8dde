/*
 * Asks for the engine, the time per move and the two losses that mark a move. The boxes show
 * seconds and pawns, while the settings and Rules() hold whole milliseconds and hundredths of a
 * pawn, so values are divided on the way in and multiplied and rounded on the way out. OK stores
 * the three numbers before closing; Cancel leaves the settings alone. The engine list and the
 * settings are held by reference and must outlive the dialog.
 */
#include "engine/annotatedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include "ground/displaytext.h"
#include "settings/settings.h"

namespace tarvolen {
namespace {

constexpr char kSection[] = "Analysis";
constexpr char kTimeKey[] = "AnnotateMoveTime";
constexpr char kMistakeKey[] = "AnnotateMistake";
constexpr char kBlunderKey[] = "AnnotateBlunder";

QDoubleSpinBox* PawnBox(double value, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  // Range and decimals are set before the value, because the box clamps and rounds what it is
  // given.
  box->setRange(0.1, 50);
  box->setDecimals(2);
  box->setSingleStep(0.25);
  box->setSuffix(QObject::tr(" pawns"));
  box->setValue(value);
  return box;
}

}  // namespace

CAnnotateDialog::CAnnotateDialog(const CEngineList& engines, CSettings& settings, QWidget* parent)
    : QDialog(parent), m_engines(engines), m_settings(settings) {
  setWindowTitle(tr("Annotate Game"));
  m_engine = new QComboBox(this);
  for (const CEngineSettings& engine : engines.Engines()) m_engine->addItem(DisplayText(engine.m_name));
  const CEngineSettings* chosen = engines.DefaultEngine();
  // The list index serves as box index because the items were added in list order.
  if (chosen != nullptr) m_engine->setCurrentIndex(engines.Find(chosen->m_name, true));
  const CAnnotationRules defaults;
  m_time = new QDoubleSpinBox(this);
  m_time->setRange(0.05, 600);
  m_time->setDecimals(2);
  m_time->setSuffix(tr(" s"));
  // Dividing by a floating-point number keeps the fraction: 1500 ms shows as 1.50 s.
  m_time->setValue(settings.GetInt(kSection, kTimeKey, defaults.m_moveTimeMs) / 1000.0);
  m_mistake = PawnBox(settings.GetInt(kSection, kMistakeKey, static_cast<int>(defaults.m_mistakeCp)) / 100.0, this);
  m_blunder = PawnBox(settings.GetInt(kSection, kBlunderKey, static_cast<int>(defaults.m_blunderCp)) / 100.0, this);
  // "??" is never given for less than "?".
  connect(m_mistake, &QDoubleSpinBox::valueChanged, this, [this](double value) { m_blunder->setMinimum(value); });
  // The connection only sees later changes, so the stored pair is put in order here.
  m_blunder->setMinimum(m_mistake->value());

  auto* form = new QFormLayout;
  form->addRow(tr("&Engine"), m_engine);
  form->addRow(tr("&Time per move"), m_time);
  form->addRow(tr("\"?\" from a &loss of"), m_mistake);
  form->addRow(tr("\"??\" from a loss &of"), m_blunder);
  auto* note = new QLabel(
      tr("Every main-line move gets the engine's evaluation; where a move loses at least the first amount, "
         "the engine's line is added as a variation."),
      this);
  note->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CAnnotateDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addWidget(buttons);
}

// Returns a reference into the caller's list, which must not be empty. With nothing selected the
// first engine is taken.
const CEngineSettings& CAnnotateDialog::Engine() const {
  const int index = m_engine->currentIndex();
  return m_engines.Engines()[static_cast<std::size_t>(index < 0 ? 0 : index)];
}

CAnnotationRules CAnnotateDialog::Rules() const {
  CAnnotationRules rules;
  rules.m_moveTimeMs = static_cast<int>(std::lround(m_time->value() * 1000));
  // Rounds because products can fall just short: 0.29 * 100 is slightly under 29 and would be cut
  // to 28.
  rules.m_mistakeCp = std::lround(m_mistake->value() * 100);
  rules.m_blunderCp = std::lround(m_blunder->value() * 100);
  return rules;
}

// Stores the rounded values of Rules(), the same ones the caller gets. The chosen engine is not
// stored here.
void CAnnotateDialog::accept() {
  const CAnnotationRules rules = Rules();
  m_settings.WriteInt(kSection, kTimeKey, rules.m_moveTimeMs);
  m_settings.WriteInt(kSection, kMistakeKey, static_cast<int>(rules.m_mistakeCp));
  m_settings.WriteInt(kSection, kBlunderKey, static_cast<int>(rules.m_blunderCp));
  QDialog::accept();
}

}  // namespace tarvolen
