/*
 * Shows the chosen contacts as a grid of labels, takes a free-text relation and sends both to the
 * service. The constructor builds the widgets once; setContacts fills the grid, from which the OK
 * handler later collects the ids, so it has to run before the dialog is used. The OK button
 * doubles as the busy flag: it is disabled on sending until an answer or a network failure enables
 * it again. A positive answer closes the dialog.
 */
#include "contacts/DlgRelationContacts.h"

#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/UiUtils.h"
#include "contacts/net/UserContactOption.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int LabelsPerRow = 3;

} // namespace

DlgRelationContacts::DlgRelationContacts(QWidget *parent) : CommonDialog(QStringLiteral("创建关联"), parent)
{
    auto *content = new QFrame(this);
    auto *contentLayout = new QVBoxLayout(content);
    auto *frame = new QFrame(content);
    frame->setObjectName(QStringLiteral("frame_2"));
    auto *layout = new QVBoxLayout(frame);
    layout->setSpacing(12);
    layout->setContentsMargins(18, 18, 18, 0);
    auto *title = new QLabel(QStringLiteral("您要创建的关系联系人为:"), frame);
    title->setObjectName(QStringLiteral("label_relation"));
    layout->addWidget(title);
    m_grid = new QGridLayout;
    m_grid->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(m_grid);
    auto *row = new QHBoxLayout;
    auto *prompt = new QLabel(QStringLiteral("他们的关系是："), frame);
    prompt->setObjectName(QStringLiteral("label_relation_2"));
    m_relation = new QLineEdit(frame);
    m_relation->setObjectName(QStringLiteral("lineEdit_relation"));
    row->addWidget(prompt);
    row->addWidget(m_relation, 1);
    layout->addLayout(row);
    layout->addStretch();
    contentLayout->addWidget(frame, 1);
    auto *buttons = new QFrame(content);
    buttons->setObjectName(QStringLiteral("frame_dlgOkCancle"));
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("取消"), buttons);
    cancel->setObjectName(QStringLiteral("pushButton_cancle"));
    m_ok = new QPushButton(QStringLiteral("确定"), buttons);
    m_ok->setObjectName(QStringLiteral("pushButton_OK"));
    buttonLayout->addWidget(cancel);
    buttonLayout->addWidget(m_ok);
    contentLayout->addWidget(buttons);
    resize(414, 277);
    setContentWidget(content);

    m_option = new UserContactOption(this);
    connect(m_option, &UserContactOption::signalAddContactsRelationReply, this,
            &DlgRelationContacts::slotAddContactsRelationReply);
    // A request lost in the network gets no answer: the button comes back.
    connect(m_option, &NetworkOption::signalTransferFinished, this,
            [this](const QString &fileId, bool succeeded) {
                // Only a failure with an empty fileId counts here; a transfer that carries a file
                // id, or one that succeeds, does not touch the button.
                if (fileId.isEmpty() && !succeeded)
                    m_ok->setEnabled(true);
            });
    connect(m_ok, &QPushButton::clicked, this, &DlgRelationContacts::on_pushButton_OK_clicked);
    connect(cancel, &QPushButton::clicked, this, &DlgRelationContacts::on_pushButton_cancle_clicked);
}

DlgRelationContacts::~DlgRelationContacts() = default;

void DlgRelationContacts::setContacts(const QVector<UserContactNet::ContactListItem> &contacts)
{
    // The dialog object can be filled more than once, so the text, the button state and the labels
    // of the last use are reset first.
    m_relation->clear();
    m_ok->setEnabled(true);
    clearLayout(m_grid);
    for (int n = 0; n < contacts.size(); ++n) {
        auto *label = new QLabel(contacts.at(n).name, this);
        // The id travels in the label's What's This text; there is no separate list, so the OK
        // handler reads the ids back from here.
        label->setWhatsThis(contacts.at(n).id);
        label->setAlignment(Qt::AlignCenter);
        label->setObjectName(QStringLiteral("contactRelationLabel"));
        const int width = label->fontMetrics().horizontalAdvance(contacts.at(n).name);
        label->setStyleSheet(QStringLiteral("max-width:%1px;").arg(scaleByDpi(width + 12)));
        // With three to a row, n = 4 lands in row 4 / 3 = 1, column 4 % 3 = 1, the middle of the
        // second row.
        m_grid->addWidget(label, n / LabelsPerRow, n % LabelsPerRow);
    }
}

void DlgRelationContacts::on_pushButton_OK_clicked()
{
    // An empty relation is refused before the button is disabled, so the user can type one and
    // press OK again.
    if (m_relation->text().isEmpty()) {
        MessageBox box(this);
        box.setText(QStringLiteral("请输入关联关系"), QStringLiteral("确定"));
        box.exec();
        return;
    }
    QStringList ids;
    for (int i = 0; i < m_grid->count(); ++i) {
        // widget() is null for a layout item that holds no widget; such an item adds no id.
        if (QWidget *label = m_grid->itemAt(i)->widget())
            ids << label->whatsThis();
    }
    // One request at a time; the answer reopens the button.
    m_ok->setEnabled(false);
    m_option->addContactsRelation(Global::instance()->userInfo().allUserId, ids, m_relation->text());
}

void DlgRelationContacts::on_pushButton_cancle_clicked()
{
    close();
}

void DlgRelationContacts::slotAddContactsRelationReply(bool reply)
{
    // The button comes back before the result is looked at, so that a failure, which returns
    // early, leaves a dialog that can send again.
    m_ok->setEnabled(true);
    if (!reply) {
        Global::showErrorTip(QStringLiteral("关联失败"));
        return;
    }
    Global::showInfoTip(QStringLiteral("关联成功"));
    close();
}
