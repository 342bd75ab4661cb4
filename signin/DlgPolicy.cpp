/*
 * Shows a fixed service agreement in a list widget and tells listeners how the user leaves it. The
 * constructor turns the section table into list rows and numbers the radio buttons in the same
 * order, so a button's id leads to its section's rows by arithmetic alone. The table, the button
 * list and the two rows per section therefore have to change together. Both ways out through the
 * buttons emit their signals first and close afterwards; acceptance is only signalled, not stored.
 */
#include "signin/DlgPolicy.h"
#include "ui_DlgPolicy.h"

#include "common/FormScale.h"

#include <QButtonGroup>
#include <QDebug>
#include <QListWidgetItem>

namespace {

struct Section
{
    const char *heading;
    const char *body;
};

// Each section takes two rows of the list: its heading, then its body.
const Section AgreementSections[] = {
    {"    1.提示条款",
     "1.1 欢迎您使用Pelvano软件。本协议是您与Pelvano软件运营方（以下简称“运营方”）之间就注册、"
     "登录和使用本软件及相关服务所订立的协议。\n"
     "1.2 "
     "在注册之前，请您仔细阅读本协议的全部内容，特别是免除或限制运营方责任的条款、对您的权利进行限制的条款"
     "以及争议解决和法律适用条款。如您不同意本协议的任何内容，请立即停止注册。\n"
     "1.3 您勾选“本人已阅读并同意软件服务协议”并完成注册，即表示您已充分阅读、理解并接受本协议的全部内容，"
     "本协议即在您与运营方之间产生法律效力。\n"
     "1.4 运营方可根据法律法规的变化及服务运营的需要修订本协议，修订后的协议在软件内公布后生效。"
     "您继续使用本软件的，视为接受修订后的协议；您不同意修订内容的，应停止使用本软件。"},
    {"    2.使用规则",
     "2.1 本软件面向执业律师、律师事务所工作人员及其他法律服务从业者，提供案件管理、日程安排、文书协作、"
     "知识检索与即时沟通等服务。\n"
     "2.2 您应使用真实、准确、完整的身份信息进行注册，包括手机号码、电子邮箱、真实姓名及所在律师事务所，"
     "并在信息变更时及时更新。因信息不实造成的后果由您自行承担。\n"
     "2.3 您的账号仅限本人使用，不得转让、出借或出售。您应妥善保管账号、密码及验证码，"
     "因您保管不善造成的损失由您自行承担；发现账号被他人使用的，应立即通知运营方。\n"
     "2.4 您在使用本软件时应遵守法律法规及律师执业规范，不得上传、存储或传播违法、侵权或违背公序良俗的内容，"
     "不得泄露委托人的商业秘密和个人隐私。\n"
     "2.5 您不得以任何方式干扰本软件的正常运行，不得对本软件进行反向工程、反向编译或试图获取源代码，"
     "不得利用本软件从事任何危害网络安全的活动。\n"
     "2.6 您通过本软件与同事、委托人或其他用户交流时，应对自己发布的内容负责。\n"
     "2.7 "
     "您违反上述规则的，运营方有权视情节采取警示、限制功能、暂停或终止服务等措施，并保留追究法律责任的权利"
     "。"},
    {"    3.知识产权",
     "3.1 本软件及其界面设计、程序代码、图标、文字说明、数据库等内容的知识产权归运营方或相关权利人所有，"
     "受著作权法、商标法等法律法规的保护。\n"
     "3.2 未经运营方书面许可，任何人不得复制、修改、传播、出租或以其他方式使用上述内容，"
     "也不得将其用于任何商业目的。\n"
     "3.3 您在本软件中创建或上传的案件资料、文书及其他内容，其权利归您或相关权利人所有。"
     "您授权运营方在提供服务所必需的范围内存储、处理和传输这些内容。\n"
     "3.4 本软件中引用的法律法规、裁判文书等公开信息，仅供您在执业活动中参考使用。\n"
     "3.5 您认为本软件中的内容侵犯您的合法权益的，可向运营方提交书面通知，运营方将依法处理。"},
    {"    4.隐私政策",
     "4.1 运营方重视您的个人信息和您所处理的委托人信息的保护，仅在提供服务所必需的范围内收集和使用信息，"
     "并遵守合法、正当、必要的原则。\n"
     "4.2 为完成注册和身份验证，运营方需要收集您的手机号码、电子邮箱、真实姓名及执业机构等信息；"
     "为向您发送验证码，运营方会将您的手机号码或电子邮箱提供给短信或邮件服务商。\n"
     "4.3 您在使用过程中产生的案件资料、日程、文书和沟通记录，运营方仅为向您提供服务而存储和处理，"
     "不会用于其他目的。\n"
     "4.4 运营方采取加密传输、访问控制、数据备份等合理的技术和管理措施保护您的信息，"
     "防止信息泄露、毁损或丢失。\n"
     "4.5 除法律法规另有规定或取得您的同意外，运营方不会向任何第三方提供您的个人信息。\n"
     "4.6 您可以在软件内查询、更正您的个人信息，也可以申请注销账号；账号注销后，"
     "运营方将依法删除或匿名化处理您的个人信息。\n"
     "4.7 发生个人信息安全事件时，运营方将依法及时告知您，并采取补救措施。"},
    {"    5.免责声明",
     "5.1 本软件提供的法规检索、费用计算、文书模板等辅助功能仅供参考，不构成法律意见，"
     "您应结合具体情况自行判断并承担相应责任。\n"
     "5.2 因不可抗力、网络故障、系统维护或第三方原因导致服务中断或数据延迟的，运营方不承担责任，"
     "但将尽力减少由此给您造成的影响，并在合理时间内恢复服务。\n"
     "5.3 运营方建议您对重要资料另行备份。因您自行删除或误操作造成的数据丢失，运营方不承担责任。\n"
     "5.4 您因违反本协议或法律法规而产生的任何纠纷或损失，由您自行承担；"
     "给运营方或第三方造成损失的，您应依法予以赔偿。\n"
     "5.5 本软件中可能包含第三方提供的服务或链接，该等服务由第三方负责，运营方不对其内容作出保证。"},
    {"    6.法律适用与管辖", "6.1 本协议的订立、生效、履行和解释均适用中华人民共和国法律。\n"
                             "6.2 "
                             "因本协议产生的争议，双方应友好协商解决；协商不成的，任何一方均可向运营方所在地"
                             "有管辖权的人民法院提起诉讼。\n"
                             "6.3 本协议任一条款被认定为无效的，不影响其他条款的效力。\n"
                             "6.4 本协议的标题仅为方便阅读而设，不影响条款的含义和解释。\n"
                             "6.5 您对本协议有任何疑问，可通过软件内的意见反馈与运营方联系。"},
};

constexpr int HeadingPointSize = 10;
constexpr int BodyPointSize = 9;
// Zero-based index into AgreementSections, so 1 is the section whose heading reads "2.使用规则"; it
// has to follow that section if the table is reordered.
constexpr int TermsOfUseSection = 1;

} // namespace

DlgPolicy::DlgPolicy(QWidget *parent)
    : CommonDialog(QStringLiteral("服务协议"), parent), ui(std::make_unique<Ui::DlgPolicy>())
{
    // Comes before any use of the ui widgets, whose pointers are not valid until the form has been
    // set up.
    setupForm(*ui);
    scaleFormByDpi(ui->frame);

    m_sections = new QButtonGroup(this);
    const QList<QRadioButton *> buttons{ui->radioButton,   ui->radioButton_2, ui->radioButton_3,
                                        ui->radioButton_4, ui->radioButton_5, ui->radioButton_6};
    // The ids are given explicitly because slotButtonClicked() computes with them; left to itself,
    // QButtonGroup would assign negative ids.
    for (int i = 0; i < buttons.size(); ++i)
        m_sections->addButton(buttons.at(i), i);
    connect(m_sections, &QButtonGroup::idClicked, this, &DlgPolicy::slotButtonClicked);

    fillAgreement();

    connect(ui->checkBox, &QCheckBox::stateChanged, this, &DlgPolicy::slotStateChange);
    connect(ui->btn_ok, &QPushButton::clicked, this, &DlgPolicy::slotOk);
    connect(ui->btn_cancel, &QPushButton::clicked, this, &DlgPolicy::slotCancel);
}

// Defined here, where Ui::DlgPolicy is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
DlgPolicy::~DlgPolicy() = default;

// Appends without clearing the list, so a second call would double the rows; the constructor calls
// it once.
void DlgPolicy::fillAgreement()
{
    QFont headingFont = ui->listWidget_pllicy->font();
    headingFont.setPointSize(HeadingPointSize);
    QFont bodyFont = ui->listWidget_pllicy->font();
    bodyFont.setPointSize(BodyPointSize);
    int section = 0;
    for (const Section &text : AgreementSections) {
        // An item built with the list as its parent is appended to it and owned by it, so the
        // order of creation fixes the rows: section 0 takes rows 0 and 1, section 5 rows 10 and
        // 11.
        auto *heading = new QListWidgetItem(QString::fromUtf8(text.heading), ui->listWidget_pllicy);
        heading->setFont(headingFont);
        auto *body = new QListWidgetItem(QString::fromUtf8(text.body), ui->listWidget_pllicy);
        body->setFont(bodyFont);
        // The other bodies keep the default alignment of a list item.
        if (section == TermsOfUseSection)
            body->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        ++section;
    }
}

void DlgPolicy::slotStateChange(int state)
{
    ui->btn_ok->setEnabled(state == Qt::Checked);
}

void DlgPolicy::slotButtonClicked(int index)
{
    // With two rows per section, id 3 (radioButton_4) leads to row 6, the fourth heading. item()
    // returns null for a row outside the list, and then nothing scrolls.
    if (QListWidgetItem *heading = ui->listWidget_pllicy->item(2 * index))
        ui->listWidget_pllicy->scrollToItem(heading, QAbstractItemView::PositionAtTop);
}

void DlgPolicy::slotOk()
{
    // WigLogin opens the registration form on this signal, through a direct connection, so that
    // form is shown before this dialog closes.
    emit signalAccept();
    emit signalChecked(ui->checkBox->isChecked());
    close();
}

void DlgPolicy::slotCancel()
{
    // Reports the box even when it is ticked, but without signalAccept(), so cancelling does not
    // lead on to registration.
    emit signalChecked(ui->checkBox->isChecked());
    close();
}
