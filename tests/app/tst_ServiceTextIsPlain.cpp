#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "case/DlgCreateEleDossier.h"
#include "case/DossierFileRows.h"
#include "case/WigCaseList.h"
#include "case/WigCaseShowItem.h"
#include "case/WigDossierItem.h"
#include "common/DragTableView.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/RowWidgetView.h"
#include "marketplace/WigSelvardSquare.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "service/WigConsultingLibrary.h"
#include "service/WigServiceDetails.h"
#include "service/WigServiceItem.h"
#include "service/WigVideoAdvisoryList.h"
#include "team/WigGroupList.h"
#include "team/WigTaskManager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

namespace {

// The pages that show a name or title from the service.
enum class ShownOn
{
    // The values travel through an int test column and are cast back. A new page therefore needs a
    // row in namesShowAsWritten_data and a case in showPage; without the case showPage ends in
    // null and the row fails.
    ConsultationCard,
    ConsultationDetail,
    VideoConsultationCard,
    GroupRow,
    OrderSquareCard,
    CaseRow,
    TaskRow,
};

// Where a name from the service is shown outside the page's own labels.
enum class ShownIn
{
    CaseNameTip,    // the case row's tip with the whole name
    DossierFileTip, // the dossier's file row, whose tool tip is the file's name
    MessageBox,     // a question that names something from the service
};

// Going through QJsonDocument escapes the quotes inside the link and picture texts, so the body
// stays valid JSON and the text is whole again once parsed. Pasting the text into a string literal
// would break the reply.
QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The group list reply is a bare array with no object around it, which is why arrays need an
// overload of their own.
QByteArray compact(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The name fills both personName and cooperationUnitStr, so a label fed from either field is put
// to the test. The same object serves as the list entry and, with isfinish added, as the detail's
// advisoryBean.
QJsonObject consultation(const QString &name)
{
    return {{"id", "a1"},
            {"personName", name},
            {"personInfoId", "p-a1"},
            {"cooperationUnitStr", name},
            {"cooperationUnitManagerAreaStr", "西湖区"},
            {"advisoryContent", "工资被拖欠"},
            {"createdStr", "2026-12-14 09:30"},
            {"replayCount", 3},
            {"publishMoney", 20}};
}

QByteArray consultationPage(const QString &name)
{
    // The counts agree with the list: page 1 of 1, with one entry in total.
    return compact(QJsonObject{{"pageNum", 1},
                               {"totalPage", 1},
                               {"totleNum", 1},
                               {"res", "1"},
                               {"personAdvisoryList", QJsonArray{consultation(name)}}});
}

// What a label lays out: its text as written, or the text of the markup it
// looks like.
QString laidOutText(const QLabel *label)
{
    // This follows QLabel's own choice: RichText is markup, PlainText is not, and AutoText depends
    // on whether the content looks like a tag.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    // Converting to plain text drops the tags. The bold text comes out as x and the link as y, and
    // nothing of the picture's tag remains, so a search for the original text fails for all three.
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// The tool tip on screen, or null.
QLabel *shownToolTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // QTipLabel is a private class of Qt with no public header to cast to, so it is recognised
        // by its class name. A tip that still exists but is hidden does not count.
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    }
    // Null is no failure in itself: the caller asks again until a tip comes up or its time runs
    // out.
    return nullptr;
}

// The page test needs both counts. A page that never loaded also has asMarkup at 0, so that figure
// means something only once asWritten is above 0.
struct Showings
{
    int asWritten = 0; // labels and rows that show the text as it is
    int asMarkup = 0;  // labels that hold the text but lay it out as markup
};

// Every label and every row of an item view of the program, hidden row forms
// that draw list rows included.
Showings showingsOf(const QString &text)
{
    Showings found;
    // allWidgets reaches every live widget in the process, not just the children of the page under
    // test, so a label in a separate window is counted as well.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // The raw string is searched first, and a label without the text goes into neither
            // count. That includes a label holding an escaped form, because its string no longer
            // contains the tags.
            if (!label->text().contains(text))
                continue;
            // For the bold text, a PlainText label lays out the tags too and adds to asWritten; an
            // AutoText label lays out just x and adds to asMarkup.
            if (laidOutText(label).contains(text))
                ++found.asWritten;
            else
                ++found.asMarkup;
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            // The standard delegate draws a row's display text as it is.
            const QAbstractItemModel *model = view->model();
            const QAbstractItemDelegate *delegate = view->itemDelegate();
            // The exact class is compared because a delegate derived from the standard one may
            // paint something other than the display text. A derived delegate must carry Q_OBJECT
            // to be told apart, since without it it reports the base class's meta object.
            if (!model || !delegate || delegate->metaObject() != &QStyledItemDelegate::staticMetaObject)
                continue;
            for (int row = 0; row < model->rowCount(); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    // data() without a role reads the display role. Cells are counted rather than
                    // rows, so a row with the text in two columns adds 2.
                    if (model->index(row, column).data().toString().contains(text))
                        ++found.asWritten;
                }
            }
        }
    }
    return found;
}

} // namespace

// Names and titles that look like markup, fed through the service stand-in
// into the lists, cards, detail pages, tool tips and message boxes, are shown
// as they are written.
class tst_ServiceTextIsPlain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void namesShowAsWritten_data();
    void namesShowAsWritten();
    void toolTipsAndMessageBoxesShowAsWritten_data();
    void toolTipsAndMessageBoxesShowAsWritten();

private:
    // Shows the page with the text in its service replies; null when the
    // page did not come up.
    std::unique_ptr<QWidget> showPage(ShownOn page, const QString &text);
    // Shows the tool tip or message box with the text; null when it did not
    // come up.
    std::unique_ptr<QWidget> showTipOrBox(ShownIn where, const QString &text);

    FakeService m_service;
    // Holds the disk cache and the download database. As a member it lasts through all the rows
    // and is removed with the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_ServiceTextIsPlain::initTestCase()
{
    registerMetaTypes();
    QVERIFY(m_service.start());
    TestEnv::useFakeService(m_service);
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    // The replies are written around u1001: the group row carries this id as its allUserId, while
    // the task row carries u1002 and so belongs to somebody else.
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1001");
    me.bindAllUserId = QStringLiteral("b1001");
    me.realname = QStringLiteral("张明远");
    me.memberAccount = QStringLiteral("im_u1001");
    Global::instance()->setUserInfo(me);
}

void tst_ServiceTextIsPlain::init()
{
    // QtTest calls init before every data row, so a reply holding the previous row's text cannot
    // reach the next page.
    m_service.clearRoutes();
    m_service.clearRequests();
    // Pages may ask for more than a row prepares. Requests without a route get an empty JSON
    // object.
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_ServiceTextIsPlain::cleanupTestCase()
{
    m_service.stop();
}

namespace {

// A row for each place (the column's value) and each text that looks like
// markup.
void addMarkupRows(const char *placeColumn, const QVector<QPair<const char *, int>> &places)
{
    // The column name must match the QFETCH in the test function, page or where, and the columns
    // must be added in the order in which the values are streamed below.
    QTest::addColumn<int>(placeColumn);
    QTest::addColumn<QString>("text");
    // Each text must be one that Qt::mightBeRichText takes for markup. Otherwise an AutoText label
    // would show it as written and the row would prove nothing.
    const QVector<QPair<const char *, QString>> texts{
        {"bold", QStringLiteral("<b>x</b>")},
        {"link", QStringLiteral("<a href=\"http://x\">y</a>")},
        {"picture", QStringLiteral("<img src=\"file:///etc/passwd\">")},
    };
    // Every place meets every text: seven pages give 21 rows and three tip or box places give 9,
    // with tags such as "group row, link".
    for (const auto &place : places) {
        for (const auto &text : texts)
            QTest::addRow("%s, %s", place.first, text.first) << place.second << text.second;
    }
}

} // namespace

void tst_ServiceTextIsPlain::namesShowAsWritten_data()
{
    addMarkupRows("page", {
                              {"consultation card", int(ShownOn::ConsultationCard)},
                              {"consultation detail", int(ShownOn::ConsultationDetail)},
                              {"video consultation card", int(ShownOn::VideoConsultationCard)},
                              {"group row", int(ShownOn::GroupRow)},
                              {"order square card", int(ShownOn::OrderSquareCard)},
                              {"case row", int(ShownOn::CaseRow)},
                              {"task row", int(ShownOn::TaskRow)},
                          });
}

void tst_ServiceTextIsPlain::namesShowAsWritten()
{
    QFETCH(int, page);
    QFETCH(QString, text);
    // The test owns the page for the whole row, so its labels live through both counts and are
    // deleted with it before the next row starts.
    const std::unique_ptr<QWidget> shown = showPage(ShownOn(page), text);
    QVERIFY(shown);
    // Replies arrive through the event loop, so the count is repeated until the text turns up.
    QTRY_VERIFY(showingsOf(text).asWritten > 0);
    // Drawn once more, so that every label that holds the text has laid it out.
    shown->grab();
    // Counted afresh, because the count that ended the wait was taken before the grab and says
    // nothing about labels filled since.
    const Showings found = showingsOf(text);
    QVERIFY(found.asWritten > 0);
    // A single label laying the text out as markup fails the row, even if others show it as
    // written.
    QCOMPARE(found.asMarkup, 0);
}

void tst_ServiceTextIsPlain::toolTipsAndMessageBoxesShowAsWritten_data()
{
    addMarkupRows("where", {
                               {"case name tip", int(ShownIn::CaseNameTip)},
                               {"dossier file tip", int(ShownIn::DossierFileTip)},
                               {"message box", int(ShownIn::MessageBox)},
                           });
}

void tst_ServiceTextIsPlain::toolTipsAndMessageBoxesShowAsWritten()
{
    QFETCH(int, where);
    QFETCH(QString, text);
    const std::unique_ptr<QWidget> shown = showTipOrBox(ShownIn(where), text);
    QVERIFY(shown);
    if (ShownIn(where) == ShownIn::MessageBox) {
        auto *label = shown->findChild<QLabel *>(QStringLiteral("label_text"));
        QVERIFY(label);
        // The format itself is checked, because AutoText would make the result depend on the name:
        // an ordinary name would look right and one with tags would not.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // The label holds the whole question with the text in the middle, so this looks for the
        // text inside it rather than for equality.
        QVERIFY2(laidOutText(label).contains(text), qPrintable(laidOutText(label)));
    } else {
        QLabel *tip = nullptr;
        // The assignment inside the condition is intended. Each try looks for the tip again, and
        // the pointer from the successful try is used below.
        QTRY_VERIFY((tip = shownToolTip()));
        // The tip holds the text as it came, neither escaped nor wrapped in
        // markup of ours, and lays it out as it is.
        QCOMPARE(tip->text(), text);
        // A tip label left at AutoText would pass the comparison above but lay out the bold text
        // as x, and fail here.
        QCOMPARE(laidOutText(tip), text);
    }
    // No label anywhere, tips and boxes included, shows it as markup.
    shown->grab();
    // asWritten is not asked for, since the checks above have already found the text. The count
    // also takes in the case row beneath the tip, which shows the same name.
    QCOMPARE(showingsOf(text).asMarkup, 0);
    QToolTip::hideText();
}

std::unique_ptr<QWidget> tst_ServiceTextIsPlain::showTipOrBox(ShownIn where, const QString &text)
{
    switch (where) {
    case ShownIn::CaseNameTip: {
        // The case list page is reused with its replies. For CaseRow showPage returns a list in
        // every run, so there is no null check, but its rows come later and are waited for below.
        std::unique_ptr<QWidget> list = showPage(ShownOn::CaseRow, text);
        auto *view = list->findChild<QListView *>(QStringLiteral("listView"));
        if (!view || !QTest::qWaitFor([view] { return view->model()->rowCount() > 0; }, TestEnv::waitMs))
            return nullptr;
        // The live card the list puts over the row under the mouse tells
        // the whole name when the mouse enters it.
        const QPoint centre = view->visualRect(view->model()->index(0, 0)).center();
        // Item views receive mouse events on their viewport, so the move goes there. sendEvent
        // returns after the event is handled, and the search below relies on the card being up by
        // then.
        QMouseEvent move(QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        for (auto *card : view->viewport()->findChildren<WigCaseShowItem *>()) {
            if (!card->isVisible())
                continue;
            QEvent enter(QEvent::Enter);
            // Enter goes straight to the name label, because Qt does not pass an Enter event on
            // from a card to its children.
            QApplication::sendEvent(card->findChild<QLabel *>(QStringLiteral("label_itemCaseName")), &enter);
            return list;
        }
        // No visible card was found, so no tip can come up, and the null fails the caller's check.
        return nullptr;
    }
    case ShownIn::DossierFileTip: {
        // Both dossier replies share this envelope, a result flag with the list under data.
        const auto data = [](const QJsonArray &list) {
            return FakeService::Reply::json(compact(QJsonObject{{"result", true}, {"data", list}}));
        };
        // One category holding one dossier type.
        m_service.onAction(
            QStringLiteral("dossierController"), QStringLiteral("getDossierType"),
            [data](const FakeService::Request &request) {
                // The reply depends on the level asked for. An empty parentId gets the category
                // cat1, cat1 gets the type dt1, and any other id, dt1 included, gets an empty
                // list, which ends the tree.
                const QString parent = request.field(QStringLiteral("parentId"));
                if (parent.isEmpty())
                    return data({QJsonObject{{"dossierTypeId", "cat1"}, {"name", "诉讼卷宗"}}});
                if (parent == QLatin1String("cat1"))
                    return data(
                        {QJsonObject{{"dossierTypeId", "dt1"}, {"parentId", "cat1"}, {"name", "起诉材料"}}});
                return data({});
            });
        // data and text are captured by copy, because the handler stays registered after this
        // function has returned.
        m_service.onAction(QStringLiteral("dossierController"), QStringLiteral("getDossierFile"),
                           [data, text](const FakeService::Request &) {
                               // The ids tie the file to the rest: dt1 is the type handed out
                               // above and c1 is the case set on the dialog below.
                               return data(QJsonArray{QJsonObject{{"dossierFileId", "df1"},
                                                                  {"dossierTypeId", "dt1"},
                                                                  {"lawCaseId", "c1"},
                                                                  {"allFileId", "af1"},
                                                                  {"fileName", text}}});
                           });
        auto dialog = std::make_unique<DlgCreateEleDossier>(nullptr);
        dialog->setCaseInfo(QStringLiteral("张三诉李四案"), QStringLiteral("c1"));
        dialog->setDossierFolder(QStringLiteral("c1"), QStringLiteral("folder1"));
        dialog->show();
        auto *files = dialog->findChild<DragTableView *>(QStringLiteral("caseTagListWidget"));
        if (!files || !QTest::qWaitFor([files] { return files->count() > 0; }, TestEnv::waitMs))
            return nullptr;
        // The row widget may be null. The name label is then null too, and the function gives up
        // before using it.
        WigDossierItem *row = dialog->fileRows()->rowWidget(files->item(0));
        auto *name = row ? row->findChild<QLabel *>(QStringLiteral("label")) : nullptr;
        if (!name)
            return nullptr;
        const QPoint centre = name->rect().center();
        // The event carries the position twice, relative to the label and on the screen. Sending
        // it directly brings up the tip without a real mouse resting on the label.
        QHelpEvent help(QEvent::ToolTip, centre, name->mapToGlobal(centre));
        QApplication::sendEvent(name, &help);
        return dialog;
    }
    case ShownIn::MessageBox: {
        auto box = std::make_unique<MessageBox>(nullptr);
        box->setText(QStringLiteral("确定要删除“%1”吗?").arg(text), QStringLiteral("删除"));
        // Shown without waiting for an answer, so control returns to the test while the box is on
        // screen.
        box->show();
        return box;
    }
    }
    // Each case returns by itself, so this is reached only with a value outside the enum.
    return nullptr;
}

std::unique_ptr<QWidget> tst_ServiceTextIsPlain::showPage(ShownOn page, const QString &text)
{
    // Each case registers its replies before it creates the page. Only the consultation detail
    // waits in here, because it needs a loaded card to click; the others return at once and leave
    // the waiting to the caller.
    switch (page) {
    case ShownOn::ConsultationCard:
    case ShownOn::ConsultationDetail: {
        const bool detail = page == ShownOn::ConsultationDetail;
        // The detail's name comes with the detail alone, so the card cannot show it.
        m_service.onPath(
            QStringLiteral("/sfj/quorbel/searchAdvisory"),
            FakeService::Reply::json(consultationPage(detail ? QStringLiteral("王女士") : text)));
        // The detail has the same id a1 as the card but carries the text under test. The card case
        // registers this reply as well, though it clicks nothing.
        QJsonObject bean = consultation(text);
        bean.insert("isfinish", false);
        m_service.onPath(QStringLiteral("/sfj/quorbel/advisoryInfoDetail"),
                         FakeService::Reply::json(compact(QJsonObject{
                             {"advisoryBean", bean}, {"money", 20}, {"replyAble", true}, {"res", "1"}})));
        auto library = std::make_unique<WigConsultingLibrary>(nullptr, 0);
        library->resize(900, 600);
        library->show();
        library->reload();
        if (detail) {
            auto *cards = library->findChild<RowWidgetView *>(QStringLiteral("listView_cards"));
            // The click needs a card on screen, so the wait is for a visible list as well as for a
            // row in it.
            if (!cards ||
                !QTest::qWaitFor([&] { return cards->isVisible() && cards->model()->rowCount() > 0; },
                                 TestEnv::waitMs))
                return nullptr;
            QTest::mouseClick(cards->rowWidget(0), Qt::LeftButton);
            WigServiceDetails *panel = library->detailPanel();
            // This waits for the panel to appear, not for its content. The name is awaited by the
            // caller's repeated count.
            if (!QTest::qWaitFor([&] { return panel->isVisible(); }, TestEnv::waitMs))
                return nullptr;
        }
        return library;
    }
    case ShownOn::VideoConsultationCard: {
        // The text goes into both personName and unitName, so a label fed from either is covered.
        const QJsonObject card{{"id", "va1"},
                               {"personName", text},
                               {"unitName", text},
                               {"advisoryContent", "咨询"},
                               {"created", "2026-12-15 09:30"},
                               {"payMoney", 10}};
        const QJsonObject data{{"list", QJsonArray{card}}, {"pageNum", 1}, {"totalPage", 1}, {"totleNum", 1}};
        m_service.onPath(QStringLiteral("/sfj/quorbel/im/videoAdvisoryRecord"),
                         FakeService::Reply::json(compact(QJsonObject{{"result", true}, {"data", data}})));
        auto list = std::make_unique<WigVideoAdvisoryList>(nullptr);
        list->resize(900, 600);
        list->show();
        list->reloadList(0, 0);
        return list;
    }
    case ShownOn::GroupRow: {
        const QJsonObject group{{"allUserId", "u1001"},
                                {"teamType", ""},
                                {"teamId", "t-g1"},
                                {"groupId", "g1"},
                                {"name", text},
                                {"headUrl", ""},
                                {"memberList", QJsonArray{}},
                                {"fileList", QJsonArray{}}};
        m_service.onAction(QStringLiteral("teamOrgGroupController"), QStringLiteral("getTeamGroupList"),
                           FakeService::Reply::json(compact(QJsonArray{group})));
        auto list = std::make_unique<WigGroupList>(nullptr);
        list->resize(400, 600);
        list->show();
        list->setGroupType(QString(), QStringLiteral("群组"));
        return list;
    }
    case ShownOn::OrderSquareCard: {
        // An order has no name in this reply, so the text under test stands in its content.
        const QJsonObject order{{"id", "s1"},        {"orderNum", "N1"}, {"serviceType", 2},
                                {"percentage", 100}, {"content", text},  {"read", 0}};
        const QJsonObject data{
            {"list", QJsonArray{order}}, {"pageNum", 1}, {"totalPage", 1}, {"doingNum", 1}, {"finishNum", 0}};
        m_service.onPath(QStringLiteral("/hetong/quorbel/service/serviceInfoList"),
                         FakeService::Reply::json(compact(QJsonObject{{"result", true}, {"data", data}})));
        auto square = std::make_unique<WigSelvardSquare>(nullptr, true);
        square->resize(1000, 700);
        square->show();
        return square;
    }
    case ShownOn::CaseRow: {
        // A fixed literal is enough here, because the tag list carries none of the text under
        // test.
        m_service.onAction(QStringLiteral("lawCaseTagController"), QStringLiteral("getLawCaseTagList"),
                           FakeService::Reply::json(R"({"list":[{"tagId":"t1","name":"全部"}]})"));
        const QJsonObject lawCase{
            {"lawCaseId", "c1"}, {"name", text}, {"status", "2101"}, {"currentUser", true}};
        m_service.onAction(QStringLiteral("lawCaseController"), QStringLiteral("getLawCaseList"),
                           FakeService::Reply::json(compact(QJsonObject{
                               {"list", QJsonArray{lawCase}}, {"totalPage", 1}, {"pageNum", 1}})));
        auto list = std::make_unique<WigCaseList>();
        list->setCaseManage(QStringLiteral("1"));
        list->resize(1000, 500);
        list->show();
        return list;
    }
    case ShownOn::TaskRow: {
        // The task's name, and its creator's: another user's.
        const QJsonObject task{{"id", "tk1"},          {"name", text},         {"cooperator", "李思涵"},
                               {"allUserId", "u1002"}, {"srcUserName", text},  {"isSelf", "0"},
                               {"status", "0"},        {"lawCaseId", "c1002"}, {"caseName", "买卖合同纠纷"},
                               {"taskType", 0}};
        m_service.onAction(QStringLiteral("teamCaseTaskController"), QStringLiteral("getTeamCaseTaskListNew"),
                           FakeService::Reply::json(compact(QJsonObject{{"list", QJsonArray{task}},
                                                                        {"total", 1},
                                                                        {"totalPage", 1},
                                                                        {"pageSize", 20},
                                                                        {"pageNum", 0}})));
        auto tasks = std::make_unique<WigTaskManager>(nullptr);
        // The same case id as in the task entry above, so the reply fits the case the page is set
        // to.
        tasks->setLawCaseId(QStringLiteral("c1002"));
        tasks->resize(1000, 500);
        tasks->show();
        return tasks;
    }
    }
    return nullptr;
}

// QTEST_MAIN creates a QApplication, which the widgets, the tool tips and grab() need; a guiless
// main would not do.
QTEST_MAIN(tst_ServiceTextIsPlain)
#include "tst_ServiceTextIsPlain.moc"
