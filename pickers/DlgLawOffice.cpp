#include "pickers/DlgLawOffice.h"
#include "ui_DlgLawOffice.h"

#include "common/Global.h"
#include "common/ListPager.h"
#include "common/LogCategories.h"
#include "network/net/UserNetOption.h"
#include "pickers/DlgAddLawOffice.h"

#include <QDebug>
#include <QListWidgetItem>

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

    connect(ui->btn_ok, &QPushButton::clicked, this, &DlgLawOffice::slotOk);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &DlgLawOffice::slotCancel);
    connect(ui->btn_new, &QPushButton::clicked, this, &DlgLawOffice::slotNew);

    ui->listWidget_lawoffice->setFocusPolicy(Qt::NoFocus);
    m_pager = new ListPager(this);
    m_pager->setRequest(m_userNet, [this](int page, const QString &token) {
        m_userNet->getLawFirmList(m_searchText, page, token);
    });
    m_pager->follow(ui->listWidget_lawoffice);
    m_pager->restart();

    m_addLawOffice = new DlgAddLawOffice(this);
    connect(m_addLawOffice, &DlgAddLawOffice::signalAddLawOffice, this, &DlgLawOffice::OnAddLawOffice);
}

DlgLawOffice::~DlgLawOffice() = default;

void DlgLawOffice::on_lineEdit_textChanged(const QString &text)
{
    // The new search starts before the list is emptied: emptying moves the
    // scroll bar to its end, which must not page the former search.
    m_searchText = text;
    m_pager->restart();
    ui->listWidget_lawoffice->clear();
}

void DlgLawOffice::slotGetOffice(UserNet::GetOfficeReply reply, QString userData)
{
    // A reply that was not JSON has a note appended to its token.
    if (!m_pager->accept(userData.section(QLatin1Char(' '), 0, 0)))
        return;
    for (const UserNet::OfficeInfo &office : qAsConst(reply.list)) {
        auto *item = new QListWidgetItem(office.name);
        item->setData(OfficeRole, QVariant::fromValue(office));
        ui->listWidget_lawoffice->addItem(item);
    }
    // A later page must not take away the office the user has picked.
    if (!ui->listWidget_lawoffice->currentItem() && ui->listWidget_lawoffice->count() > 0)
        ui->listWidget_lawoffice->setCurrentRow(0);
    // The list counts its pages itself: the page asked for is the one
    // received (0 is below the first page number).
    m_pager->received(0, reply.totalPage);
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
