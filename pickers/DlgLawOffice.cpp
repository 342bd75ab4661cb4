#include "pickers/DlgLawOffice.h"
#include "ui_DlgLawOffice.h"

#include "common/Global.h"
#include "common/LogCategories.h"
#include "network/net/UserNetOption.h"
#include "pickers/DlgAddLawOffice.h"

#include <QDebug>
#include <QListWidgetItem>
#include <QScrollBar>
#include <QTimer>

namespace {

const QString CreateFailedText = QStringLiteral("新建律所失败");

} // namespace

DlgLawOffice::DlgLawOffice(QWidget *parent)
    : CommonDialog(QStringLiteral("选择律所"), parent), ui(std::make_unique<Ui::DlgLawOffice>())
{
    setupForm(*ui);

    m_userNet = new UserNetOption(this);
    connect(m_userNet, &UserNetOption::signalGetOfficeReplay, this, &DlgLawOffice::slotGetOffice);
    connect(m_userNet, &UserNetOption::signalNewOfficeReply, this, &DlgLawOffice::slotNewOffice);
    requestPage();

    connect(ui->btn_ok, &QPushButton::clicked, this, &DlgLawOffice::slotOk);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &DlgLawOffice::slotCancel);
    connect(ui->btn_new, &QPushButton::clicked, this, &DlgLawOffice::slotNew);

    ui->listWidget_lawoffice->setFocusPolicy(Qt::NoFocus);
    connect(ui->listWidget_lawoffice->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &DlgLawOffice::slotListViewBottom);

    m_addLawOffice = new DlgAddLawOffice(this);
    connect(m_addLawOffice, &DlgAddLawOffice::signalAddLawOffice, this, &DlgLawOffice::OnAddLawOffice);
}

DlgLawOffice::~DlgLawOffice() = default;

void DlgLawOffice::showEvent(QShowEvent *event)
{
    CommonDialog::showEvent(event);
    // The list has its final size only once the shown dialog is laid out.
    QTimer::singleShot(0, this, [this] { requestMoreIfNotFilled(); });
}

void DlgLawOffice::requestPage()
{
    m_userNet->getLawFirmList(m_searchText, m_currentPage, QString::number(m_generation));
}

bool DlgLawOffice::isCurrentSearch(const QString &userData) const
{
    // A reply that was not JSON has a note appended to its number.
    return userData.section(QLatin1Char(' '), 0, 0) == QString::number(m_generation);
}

void DlgLawOffice::on_lineEdit_textChanged(const QString &text)
{
    // The counters are reset before the list is emptied: emptying moves the
    // scroll bar to its end, which must not page the former search.
    m_totalPage = 0;
    m_currentPage = 1;
    m_searchText = text;
    ++m_generation;
    ui->listWidget_lawoffice->clear();
    requestPage();
}

void DlgLawOffice::slotGetOffice(UserNet::GetOfficeReply reply, QString userData)
{
    if (!isCurrentSearch(userData))
        return;
    for (const UserNet::OfficeInfo &office : qAsConst(reply.list)) {
        auto *item = new QListWidgetItem(office.name);
        item->setData(OfficeRole, QVariant::fromValue(office));
        ui->listWidget_lawoffice->addItem(item);
    }
    // A later page must not take away the office the user has picked.
    if (!ui->listWidget_lawoffice->currentItem() && ui->listWidget_lawoffice->count() > 0)
        ui->listWidget_lawoffice->setCurrentRow(0);
    m_totalPage = reply.totalPage;
    requestMoreIfNotFilled();
}

void DlgLawOffice::slotListViewBottom(int value)
{
    if (value != ui->listWidget_lawoffice->verticalScrollBar()->maximum() || m_currentPage >= m_totalPage)
        return;
    ++m_currentPage;
    requestPage();
}

void DlgLawOffice::requestMoreIfNotFilled()
{
    if (!ui->listWidget_lawoffice->isVisible())
        return;
    ui->listWidget_lawoffice->doItemsLayout();
    const QScrollBar *bar = ui->listWidget_lawoffice->verticalScrollBar();
    if (bar->maximum() == 0)
        slotListViewBottom(bar->value());
}

void DlgLawOffice::slotOk()
{
    const QListWidgetItem *item = ui->listWidget_lawoffice->currentItem();
    if (!item)
        return;
    const auto office = item->data(OfficeRole).value<UserNet::OfficeInfo>();
    emit getInput(office.name, office.allOfficeId);
    close();
}

void DlgLawOffice::slotCancel()
{
    close();
}

void DlgLawOffice::slotNew()
{
    m_addLawOffice->show();
}

void DlgLawOffice::OnAddLawOffice(QString provinceId, QString cityId, QString lawOfficeName)
{
    m_userNet->addOffice(provinceId, cityId, lawOfficeName);
}

void DlgLawOffice::slotNewOffice(UserNet::OfficeInfo office, QString err)
{
    qCDebug(lcLogin) << "err:" << err;
    // A refused office comes back without an identifier; handing it on would
    // leave the caller with an office that does not exist.
    if (office.allOfficeId.isEmpty()) {
        Global::showErrorTip(office.msg.isEmpty() ? CreateFailedText : office.msg);
        return;
    }
    emit getInput(office.name, office.allOfficeId);
}
