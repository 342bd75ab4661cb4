#include "AnswerProbe.h"
#include "FakeService.h"
#include "ServiceRelay.h"
#include "TestEnv.h"
#include "tests/devservice/DevServiceProcess.h"

#include "app/MetaTypes.h"
#include "common/Global.h"
#include "common/RowWidgetView.h"
#include "network/net/FileUpDownLoadDataBase.h"
#include "network/net/NetworkOption.h"
#include "network/net/ServerSetting.h"
#include "network/net/UserNet.h"

#include "advisory/AdvisoryUnitManager.h"
#include "case/DlgCreateEleDossier.h"
#include "contacts/DlgAddPerson.h"
#include "contacts/WigTeamLawer.h"
#include "document/WigArticleManage.h"
#include "document/WigRepository.h"
#include "home/WigHomePageSchedule.h"
#include "im/WigSarchChat.h"
#include "im/WigSingalChat.h"
#include "marketplace/WigLawyerAppraise.h"
#include "marketplace/WigLawyerArticle.h"
#include "marketplace/WigProfessionalServices.h"
#include "marketplace/WigSelvardSquare.h"
#include "schedule/WigScheduleList.h"
#include "service/WigServiceList.h"
#include "service/WigVideoAdvisoryList.h"
#include "team/WigGroupChatDetail.h"
#include "team/WigGroupList.h"
#include "team/WigMyFriendList.h"
#include "team/WigNewFriendList.h"
#include "team/WigTaskManager.h"
#include "usercenter/WigFeedBack.h"
#include "workrecord/WidWorkRecordReply.h"
#include "workrecord/WigWorkRecordManager.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Where the pages stand on the screen; the pointer rests above and left.
constexpr int kPageAt = 100;

// A page whose list draws its rows from records, shown and asked for them.
using OpenPage = std::function<std::unique_ptr<QWidget>()>;

struct DrawnList
{
    DrawnList() = default;
    DrawnList(OpenPage open, QString view = QString(), QStringList hoverOnly = QStringList())
        : open(std::move(open)), view(std::move(view)), hoverOnly(std::move(hoverOnly))
    {}

    OpenPage open;
    // The list's object name; empty for the page's only drawn list.
    QString view;
    // Parts of a row that only the row under the mouse shows.
    QStringList hoverOnly;
};

template <typename Page> std::unique_ptr<QWidget> shown(std::unique_ptr<Page> page, QSize size)
{
    page->resize(size);
    // Away from the pointer's corner of the screen.
    page->move(kPageAt, kPageAt);
    page->show();
    return page;
}

// A marketplace card list, shown and asked for its first page.
template <typename Cards> std::unique_ptr<QWidget> shownReloaded(QSize size)
{
    auto cards = std::make_unique<Cards>(nullptr);
    Cards *list = cards.get();
    auto result = shown(std::move(cards), size);
    list->reload();
    return result;
}

// The people picker at its own size, shown, then used as the user would.
std::unique_ptr<QWidget> shownPicker(const std::function<void(DlgAddPerson *)> &use)
{
    auto dialog = std::make_unique<DlgAddPerson>(nullptr);
    DlgAddPerson *picker = dialog.get();
    const QSize size = dialog->size();
    auto result = shown(std::move(dialog), size);
    use(picker);
    return result;
}

// The feedback page at its own size, on the tab of that index.
std::unique_ptr<QWidget> shownFeedback(int tab)
{
    auto dialog = std::make_unique<WigFeedBack>(nullptr);
    QTabWidget *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    const QSize size = dialog->size();
    auto result = shown(std::move(dialog), size);
    tabs->setCurrentIndex(tab);
    return result;
}

// The page's list of that name (its drawn list when unnamed), once rows show.
QAbstractItemView *drawnListOf(QWidget *page, const QString &name)
{
    const QList<QAbstractItemView *> views = page->findChildren<QAbstractItemView *>(name);
    for (QAbstractItemView *view : views) {
        if ((name.isEmpty() && !qobject_cast<RowWidgetView *>(view)) || !view->isVisible())
            continue;
        if (view->model() && view->model()->rowCount() > 0)
            return view;
    }
    return nullptr;
}

// Where a row's widget stands: a drawn list leaves the gap above it free.
QRect widgetRectOf(QAbstractItemView *view, const QModelIndex &index)
{
    if (auto *rows = qobject_cast<RowWidgetView *>(view))
        return rows->widgetRect(index);
    return view->visualRect(index);
}

// Moves the mouse, as far as the list knows, to pos of its viewport: over a
// row, the row's live widget stands there. The pointer itself stays away, so
// no part shows its look under the mouse.
void hoverAt(QAbstractItemView *view, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
}

// The labels of the widget that show only part of their text, cut at their
// edge: a text too long for its room must end in an ellipsis to be read as cut.
QStringList clippedLabels(QWidget *widget)
{
    QStringList clipped;
    for (QLabel *label : widget->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(widget) || label->wordWrap() || Qt::mightBeRichText(label->text()))
            continue;
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            clipped << label->objectName();
    }
    return clipped;
}

QWidget *liveWidgetOn(QAbstractItemView *view, const QRect &rect)
{
    const QList<QWidget *> children =
        view->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isVisible() && child->geometry() == rect)
            return child;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(DrawnList)

// Every list that draws its rows from records against the development
// service: each row in sight, as drawn, looks as its own row widget does
// when that widget stands on the row.
class tst_RowsAsDrawn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void drawnRowsLookAsTheirWidgets_data();
    void drawnRowsLookAsTheirWidgets();

private:
    // "" when every row in sight matches, else which rows differ where.
    QString rowsThatDiffer(QAbstractItemView *view, const QStringList &hoverOnly);
    // "" when the widget standing on the row shows what was drawn there.
    QString differences(QAbstractItemView *view, QWidget *widget, const QImage &drawn, const QRect &rect,
                        const QRect &part, const QStringList &hoverOnly);

    DevServiceProcess m_service;
    ServiceRelay m_relay;
    QTemporaryDir m_dir;
    std::unique_ptr<TestEnv::Sandbox> m_sandbox;
};

void tst_RowsAsDrawn::initTestCase()
{
    registerMetaTypes();
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    QVERIFY(m_relay.start(quint16(QUrl(m_service.baseUrl()).port())));
    TestEnv::useFakeService(m_relay.front());
    m_sandbox = std::make_unique<TestEnv::Sandbox>();
    NetworkOption::setDiskCacheDirectory(m_dir.filePath(QStringLiteral("cache")));
    FileUpDownLoadDataBase::setDirectory(m_dir.path());
    UserNet::UserInfo user;
    user.allUserId = QStringLiteral("u1001");
    user.realname = QStringLiteral("张明远");
    user.memberAccount = QStringLiteral("lawyer_zhang");
    // The office's dossier catalogue is asked by the user's office.
    user.allOfficeId = QStringLiteral("of1001");
    // The marketplace knows the lawyer by the account bound to this one.
    user.bindAllUserId = QStringLiteral("b1001");
    Global::instance()->setUserInfo(user);
    // The pointer stays away from every list.
    QCursor::setPos(0, 0);
}

void tst_RowsAsDrawn::cleanupTestCase()
{
    m_relay.stop();
    m_service.stop();
}

void tst_RowsAsDrawn::drawnRowsLookAsTheirWidgets_data()
{
    QTest::addColumn<DrawnList>("list");
    QTest::addColumn<bool>("longNames");

    const QSize page(1000, 700);
    // A work record with a file attached, and its replies.
    const OpenPage workRecord = [page] {
        auto record = std::make_unique<WidWorkRecordReply>(nullptr);
        record->loadWorkRecord(QStringLiteral("wr9002"), QStringLiteral("c1002"));
        return shown(std::move(record), page);
    };
    const QList<QPair<QString, DrawnList>> lists{
        {QStringLiteral("dossier files"),
         {[] {
              auto dialog = std::make_unique<DlgCreateEleDossier>(nullptr);
              dialog->setCaseInfo(QStringLiteral("张三诉李四案"), QStringLiteral("c1001"));
              dialog->setDossierFolder(QStringLiteral("c1001"), QString());
              const QSize size = dialog->size();
              return shown(std::move(dialog), size);
          },
          QStringLiteral("caseTagListWidget")}},
        {QStringLiteral("schedule page, days"), {[page] {
             auto list = std::make_unique<WigScheduleList>(nullptr, false);
             auto *shownList = list.get();
             auto result = shown(std::move(list), page);
             shownList->resetPaging();
             shownList->setDay(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), QString(),
                               QString());
             return result;
         }}},
        {QStringLiteral("schedule page, checklist"), {[page] {
             auto list = std::make_unique<WigScheduleList>(nullptr, false);
             QToolButton *checkList =
                 list->findChild<QToolButton *>(QStringLiteral("toolButton_scheduleCheckList"));
             auto result = shown(std::move(list), page);
             checkList->click();
             return result;
         }}},
        {QStringLiteral("people picker, own office"),
         {[] { return shownPicker([](DlgAddPerson *picker) { picker->slotButtonClicked(1); }); },
          QStringLiteral("listWidget")}},
        {QStringLiteral("people picker, chosen"),
         {[] {
              return shownPicker([](DlgAddPerson *picker) {
                  picker->slotButtonClicked(1);
                  // The office's lawyers, as the user ticks them.
                  auto *office = picker->findChild<RowWidgetView *>(QStringLiteral("listWidget"));
                  if (!QTest::qWaitFor([office] { return office->rowCount() > 0; }, TestEnv::waitMs))
                      return;
                  for (int row = 0; row < office->rowCount(); ++row)
                      picker->slotCheckState(true, office->record(row).value<Network::LawyerInfo>());
              });
          },
          QStringLiteral("scrollArea_choose")}},
        {QStringLiteral("people picker, teams"), {[] {
             return shownPicker([](DlgAddPerson *picker) {
                 picker->resetToTeamTab();
                 // A team shows its members once unfolded.
                 if (QTest::qWaitFor([picker] { return !picker->teamSections().isEmpty(); }, TestEnv::waitMs))
                     picker->teamSections().constFirst()->setUnfolded(true);
             });
         }}},
        {QStringLiteral("legal database articles"), {[page] {
             auto articles = std::make_unique<WigArticleManage>(nullptr);
             LegalDatabaseNet::LegalDatabaseInfo database;
             database.allUserId = QStringLiteral("u1001");
             database.legalDatabaseId = QStringLiteral("ld1");
             database.name = QStringLiteral("劳动争议法规库");
             articles->setDatabase(database);
             return shown(std::move(articles), page);
         }}},
        {QStringLiteral("knowledge repository, icons"),
         {[page] {
              auto repository = std::make_unique<WigRepository>(nullptr);
              QPushButton *icons = repository->findChild<QPushButton *>(QStringLiteral("pushButton_icon"));
              auto result = shown(std::move(repository), page);
              icons->click();
              return result;
          },
          QStringLiteral("docIconShowTableWidget")}},
        {QStringLiteral("own articles"), {[page] {
             return shownReloaded<WigLawyerArticle>(page);
         }}},
        {QStringLiteral("professional services"), {[page] {
             return shownReloaded<WigProfessionalServices>(page);
         }}},
        {QStringLiteral("chat search"), {[] {
             auto popup = std::make_unique<WigSarchChat>(nullptr);
             auto *shownPopup = popup.get();
             auto result = shown(std::move(popup), QSize(300, 430));
             shownPopup->search(QStringLiteral("李"));
             return result;
         }}},
        {QStringLiteral("group chat member column"), {[page] {
             auto frame = std::make_unique<WigSingalChat>(nullptr);
             frame->setFlag(QStringLiteral("singalGroup"));
             ImServerDefine::ConvInfo group;
             group.conv_id = QStringLiteral("@TGS#chat6001");
             group.conv_type = 2;
             frame->setConvInfo(group);
             return shown(std::move(frame), QSize(904, 590));
         }}},
        {QStringLiteral("group member grid"),
         {[] {
              auto panel = std::make_unique<WigGroupChatDetail>(nullptr);
              panel->showGroup(QStringLiteral("@TGS#chat6001"));
              return shown(std::move(panel), QSize(400, 700));
          },
          QStringLiteral("listView_groupMember")}},
        {QStringLiteral("group files"),
         {[] {
              auto panel = std::make_unique<WigGroupChatDetail>(nullptr);
              panel->showGroup(QStringLiteral("@TGS#chat6001"));
              return shown(std::move(panel), QSize(400, 700));
          },
          QStringLiteral("tableWidget")}},
        {QStringLiteral("work-record replies"), {workRecord, QStringLiteral("listView_replies")}},
        {QStringLiteral("work-record attachments"), {workRecord, QStringLiteral("tableWidget")}},
        {QStringLiteral("work records"), {[page] {
             return shown(std::make_unique<WigWorkRecordManager>(0, nullptr), page);
         }}},
        {QStringLiteral("groups"), {[page] {
             auto groups = std::make_unique<WigGroupList>(nullptr);
             auto *list = groups.get();
             auto result = shown(std::move(groups), page);
             list->setGroupType(QString(), QStringLiteral("群组"));
             return result;
         }}},
        {QStringLiteral("friends"), {[page] {
             return shown(std::make_unique<WigMyFriendList>(nullptr), page);
         }}},
        {QStringLiteral("team tasks"), {[page] {
             return shown(std::make_unique<WigTaskManager>(nullptr), page);
         }}},
        {QStringLiteral("advisory units"), {[page] {
             return shown(std::make_unique<AdvisoryUnitManager>(nullptr), page);
         }}},
        {QStringLiteral("order square"), {[page] {
             return shown(std::make_unique<WigSelvardSquare>(nullptr, true), page);
         }}},
        {QStringLiteral("home schedule, pending"), {[page] {
             return shown(std::make_unique<WigHomePageSchedule>(1, nullptr), page);
         }}},
        {QStringLiteral("home schedule list"), {[page] {
             return shown(std::make_unique<WigHomePageSchedule>(4, nullptr), page);
         }}},
        {QStringLiteral("consultation library"), {[page] {
             auto services = std::make_unique<WigServiceList>(nullptr);
             auto *list = services.get();
             auto result = shown(std::move(services), page);
             list->search(QString(), false, 0, QString());
             return result;
         }}},
        {QStringLiteral("lawyer's appraisals"), {[page] {
             return shown(std::make_unique<WigLawyerAppraise>(nullptr), page);
         }}},
        {QStringLiteral("video consultations"), {[page] {
             auto list = std::make_unique<WigVideoAdvisoryList>(nullptr);
             auto *shownList = list.get();
             auto result = shown(std::move(list), page);
             shownList->reloadList(0, 0);
             return result;
         }}},
        {QStringLiteral("new friends"), {[page] {
             return shown(std::make_unique<WigNewFriendList>(nullptr), page);
         }}},
        {QStringLiteral("own feedback"), {[] {
             return shownFeedback(1);
         }}},
        {QStringLiteral("everybody's feedback"), {[] {
             return shownFeedback(2);
         }}},
    };
    for (const auto &list : lists) {
        for (const bool longNames : {false, true}) {
            const QString name = list.first + (longNames ? QStringLiteral(", long names") : QString());
            QTest::newRow(qPrintable(name)) << list.second << longNames;
        }
    }
}

QString tst_RowsAsDrawn::rowsThatDiffer(QAbstractItemView *view, const QStringList &hoverOnly)
{
    QStringList faults;
    // The part of the viewport that the widgets it sits in show.
    const QRect shownPart = view->viewport()->visibleRegion().boundingRect();
    // No row stands under the mouse.
    hoverAt(view, QPoint(-1, -1));
    const QAbstractItemModel *model = view->model();
    for (int cell = 0; cell < model->rowCount() * model->columnCount(); ++cell) {
        const int row = cell / model->columnCount();
        const QModelIndex index = model->index(row, cell % model->columnCount());
        const QRect rect = widgetRectOf(view, index);
        // Rows in sight that the list draws (a row the user worked in keeps
        // a widget of its own; a grid's last row may end in empty cells).
        if (!rect.intersects(shownPart) || liveWidgetOn(view, rect) ||
            !view->indexAt(rect.center()).isValid())
            continue;
        const QRect part = rect & shownPart;
        const QImage drawn = view->viewport()->grab(part).toImage();
        hoverAt(view, part.center());
        QWidget *liveWidget = liveWidgetOn(view, rect);
        if (!liveWidget) {
            if (model->columnCount() == 1)
                faults << QStringLiteral("row %1: no live widget").arg(row);
            continue;
        }
        // The live widget filled again where it stands, at the row's size:
        // what the record shows when nothing was decided before the widget
        // had its width (a name elided to the room a stamp had when empty).
        if (auto *rows = qobject_cast<RowWidgetView *>(view)) {
            rows->refreshRows();
            RowWidgetView::settleStampLayouts(liveWidget);
        }
        const QString live = differences(view, liveWidget, drawn, rect, part, hoverOnly);
        const QStringList clipped = clippedLabels(liveWidget);
        if (!clipped.isEmpty())
            faults << QStringLiteral("row %1 column %2: text cut without an ellipsis in %3")
                          .arg(row)
                          .arg(index.column())
                          .arg(clipped.join(QStringLiteral(", ")));
        hoverAt(view, QPoint(-1, -1));
        if (!live.isEmpty())
            faults << QStringLiteral("row %1 column %2, live: %3").arg(row).arg(index.column()).arg(live);
        const QString shots = qEnvironmentVariable("TORVALE_LOOK_SHOTS");
        if (!faults.isEmpty() && !shots.isEmpty())
            drawn.save(QStringLiteral("%1/%2-%3-drawn.png")
                           .arg(shots, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'))
                           .arg(rect.top()));
    }
    return faults.join(QStringLiteral("; "));
}

QString tst_RowsAsDrawn::differences(QAbstractItemView *view, QWidget *widget, const QImage &drawn,
                                     const QRect &rect, const QRect &part, const QStringList &hoverOnly)
{
    RowWidgetView::settleStampLayouts(widget);
    const QImage shown = view->viewport()->grab(part).toImage();
    QRegion ignored;
    for (const QString &name : hoverOnly) {
        for (QWidget *only : widget->findChildren<QWidget *>(name))
            ignored += QRect(only->mapTo(widget, QPoint()), only->size())
                           .translated(rect.topLeft() - part.topLeft());
    }
    if (shown.size() != drawn.size())
        return QStringLiteral("a part of another size");
    int differing = 0;
    QRect where;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != shown.pixel(x, y) && !ignored.contains(QPoint(x, y))) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    if (differing == 0)
        return QString();
    const QString shots = qEnvironmentVariable("TORVALE_LOOK_SHOTS");
    if (!shots.isEmpty())
        shown.save(QStringLiteral("%1/%2-%3-%4.png")
                       .arg(shots, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'))
                       .arg(rect.top())
                       .arg(widget->objectName()));
    return QStringLiteral("%1 pixels differ in (%2,%3 %4x%5)")
        .arg(differing)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height());
}

void tst_RowsAsDrawn::drawnRowsLookAsTheirWidgets()
{
    QFETCH(DrawnList, list);
    QFETCH(bool, longNames);
    m_relay.setLongNames(longNames);
    AnswerProbe answers(m_relay.front());
    std::unique_ptr<QWidget> page = list.open();
    QVERIFY(QTest::qWaitForWindowExposed(page.get(), TestEnv::waitMs));
    QAbstractItemView *view = nullptr;
    QVERIFY2(QTest::qWaitFor([&] { return (view = drawnListOf(page.get(), list.view)); }, TestEnv::waitMs),
             "the list shows no rows");
    // Pictures and later pages are in before rows are compared.
    QVERIFY(answers.waitForQuiet());
    TestEnv::settle();
    const QString differ = rowsThatDiffer(view, list.hoverOnly);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

QTEST_MAIN(tst_RowsAsDrawn)
#include "tst_RowsAsDrawn.moc"
