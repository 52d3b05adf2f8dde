/*
 * Shows a bare main frame, checks its title and its empty document area, and makes sure that
 * closing it destroys it.
 */
#include <QMdiArea>
#include <QSignalSpy>
#include <QTest>

#include "shell/mainframe.h"

class TestMainFrame : public QObject {
  Q_OBJECT

 private slots:
  void showsTitledWindowAndClosesCleanly() {
    auto* frame = new tarvolen::CMainFrame;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy destroyed(frame, &QObject::destroyed);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QCOMPARE(frame->windowTitle(), QStringLiteral("Tarvolen"));
    QVERIFY(frame->mdiArea() != nullptr);
    QCOMPARE(frame->mdiArea()->subWindowList().size(), 0);
    QVERIFY(frame->close());
    // Qt deletes the closed frame later, from the event loop, hence the wait.
    QTRY_COMPARE(destroyed.count(), 1);
  }
};

QTEST_MAIN(TestMainFrame)
#include "test_mainframe.moc"
