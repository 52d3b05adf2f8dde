/*
 * Builds a fixed dialog in its constructor, an icon beside the program text with an OK button
 * below that accepts and closes it.
 */
#include "shell/aboutdlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ground/appicon.h"

namespace tarvolen {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Tarvolen"));
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon().pixmap(48, 48));
  auto* text = new QLabel(QStringLiteral("Tarvolen Version 1.0\n\n"
                                         "A viewer and editor for chess games in PGN.\n"
                                         "Copyright (C) the Tarvolen developers"),
                          this);
  auto* row = new QHBoxLayout;
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addWidget(text, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  // The row was made without a parent; adding it here hands it to the dialog's layout, which also
  // places its labels.
  layout->addLayout(row);
  layout->addWidget(buttons);
}

}  // namespace tarvolen
