/*
 * Brings up a hover tip in several of the program's views, lets the mouse rest there and checks
 * that the same tip is still up. Each data row names a Host; hover() builds that view and returns
 * it as a Shown, with the widget and point to rest on, and hoverTipStays sends the events and
 * compares. Some hosts get their tip through pointer moves, others by calling the delegate or the
 * view, or by emitting its signal. Tool tip, cursor and user are global, so initTestCase has to
 * run first and cleanup has to clear tip and cursor between rows.
 */
#include "FakeService.h"
#include "RestingMouse.h"
#include "TestEnv.h"
#include "common/Global.h"
#include "common/ModifyDeleteDelegate.h"
#include "common/RowWidgetView.h"
#include "document/TableView.h"
#include "document/TableWidget.h"
#include "im/DlgEmojiPanel.h"
#include "im/WigSarchChat.h"
#include "marketplace/UploadContractDelegate.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <memory>

// A tip the hover of a list's row showed stays while the mouse rests there:
// the tool-tip event Qt sends then reaches the list, which must not take
// the row's tip away for one of its own.
class tst_TipsWhileTheMouseRests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void hoverTipStays_data();
    void hoverTipStays();

private:
    // Declared before the service, so it is destroyed after it.
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
    FakeService m_service;
};

namespace {

// Travels through the test table as an int. A new value needs a case in hover() and a row in
// hoverTipStays_data.
enum class Host
{
    RowCard,
    PaintedButtons,
    ContractSampleButtons,
    DocumentName,
    DocumentTile,
    EmojiCell,
    ChatSearchName,
};

// A row card as the lists have them: its name tells the whole name when the
// mouse enters it.
class NameCard final : public QWidget
{
public:
    explicit NameCard(QWidget *parent) : QWidget(parent), m_name(new QLabel(this))
    {
        setFixedHeight(40);
        setAutoFillBackground(true);
        // The label covers x 10 to 209 and y 5 to 34 of the card, so the offset (20, 20) used for
        // the RowCard host falls on it.
        m_name->setGeometry(10, 5, 200, 30);
        // The enter event goes to the label, not to the card, so the card has to filter the
        // label's events to see it.
        m_name->installEventFilter(this);
    }

    void setName(const QString &name) { m_name->setText(name); }
    QLabel *name() const { return m_name; }

protected:
    // Ties the tip to the label. The event is passed on afterwards, so the label still handles it
    // as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Enter)
            QToolTip::showText(QCursor::pos(), m_name->text(), m_name);
        return QWidget::eventFilter(watched, event);
    }

private:
    QLabel *m_name;
};

// Owns the window while restOn points to a widget inside it, so a Shown has to outlive each use of
// restOn. A default one, with restOn null, reports that the view could not be set up.
struct Shown
{
    std::unique_ptr<QWidget> window;
    QWidget *restOn = nullptr;
    QPoint at;
};

// A view whose painted buttons take the mouse through their delegate, as
// the program's tables hand it on.
template <typename Delegate>
Shown paintedButtons(int button, const std::function<void(Delegate *)> &prepare = {})
{
    Shown shown;
    auto *view = new QTableView;
    shown.window.reset(view);
    auto *model = new QStandardItemModel(3, 2, view);
    // The view does not take ownership of an item delegate, so the delegate gets the view as its
    // parent and goes with it.
    auto *delegate = new Delegate(view);
    if (prepare)
        prepare(delegate);
    view->setModel(model);
    view->setItemDelegateForColumn(1, delegate);
    view->resize(400, 300);
    view->show();
    QStyleOptionViewItem option;
    option.widget = view;
    // Column 1 is the one the delegate paints, and row 1 is the row that the contract sample case
    // marks as hovered.
    const QModelIndex index = model->index(1, 1);
    // Asked for only after resize and show, since the cell's place depends on the view's layout.
    // buttonRect works from this same rectangle.
    option.rect = view->visualRect(index);
    shown.restOn = view->viewport();
    shown.at = delegate->buttonRect(option.rect, button).center();
    QMouseEvent move(QEvent::MouseMove, shown.at, view->viewport()->mapToGlobal(shown.at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Called through the base class, where editorEvent is public; QStyledItemDelegate makes its
    // override protected.
    static_cast<QAbstractItemDelegate *>(delegate)->editorEvent(&move, model, option, index);
    return shown;
}

// Puts the mouse over a point of a shown widget, as the window system
// reports it: the widget under it gets the move, and what it enters its
// enter event.
void moveMouse(QWidget *widget, const QPoint &at)
{
    QWidget *window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    // The cursor itself is moved as well as the event sent, because code that handles the event
    // may read QCursor::pos(), as NameCard does for its tip.
    QCursor::setPos(window->mapToGlobal(inWindow));
    // The event goes to the native window in window coordinates. windowHandle() is null before the
    // window has been created, so the widget must be shown first.
    QTest::mouseMove(window->windowHandle(), inWindow);
}

// The mouse on a row of a list, then on the name in the row widget that
// stands there (the row's own, or the one the list puts under the mouse).
Shown hoverName(std::unique_ptr<QWidget> window, QAbstractItemView *view, const QModelIndex &row,
                const QString &name)
{
    Shown shown;
    // Taking the window over keeps view and row valid: both refer to objects inside it.
    shown.window = std::move(window);
    const QRect rect = view->visualRect(row);
    // This move comes before the search for labels, because a list may create or place its row
    // widget only once the mouse is over the row.
    moveMouse(view->viewport(), rect.center());
    const QList<QLabel *> labels = view->viewport()->findChildren<QLabel *>(name);
    for (QLabel *label : labels) {
        const QRect at(label->mapTo(view->viewport(), QPoint(0, 0)), label->size());
        // Several row widgets may hold a label of this name. The visible one that overlaps the row
        // is taken; if there is none, restOn stays null and the test fails.
        if (label->isVisible() && rect.intersects(at)) {
            moveMouse(label, label->rect().center());
            shown.restOn = label;
            shown.at = label->rect().center();
            break;
        }
    }
    return shown;
}

// Returns with the host's tip expected to be up. Failed set-ups return an empty Shown, which
// hoverTipStays reports through its check of restOn.
Shown hover(Host host, FakeService &service)
{
    switch (host) {
    case Host::RowCard: {
        Shown shown;
        auto *view = new RowWidgetView;
        shown.window.reset(view);
        view->setRowWidgets([](QWidget *parent) { return new NameCard(parent); },
                            [](QWidget *row, const QVariant &record) {
                                static_cast<NameCard *>(row)->setName(record.toString());
                            });
        view->appendRecords(
            {QStringLiteral("北京市朝阳区人民法院"), QStringLiteral("上海市第一中级人民法院")});
        view->resize(300, 200);
        view->show();
        // Pointer events are sent through the window, so it has to be on screen first. Hosts whose
        // delegate, view or signal is called directly skip this wait.
        if (!QTest::qWaitForWindowExposed(view, TestEnv::waitMs))
            return {};
        const QRect row = view->visualRect(view->model()->index(1, 0));
        const QPoint over = row.topLeft() + QPoint(20, 20);
        const QPoint inWindow = view->viewport()->mapTo(view, over);
        QCursor::setPos(view->mapToGlobal(inWindow));
        QTest::mouseMove(view->windowHandle(), inWindow);
        auto *card = dynamic_cast<NameCard *>(view->viewport()->childAt(over)->parentWidget());
        if (!card)
            return {};
        shown.restOn = card->name();
        // The same point in the label's own coordinates: with the card at the row's corner, (20,
        // 20) less the label's offset (10, 5) gives (10, 15).
        shown.at = card->name()->mapFrom(view->viewport(), over);
        return shown;
    }
    case Host::PaintedButtons:
        return paintedButtons<ModifyDeleteDelegate>(1);
    case Host::ContractSampleButtons:
        // The hovered row is set before the mouse event, and it is the row paintedButtons aims at.
        return paintedButtons<UploadContractDelegate>(
            0, [](UploadContractDelegate *delegate) { delegate->setHoverRow(1); });
    case Host::DocumentName: {
        Shown shown;
        auto *view = new TableView;
        shown.window.reset(view);
        auto *model = new QStandardItemModel(3, 3, view);
        model->setItem(1, 1, new QStandardItem(QStringLiteral("起诉状(修改稿).docx")));
        view->setModel(model);
        view->resize(500, 300);
        view->show();
        const QModelIndex name = model->index(1, 1);
        view->showToolTip(name);
        shown.restOn = view->viewport();
        shown.at = view->visualRect(name).center();
        return shown;
    }
    case Host::DocumentTile: {
        auto grid = std::make_unique<TableWidget>(0, nullptr, false);
        Network::CaseFile file;
        file.id = QStringLiteral("f1");
        file.name = QStringLiteral("张三诉李四民间借贷纠纷一审起诉状（第三次修改稿）.docx");
        file.isFile = QStringLiteral("Y");
        file.format = QStringLiteral(".docx");
        grid->setFiles({file}, 3);
        grid->resize(500, 300);
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get(), TestEnv::waitMs))
            return {};
        // Taken before the move below, which leaves grid empty; the arguments still need the view.
        TableWidget *view = grid.get();
        return hoverName(std::move(grid), view, view->model()->index(0, 0), QStringLiteral("label_fileName"));
    }
    case Host::ChatSearchName: {
        // The answer is registered before the search is sent. It holds one friend and no teams, so
        // row 0 is that friend.
        service.onAction(QStringLiteral("teamOrgGroupController"), QStringLiteral("searchChat"),
                         FakeService::Reply::json(
                             R"({"friendList":[{"allUserId":"id-li","memberAccount":"li",)"
                             R"("name":"李思涵（杭州明理律师事务所合伙人）","headUrl":""}],"teamList":[]})"));
        auto page = std::make_unique<QWidget>();
        page->resize(400, 500);
        auto *popup = new WigSarchChat(page.get());
        page->show();
        popup->show();
        if (!QTest::qWaitForWindowExposed(page.get(), TestEnv::waitMs))
            return {};
        popup->search(QStringLiteral("李"));
        auto *view = popup->findChild<QAbstractItemView *>();
        // The hits come from the service's reply, so the rows are waited for before one is
        // hovered.
        if (!view || !QTest::qWaitFor([view] { return view->model()->rowCount() > 0; }, TestEnv::waitMs))
            return {};
        return hoverName(std::move(page), view, view->model()->index(0, 0), QStringLiteral("label_chatName"));
    }
    case Host::EmojiCell: {
        Shown shown;
        auto *panel = new DlgEmojiPanel;
        shown.window.reset(panel);
        panel->show();
        auto *table = panel->findChild<QTableView *>(QStringLiteral("tableView_emojiPanel"));
        const QModelIndex cell = table->model()->index(0, 0);
        // Emits the signal a view sends when the mouse enters a cell, so no pointer move is
        // needed.
        emit table->entered(cell);
        shown.restOn = table->viewport();
        shown.at = table->visualRect(cell).center();
        return shown;
    }
    }
    return {};
}

} // namespace

void tst_TipsWhileTheMouseRests::initTestCase()
{
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    // A failure here makes Qt Test skip the test functions, so none runs without the service.
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    Global::instance()->setUserInfo(user);
}

void tst_TipsWhileTheMouseRests::cleanup()
{
    QToolTip::hideText();
    // hideText() may take the tip down with a delay, so this polls. A tip left over would satisfy
    // the next row's visibility check before its own tip came up.
    QTRY_VERIFY(!QToolTip::isVisible());
    // Takes the pointer away from where the next window opens, so that it does not start out
    // hovered.
    QCursor::setPos(-1000, -1000);
}

void tst_TipsWhileTheMouseRests::cleanupTestCase()
{
    m_service.stop();
}

void tst_TipsWhileTheMouseRests::hoverTipStays_data()
{
    QTest::addColumn<int>("host");
    // Whether the tip belongs to a widget the mouse may move over.
    QTest::addColumn<bool>("moves");
    // The rows with true rest on a label inside a row widget; the others rest on the view's
    // viewport, where the item is only painted.
    QTest::newRow("a card standing in a list's row") << int(Host::RowCard) << true;
    QTest::newRow("an edit or delete button painted in a cell") << int(Host::PaintedButtons) << false;
    QTest::newRow("a contract sample's row buttons") << int(Host::ContractSampleButtons) << false;
    QTest::newRow("a name in the document list") << int(Host::DocumentName) << false;
    QTest::newRow("a document tile's name") << int(Host::DocumentTile) << true;
    QTest::newRow("an emoji of the panel") << int(Host::EmojiCell) << false;
    QTest::newRow("a chat search hit's name") << int(Host::ChatSearchName) << true;
}

void tst_TipsWhileTheMouseRests::hoverTipStays()
{
    QFETCH(int, host);
    QFETCH(bool, moves);
    // Kept in a variable for the whole test: destroying it would close the window under the tip.
    const Shown shown = hover(Host(host), m_service);
    QVERIFY(shown.restOn);
    // Without a tip at this point, the later checks would say nothing about it staying.
    QVERIFY(QToolTip::isVisible());
    const QString tip = QToolTip::text();
    QVERIFY(!tip.isEmpty());
    if (moves) {
        // A move over the same widget keeps its tip.
        QMouseEvent move(QEvent::MouseMove, shown.at + QPoint(2, 1),
                         shown.restOn->mapToGlobal(shown.at + QPoint(2, 1)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(shown.restOn, &move);
        QVERIFY(RestingMouse::tipStays());
    }
    RestingMouse::rest(shown.restOn, shown.at);
    QVERIFY(RestingMouse::tipStays());
    // Visibility alone is not enough: the list could have replaced the row's tip with one of its
    // own.
    QCOMPARE(QToolTip::text(), tip);
}

QTEST_MAIN(tst_TipsWhileTheMouseRests)
#include "tst_TipsWhileTheMouseRests.moc"
