/*
 * Builds the HTML key list from the command table. Each command lands in one of two places: a
 * table row if it has accelerators, otherwise the paragraph of commands reached through the menus.
 */
#include "shell/keylist.h"

#include <QKeySequence>
#include <QStringList>

#include "ground/commandregistry.h"
#include "ground/commandtable.h"

namespace tarvolen {

namespace {

// The menu item's text as it reads, and its underlined letter ("&&" is a
// plain "&").
QString PlainLabel(const QString& label, QString* mnemonic) {
  QString plain;
  // "&Save && Quit" gives "Save & Quit" with the letter "S": each "&" is skipped and the character
  // after it is kept. A lone "&" at the end stays. Only the first marked letter counts.
  for (int i = 0; i < label.size(); ++i) {
    if (label[i] == QLatin1Char('&') && i + 1 < label.size()) {
      ++i;
      if (label[i] != QLatin1Char('&') && mnemonic && mnemonic->isEmpty()) *mnemonic = label[i].toUpper();
    }
    plain += label[i];
  }
  return plain;
}

}  // namespace

QString KeyListHtml() {
  QString withKeys;
  QStringList throughMenus;
  for (const CCommandInfo& info : CommandTable()) {
    QString mnemonic;
    // Escaping comes after PlainLabel, since an "&amp;" made earlier would be read as a mnemonic
    // mark.
    const QString name = PlainLabel(CCommandRegistry::MenuLabel(info.menuText), &mnemonic).toHtmlEscaped();
    QStringList keys;
    for (const QKeySequence& key : CCommandRegistry::Accelerators(info.menuText, info.extraKeys)) {
      keys.append(key.toString(QKeySequence::NativeText).toHtmlEscaped());
    }
    if (!keys.isEmpty()) {
      // Giving both values in one arg call keeps a "%1" or "%2" inside the key text from being
      // replaced in turn.
      withKeys += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n").arg(keys.join(QStringLiteral(", ")), name);
    } else if (!mnemonic.isEmpty()) {
      throughMenus.append(QStringLiteral("%1 (%2)").arg(name, mnemonic.toHtmlEscaped()));
    } else {
      throughMenus.append(name);
    }
  }
  return QStringLiteral("<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n"
                        "<tr><th>Key</th><th>Command</th></tr>\n") +
         withKeys +
         QStringLiteral("</table>\n<h2>Through the menus</h2>\n"
                        "<p>Alt with a menu's underlined letter opens that menu; in an open "
                        "menu the item's underlined letter, given here in brackets, runs it:</p>\n<p>") +
         throughMenus.join(QStringLiteral("; ")) + QStringLiteral(".</p>\n");
}

}  // namespace tarvolen
