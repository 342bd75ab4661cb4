#include "TestTimeouts.h"
#include "common/FindEdit.h"

#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The suggestion edit under a real window system: the list comes up as its
// own window without taking the keyboard from the edit, and a click on a
// row completes although the press is seen by the application-wide filter.
class tst_FindEdit_x11 : public QObject
{
    Q_OBJECT

private slots:
    void listKeepsTheKeyboardWithTheEdit();
};

void tst_FindEdit_x11::listKeepsTheKeyboardWithTheEdit()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new FindEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.resize(300, 160);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, TestEnv::waitMs));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    FindEdit::FindData data;
    data.insert("1", qMakePair(QString("甲"), QVariant(QStringLiteral("p1"))));
    data.insert("2", qMakePair(QString("乙"), QVariant(QStringLiteral("p2"))));
    edit->setFindData(data);
    QListView *list = edit->listView();
    QVERIFY(QTest::qWaitForWindowExposed(list, TestEnv::waitMs));
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QVERIFY(edit->hasFocus());

    // Typing still reaches the edit while the list shows.
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    QCOMPARE(edit->text(), QString("ab"));

    QSignalSpy selected(edit, &FindEdit::signalSelectData);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    QTRY_COMPARE(selected.size(), 1);
    QCOMPARE(selected.first().first().toString(), QString("p2"));
    QCOMPARE(edit->text(), QString("乙"));
    QTRY_VERIFY(!list->isVisible());
    QVERIFY(edit->hasFocus());

    edit->setFindData(data);
    QVERIFY(list->isVisible());
    QTest::mouseClick(other, Qt::LeftButton);
    QTRY_VERIFY(!list->isVisible());
}

QTEST_MAIN(tst_FindEdit_x11)
#include "tst_FindEdit_x11.moc"
