/*
 * Gives a form field and a list item an id made of rich-text markup, asks for help on them in both
 * ways Qt offers, and checks that no help window appears. main() sets up the sandbox and the
 * application object, and initTestCase() runs the application's own start() against the fake
 * service before the two tests. Each test ends by reading the id back, so hiding the help must not
 * cost the data.
 */
#include "FakeService.h"
#include "TestEnv.h"
#include "app/QtSingleApplication.h"
#include "app/TorvaleMainWindow.h"
#include "case/WigAddCasePersonInfo.h"
#include "common/DragTableView.h"
#include "common/FindEdit.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWhatsThis>

// Ids that forms and item models keep in "what's this" are data, never help:
// after the program's own start-up, neither Shift+F1 nor "what's this" mode
// shows them, even when the service sent markup that names a local picture.
namespace {

// What Qt shows "what's this" text in.
bool helpShown()
{
    // QWhatsThat is a class private to Qt, so its window can only be recognised by its meta-object
    // name.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return window->isVisible() && qstrcmp(window->metaObject()->className(), "QWhatsThat") == 0;
    });
}

} // namespace

class tst_NoWhatsThis : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void partyFieldShowsNoHelp();
    void itemViewShowsNoHelp();

private:
    QString markedUpId() const;

    FakeService m_service;
    QTemporaryDir m_dir;
};

QString tst_NoWhatsThis::markedUpId() const
{
    // The picture is really written, so the markup would have something to load if it were ever
    // rendered.
    const QString picture = m_dir.path() + QStringLiteral("/w.png");
    QImage image(30, 15, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(picture);
    return QStringLiteral("<img src=\"file://%1\" width=300 height=150><b>WT-ID</b>").arg(picture);
}

void tst_NoWhatsThis::initTestCase()
{
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance());
    QVERIFY(app);
    app->start();
    QTRY_VERIFY(app->mainWindow() && app->mainWindow()->isVisible());
}

void tst_NoWhatsThis::partyFieldShowsNoHelp()
{
    WigAddCasePersonInfo form(nullptr);
    LawCaseNet::RoleContact party;
    party.name = QStringLiteral("张三");
    party.id = markedUpId();
    form.setRoleContact(party);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    form.findEdit()->setFocus();
    QTRY_VERIFY(form.findEdit()->hasFocus());

    QTest::keyClick(form.findEdit(), Qt::Key_F1, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    QVERIFY(!helpShown());

    QWhatsThis::enterWhatsThisMode();
    QTest::mouseClick(form.findEdit(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!helpShown());
    // The click must also end the mode, or it would carry over into the next test.
    QTRY_VERIFY(!QWhatsThis::inWhatsThisMode());

    QCOMPARE(form.getRoleContact().id, party.id);
}

void tst_NoWhatsThis::itemViewShowsNoHelp()
{
    DragTableView view;
    view.resize(300, 200);
    const QString id = markedUpId();
    auto *item = new QListWidgetItem(QStringLiteral("民事"), &view);
    item->setData(Qt::WhatsThisRole, id);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QPoint onItem = view.visualItemRect(item).center();

    // Item views answer help events on their viewport, so the event goes there, with the position
    // in viewport coordinates and its global counterpart.
    QHelpEvent asked(QEvent::WhatsThis, onItem, view.viewport()->mapToGlobal(onItem));
    QApplication::sendEvent(view.viewport(), &asked);
    QCoreApplication::processEvents();
    QVERIFY(!helpShown());

    QWhatsThis::enterWhatsThisMode();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, onItem);
    QCoreApplication::processEvents();
    QVERIFY(!helpShown());

    QCOMPARE(view.itemIdList(), QStringList{id});
}

int main(int argc, char *argv[])
{
    // Built before the application and destroyed after it, so it covers the application's whole
    // life. The new UUID gives each run an application id of its own.
    TestEnv::Sandbox sandbox;
    QtSingleApplication app(QUuid::createUuid().toString(QUuid::WithoutBraces), argc, argv);
    tst_NoWhatsThis test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_NoWhatsThis.moc"
