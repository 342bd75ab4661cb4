#include "FakeService.h"
#include "TestEnv.h"
#include "app/MetaTypes.h"
#include "case/WigCaseList.h"
#include "common/Global.h"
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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>

namespace {

// The pages that show a name or title from the service.
enum class ShownOn
{
    ConsultationCard,
    ConsultationDetail,
    VideoConsultationCard,
    GroupRow,
    OrderSquareCard,
    CaseRow,
    TaskRow,
};

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray compact(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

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
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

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
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (!label->text().contains(text))
                continue;
            if (laidOutText(label).contains(text))
                ++found.asWritten;
            else
                ++found.asMarkup;
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            // The standard delegate draws a row's display text as it is.
            const QAbstractItemModel *model = view->model();
            const QAbstractItemDelegate *delegate = view->itemDelegate();
            if (!model || !delegate || delegate->metaObject() != &QStyledItemDelegate::staticMetaObject)
                continue;
            for (int row = 0; row < model->rowCount(); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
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
// into the lists, cards and detail pages, are shown as they are written.
class tst_ServiceTextIsPlain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void namesShowAsWritten_data();
    void namesShowAsWritten();

private:
    // Shows the page with the text in its service replies; null when the
    // page did not come up.
    std::unique_ptr<QWidget> showPage(ShownOn page, const QString &text);

    FakeService m_service;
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
    UserNet::UserInfo me;
    me.allUserId = QStringLiteral("u1001");
    me.bindAllUserId = QStringLiteral("b1001");
    me.realname = QStringLiteral("张明远");
    me.memberAccount = QStringLiteral("im_u1001");
    Global::instance()->setUserInfo(me);
}

void tst_ServiceTextIsPlain::init()
{
    m_service.clearRoutes();
    m_service.clearRequests();
    m_service.setFallback([](const FakeService::Request &) { return FakeService::Reply::json("{}"); });
}

void tst_ServiceTextIsPlain::cleanupTestCase()
{
    m_service.stop();
}

void tst_ServiceTextIsPlain::namesShowAsWritten_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    const QVector<QPair<const char *, ShownOn>> pages{
        {"consultation card", ShownOn::ConsultationCard},
        {"consultation detail", ShownOn::ConsultationDetail},
        {"video consultation card", ShownOn::VideoConsultationCard},
        {"group row", ShownOn::GroupRow},
        {"order square card", ShownOn::OrderSquareCard},
        {"case row", ShownOn::CaseRow},
        {"task row", ShownOn::TaskRow},
    };
    const QVector<QPair<const char *, QString>> texts{
        {"bold", QStringLiteral("<b>x</b>")},
        {"link", QStringLiteral("<a href=\"http://x\">y</a>")},
        {"picture", QStringLiteral("<img src=\"file:///etc/passwd\">")},
    };
    for (const auto &page : pages) {
        for (const auto &text : texts)
            QTest::addRow("%s, %s", page.first, text.first) << int(page.second) << text.second;
    }
}

void tst_ServiceTextIsPlain::namesShowAsWritten()
{
    QFETCH(int, page);
    QFETCH(QString, text);
    const std::unique_ptr<QWidget> shown = showPage(ShownOn(page), text);
    QVERIFY(shown);
    QTRY_VERIFY(showingsOf(text).asWritten > 0);
    // Drawn once more, so that every label that holds the text has laid it out.
    shown->grab();
    const Showings found = showingsOf(text);
    QVERIFY(found.asWritten > 0);
    QCOMPARE(found.asMarkup, 0);
}

std::unique_ptr<QWidget> tst_ServiceTextIsPlain::showPage(ShownOn page, const QString &text)
{
    switch (page) {
    case ShownOn::ConsultationCard:
    case ShownOn::ConsultationDetail: {
        const bool detail = page == ShownOn::ConsultationDetail;
        // The detail's name comes with the detail alone, so the card cannot show it.
        m_service.onPath(
            QStringLiteral("/sfj/quorbel/searchAdvisory"),
            FakeService::Reply::json(consultationPage(detail ? QStringLiteral("王女士") : text)));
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
            if (!cards ||
                !QTest::qWaitFor([&] { return cards->isVisible() && cards->model()->rowCount() > 0; },
                                 TestEnv::waitMs))
                return nullptr;
            QTest::mouseClick(cards->rowWidget(0), Qt::LeftButton);
            WigServiceDetails *panel = library->detailPanel();
            if (!QTest::qWaitFor([&] { return panel->isVisible(); }, TestEnv::waitMs))
                return nullptr;
        }
        return library;
    }
    case ShownOn::VideoConsultationCard: {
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
        tasks->setLawCaseId(QStringLiteral("c1002"));
        tasks->resize(1000, 500);
        tasks->show();
        return tasks;
    }
    }
    return nullptr;
}

QTEST_MAIN(tst_ServiceTextIsPlain)
#include "tst_ServiceTextIsPlain.moc"
