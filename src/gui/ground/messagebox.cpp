/*
 * Shows modal message boxes, or, while an answerer is installed, passes it the text and takes its
 * return value as the button pressed. The three public calls look at the one shared answerer first
 * and reach Ask only when it is empty.
 */
#include "ground/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tarvolen {

namespace {

CMessageBox::Answerer& CurrentAnswerer() {
  static CMessageBox::Answerer answerer;
  return answerer;
}

QString Caption() { return QStringLiteral("Tarvolen"); }

int Ask(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton fallback,
        const QString& yesText = QString(), const QString& noText = QString()) {
  // Without a parent the box attaches to the active window, so it is modal over that one.
  QMessageBox box(QMessageBox::Information, Caption(), text, buttons, parent ? parent : QApplication::activeWindow());
  box.setDefaultButton(fallback);
  // button() gives null for a button the box lacks, so a text may be passed only along with its
  // button.
  if (!yesText.isEmpty()) box.button(QMessageBox::Yes)->setText(yesText);
  if (!noText.isEmpty()) box.button(QMessageBox::No)->setText(noText);
  return box.exec();
}

}  // namespace

void CMessageBox::Information(QWidget* parent, const QString& text) {
  if (CurrentAnswerer()) {
    CurrentAnswerer()(text);
    return;
  }
  Ask(parent, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool CMessageBox::OkCancel(QWidget* parent, const QString& text) {
  if (CurrentAnswerer()) return CurrentAnswerer()(text) == kOk;
  return Ask(parent, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

int CMessageBox::YesNoCancel(QWidget* parent, const QString& text, const QString& yesText, const QString& noText) {
  if (CurrentAnswerer()) return CurrentAnswerer()(text);
  switch (Ask(parent, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, yesText,
              noText)) {
    case QMessageBox::Yes:
      return kYes;
    case QMessageBox::No:
      return kNo;
    // Escape and closing the box also count as Cancel.
    default:
      return kCancel;
  }
}

CMessageBox::Answerer CMessageBox::SetAnswerer(Answerer answerer) {
  // A moved-from function has no defined content, so the next line must assign it.
  Answerer previous = std::move(CurrentAnswerer());
  CurrentAnswerer() = std::move(answerer);
  return previous;
}

}  // namespace tarvolen
