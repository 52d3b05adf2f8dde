#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

#include "app/libdoc.h"
#include "app/preferences.h"
#include "diagram/diagramtext.h"
#include "ground/appservices.h"
#include "ground/messagebox.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "prefs/datasimulationlist.h"
#include "prefs/propertysheet.h"
#include "prefs/proppagecaption.h"
#include "prefs/proppagecolors.h"
#include "prefs/proppagediagrams.h"
#include "prefs/proppageheader.h"
#include "prefs/proppageonopen.h"
#include "settings/settings.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"

using namespace tarvolen;

namespace {

using Changes = CPropertySheet::Changes;

QByteArray IniText() {
  QFile file(QString::fromStdString(CSettings().Path()));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CPreferences Loaded(const CSettings& settings) {
  CPreferences preferences;
  preferences.Load(settings);
  return preferences;
}

// Records the preference messages a window receives, in order.
class CMessageRecorder : public QObject {
 public:
  QStringList m_names;
  bool eventFilter(QObject*, QEvent* event) override {
    for (const char* name : {kMsgUpdatePreferences, kMsgUpdateCaption, kMsgUpdateNotation, kMsgUpdateColors,
                             kMsgUpdateFont}) {
      if (event->type() == NamedMessageType(name)) m_names << QString::fromLatin1(name);
    }
    return false;
  }
};

}  // namespace

Q_DECLARE_METATYPE(Changes)

class TestPropertySheet : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void pagesInOrder();
  void okPostsOnlyWhatChanged_data();
  void okPostsOnlyWhatChanged();
  void cancelWritesNothing();
  void refusedEntryKeepsTheSheetOpenAndStoresNothing_data();
  void refusedEntryKeepsTheSheetOpenAndStoresNothing();
  void onOpenSolitaireAndLastMoveExcludeEachOther();
  void onOpenShowsAndStoresPieceSetAndSize();
  void captionPreviewFollowsTheSimulation();
  void headingStoresLinesAndPreviews();
  void headingErrorSelectsTheCharacter();
  void diagramMappingStoresAllKeysOrNone();
  void colorsSynchronizeFontColors();
  void colorsMonochromeSwatchAndDefaults();

 private:
  QStringList m_messages;
};

void TestPropertySheet::init() {
  QFile::remove(QString::fromStdString(CSettings().Path()));
  m_messages.clear();
  CMessageBox::SetAnswerer([this](const QString& text) {
    m_messages << text;
    return static_cast<int>(CMessageBox::kOk);
  });
}

void TestPropertySheet::cleanup() { CMessageBox::SetAnswerer(nullptr); }

void TestPropertySheet::pagesInOrder() {
  CSettings settings;
  CPropertySheet sheet(settings, Loaded(settings));
  QCOMPARE(sheet.windowTitle(), QStringLiteral("Properties"));
  QStringList titles;
  for (int i = 0; i < sheet.Tabs()->count(); ++i) titles << sheet.Tabs()->tabText(i);
  QCOMPARE(titles, (QStringList{"On Open", "Color / Font", "Notation / Diagram", "Heading", "Caption"}));
  QVERIFY(!sheet.findChild<QPushButton*>(QStringLiteral("apply")));
  QVERIFY(m_messages.isEmpty());
}

void TestPropertySheet::okPostsOnlyWhatChanged_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QStringList>("posted");
  QTest::newRow("nothing") << -1 << QStringList{};
  QTest::newRow("caption") << 4 << QStringList{kMsgUpdateCaption};
  QTest::newRow("heading") << 3 << QStringList{kMsgUpdatePreferences};
  QTest::newRow("notation") << 2 << QStringList{kMsgUpdateNotation};
  QTest::newRow("colours") << 1 << QStringList{kMsgUpdateColors, kMsgUpdateFont};
  // On Open reaches open games only with "Apply to current games".
  QTest::newRow("on open") << 0 << QStringList{};
  QTest::newRow("on open applied now") << 5 << QStringList{kMsgUpdatePreferences};
}

// OK after changing one page: the messages each open game window gets.
void TestPropertySheet::okPostsOnlyWhatChanged() {
  QFETCH(int, page);
  QFETCH(QStringList, posted);
  CSettings settings;
  CAppServices services;
  CMainFrame frame;
  auto* child = new CChildFrame(std::make_unique<CLibDoc>(), services);
  frame.AddChildFrame(child, false);
  CMessageRecorder recorder;
  child->installEventFilter(&recorder);

  CPropertySheet sheet(settings, Loaded(settings));
  switch (page) {
    case 0: sheet.OnOpenPage()->Elements()->item(1)->setCheckState(Qt::Unchecked); break;
    case 1: sheet.ColorsPage()->MonochromeBox()->toggle(); break;
    case 2: sheet.DiagramsPage()->LetterEdit(0)->setText(QStringLiteral("R")); sheet.DiagramsPage()->SetModified(); break;
    case 3: sheet.HeaderPage()->WorkArea()->setPlainText(QStringLiteral("{<White>} - {<Black>}")); break;
    case 4: sheet.CaptionPage()->WorkArea()->setText(QStringLiteral("<White> v <Black>")); break;
    case 5:
      sheet.OnOpenPage()->Elements()->item(1)->setCheckState(Qt::Unchecked);
      sheet.OnOpenPage()->ApplyNowBox()->setChecked(true);
      break;
    default: break;
  }
  sheet.accept();
  QCOMPARE(sheet.result(), int(QDialog::Accepted));
  const Changes changes = sheet.Result();
  frame.RelayPreferenceChanges(changes.preferences, changes.caption, changes.notation, changes.colorsOrFonts);
  QCoreApplication::processEvents();
  QCOMPARE(recorder.m_names, posted);
  QVERIFY(m_messages.isEmpty());
}

void TestPropertySheet::cancelWritesNothing() {
  CSettings settings;
  settings.WriteText("Caption", "Line", "<White>");
  const QByteArray before = IniText();
  CPropertySheet sheet(settings, Loaded(settings));
  sheet.OnOpenPage()->SizeButton(6)->click();
  sheet.ColorsPage()->OnDefaults();
  sheet.DiagramsPage()->OnMappingDefaults();
  sheet.HeaderPage()->OnDefaults();
  sheet.CaptionPage()->OnDefaults();
  sheet.reject();
  QCOMPARE(IniText(), before);
}

void TestPropertySheet::refusedEntryKeepsTheSheetOpenAndStoresNothing_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("message");
  QTest::newRow("recent files") << 0 << "Please enter an integer between 0 and 16.";
  QTest::newRow("caption") << 4 << "Caption Tab\nMissing '{'.";
  QTest::newRow("heading") << 3 << "Heading Tab\nMissing '>'.";
}

// A page that refuses its entry stops the OK before any page stores, so no
// section is left half changed.
void TestPropertySheet::refusedEntryKeepsTheSheetOpenAndStoresNothing() {
  QFETCH(int, page);
  QFETCH(QString, message);
  CSettings settings;
  CPropertySheet sheet(settings, Loaded(settings));
  sheet.OnOpenPage()->SizeButton(5)->click();
  sheet.ColorsPage()->MonochromeBox()->toggle();
  switch (page) {
    case 0: sheet.OnOpenPage()->RecentFiles()->setText(QStringLiteral("17")); break;
    case 3: sheet.HeaderPage()->WorkArea()->setPlainText(QStringLiteral("{<Event\n<Site>")); break;
    case 4: sheet.CaptionPage()->WorkArea()->setText(QStringLiteral("<White>} - <Black>")); break;
    default: break;
  }
  m_messages.clear();
  sheet.accept();
  QCOMPARE(m_messages, QStringList{message});
  QCOMPARE(sheet.result(), int(QDialog::Rejected));
  QCOMPARE(sheet.Tabs()->currentIndex(), page);
  QVERIFY(IniText().isEmpty());
}

void TestPropertySheet::onOpenSolitaireAndLastMoveExcludeEachOther() {
  CSettings settings;
  settings.WriteBool("OnOpen", "ShowLastMove", true);
  CPropPageOnOpen page(settings, Loaded(settings));
  QListWidget* list = page.Elements();
  QCOMPARE(list->count(), 12);
  QCOMPARE(list->item(3)->text(), QStringLiteral("Show Solitaire Style Gamescore"));
  QCOMPARE(list->item(11)->text(), QStringLiteral("Restore Tarvolen to last window position."));
  QCOMPARE(list->item(6)->checkState(), Qt::Checked);
  list->item(3)->setCheckState(Qt::Checked);
  QCOMPARE(list->item(6)->checkState(), Qt::Unchecked);
  list->item(6)->setCheckState(Qt::Checked);
  QCOMPARE(list->item(3)->checkState(), Qt::Unchecked);
  list->item(6)->setCheckState(Qt::Unchecked);
  QCOMPARE(list->item(3)->checkState(), Qt::Unchecked);
  QVERIFY(!page.Preferences().m_solitaire);
  QVERIFY(!page.Preferences().m_showLastMove);
}

void TestPropertySheet::onOpenShowsAndStoresPieceSetAndSize() {
  CSettings settings;
  settings.WriteInt("General", "DefaultBoard", 1);
  settings.WriteInt("General", "DefaultPieceSet", 7);
  {
    CPropPageOnOpen page(settings, Loaded(settings));
    QVERIFY(page.SizeButton(2)->isChecked());
    QCOMPARE(page.SizeButton(2)->text(), QStringLiteral("Board &2 - 34 X 34"));
    QVERIFY(page.PieceSetButton(2)->isChecked());
    QVERIFY(!page.SizeButton(1));
    // A change elsewhere writes the shown size.
    page.Elements()->item(0)->setCheckState(Qt::Unchecked);
    QVERIFY(page.Validate());
    page.Apply();
    QCOMPARE(settings.GetInt("General", "DefaultBoard", -1), 2);
    QVERIFY(!settings.GetBool("Replay", "Adornments", true));
  }
  CPropPageOnOpen page(settings, Loaded(settings));
  page.PieceSetButton(2)->click();
  page.SizeButton(6)->click();
  int checked = 0;
  for (int size : {0, 2, 3, 4, 5, 6}) checked += page.SizeButton(size)->isChecked();
  QCOMPARE(checked, 1);
  page.Apply();
  QCOMPARE(settings.GetInt("General", "DefaultPieceSet", -1), 2);
  QCOMPARE(settings.GetInt("General", "DefaultBoard", -1), 6);
}

void TestPropertySheet::captionPreviewFollowsTheSimulation() {
  CSettings settings;
  CPropPageCaption page(settings);
  QCOMPARE(page.SuppressBox()->text(), QStringLiteral("Suppress '?' characters in 7-tag roster"));
  QVERIFY(page.PreviewLine()->text().startsWith(QStringLiteral("GM Varnek  (2620 Elo)  -  GM Harrowen")));
  page.WorkArea()->setText(QStringLiteral("{<White>  -  }<Black>"));
  QCOMPARE(page.Simulation()->count(), 2);
  page.OnPreview();
  QCOMPARE(page.PreviewLine()->text(), QStringLiteral("Varnek  -  Harrowen"));
  // Unchecked, White is "?", which the suppress box empties.
  page.Simulation()->item(0)->setCheckState(Qt::Unchecked);
  page.OnPreview();
  QCOMPARE(page.PreviewLine()->text(), QStringLiteral("Harrowen"));
  page.SuppressBox()->setChecked(false);
  page.OnPreview();
  QCOMPARE(page.PreviewLine()->text(), QStringLiteral("?  -  Harrowen"));
  page.Apply();
  QCOMPARE(settings.GetText("Caption", "Line"), std::string("{<White>  -  }<Black>"));
  // The check box only previews.
  QVERIFY(!settings.HasKey("Caption", "SuppressQ"));
}

void TestPropertySheet::headingStoresLinesAndPreviews() {
  CSettings settings;
  settings.WriteBool("ScoreSheet", "SuppressQ", false);
  CPropPageHeader page(settings);
  QVERIFY(!page.SuppressBox()->isChecked());
  QCOMPARE(page.WorkArea()->toPlainText().count(QLatin1Char('\n')), 8);
  page.WorkArea()->setPlainText(QStringLiteral("{<Event>}\n\n{Round <Round>}\n<White>\n\n\n"));
  page.Simulation()->item(1)->setCheckState(Qt::Unchecked);  // Round
  page.SuppressBox()->setChecked(true);
  page.OnPreview();
  QStringList preview;
  for (int i = 0; i < page.PreviewList()->count(); ++i) preview << page.PreviewList()->item(i)->text();
  QCOMPARE(preview, (QStringList{"Galaxy Open", "", "Varnek", "", "1. e4  c5", "*"}));
  page.Apply();
  QCOMPARE(settings.ReadHeadingLines(), (std::vector<std::string>{"{<Event>}", "", "{Round <Round>}", "<White>"}));
  // The section was emptied first.
  QVERIFY(!settings.HasKey("ScoreSheet", "SuppressQ"));
}

void TestPropertySheet::headingErrorSelectsTheCharacter() {
  CSettings settings;
  CPropPageHeader page(settings);
  page.WorkArea()->setPlainText(QStringLiteral("<Event>\n<Site>}\n<Date>"));
  m_messages.clear();
  QVERIFY(!page.Validate());
  QCOMPARE(m_messages, QStringList{"Heading Tab\nMissing '{'."});
  QCOMPARE(page.WorkArea()->textCursor().selectedText(), QStringLiteral("}"));
  QCOMPARE(page.WorkArea()->textCursor().selectionStart(), 14);
}

void TestPropertySheet::diagramMappingStoresAllKeysOrNone() {
  CSettings settings;
  {
    CPropPageDiagrams page(settings);
    QCOMPARE(page.Mapping()->count(), CDiagramText::kKeyCount);
    QCOMPARE(page.Mapping()->item(2)->text(), QStringLiteral("P\twhite pawn, white square"));
    QVERIFY(!page.SetButton()->isEnabled());
    page.Mapping()->setCurrentRow(0);
    QVERIFY(page.SetButton()->isEnabled());
    QCOMPARE(page.KeyEdit()->text(), QStringLiteral("*"));
    page.KeyEdit()->setText(QStringLiteral("   "));
    page.SetButton()->click();
    QCOMPARE(page.Values()[0], std::string("032"));
    page.LetterEdit(4)->setText(QStringLiteral("S"));
    page.Apply();
  }
  for (int i = 0; i < CDiagramText::kKeyCount; ++i) QVERIFY(settings.HasKey("Diagram", CDiagramText::Key(i)));
  QCOMPARE(settings.GetText("Diagram", "WS"), std::string("032"));
  QCOMPARE(settings.GetText("Notation", "N"), std::string("S"));
  CPropPageDiagrams page(settings);
  QCOMPARE(page.LetterEdit(4)->text(), QStringLiteral("S"));
  CFontSettings font = page.DiagramFont();
  font.m_faceName = "Other Diagram";
  font.m_size = 200;
  page.SetDiagramFont(font);
  page.OnMappingDefaults();
  QCOMPARE(page.DiagramFont().m_faceName, std::string("Tarvolen Diagram"));
  QCOMPARE(page.DiagramFont().m_size, 160);
  page.Apply();
  QVERIFY(!settings.HasKey("Diagram", "WS"));
  QCOMPARE(settings.ReadFont(kDiagramFont).m_size, 160);
}

void TestPropertySheet::colorsSynchronizeFontColors() {
  CSettings settings;
  CPropPageColors page(settings, Loaded(settings));
  QVERIFY(page.SynchronizeBox()->isChecked());
  constexpr int kRed = 0x0000FF;
  page.FontList()->setCurrentRow(CPropPageColors::kCommentFontRow);
  QCOMPARE(page.FontSample()->text(), QStringLiteral("Black is solid."));
  page.SetChosenFontColor(kRed);
  for (int row = 0; row < CPropPageColors::kFontRows; ++row) {
    const int role = CPropPageColors::FontRole(row);
    const bool follows = role != kLabelFont && role != kClockFont;
    QCOMPARE(page.Font(row).m_color, follows ? kRed : 0);
  }
  // The Analysis font stays black whatever is chosen for it.
  page.FontList()->setCurrentRow(CPropPageColors::kAnalysisFontRow);
  page.SetChosenFontColor(0x00FF00);
  QCOMPARE(page.Font(CPropPageColors::kAnalysisFontRow).m_color, 0);
  QCOMPARE(page.Font(CPropPageColors::kCommentFontRow).m_color, kRed);
  // An underlined Move Text font underlines the current move.
  page.FontList()->setCurrentRow(CPropPageColors::kMoveFontRow);
  CFontSettings move = page.Font(CPropPageColors::kMoveFontRow);
  move.m_underline = true;
  move.m_faceName = "DejaVu Serif";
  page.SetChosenFont(move);
  QVERIFY(page.UnderlineBox()->isChecked());
  QCOMPARE(page.FontStyles()->text(), QStringLiteral("Bold, Underline"));
  page.Apply();
  QCOMPARE(settings.ReadFont(kCommentFont).m_color, kRed);
  QCOMPARE(settings.ReadFont(kMoveFont).m_faceName, std::string("DejaVu Serif"));
  QVERIFY(settings.GetBool("CurMove", "Underline", false));
}

void TestPropertySheet::colorsMonochromeSwatchAndDefaults() {
  CSettings settings;
  settings.WriteBool("Board", "Monochrome", false);
  CPropPageColors page(settings, Loaded(settings));
  page.ColorList()->setCurrentRow(CPropPageColors::kDarkSquareRow);
  QCOMPARE(page.ColorSwatch().style(), Qt::SolidPattern);
  page.MonochromeBox()->setChecked(true);
  QCOMPARE(page.ColorSwatch().style(), Qt::BDiagPattern);
  page.ColorList()->setCurrentRow(CPropPageColors::kLightSquareRow);
  QCOMPARE(page.ColorSwatch().color(), QColor(Qt::white));
  page.MonochromeBox()->setChecked(false);
  page.SetChosenColor(0x123456);
  QCOMPARE(page.Color(CPropPageColors::kLightSquareRow), 0x123456);
  page.HandButton(0)->click();
  page.OnDefaults();
  QCOMPARE(page.Color(CPropPageColors::kLightSquareRow), 13434879);
  QCOMPARE(page.Color(CPropPageColors::kDarkSquareRow), 52326);
  QVERIFY(page.HandButton(1)->isChecked());
  QVERIFY(page.MonochromeBox()->isChecked());
  page.Apply();
  QCOMPARE(settings.GetColor("COLORS", "LiteSquare", 0), 13434879);
  QCOMPARE(settings.GetInt("COLORS", "Hand", -1), 1);
  QVERIFY(settings.GetBool("Board", "Monochrome", false));
  QVERIFY(!settings.HasKey("COLORS", "ScoreSheetBorder"));
}

QTEST_MAIN(TestPropertySheet)
#include "test_propertysheet.moc"
