/*
 * Builds the grid of a template page around widgets the caller has already made, and adds the two
 * buttons and the labels itself. The buttons do nothing but run the caller's actions.
 */
#include "prefs/templatepagelayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "prefs/datasimulationlist.h"

namespace tarvolen {

QGridLayout* LayOutTemplatePage(QWidget* page, QWidget* workArea, QWidget* preview,
                                CDataSimulationList* simulation, QCheckBox* suppress,
                                const std::function<void()>& onPreview,
                                const std::function<void()>& onDefaults) {
  auto* previewButton = new QPushButton(QStringLiteral("&Preview"), page);
  auto* defaultsButton = new QPushButton(QStringLiteral("&Defaults"), page);
  previewButton->setObjectName(QStringLiteral("preview"));
  defaultsButton->setObjectName(QStringLiteral("defaults"));
  // The page is the context object, so the connection ends with it and an action that captures the
  // page is not run afterwards. The connection keeps its own copy of the function.
  QObject::connect(previewButton, &QPushButton::clicked, page, onPreview);
  QObject::connect(defaultsButton, &QPushButton::clicked, page, onDefaults);

  auto* layout = new QGridLayout(page);
  layout->addWidget(workArea, 0, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Preview"), page), 1, 0);
  layout->addWidget(preview, 2, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Data Simulation"), page), 3, 0);
  // Spans rows 4 to 6, the height of the three controls in the right column.
  layout->addWidget(simulation, 4, 0, 3, 1);
  layout->addWidget(suppress, 4, 1);
  layout->addWidget(previewButton, 5, 1);
  layout->addWidget(defaultsButton, 6, 1);
  return layout;
}

}  // namespace tarvolen
