/*
 * Drives the annotation, commentary, custom tag and game tag dialogs without a user. A test fills
 * a dialog from a position, header or settings, works its widgets directly, calls accept() or
 * reject(), and checks what the dialog hands back. Accepted annotations, commentary and game tags
 * go on into a CLibDoc, where undo, redo and a save and reopen must give the expected values. The
 * lookup tables are loaded once before the first test, and message boxes are answered by a
 * callback that notes their text.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/libdoc.h"
#include "app/openrequest.h"
#include "chess/chessdefs.h"
#include "dialogs/commentarydlg.h"
#include "dialogs/customtagsdlg.h"
#include "dialogs/ecolistdlg.h"
#include "dialogs/gametagsdlg.h"
#include "dialogs/moveannotationdlg.h"
#include "ground/messagebox.h"
#include "pgn/ecotable.h"
#include "pgn/nagtable.h"
#include "pgn/ratingsources.h"
#include "settings/settings.h"
#include "squarename.h"

using namespace tarvolen;

namespace {

std::string DataFile(const char* name) {
  return (QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name)).toStdString();
}

using tarvolen::test::Sq;

// A new game with 1. e4 e5, current at e5.
void NewGame(CLibDoc& doc) {
  // QVERIFY returns only from the function it stands in: a failure here is recorded, but the
  // calling test runs on. The moves become nodes 1 and 2; node 0 is the start position.
  QVERIFY(doc.OnNewDocument(COpenRequest()));
  doc.EnterMove(Sq("e2"), Sq("e4"), false);
  doc.EnterMove(Sq("e7"), Sq("e5"), false);
}

// Saves the game and opens the file in a second document.
void SaveAndReopen(CLibDoc& doc, CLibDoc& reopened, const QTemporaryDir& dir) {
  // The caller owns dir because QTemporaryDir deletes its folder when destroyed; this way the file
  // lasts as long as the test that reads it back.
  const std::string path = dir.filePath(QStringLiteral("game.pgn")).toStdString();
  std::string error;
  QCOMPARE(doc.OnSaveDocument(path, &error), static_cast<int>(CLibDoc::kSaveDone));
  COpenRequest request;
  request.m_path = path;
  QVERIFY(reopened.OnOpenDocument(path, request));
}

// Answers the next modal dialog of type T with a function, then closes it.
template <class T, class F>
void AnswerNextDialog(F answer) {
  // Arm this before the click that opens the dialog: the zero timer fires inside the modal
  // dialog's own event loop, and the click returns only once the dialog is closed. The answer
  // function must therefore call accept() or reject() itself. It is captured by copy because this
  // function has returned by the time the timer fires.
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    answer(dialog);
  });
}

}  // namespace

class TestAnnotationDialogs : public QObject {
  Q_OBJECT

 private:
  CNagTable m_nags;
  CEcoTable m_eco;
  CRatingSources m_sources;
  QStringList m_messages;

 private slots:
  void initTestCase() {
    // A load counts as good only when it returns 0. If a check in here fails, Qt Test skips the
    // test functions, so they can count on filled tables.
    QVERIFY(m_nags.LoadFromFile(DataFile("NAG.TXT")) == 0);
    QVERIFY(m_eco.LoadFromFile(DataFile("ECO.TXT")) == 0);
    QVERIFY(m_sources.LoadFromFile(DataFile("RSOURCE.TXT")) == 0);
    QVERIFY(m_nags.Entries().size() > 14);
    // Stands in for the user: notes the text and returns OK, so a refusal inside accept() does not
    // wait for a click.
    CMessageBox::SetAnswerer([this](const QString& text) {
      m_messages.append(text);
      return static_cast<int>(CMessageBox::kOk);
    });
  }
  // Qt Test calls this before each test function and again for each data row, so a count of one
  // message belongs to that row alone.
  void init() { m_messages.clear(); }

  void glyphControlsAgree_data() {
    // In these rows glyphs 2, 3 and 5 check the button of the same number, button 0 means none,
    // and glyph 14 checks button 7, the extended one. A row applies the start glyph, then the
    // combo, then the button; -1 leaves a step out.
    QTest::addColumn<int>("startGlyph");
    QTest::addColumn<int>("comboGlyph");   // chosen in the combo, -1 none
    QTest::addColumn<int>("buttonClick");  // clicked after, -1 none
    QTest::addColumn<int>("glyph");
    QTest::addColumn<int>("checkedButton");
    QTest::newRow("open on a quick glyph") << 3 << -1 << -1 << 3 << 3;
    QTest::newRow("open on an extended glyph") << 14 << -1 << -1 << 14 << 7;
    QTest::newRow("combo 14 checks extended") << 0 << 14 << -1 << 14 << 7;
    QTest::newRow("then none sets 0") << 0 << 14 << 0 << 0 << 0;
    QTest::newRow("combo 2 checks poor move") << 0 << 2 << -1 << 2 << 2;
    // Button 7 has no glyph of its own: clicking it with 14 set must leave 14 in place.
    QTest::newRow("extended only reselects") << 14 << -1 << 7 << 14 << 7;
    QTest::newRow("quick button sets glyph") << 14 << -1 << 5 << 5 << 5;
  }
  void glyphControlsAgree() {
    QFETCH(int, startGlyph);
    QFETCH(int, comboGlyph);
    QFETCH(int, buttonClick);
    QFETCH(int, glyph);
    QFETCH(int, checkedButton);
    CMoveAnnotationDlg dialog(&m_nags);
    CPosition annotated;
    annotated.m_glyph = static_cast<std::uint16_t>(startGlyph);
    dialog.SetValues(QStringLiteral("1. e4"), annotated, CMoveAnnotationDlg::kFocusGlyph);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Move Annotation  1. e4"));
    if (comboGlyph >= 0) {
      const int index = dialog.GlyphCombo()->findData(comboGlyph);
      QVERIFY(index >= 0);
      QVERIFY(dialog.GlyphCombo()->itemText(index).startsWith(QString::number(comboGlyph) + QStringLiteral("  ")));
      // setCurrentIndex() does not send activated(), which Qt keeps for a user's choice, so the
      // test emits it as well.
      dialog.GlyphCombo()->setCurrentIndex(index);
      emit dialog.GlyphCombo()->activated(index);
    }
    if (buttonClick >= 0) dialog.GlyphButton(buttonClick)->click();
    // Glyph, checked button and combo data must agree after the last step, whichever control it
    // came from. In "then none sets 0" the combo picks 14, button 0 clears it, and all of them end
    // at 0.
    QCOMPARE(dialog.Glyph(), glyph);
    QVERIFY(dialog.GlyphButton(checkedButton)->isChecked());
    QCOMPARE(dialog.GlyphCombo()->currentData().toInt(), glyph);
  }

  // Typed texts, OK, the document's undo and redo, and a saved game read
  // back with what the dialog set.
  void moveAnnotationOkUndoAndSave() {
    CLibDoc doc;
    NewGame(doc);
    // The number, not a pointer, is kept: it finds the node after undo and redo and also in the
    // reopened document, which has nodes of its own.
    const std::int32_t node = doc.Game().CurrentNumber();
    CMoveAnnotationDlg dialog(&m_nags);
    dialog.SetValues(QStringLiteral("1... e5"), *doc.Game().CurrentPosition(), CMoveAnnotationDlg::kFocusComment);
    dialog.GlyphCombo()->setCurrentIndex(dialog.GlyphCombo()->findData(14));
    emit dialog.GlyphCombo()->activated(dialog.GlyphCombo()->currentIndex());
    // Quotes, backslash and opening brace must come through as typed. The line break becomes one
    // space, the three spaces shrink to one, and the last letter is stored as the UTF-8 bytes C3
    // A9.
    dialog.Commentary()->setPlainText(QStringLiteral("He said \"no\"\\ {really\nand   left \u00E9"));
    dialog.Stamp()->setText(QStringLiteral("  W: 1:59  "));
    dialog.Diagram()->setChecked(true);
    dialog.accept();
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    QVERIFY(doc.SetAnnotations(node, dialog.Result()));

    const CPosition& shown = *doc.Game().CurrentPosition();
    QCOMPARE(shown.m_glyph, 14);
    QCOMPARE(shown.m_comment, std::string("He said \"no\"\\ {really and left \xC3\xA9"));
    QCOMPARE(shown.m_stamp, std::string("W: 1:59"));
    QCOMPARE(shown.m_diagramMark, 1);
    // One undo takes back comment and glyph together, so SetAnnotations() must record them as a
    // single step. Fetching the node by number keeps the checks independent of which move Undo()
    // leaves current.
    QVERIFY(doc.Undo());
    QCOMPARE(doc.Game().NodeOfNumber(node)->m_position.m_comment, std::string());
    QCOMPARE(doc.Game().NodeOfNumber(node)->m_position.m_glyph, 0);
    QVERIFY(doc.Redo());
    QCOMPARE(doc.Game().NodeOfNumber(node)->m_position.m_glyph, 14);

    QTemporaryDir dir;
    CLibDoc reopened;
    SaveAndReopen(doc, reopened, dir);
    QVERIFY(reopened.Game().GoToNumber(node));
    const CPosition& back = *reopened.Game().CurrentPosition();
    QCOMPARE(back.m_comment, shown.m_comment);
    QCOMPARE(back.m_stamp, shown.m_stamp);
    QCOMPARE(back.m_glyph, 14);
    QCOMPARE(back.m_diagramMark, 1);
  }

  void refusedTextsKeepTheDialogOpen_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("stamp");
    // A piece that the message must contain, not its whole text. An empty comment or stamp leaves
    // that field as SetValues() filled it.
    QTest::addColumn<QString>("message");
    QTest::newRow("closing brace") << QStringLiteral("a } b") << QString() << QStringLiteral("closing brace");
    QTest::newRow("100,000 characters") << QString(100000, QLatin1Char('a')) << QString()
                                        << QStringLiteral("too long");
    // The whole text has only 94 characters, so the 90-letter word is refused for its own length
    // and not for the total.
    QTest::newRow("long word") << QStringLiteral("see ") + QString(90, QLatin1Char('x')) << QString()
                               << QStringLiteral("word");
    QTest::newRow("control character in stamp") << QString() << QStringLiteral("a\x01") << QStringLiteral("control");
  }
  void refusedTextsKeepTheDialogOpen() {
    QFETCH(QString, comment);
    QFETCH(QString, stamp);
    QFETCH(QString, message);
    CMoveAnnotationDlg dialog(&m_nags);
    CPosition annotated;
    annotated.m_comment = "kept";
    dialog.SetValues(QStringLiteral("1. e4"), annotated, CMoveAnnotationDlg::kFocusGlyph);
    if (!comment.isEmpty()) dialog.Commentary()->setPlainText(comment);
    if (!stamp.isEmpty()) dialog.Stamp()->setText(stamp);
    dialog.accept();
    // A new QDialog already has the result Rejected, so this shows that accept() did not finish
    // with Accepted. Result() must then still give the comment from SetValues(), not the refused
    // text.
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Rejected));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.front().contains(message), qPrintable(m_messages.front()));
    QCOMPARE(dialog.Result().m_comment, std::string("kept"));
  }

  // Bytes that are not UTF-8 come back unchanged when the text is left alone,
  // and a Cancel changes nothing.
  void eightBitTextAndCancel() {
    // Neither E9 before a space nor the stray bytes 81 and 90 are valid UTF-8. accept() has to
    // return the original bytes, not re-encode the shown text, where E9 would turn into C3 A9.
    const std::string latin = "caf\xE9 \x81\x90";
    CMoveAnnotationDlg dialog(&m_nags);
    CPosition annotated;
    annotated.m_comment = latin;
    // The literal is split because a hex escape takes in all hex digits that follow, so the 5
    // would become part of it.
    annotated.m_stamp = "\xA3" "5";
    // No widget used here edits arrows, but Result() must still carry them, since SetAnnotations()
    // is given that whole position.
    annotated.m_arrows.push_back(CArrow(1, 2));
    dialog.SetValues(QStringLiteral("1. e4"), annotated, CMoveAnnotationDlg::kFocusStamp);
    QVERIFY(dialog.Commentary()->toPlainText().startsWith(QStringLiteral("caf\u00E9")));
    dialog.accept();
    QCOMPARE(dialog.Result().m_comment, latin);
    QCOMPARE(dialog.Result().m_stamp, std::string("\xA3" "5"));
    QCOMPARE(dialog.Result().m_arrows.size(), size_t{1});

    CLibDoc doc;
    NewGame(doc);
    CMoveAnnotationDlg cancelled(&m_nags);
    cancelled.SetValues(QStringLiteral("1... e5"), *doc.Game().CurrentPosition(), CMoveAnnotationDlg::kFocusGlyph);
    cancelled.Commentary()->setPlainText(QStringLiteral("never"));
    cancelled.reject();
    QCOMPARE(cancelled.result(), static_cast<int>(QDialog::Rejected));
    // The two steps are the moves from NewGame(); a third would mean that the cancelled edit had
    // reached the document.
    QVERIFY(!doc.CanUndo() || doc.Editor().UndoCount() == 2);
    QCOMPARE(doc.Game().CurrentPosition()->m_comment, std::string());
  }

  void commentaryForTheStart() {
    CLibDoc doc;
    NewGame(doc);
    CCommentaryDlg dialog;
    dialog.SetComment(doc.Game().StartPosition().m_comment);
    dialog.Editor()->setPlainText(QStringLiteral("Line one\r\nline two"));
    dialog.accept();
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    // The dialog returns only text, so its comment goes into a copy of the start position, which
    // keeps the other annotations as they were.
    CPosition annotated = doc.Game().StartPosition();
    annotated.m_comment = dialog.Comment();
    QVERIFY(doc.SetAnnotations(0, annotated));
    QCOMPARE(doc.Game().StartPosition().m_comment, std::string("Line one line two"));
    QVERIFY(doc.Undo());
    QCOMPARE(doc.Game().StartPosition().m_comment, std::string());
    QVERIFY(doc.Redo());
    QTemporaryDir dir;
    CLibDoc reopened;
    SaveAndReopen(doc, reopened, dir);
    QCOMPARE(reopened.Game().StartPosition().m_comment, std::string("Line one line two"));

    CCommentaryDlg refused;
    refused.SetComment("x");
    refused.Editor()->setPlainText(QStringLiteral("}"));
    refused.accept();
    QCOMPARE(refused.result(), static_cast<int>(QDialog::Rejected));
    QCOMPARE(refused.Comment(), std::string("x"));
  }

  void customTagsAddRefuseDeleteAndStore() {
    CSettings settings;
    settings.WriteCustomTags({"Source"});
    CCustomTagsDlg dialog(settings);
    QCOMPARE(dialog.List()->count(), 1);
    QVERIFY(!dialog.AddButton()->isEnabled());
    QVERIFY(!dialog.DeleteButton()->isEnabled());
    // The rows run in order on one dialog: mytag is refused because MyTag was added just before,
    // so names are compared without regard to case. Clock_2 shows that a digit and an underscore
    // pass, while the space in "Two words" does not.
    const struct {
      const char* typed;
      const char* message;  // empty: added
    } rows[] = {{"event", "Cannot add -- tag is reserved."},
                {"WhiteElo", "Cannot add -- tag is reserved."},
                {"MyTag", ""},
                {"mytag", "Cannot add -- tag is already in use."},
                {"Two words", "A tag name is made of letters"},
                {"Clock_2", ""}};
    for (const auto& row : rows) {
      // These rows are a plain loop inside one test function, so init() does not run between them.
      m_messages.clear();
      QTest::keyClicks(dialog.NewTag(), QString::fromLatin1(row.typed));
      QVERIFY(dialog.AddButton()->isEnabled());
      dialog.AddButton()->click();
      if (*row.message) {
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.front().startsWith(QString::fromLatin1(row.message)), qPrintable(m_messages.front()));
        // A refused name stays in the field, and keyClicks() would add the next one to it, hence
        // the clear() below.
        QCOMPARE(dialog.NewTag()->text(), QString::fromLatin1(row.typed));
        dialog.NewTag()->clear();
      } else {
        QVERIFY(m_messages.isEmpty());
        QVERIFY(dialog.NewTag()->text().isEmpty());
        QVERIFY(!dialog.AddButton()->isEnabled());
      }
    }
    QCOMPARE(dialog.List()->count(), 3);
    dialog.List()->findItems(QStringLiteral("Source"), Qt::MatchExactly).front()->setSelected(true);
    QVERIFY(dialog.DeleteButton()->isEnabled());
    dialog.DeleteButton()->click();
    QCOMPARE(dialog.List()->count(), 2);
    dialog.List()->findItems(QStringLiteral("MyTag"), Qt::MatchExactly).front()->setSelected(true);
    dialog.accept();
    QCOMPARE(dialog.SelectedNames(), std::vector<std::string>{"MyTag"});
    // accept() stores the whole list, here MyTag and Clock_2; the selection decides only what
    // SelectedNames() returns.
    const std::vector<std::string> stored = settings.ReadCustomTags();
    QCOMPARE(stored.size(), size_t{2});
  }

  void gameTagsFieldsRulesAndDocument() {
    CSettings settings;
    settings.WriteCustomTags({"Source"});
    CLibDoc doc;
    NewGame(doc);
    CGameHeader header = doc.Header();
    header.SetField(EHeaderField::Event, "?");
    header.SetField(EHeaderField::Date, "1895.??.??");
    header.SetField(EHeaderField::Site, "Hastings");
    header.SetField(EHeaderField::WhiteRatingSystem, "Elo");
    header.SetCustomTag("Remark", "old \"value\"");
    doc.ReplaceTags(header);
    // Taken after the setup's own ReplaceTags(), so the later + 1 counts just the dialog's result:
    // all its edits must undo in one step.
    const int undoBefore = static_cast<int>(doc.Editor().UndoCount());

    CGameTagsDlg dialog(doc.Header(), m_sources, &m_eco, &settings, true);
    QCOMPARE(dialog.Field(EHeaderField::Event)->text(), QString());
    QCOMPARE(dialog.Field(EHeaderField::Date)->text(), QStringLiteral("1895"));
    QVERIFY(dialog.ResultButtons()->button(CGameTagsDlg::kUnfinished)->isChecked());
    QVERIFY(!dialog.TagValue()->isEnabled());
    QVERIFY(!dialog.SetButton()->isEnabled());
    QVERIFY(!dialog.RemoveTagButton()->isEnabled());
    // The list shows tags as PGN text, with a backslash before quotes and backslashes, while the
    // value field shows the plain value.
    QCOMPARE(dialog.CustomList()->item(0)->text(), QStringLiteral("[Remark \"old \\\"value\\\"\"]"));

    // A new rating system typed for White is added to its combo.
    QComboBox* white = dialog.RatingSource(false);
    // setEditText() does not send editingFinished(), which a user causes by pressing Enter or
    // leaving the field, so it is emitted by hand.
    white->setEditText(QStringLiteral("Club list"));
    emit white->lineEdit()->editingFinished();
    QVERIFY(white->findText(QStringLiteral("Club list")) >= 0);

    // Custom tag value set, a tag added through Custom Tags.
    dialog.CustomList()->setCurrentRow(0);
    QVERIFY(dialog.TagValue()->isEnabled());
    QCOMPARE(dialog.TagValue()->text(), QStringLiteral("old \"value\""));
    // There is no clear() first: the typed text must replace the old value, so choosing the row
    // has to leave that value selected.
    QTest::keyClicks(dialog.TagValue(), QStringLiteral("new \\ value"));
    QVERIFY(dialog.SetButton()->isEnabled());
    dialog.SetButton()->click();
    QCOMPARE(dialog.CustomList()->item(0)->text(), QStringLiteral("[Remark \"new \\\\ value\"]"));
    AnswerNextDialog<CCustomTagsDlg>([](CCustomTagsDlg* tags) {
      tags->List()->item(0)->setSelected(true);
      tags->accept();
    });
    dialog.AddTagButton()->click();
    QCOMPARE(dialog.CustomList()->count(), 2);
    QCOMPARE(dialog.CustomList()->currentItem()->text(), QStringLiteral("[Source \"\"]"));

    // The ECO list fills the ECO field with the chosen code.
    AnswerNextDialog<CEcoListDlg>([](CEcoListDlg* list) {
      list->SelectCode(QStringLiteral("C60"));
      list->accept();
    });
    dialog.EcoButton()->click();
    QCOMPARE(dialog.Field(EHeaderField::Eco)->text(), QStringLiteral("C60"));

    dialog.Field(EHeaderField::White)->setText(QStringLiteral("Pillsbury"));
    // An emptied Round is stored as ?, the reverse of how ? is shown.
    dialog.Field(EHeaderField::Round)->clear();
    dialog.ResultButtons()->button(CGameTagsDlg::kWhiteWon)->click();
    dialog.accept();
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    doc.ReplaceTags(dialog.Header());
    QCOMPARE(static_cast<int>(doc.Editor().UndoCount()), undoBefore + 1);

    const CGameHeader& tags = doc.Header();
    QCOMPARE(tags.Field(EHeaderField::Event), std::string("?"));
    QCOMPARE(tags.Field(EHeaderField::Date), std::string("1895.??.??"));  // untouched
    QCOMPARE(tags.Field(EHeaderField::Round), std::string("?"));
    QCOMPARE(tags.Field(EHeaderField::White), std::string("Pillsbury"));
    QCOMPARE(tags.Field(EHeaderField::WhiteRatingSystem), std::string("Club list"));
    QCOMPARE(tags.Field(EHeaderField::Result), std::string("1-0"));
    QCOMPARE(tags.Field(EHeaderField::Eco), std::string("C60"));
    QCOMPARE(*tags.CustomTagValue("Remark"), std::string("new \\ value"));

    QVERIFY(doc.Undo());
    QCOMPARE(doc.Header().Field(EHeaderField::White), header.Field(EHeaderField::White));
    QVERIFY(doc.Redo());
    QCOMPARE(doc.Header().Field(EHeaderField::White), std::string("Pillsbury"));

    QTemporaryDir dir;
    CLibDoc reopened;
    SaveAndReopen(doc, reopened, dir);
    QCOMPARE(reopened.Header().Field(EHeaderField::White), std::string("Pillsbury"));
    QCOMPARE(*reopened.Header().CustomTagValue("Remark"), std::string("new \\ value"));
    QCOMPARE(reopened.Header().Field(EHeaderField::Eco), std::string("C60"));
    QCOMPARE(reopened.Header().Field(EHeaderField::Result), std::string("1-0"));
  }

  void gameTagsRefusalAndCancel() {
    CGameHeader header;
    header.SetField(EHeaderField::Site, "Kept");
    // The bracket in Site is refused with one message. Header() must keep giving the header passed
    // in, after the refused accept() and after reject() alike.
    CGameTagsDlg dialog(header, m_sources, &m_eco, nullptr, true);
    dialog.Field(EHeaderField::Site)->setText(QStringLiteral("A ] B"));
    dialog.accept();
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Rejected));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(dialog.Header().Field(EHeaderField::Site), std::string("Kept"));
    dialog.reject();
    QCOMPARE(dialog.Header().Field(EHeaderField::Site), std::string("Kept"));
  }
};

// Makes the QApplication that widgets need, then runs the slots. The .moc include is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAnnotationDialogs)
#include "test_annotationdialogs.moc"
