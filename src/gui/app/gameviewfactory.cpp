/*
 * Builds a CLibView for the document, handed back as a plain QWidget.
 */
#include "app/gameviewfactory.h"

#include "gamewindow/libview.h"

namespace tarvolen {

QWidget* CreateGameView(CLibDoc& document, QWidget* parent) { return new CLibView(document, parent); }

}  // namespace tarvolen
