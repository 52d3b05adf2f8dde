#include "app/gameviewfactory.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "app/commandtarget.h"
#include "app/displaytext.h"
#include "app/libdoc.h"

namespace tarvolen {

namespace {

// Shown until the game view is built: who played, where, and how long the
// game is. It handles no commands.
class CGameSummaryView : public QWidget, public CCommandTarget {
 public:
  CGameSummaryView(CLibDoc& document, QWidget* parent) : QWidget(parent) {
    const CGameHeader& header = document.Header();
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("%1 - %2\n%3\n%4\n%5 plies")
                       .arg(DisplayText(header.Field(EHeaderField::White)), DisplayText(header.Field(EHeaderField::Black)),
                            DisplayText(header.Field(EHeaderField::Event)), DisplayText(header.Field(EHeaderField::Result)))
                       .arg(document.Game().MainLinePlyCount()));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    setMinimumSize(320, 240);
  }
  bool OnCommand(int) override { return false; }
  bool OnUpdateCommand(int, CCommandState&) override { return false; }
};

}  // namespace

QWidget* CreateGameView(CLibDoc& document, QWidget* parent) { return new CGameSummaryView(document, parent); }

}  // namespace tarvolen
