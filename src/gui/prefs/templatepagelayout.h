#pragma once

#include <functional>

class QCheckBox;
class QGridLayout;
class QWidget;

namespace tarvolen {

class CDataSimulationList;

// Lays out what the Heading and Caption pages share: the work area on top,
// the preview under it, and the data simulation list beside the suppress box
// and the "&Preview" and "&Defaults" buttons, which run the given actions.
// Rows from 7 on are free for the page's own controls.
QGridLayout* LayOutTemplatePage(QWidget* page, QWidget* workArea, QWidget* preview,
                                CDataSimulationList* simulation, QCheckBox* suppress,
                                const std::function<void()>& onPreview,
                                const std::function<void()>& onDefaults);

}  // namespace tarvolen
