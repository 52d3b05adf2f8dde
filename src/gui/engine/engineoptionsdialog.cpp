/*
 * Builds a form from the options an engine declares and reads back those that differ from its
 * defaults. The constructor makes one control per option, sets the defaults and then lays the
 * stored values over them. Controls and options share an index, through which SetValue writes a
 * control and ValueOf reads it, both choosing the widget class by the option's type. The dialog
 * stores nothing itself: after it closes, the caller takes the result from ChangedValues.
 */
#include "engine/engineoptionsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

#include "ground/displaytext.h"

namespace tarvolen {
namespace {

// Compared as long long before the cast, because QSpinBox takes only int limits: 4294967296
// becomes 2147483647 instead of wrapping to 0.
int ClampToInt(long long value) {
  return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

}  // namespace

CEngineOptionsDialog::CEngineOptionsDialog(const QString& engineName, std::vector<CUciOption> declared,
                                           const Values& stored, QWidget* parent)
    : QDialog(parent), m_declared(std::move(declared)) {
  setWindowTitle(tr("Options of %1").arg(engineName));
  // Has no parent at first; the scroll area takes ownership in setWidget below.
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  for (const CUciOption& option : m_declared) {
    QWidget* control = nullptr;
    // The widget class made here for a type is the one SetValue and ValueOf cast to without
    // checking, so a new type or another widget has to be changed in all three places.
    switch (option.m_type) {
      case CUciOption::EType::Spin: {
        auto* spin = new QSpinBox(page);
        spin->setRange(ClampToInt(option.m_min), ClampToInt(option.m_max));
        control = spin;
        break;
      }
      case CUciOption::EType::Check:
        control = new QCheckBox(page);
        break;
      case CUciOption::EType::Combo: {
        auto* combo = new QComboBox(page);
        for (const std::string& choice : option.m_choices) combo->addItem(DisplayText(choice));
        control = combo;
        break;
      }
      case CUciOption::EType::String:
        control = new QLineEdit(page);
        break;
      case CUciOption::EType::Button: {
        // An action of the running engine, nothing to keep for the start.
        auto* button = new QPushButton(tr("(an action, not a setting)"), page);
        button->setEnabled(false);
        control = button;
        break;
      }
    }
    QString label = DisplayText(option.m_name);
    if (option.m_type == CUciOption::EType::Spin) label += QStringLiteral(" (%1 to %2)").arg(option.m_min).arg(option.m_max);
    form->addRow(label, control);
    // Buttons are added as well, although they hold no value, since skipping one would shift the
    // index of the options after it.
    m_controls.push_back(control);
  }
  // Defaults come first so that options without a stored value show the engine's own; the stored
  // values then replace some of them.
  RestoreDefaults();
  for (const auto& [name, value] : stored) {
    for (std::size_t i = 0; i < m_declared.size(); ++i) {
      // Names must match exactly, including case. A stored name that the engine no longer declares
      // is ignored, and of two stored values for one name the later wins.
      if (m_declared[i].m_name == name) SetValue(i, value);
    }
  }
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(page);
  scroll->setWidgetResizable(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                           QDialogButtonBox::RestoreDefaults,
                                       this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The box's accepted and rejected signals do not cover this button, so it is connected by
  // itself. It resets the controls and leaves the dialog open, so Cancel still discards the reset.
  connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
          &CEngineOptionsDialog::RestoreDefaults);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scroll);
  layout->addWidget(buttons);
  resize(480, 520);
}

void CEngineOptionsDialog::RestoreDefaults() {
  for (std::size_t i = 0; i < m_declared.size(); ++i) SetValue(i, m_declared[i].m_default);
}

void CEngineOptionsDialog::SetValue(std::size_t index, const std::string& value) {
  QWidget* control = m_controls[index];
  const QString text = DisplayText(value);
  switch (m_declared[index].m_type) {
    case CUciOption::EType::Spin:
      // QSpinBox clamps to its range: with limits 1 to 1024 a stored 9999 shows as 1024. Text that
      // is no number gives 0, which is clamped in the same way.
      static_cast<QSpinBox*>(control)->setValue(text.toInt());
      break;
    case CUciOption::EType::Check:
      // Only "true", in any case, ticks the box; other text, such as "1" or "on", clears it.
      static_cast<QCheckBox*>(control)->setChecked(text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
      break;
    case CUciOption::EType::Combo: {
      auto* combo = static_cast<QComboBox*>(control);
      // MatchFixedString compares the whole text without regard to case. A value that is not among
      // the choices leaves the selection as it was, which is the first choice while the dialog is
      // being built.
      const int found = combo->findText(text, Qt::MatchFixedString);
      if (found >= 0) combo->setCurrentIndex(found);
      break;
    }
    case CUciOption::EType::String:
      static_cast<QLineEdit*>(control)->setText(text);
      break;
    case CUciOption::EType::Button:
      break;
  }
}

std::string CEngineOptionsDialog::ValueOf(std::size_t index) const {
  const QWidget* control = m_controls[index];
  switch (m_declared[index].m_type) {
    case CUciOption::EType::Spin:
      return std::to_string(static_cast<const QSpinBox*>(control)->value());
    case CUciOption::EType::Check:
      // Written in lower case, whatever spelling the engine used for its default.
      return static_cast<const QCheckBox*>(control)->isChecked() ? "true" : "false";
    case CUciOption::EType::Combo:
      return static_cast<const QComboBox*>(control)->currentText().toStdString();
    case CUciOption::EType::String:
      return static_cast<const QLineEdit*>(control)->text().toStdString();
    case CUciOption::EType::Button:
      break;
  }
  // Reached for buttons, which have no value of their own.
  return m_declared[index].m_default;
}

// Returns name and value pairs in the order of declaration. An option set back to its default is
// simply absent, so a caller that merged the result into older values would keep the outdated one.
CEngineOptionsDialog::Values CEngineOptionsDialog::ChangedValues() const {
  Values values;
  for (std::size_t i = 0; i < m_declared.size(); ++i) {
    const CUciOption& option = m_declared[i];
    if (option.m_type == CUciOption::EType::Button) continue;
    const std::string value = ValueOf(i);
    // Check boxes and combo boxes return their own spelling, so case is ignored: a default of
    // "True" and a ticked box giving "true" count as equal. Numbers and strings are compared
    // exactly: with a default of "16", a spin box at 16 is left out and one at 32 is returned as
    // "32".
    const bool same = option.m_type == CUciOption::EType::Check || option.m_type == CUciOption::EType::Combo
                          ? QString::fromStdString(value).compare(DisplayText(option.m_default), Qt::CaseInsensitive) == 0
                          : value == option.m_default;
    if (!same) values.emplace_back(option.m_name, value);
  }
  return values;
}

QWidget* CEngineOptionsDialog::ControlOf(const QString& name) const {
  for (std::size_t i = 0; i < m_declared.size(); ++i) {
    // Compares the name as displayed, without the range that the form label adds for numbers. If
    // two options share a name, the first is returned.
    if (DisplayText(m_declared[i].m_name) == name) return m_controls[i];
  }
  return nullptr;
}

}  // namespace tarvolen
