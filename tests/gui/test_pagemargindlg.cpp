/*
 * Drives the page margin dialog on a Letter page through its edit boxes and buttons and checks the
 * resulting texts, settings, messages and preview. Every test starts from a deleted settings file,
 * so untouched boxes hold the defaults: 1 inch for the four margins and half an inch for the
 * gutter. Boxes are addressed by index: 0 top, 1 bottom, 2 left, 3 right, 4 gutter. Message texts
 * are collected by an answerer that is installed before each test and taken away after it.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "gamewindow/marginpreview.h"
#include "gamewindow/pagemargindlg.h"
#include "ground/messagebox.h"
#include "settings/settings.h"

using namespace tarvolen;

namespace {

const QSizeF kLetter(8.5, 11.0);

// The keys stand in the order of the dialog's box indices, so the list reads like boxes 0 to 4.
QStringList Stored(const CSettings& settings) {
  QStringList texts;
  for (const char* key : {"Top", "Bottom", "Left", "Right", "Gutter"}) {
    texts << QString::fromStdString(settings.PageMargin(key));
  }
  return texts;
}

}  // namespace

class TestPageMarginDlg : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void startsWithTheStoredTexts();
  void leavingABoxMakesItsTextCanonical_data();
  void leavingABoxMakesItsTextCanonical();
  void defaultsAndOkStoreAllFive();
  void cancelWritesNothing();
  void marginsWithoutColumnsAreRefused_data();
  void marginsWithoutColumnsAreRefused();
  void previewFollowsTheEdits();

 private:
  QStringList m_messages;
};

// Runs before each data row too. The file has to go before a test makes its own CSettings, or
// margins stored by an earlier test would show up in the boxes.
void TestPageMarginDlg::init() {
  QFile::remove(QString::fromStdString(CSettings().Path()));
  m_messages.clear();
  CMessageBox::SetAnswerer([this](const QString& text) {
    m_messages << text;
    return static_cast<int>(CMessageBox::kOk);
  });
}

// The answerer captures this test object, so it must not stay registered after the test.
void TestPageMarginDlg::cleanup() { CMessageBox::SetAnswerer(nullptr); }

// A stored text is shown as it was written: "2.5 cm" does not become "2.50 cm" on opening.
void TestPageMarginDlg::startsWithTheStoredTexts() {
  CSettings settings;
  settings.WritePageMargin("Top", "2.5 cm");
  CPageMarginDlg dialog(settings, kLetter);
  QCOMPARE(dialog.Edit(0)->text(), QStringLiteral("2.5 cm"));
  QCOMPARE(dialog.Edit(1)->text(), QStringLiteral("1.00\""));
  QCOMPARE(dialog.Edit(4)->text(), QStringLiteral("0.50\""));
  QCOMPARE(dialog.Edit(2)->objectName(), QStringLiteral("edit1288"));
}

void TestPageMarginDlg::leavingABoxMakesItsTextCanonical_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::newRow("inches") << "1in" << "1.00\"";
  QTest::newRow("bare number") << "0.75" << "0.75\"";
  QTest::newRow("centimetres") << "2.5CM" << "2.50 cm";
  QTest::newRow("no number") << "wide" << "0.00\"";
}

void TestPageMarginDlg::leavingABoxMakesItsTextCanonical() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  CSettings settings;
  CPageMarginDlg dialog(settings, kLetter);
  dialog.Edit(3)->setText(typed);
  // setText does not emit editingFinished, so the signal is sent by hand to stand for leaving the
  // box.
  emit dialog.Edit(3)->editingFinished();
  QCOMPARE(dialog.Edit(3)->text(), shown);
}

void TestPageMarginDlg::defaultsAndOkStoreAllFive() {
  CSettings settings;
  settings.WritePageMargin("Left", "3 cm");
  CPageMarginDlg dialog(settings, kLetter);
  dialog.findChild<QPushButton*>(QStringLiteral("defaults"))->click();
  QCOMPARE(dialog.Edit(2)->text(), QStringLiteral("1.00\""));
  // No editingFinished follows here, so the stored "2.00 cm" shows that OK makes the text
  // canonical by itself.
  dialog.Edit(0)->setText(QStringLiteral("2cm"));
  dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QVERIFY(m_messages.isEmpty());
  QCOMPARE(Stored(settings), (QStringList{"2.00 cm", "1.00\"", "1.00\"", "1.00\"", "0.50\""}));
  // All five keys are in the file now, not just the changed ones.
  QVERIFY(settings.HasKey("PageSetup", "Gutter"));
}

void TestPageMarginDlg::cancelWritesNothing() {
  CSettings settings;
  CPageMarginDlg dialog(settings, kLetter);
  dialog.Edit(0)->setText(QStringLiteral("2\""));
  dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->click();
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QVERIFY(!settings.HasKey("PageSetup", "Top"));
}

// The gutter is centred on the middle of the page, at 4.25 inches. With the default half inch the
// left column ends at 4.0, so a left margin of 4 leaves it no width. The right column starts at
// 4.5, but a right margin of 4.5 would end it at 4.0. A gutter of 25 cm is about 9.8 inches, more
// than the page's 8.5. A top of 10 and the default bottom of 1 use up the full 11.
void TestPageMarginDlg::marginsWithoutColumnsAreRefused_data() {
  QTest::addColumn<int>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("message");
  QTest::newRow("left to the middle") << 2 << "4\"" << "no room for the two columns";
  QTest::newRow("gutter wider than the page") << 4 << "25 cm" << "no room for the two columns";
  QTest::newRow("right margin over the right column") << 3 << "4.5in" << "no room for the two columns";
  QTest::newRow("top and bottom meet") << 0 << "10\"" << "top and bottom margins";
  QTest::newRow("negative") << 1 << "-0.5" << "negative";
}

void TestPageMarginDlg::marginsWithoutColumnsAreRefused() {
  QFETCH(int, box);
  QFETCH(QString, text);
  QFETCH(QString, message);
  CSettings settings;
  CPageMarginDlg dialog(settings, kLetter);
  dialog.Edit(box)->setText(text);
  dialog.accept();
  QCOMPARE(m_messages.size(), 1);
  QVERIFY2(m_messages[0].contains(message), qPrintable(m_messages[0]));
  // Top is looked up whichever box was wrong: a bad bottom margin must also keep the valid top one
  // from being written.
  QVERIFY(!settings.HasKey("PageSetup", "Top"));
  // A new QDialog already has the result Rejected, and a refused accept leaves it so.
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestPageMarginDlg::previewFollowsTheEdits() {
  CSettings settings;
  CPageMarginDlg dialog(settings, kLetter);
  CMarginPreview* preview = dialog.Preview();
  preview->resize(270, 140);
  const QRectF page = preview->PageRect();
  QCOMPARE(page.height(), 140.0 - 12);
  // Pixels per inch of paper, so that expected positions can be given in inches.
  const double scale = page.width() / 8.5;
  // Default margins: columns of 3 inches, the right one at 4.5 inches.
  QCOMPARE(preview->LeftColumnRect().width(), 3 * scale);
  QCOMPARE(preview->RightColumnRect().left() - page.left(), 4.5 * scale);
  // The left column still ends at 4.0 inches, so a margin of 2 leaves a width of 2. The columns
  // are not evened out, which would give 2.5 each.
  dialog.Edit(2)->setText(QStringLiteral("2in"));
  QCOMPARE(preview->LeftColumnRect().width(), 2 * scale);
  QCOMPARE(preview->LeftColumnRect().left() - page.left(), 2 * scale);
  // 2.54 cm is one inch; the tolerance allows for rounding in the conversion.
  dialog.Edit(0)->setText(QStringLiteral("2.54 cm"));
  QVERIFY(qAbs(preview->LeftColumnRect().top() - page.top() - scale) < 1e-6);
}

QTEST_MAIN(TestPageMarginDlg)
#include "test_pagemargindlg.moc"
