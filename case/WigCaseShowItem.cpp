/*
 * Fills a case card from one record, keeps its texts elided to the room the layouts leave, and
 * turns mouse events and button clicks into signals carrying the case id. setCaseInfo stores the
 * record in m_case; elision, tooltips, clicks and the button slots read it from there, so it has
 * to come before them. showCase and hover changes both end in layOutAndElide, because they show or
 * hide widgets that share space with the texts. Head pictures are fetched on a thread, and the set
 * of requests already made is shared by the cards of the whole process.
 */
#include "case/WigCaseShowItem.h"

#include "ui_WigCaseShowItem.h"

#include "common/Constants.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/SafePath.h"
#include "common/UiUtils.h"
#include "network/net/ImageThread.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QSet>
#include <QStyle>
#include <QToolTip>

namespace {

// Sets a property the style sheet reads; the style looks again only when it changed.
void setStyleState(QWidget *widget, const char *name, bool value)
{
    // A property that was never set reads as false, so a first call with false does nothing.
    if (widget->property(name).toBool() == value)
        return;
    // Changing a dynamic property does not restyle a widget by itself: Qt matches property
    // selectors when the widget is polished, hence the unpolish and polish after it.
    widget->setProperty(name, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// Head pictures asked for in this run: a card drawn again, or another card
// of the same author, does not fetch the same picture again.
QSet<QString> &requestedHeads()
{
    // Entries are added but not removed, so a picture whose fetch failed is not asked for again
    // until the program restarts.
    static QSet<QString> requested;
    return requested;
}

} // namespace

WigCaseShowItem::WigCaseShowItem(QWidget *parent) : QWidget(parent), ui(new Ui::WigCaseShowItem)
{
    ui->setupUi(this);
    // The card filters its own events too, so one eventFilter handles the hovering of the card and
    // of its labels.
    installEventFilter(this);
    for (QLabel *label : {ui->label_itemCaseName, ui->label_itemCaseMandator, ui->label_itemCaseDynamic,
                          ui->label_itemLawyer, ui->label_itemContent})
        label->installEventFilter(this);
    // The lawyer's name shares its line with the dynamic: a long one shrinks,
    // elided, rather than push the card's edge out of sight.
    ui->label_itemLawyer->setMinimumWidth(1);
    ui->frame_caseOperation->hide();
    ui->pushButton_itemModifyCase->setToolTip(QStringLiteral("修改"));
    ui->pushButton_addCaseLawyer->setToolTip(QStringLiteral("添加合办人员"));
    ui->pushButton_deleteCase->setToolTip(QStringLiteral("删除"));
    ui->pushButton_quitCase->setToolTip(QStringLiteral("退出"));

    // The card is 10 units taller than its frame before scaling, which leaves a gap between
    // neighbouring cards.
    setFixedHeight(scaleByDpi(80));
    ui->frame_caseItem->setFixedHeight(scaleByDpi(70));
    ui->horizontalLayout->setContentsMargins(scaleByDpi(9), scaleByDpi(6), scaleByDpi(26), scaleByDpi(6));
    ui->horizontalLayout_columns->setSpacing(scaleByDpi(20));
    ui->horizontalLayout_operation->setSpacing(scaleByDpi(6));
    ui->label_caseLawyerIcon->setFixedSize(scaleByDpi(20), scaleByDpi(20));
}

WigCaseShowItem::~WigCaseShowItem()
{
    delete ui;
}

void WigCaseShowItem::setCaseInfo(const LawCaseNet::LawCase &lawCase)
{
    // Stored first, because elideLabels and loadHeadImage below read m_case, not the parameter.
    m_case = lawCase;
    ui->label_caseJoinIcon->setVisible(lawCase.joinCase == QLatin1String("1"));
    elideLabels();
    ui->label_itemCaseDynamicCount->setText(QStringLiteral("%1条").arg(lawCase.remindNum));
    ui->label_caseRecvTime->setText(lawCase.created);
    ui->label_caseDynamicTime->setText(lawCase.dynamicBean.created);

    setStyleState(ui->frame_caseItem, "top", lawCase.top == 1);

    ui->label_weituorenIcon->setVisible(!lawCase.proxyName.isEmpty());
    ui->label_caseDynamicIcon->setVisible(!lawCase.stageLinkName.isEmpty());
    ui->label_caseLawyerIcon->setVisible(!lawCase.dynamicBean.content.isEmpty());
    // With no reminders both the icon and the count are hidden, so the "0条" set above is not seen.
    ui->label_caseDynamicCountIcon->setVisible(lawCase.remindNum != 0);
    ui->label_itemCaseDynamicCount->setVisible(lawCase.remindNum != 0);

    // The tip names what a click will do, not the present state: an open case offers 结案, a closed
    // one 恢复.
    ui->pushButton_itemEndCase->setToolTip(lawCase.status == CASE_STATUS_OPEN ? QStringLiteral("结案")
                                                                              : QStringLiteral("恢复"));
    // Any other status would be sent to the service as the case's new one.
    ui->pushButton_itemEndCase->setEnabled(lawCase.status == CASE_STATUS_OPEN ||
                                           lawCase.status == CASE_STATUS_CLOSED);
    ui->pushButton_topCase->setToolTip(lawCase.top == 1 ? QStringLiteral("取消置顶")
                                                        : QStringLiteral("置顶"));
    loadHeadImage();
}

void WigCaseShowItem::loadHeadImage()
{
    // The identifier comes from the service: it may only name a file inside
    // the cache folder.
    const QString &allUserId = m_case.dynamicBean.allUserId;
    // An id of 42 gives 42.png in the head image folder; without an id the path is empty and the
    // branch below ends the work without a fetch.
    m_headPath = allUserId.isEmpty()
                     ? QString()
                     : SafePath::joinInside(cacheDir(DIR_HEAD_IMAGE), allUserId + QStringLiteral(".png"));
    const QString &headUrl = m_case.dynamicBean.headUrl;
    if (m_headPath.isEmpty() || headUrl.isEmpty() || QFileInfo::exists(m_headPath)) {
        setHeadPixmap(m_headPath);
        return;
    }
    setHeadPixmap(QString());
    // The key joins address and target file, so the same address meant for another user's file
    // still counts as a new request.
    const QString request = headUrl + QLatin1Char('\n') + m_headPath;
    if (requestedHeads().contains(request))
        return;
    requestedHeads().insert(request);
    auto *thread = new ImageThread(headUrl, m_headPath);
    // With the card as context the lambda runs in the card's thread, and the connection goes when
    // the card is destroyed.
    connect(thread, &ImageThread::signalIamgeFinish, this, [this](const QString &fetched) {
        // The card may show another case by now. If it asked for a.png and has since moved on to
        // b.png, the arrival of a.png leaves its picture alone, yet the signal below still tells
        // the owner.
        if (fetched == m_headPath)
            setHeadPixmap(fetched);
        emit signalHeadImageArrived();
    });
    thread->start();
}

void WigCaseShowItem::showCase(const LawCaseNet::LawCase &lawCase, int width)
{
    if (width != this->width())
        setFixedWidth(width);
    // This elides to the widths from before the icons changed; the layOutAndElide call below
    // repeats it with the new ones.
    setCaseInfo(lawCase);
    // Icons shown or hidden above changed the layouts.
    layOutAndElide();
}

void WigCaseShowItem::layOutAndElide()
{
    // The layouts that changed are applied, innermost first, before the
    // texts are elided to their labels' widths.
    const QList<QWidget *> inner = findChildren<QWidget *>();
    // findChildren lists a parent before its descendants, so walking backwards handles the inner
    // widgets first. Without sending these events here, the layouts would wait for the event loop
    // and the labels would still have their old widths.
    for (auto it = inner.crbegin(); it != inner.crend(); ++it)
        QCoreApplication::sendPostedEvents(*it, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
    elideLabels();
}

void WigCaseShowItem::setHeadPixmap(QString path)
{
    ui->label_caseLawyerIcon->setPixmap(
        loadAvatarPixmap(path, ui->label_caseLawyerIcon->size(), scaleByDpi(8)));
}

void WigCaseShowItem::elideLabels()
{
    // Elision starts from the full texts in m_case, since a label may already hold a shortened one
    // that could not grow back.
    elideLabelText(ui->label_itemCaseName, m_case.name);
    elideLabelText(ui->label_itemCaseMandator, m_case.proxyName);
    elideLabelText(ui->label_itemCaseDynamic, m_case.stageLinkName);
    elideLabelText(ui->label_itemLawyer, m_case.dynamicBean.lawyerName);
    elideLabelText(ui->label_itemContent, m_case.dynamicBean.content);
}

void WigCaseShowItem::setEntered(bool entered)
{
    // The buttons and the time trade places: exactly one of them is meant to be visible, depending
    // on the hover state.
    ui->frame_caseOperation->setVisible(entered);
    ui->label_caseDynamicTime->setVisible(!entered);
    setStyleState(ui->frame_caseItem, "enter", entered);
    // The buttons need not take the width of the time they stand in for.
    layOutAndElide();
}

bool WigCaseShowItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::Enter:
            setEntered(true);
            break;
        case QEvent::Leave:
            setEntered(false);
            break;
        case QEvent::MouseButtonPress:
            emit signalClicked(m_case.lawCaseId);
            break;
        // Texts set while the card was hidden may have been elided to widths it no longer has.
        case QEvent::Show:
            elideLabels();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::Enter) {
        QString full;
        if (watched == ui->label_itemCaseName)
            full = m_case.name;
        else if (watched == ui->label_itemCaseMandator)
            full = m_case.proxyName;
        else if (watched == ui->label_itemCaseDynamic)
            full = m_case.stageLinkName;
        else if (watched == ui->label_itemLawyer)
            full = m_case.dynamicBean.lawyerName;
        else if (watched == ui->label_itemContent)
            full = m_case.dynamicBean.content;
        // The tip gives the unshortened text. For an empty one showText hides any tip still on
        // screen.
        QToolTip::showText(QCursor::pos(), full);
    }
    // The base class returns false, so the events are only observed here and still reach their
    // widgets.
    return QWidget::eventFilter(watched, event);
}

bool WigCaseShowItem::confirm(const QString &text, const QString &okText)
{
    MessageBox box(this);
    box.setText(text, okText);
    return box.exec() == QDialog::Accepted;
}

void WigCaseShowItem::on_pushButton_itemModifyCase_clicked()
{
    emit signalCaseOperation(0, m_case.lawCaseId);
}

void WigCaseShowItem::on_pushButton_addCaseLawyer_clicked()
{
    emit signalCaseOperation(1, m_case.lawCaseId);
}

void WigCaseShowItem::on_pushButton_itemEndCase_clicked()
{
    const bool open = m_case.status == CASE_STATUS_OPEN;
    // Anything not open would become open, but the button is enabled only for the open and closed
    // statuses, so a restore starts from a closed case.
    const QString target = open ? CASE_STATUS_CLOSED : CASE_STATUS_OPEN;
    if (confirm(open ? MSG_CONFIRM_CLOSE_CASE : MSG_CONFIRM_RESTORE_CASE,
                open ? QStringLiteral("结案") : QStringLiteral("恢复")))
        emit signalendCase(m_case.lawCaseId, target);
}

void WigCaseShowItem::on_pushButton_deleteCase_clicked()
{
    // Deleting and quitting have opposite guards: with currentUser set the case can be deleted but
    // not quit, otherwise quit but not deleted. The refusal comes before any confirmation.
    if (!m_case.currentUser) {
        Global::showErrorTip(QStringLiteral("您不是创建者，无法对该案件进行删除"));
        return;
    }
    if (confirm(MSG_CONFIRM_DELETE.arg(QStringLiteral("案件")), QStringLiteral("删除")))
        emit signalCaseOperation(3, m_case.lawCaseId);
}

void WigCaseShowItem::on_pushButton_topCase_clicked()
{
    // Flips the pin state: a pinned case (1) asks for 0, an unpinned one (0) for 1. m_case keeps
    // the old value until the owner calls setCaseInfo again.
    emit signalTopping(m_case.lawCaseId, m_case.top ^ 1);
}

void WigCaseShowItem::on_pushButton_quitCase_clicked()
{
    if (m_case.currentUser) {
        Global::showErrorTip(QStringLiteral("您是本案件的创建人，不能退出此案件!"));
        return;
    }
    if (confirm(QStringLiteral("退出案件后将无法浏览案件进展及内容，您确定退出案件吗？"),
                QStringLiteral("确定")))
        emit signalCaseOperation(5, m_case.lawCaseId);
}
