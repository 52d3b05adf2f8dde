/*
 * Edits display colours, fonts and a few switches on private copies and shows the result live.
 * List rows, not roles, index m_fonts; the two tables at the top translate a row into its text,
 * its CPreferences field or its font role. Buttons open a Qt dialog, whose answer goes through a
 * SetChosen method into the copies. Those methods, the boxes and the defaults end in Changed,
 * which gathers the box states, redraws preview and swatches and marks the page modified. Store
 * then writes the copies to the settings.
 */
#include "prefs/proppagecolors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "chess/notation.h"
#include "ground/displaycolour.h"
#include "ground/displayfont.h"
#include "ground/displaytext.h"
#include "prefs/colorpreview.h"
#include "score/qttextmeasurer.h"
#include "settings/notationstore.h"
#include "settings/settings.h"

namespace tarvolen {
namespace {

// The font styles' names in the string table.
constexpr int kStrBold = 704;
constexpr int kStrItalic = 705;
constexpr int kStrUnderline = 706;

struct ColorRow {
  int text;
  int CPreferences::*field;
  int defaultColor;
};
// The order is the list's row order, and kLightSquareRow (5) and kDarkSquareRow (6) point into it,
// so a row moved or inserted here needs those constants changed too. Colours have red in the low
// byte: 0x00CC66 is red 0x66, green 0xCC, blue 0.
constexpr ColorRow kColorTable[CPropPageColors::kColorRows] = {
    {708, &CPreferences::m_background, 0xC0C0C0}, {709, &CPreferences::m_boardBorder, 0xFFFFFF},
    {710, &CPreferences::m_curMove, 0x000000},    {711, &CPreferences::m_hiLite, 0xC0C0C0},
    {714, &CPreferences::m_legalMove, 0xFFFF80},  {715, &CPreferences::m_liteSquare, 0xCCFFFF},
    {725, &CPreferences::m_darkSquare, 0x00CC66}, {713, &CPreferences::m_scoreSheet, 0xFFFFFF},
    {759, &CPreferences::m_arrowPen, 0x000000},   {758, &CPreferences::m_arrowBrush, 0xFFFFFF},
    {764, &CPreferences::m_analysis, 0xC0C0C0},   {767, &CPreferences::m_clock, 0xFFFFFF},
};

struct FontRow {
  int text;
  int role;
  int sample;  // 0: built from the notation letters
};
// List order again, which the font row constants in the header follow: row 1 is the comment font,
// 4 the move font, 6 the analysis font. Rows 4 and 5 have sample 0, because ShowFont builds their
// text.
constexpr FontRow kFontTable[CPropPageColors::kFontRows] = {
    {692, kLabelFont, 703}, {693, kCommentFont, 707},   {694, kHeaderFont, 699}, {696, kStampFont, 701},
    {695, kMoveFont, 0},    {697, kVariationFont, 0},   {735, kAnalysisFont, 736}, {765, kClockFont, 766},
};

// The fonts whose colour follows a chosen one while synchronised.
constexpr int kSynchronizedRoles[] = {kCommentFont, kHeaderFont, kStampFont, kMoveFont, kVariationFont,
                                      kAnalysisFont};

QPixmap SwatchPixmap(const QBrush& brush) {
  QPixmap pixmap(35, 15);
  // White goes down first, since a hatched brush paints only its lines and a new QPixmap starts
  // with undefined content.
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.fillRect(pixmap.rect(), brush);
  painter.setPen(Qt::black);
  // A one-pixel outline reaches one pixel past the rectangle's width and height, so 35 by 15 is
  // cut to 34 by 14 to keep the right and bottom edges inside.
  painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return pixmap;
}

}  // namespace

CPropPageColors::CPropPageColors(CSettings& settings, const CPreferences& preferences, QWidget* parent)
    : CPropPage(parent),
      m_settings(settings),
      m_preferences(preferences),
      m_colorList(new QListWidget(this)),
      m_fontList(new QListWidget(this)),
      m_colorSwatch(new QLabel(this)),
      m_fontSwatch(new QLabel(this)),
      m_fontFace(new QLabel(this)),
      m_fontSize(new QLabel(this)),
      m_fontStyles(new QLabel(this)),
      m_fontSample(new QLabel(this)),
      m_monochrome(new QCheckBox(QStringLiteral("Monochrome Board"), this)),
      m_synchronize(new QCheckBox(QStringLiteral("Synchronize Game Score Font Colors"), this)),
      m_underline(new QCheckBox(QStringLiteral("Underline Current Move"), this)),
      m_whiteHand(new QRadioButton(QStringLiteral("White Hand"), this)),
      m_blackHand(new QRadioButton(QStringLiteral("Black Hand"), this)),
      m_preview(new CColorPreview(this)) {
  for (int row = 0; row < kFontRows; ++row) {
    m_fonts[static_cast<std::size_t>(row)] = settings.ReadFont(FontRole(row));
  }
  m_colorList->setObjectName(QStringLiteral("colors"));
  m_fontList->setObjectName(QStringLiteral("fonts"));
  for (const ColorRow& row : kColorTable) m_colorList->addItem(TableText(row.text));
  for (const FontRow& row : kFontTable) m_fontList->addItem(TableText(row.text));
  m_monochrome->setChecked(m_preferences.m_monochrome);
  m_synchronize->setChecked(m_preferences.m_synchFontColors);
  m_underline->setChecked(m_preferences.m_underlineCurMove);
  (m_preferences.m_hand == 0 ? m_whiteHand : m_blackHand)->setChecked(true);
  auto* hands = new QButtonGroup(this);
  hands->addButton(m_whiteHand, 0);
  hands->addButton(m_blackHand, 1);
  m_fontSample->setMinimumSize(200, 34);
  m_fontSample->setObjectName(QStringLiteral("FONT SAMPLE"));

  auto* chooseColor = new QPushButton(QStringLiteral("Choose C&olor"), this);
  auto* chooseFont = new QPushButton(QStringLiteral("Choose &Font"), this);
  auto* chooseFontColor = new QPushButton(QStringLiteral("Font Colo&r..."), this);
  auto* defaults = new QPushButton(QStringLiteral("&Defaults"), this);
  defaults->setObjectName(QStringLiteral("defaults"));
  connect(chooseColor, &QPushButton::clicked, this, &CPropPageColors::ChooseColor);
  connect(chooseFont, &QPushButton::clicked, this, &CPropPageColors::ChooseFont);
  connect(chooseFontColor, &QPushButton::clicked, this, &CPropPageColors::ChooseFontColor);
  connect(defaults, &QPushButton::clicked, this, &CPropPageColors::OnDefaults);
  connect(m_colorList, &QListWidget::currentRowChanged, this, &CPropPageColors::ShowColor);
  connect(m_fontList, &QListWidget::currentRowChanged, this, &CPropPageColors::ShowFont);
  connect(m_colorList, &QListWidget::itemDoubleClicked, this, &CPropPageColors::ChooseColor);
  connect(m_fontList, &QListWidget::itemDoubleClicked, this, &CPropPageColors::ChooseFont);
  for (QCheckBox* box : {m_monochrome, m_synchronize, m_underline}) {
    connect(box, &QCheckBox::toggled, this, &CPropPageColors::Changed);
  }
  // idClicked reports user clicks only, so setting a hand button from code does not call Changed.
  connect(hands, &QButtonGroup::idClicked, this, &CPropPageColors::Changed);

  auto* colorBox = new QGroupBox(QStringLiteral("Colors"), this);
  auto* colorLayout = new QGridLayout(colorBox);
  colorLayout->addWidget(m_colorList, 0, 0, 1, 2);
  colorLayout->addWidget(m_colorSwatch, 1, 0);
  colorLayout->addWidget(chooseColor, 1, 1);
  colorLayout->addWidget(m_monochrome, 2, 0, 1, 2);
  colorLayout->addWidget(m_whiteHand, 3, 0);
  colorLayout->addWidget(m_blackHand, 3, 1);
  auto* fontBox = new QGroupBox(QStringLiteral("Fonts"), this);
  auto* fontLayout = new QGridLayout(fontBox);
  fontLayout->addWidget(m_fontList, 0, 0, 4, 1);
  fontLayout->addWidget(m_fontFace, 0, 1);
  fontLayout->addWidget(m_fontSize, 1, 1);
  fontLayout->addWidget(m_fontStyles, 2, 1);
  fontLayout->addWidget(m_fontSwatch, 3, 1);
  fontLayout->addWidget(chooseFont, 4, 0);
  fontLayout->addWidget(chooseFontColor, 4, 1);
  fontLayout->addWidget(m_synchronize, 5, 0, 1, 2);
  fontLayout->addWidget(m_underline, 6, 0, 1, 2);
  fontLayout->addWidget(m_fontSample, 7, 0, 1, 2);

  auto* layout = new QGridLayout(this);
  layout->addWidget(colorBox, 0, 0);
  layout->addWidget(m_preview, 0, 1);
  layout->addWidget(fontBox, 1, 0);
  layout->addWidget(defaults, 1, 1, Qt::AlignBottom | Qt::AlignRight);
  layout->setColumnStretch(1, 1);

  m_colorList->setCurrentRow(0);
  m_fontList->setCurrentRow(0);
  // Copies the box states and draws the first preview; it also marks the page modified, which the
  // next line takes back, since nothing has been edited yet.
  Changed();
  SetModified(false);
}

int CPropPageColors::FontRole(int row) { return kFontTable[row].role; }

// The member pointer from the table picks the field, so the returned reference lets a caller write
// straight into the page's own CPreferences copy. The row must be 0 to kColorRows - 1.
int& CPropPageColors::ColorField(int row) { return m_preferences.*kColorTable[row].field; }

int CPropPageColors::Color(int row) const { return m_preferences.*kColorTable[row].field; }

QBrush CPropPageColors::ColorSwatch() const {
  const int row = m_colorList->currentRow();
  if (row < 0) return QBrush();
  // The monochrome box overrides only the two square rows; the stored colours stay as they are and
  // show again once the box is cleared.
  if (m_monochrome->isChecked() && row == kDarkSquareRow) return QBrush(Qt::black, Qt::BDiagPattern);
  if (m_monochrome->isChecked() && row == kLightSquareRow) return QBrush(Qt::white);
  return QBrush(DisplayColour(Color(row)));
}

void CPropPageColors::ShowColor() { m_colorSwatch->setPixmap(SwatchPixmap(ColorSwatch())); }

void CPropPageColors::ShowFont() {
  const int row = m_fontList->currentRow();
  if (row < 0) return;
  const CFontSettings& font = Font(row);
  m_fontFace->setText(QString::fromStdString(font.m_faceName));
  // Sizes are kept in tenths of a point and the division drops the rest: 120 shows 12, 105 shows
  // 10.
  m_fontSize->setText(QString::number(font.m_size / 10));
  QStringList styles;
  if (font.m_bold) styles << TableText(kStrBold);
  if (font.m_italic) styles << TableText(kStrItalic);
  if (font.m_underline) styles << TableText(kStrUnderline);
  m_fontStyles->setText(styles.join(QStringLiteral(", ")));
  m_fontSwatch->setPixmap(SwatchPixmap(QBrush(DisplayColour(font.m_color))));

  CNotation notation;
  // The letters come from the settings on each call, so piece letters edited on another page
  // appear here only after they have been stored.
  CNotationStore::Load(m_settings, notation);
  QString sample;
  if (FontRole(row) == kMoveFont) {
    sample = QStringLiteral("3. ") + QLatin1Char(notation.m_bishop) + QStringLiteral("b5");
  } else if (FontRole(row) == kVariationFont) {
    sample = QStringLiteral("(3. ") + QLatin1Char(notation.m_knight) + QStringLiteral("c3)");
  } else {
    sample = TableText(kFontTable[row].sample);
  }
  m_fontSample->setFont(DisplayFont(font));
  // The colour travels in the label's palette, because a QFont carries none.
  QPalette palette = m_fontSample->palette();
  palette.setColor(QPalette::WindowText, DisplayColour(font.m_color));
  m_fontSample->setPalette(palette);
  m_fontSample->setText(sample);
}

// The boxes are the source for the switches, so they are copied into m_preferences before anything
// is drawn. The method takes everything from the page's present state and the stored notation, so
// it can be called after any kind of edit.
void CPropPageColors::Changed() {
  m_preferences.m_monochrome = m_monochrome->isChecked();
  m_preferences.m_synchFontColors = m_synchronize->isChecked();
  m_preferences.m_underlineCurMove = m_underline->isChecked();
  m_preferences.m_hand = m_whiteHand->isChecked() ? 0 : 1;
  std::array<CFontSettings, kFontRoleCount> fonts{};
  // Turns row order into role order, the index the preview's array uses. A role without a row
  // keeps its value-initialised entry.
  for (int row = 0; row < kFontRows; ++row) fonts[static_cast<std::size_t>(FontRole(row))] = Font(row);
  CNotation notation;
  CNotationStore::Load(m_settings, notation);
  m_preview->Show(m_preferences, fonts, notation.m_bishop, notation.m_knight);
  ShowColor();
  ShowFont();
  SetModified();
}

void CPropPageColors::SetChosenColor(int color) {
  const int row = m_colorList->currentRow();
  if (row < 0) return;
  ColorField(row) = color;
  Changed();
}

// Takes over everything but the colour, which goes through SetChosenFontColor so that its rules
// for roles and synchronisation apply here too.
void CPropPageColors::SetChosenFont(const CFontSettings& chosen) {
  const int row = m_fontList->currentRow();
  if (row < 0) return;
  CFontSettings& font = m_fonts[static_cast<std::size_t>(row)];
  const int color = font.m_color;
  font = chosen;
  font.m_color = color;
  // An underlined move font switches the current-move underline on; a font without underline
  // leaves the box alone. Checking a clear box runs Changed at once, and the call below runs it
  // again with the colour in place.
  if (FontRole(row) == kMoveFont && chosen.m_underline) m_underline->setChecked(true);
  SetChosenFontColor(chosen.m_color);
}

// The Analysis font stays black; with synchronisation a colour chosen for
// one score-sheet font goes to all of them.
void CPropPageColors::SetChosenFontColor(int color) {
  const int row = m_fontList->currentRow();
  if (row < 0) return;
  const int role = FontRole(row);
  if (role == kAnalysisFont) {
    m_fonts[static_cast<std::size_t>(row)].m_color = 0;
  } else {
    m_fonts[static_cast<std::size_t>(row)].m_color = color;
    if (m_synchronize->isChecked()) {
      for (int other = 0; other < kFontRows; ++other) {
        for (int synchronized : kSynchronizedRoles) {
          if (FontRole(other) == synchronized) m_fonts[static_cast<std::size_t>(other)].m_color = color;
        }
      }
    }
  }
  Changed();
}

void CPropPageColors::OnDefaults() {
  // The values are as the settings keep them, red in the low byte.
  for (int row = 0; row < kColorRows; ++row) ColorField(row) = kColorTable[row].defaultColor;
  for (int row = 0; row < kFontRows; ++row) m_fonts[static_cast<std::size_t>(row)] = CSettings::DefaultFont(FontRole(row));
  {
    // Without the blockers each box that changes would run Changed on its own; this way one call
    // after the block does it, with all values in place.
    const QSignalBlocker a(m_monochrome), b(m_synchronize), c(m_underline);
    m_blackHand->setChecked(true);
    m_monochrome->setChecked(true);
    m_synchronize->setChecked(true);
    m_underline->setChecked(false);
  }
  Changed();
}

void CPropPageColors::ChooseColor() {
  const int row = m_colorList->currentRow();
  if (row < 0) return;
  const QColor chosen = QColorDialog::getColor(DisplayColour(Color(row)), this);
  // A cancelled dialog returns an invalid colour, and the old one stays.
  if (chosen.isValid()) SetChosenColor(RgbColor(chosen.red(), chosen.green(), chosen.blue()));
}

void CPropPageColors::ChooseFont() {
  const int row = m_fontList->currentRow();
  if (row < 0) return;
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, DisplayFont(Font(row)), this);
  if (!ok) return;
  // Starts from the present font, so fields the dialog does not supply, the colour among them,
  // keep their values.
  CFontSettings font = Font(row);
  font.m_faceName = chosen.family().toStdString();
  // Back to tenths of a point: 10.5 pt becomes 105.
  font.m_size = qRound(chosen.pointSizeF() * 10);
  // Weights below Bold, DemiBold for one, count as not bold.
  font.m_bold = chosen.weight() >= QFont::Bold;
  font.m_italic = chosen.italic();
  font.m_underline = chosen.underline();
  SetChosenFont(font);
}

void CPropPageColors::ChooseFontColor() {
  const int row = m_fontList->currentRow();
  if (row < 0) return;
  const QColor chosen = QColorDialog::getColor(DisplayColour(Font(row).m_color), this);
  if (chosen.isValid()) SetChosenFontColor(RgbColor(chosen.red(), chosen.green(), chosen.blue()));
}

void CPropPageColors::Store() {
  m_preferences.SaveColors(m_settings, false);
  // Each row is written under the role it was read from, changed or not.
  for (int row = 0; row < kFontRows; ++row) m_settings.WriteFont(FontRole(row), Font(row));
}

}  // namespace tarvolen
