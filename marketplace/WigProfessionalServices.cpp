#include "marketplace/WigProfessionalServices.h"

#include "common/Global.h"
#include "common/UiUtils.h"
#include "marketplace/CardColumn.h"
#include "marketplace/WigEditProfessional.h"
#include "marketplace/WigProfessionalItem.h"
#include "marketplace/net/ProfessionalServicesOption.h"
#include "ui_WigProfessionalServices.h"

#include <QButtonGroup>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

WigProfessionalServices::WigProfessionalServices(QWidget *parent)
    : QWidget(parent), ui(new Ui::WigProfessionalServices), m_option(new ProfessionalServicesOption(this)),
      m_states(new QButtonGroup(this)), m_editor(new WigEditProfessional(this))
{
    ui->setupUi(this);
    connect(m_option, &ProfessionalServicesOption::signalGetLawyerSubjectList, this,
            &WigProfessionalServices::slotGetLawyerSubjectList);
    connect(m_option, &ProfessionalServicesOption::signalDeleteLawyerSubject, this,
            qOverload<bool, const QString &>(&WigProfessionalServices::slotDeleteLawyerSubject));
    // A page that never arrived is asked for again at the end of the list.
    connect(m_option, &NetworkOption::signalTransferFinished, this, [this](const QString &, bool succeeded) {
        if (!succeeded)
            m_pager.failed();
    });
    m_states->addButton(ui->toolButton_ysj, ProfessionalNet::StatusListed);
    m_states->addButton(ui->toolButton_dsh, ProfessionalNet::StatusWaitingReview);
    m_states->addButton(ui->toolButton_cgx, ProfessionalNet::StatusDraft);
    connect(m_states, &QButtonGroup::idClicked, this, &WigProfessionalServices::slotButtonGroupIndex);
    connect(ui->scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WigProfessionalServices::slotTableViewBottom);
    connect(m_editor, &WigEditProfessional::signalUpdateList, this,
            &WigProfessionalServices::updateSubjectList);
    connect(ui->lineEdit_sarch, &QLineEdit::editingFinished, this,
            &WigProfessionalServices::updateSubjectList);
    installEventFilter(this);
}

WigProfessionalServices::~WigProfessionalServices()
{
    // Closing the page moves the focus out of the search box, which would
    // reload a list that is going away.
    disconnect(ui->lineEdit_sarch, nullptr, this, nullptr);
    delete ui;
}

bool WigProfessionalServices::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show) {
        m_state = m_states->checkedId();
        updateSubjectList();
    }
    return QWidget::eventFilter(watched, event);
}

void WigProfessionalServices::on_pushButton_addServise_clicked()
{
    m_editor->setMode(WigEditProfessional::ModeAdd);
}

void WigProfessionalServices::slotButtonGroupIndex(int index)
{
    m_state = index;
    updateSubjectList();
}

void WigProfessionalServices::updateSubjectList()
{
    clearLayout(ui->verticalLayout_widget);
    const QString token = m_pager.restart();
    m_option->getLawyerSubjectList(m_state, m_pager.page(), ui->lineEdit_sarch->text(), token);
}

void WigProfessionalServices::slotTableViewBottom(int value)
{
    if (value != 0 && value == ui->scrollArea->verticalScrollBar()->maximum())
        askNextPage();
}

void WigProfessionalServices::askNextPage()
{
    const QString token = m_pager.next();
    if (!token.isEmpty())
        m_option->getLawyerSubjectList(m_state, m_pager.page(), ui->lineEdit_sarch->text(), token);
}

void WigProfessionalServices::askNextPageIfAllFits()
{
    if (isVisible() && SelvardPager::fitsWithoutScrolling(ui->scrollArea))
        askNextPage();
}

void WigProfessionalServices::slotGetLawyerSubjectList(bool result,
                                                       const ProfessionalNet::LawyerSubjectList &list)
{
    // Replies of a list since reloaded are dropped.
    if (!m_pager.accept(m_option->replyUserData()))
        return;
    if (!result) {
        m_pager.refused();
        showEmptyState();
        return;
    }
    m_pager.received(list.pageNum, list.totalPage);
    QVBoxLayout *column = ui->verticalLayout_widget;
    CardColumn::openForCards(column);
    for (const ProfessionalNet::LawyerSubject &subject : list.list) {
        auto *card = new WigProfessionalItem(this);
        connect(card, &WigProfessionalItem::signalDeleteLawyerSubject, this,
                qOverload<const QString &>(&WigProfessionalServices::slotDeleteLawyerSubject));
        connect(card, &WigProfessionalItem::signalEditLawyerSubject, this,
                &WigProfessionalServices::slotEditLawyerSubject);
        card->setSubject(subject);
        column->addWidget(card, 0, Qt::AlignTop);
    }
    showEmptyState();
    // The scroll range is known once the new cards are laid out.
    QTimer::singleShot(0, this, &WigProfessionalServices::askNextPageIfAllFits);
}

void WigProfessionalServices::showEmptyState()
{
    CardColumn::showEmptyState(ui->verticalLayout_widget, ui->scrollAreaWidget_showNodata,
                               CardColumn::cardCount<WigProfessionalItem>(ui->verticalLayout_widget) == 0);
}

void WigProfessionalServices::slotDeleteLawyerSubject(const QString &id)
{
    m_option->deleteLawyerSubject(id);
}

void WigProfessionalServices::slotEditLawyerSubject(const QString &id)
{
    m_editor->showSubject(id);
    m_editor->show();
}

void WigProfessionalServices::slotDeleteLawyerSubject(bool result, const QString &id)
{
    if (!result) {
        Global::showErrorTip(QStringLiteral("删除失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("删除成功"));
    CardColumn::removeCard<WigProfessionalItem>(
        ui->verticalLayout_widget,
        [&id](const WigProfessionalItem *card) { return !id.isEmpty() && card->subjectId() == id; });
    showEmptyState();
}
