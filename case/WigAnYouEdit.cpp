/*
 * Offers causes of action while the user types. Each edit raises m_generation and sends the text,
 * the case type and that number through m_caseOption. The answer comes back to slotGetCause, which
 * fills the edit's list only if the number is still the newest. The two labels are watched by
 * eventFilter and turned into signals, so the owner of the row decides what adding or deleting
 * means.
 */
#include "case/WigAnYouEdit.h"

#include "case/net/LawCaseOption.h"
#include "common/FindEdit.h"
#include "common/FormScale.h"
#include "common/Global.h"
#include "ui_WigAnYouEdit.h"

#include <QEvent>

WigAnYouEdit::WigAnYouEdit(QWidget *parent) : QWidget(parent), ui(new Ui::WigAnYouEdit)
{
    ui->setupUi(this);
    scaleFormByDpi(this);

    m_findEdit = new FindEdit(this);
    m_findEdit->setObjectName(QStringLiteral("ayFindEdit"));
    ui->horizontalLayout_ay->addWidget(m_findEdit);
    connect(m_findEdit, &FindEdit::textEdited, this, &WigAnYouEdit::slotAyTextChanged);
    connect(m_findEdit, &FindEdit::signalSelectData, this, &WigAnYouEdit::slotAySelectData);

    m_caseOption = new LawCaseOption(this);
    connect(m_caseOption, &LawCaseOption::signalGetCause, this, &WigAnYouEdit::slotGetCause);

    ui->label_addCommon->installEventFilter(this);
    ui->label_deleteCommon->installEventFilter(this);
    // A row starts as a further row, with the delete label. The owner calls setFirst(true) for the
    // first one.
    setFirst(false);
}

WigAnYouEdit::~WigAnYouEdit()
{
    delete ui;
}

QString WigAnYouEdit::text() const
{
    return m_findEdit->text();
}

void WigAnYouEdit::setText(const QString &text)
{
    m_findEdit->setText(text);
}

void WigAnYouEdit::setCauseNatureId(const QString &causeNatureId)
{
    m_findEdit->clear();
    m_causeNatureId = causeNatureId;
}

void WigAnYouEdit::setFirst(bool first)
{
    ui->label_addCommon->setVisible(first);
    ui->label_deleteCommon->setVisible(!first);
}

bool WigAnYouEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == ui->label_addCommon)
            emit signalAddAy();
        else if (watched == ui->label_deleteCommon)
            emit signalDeleteAy();
    }
    // The event is passed on after the signal, so this object must outlive whatever a receiver
    // does with signalDeleteAy.
    return QWidget::eventFilter(watched, event);
}

void WigAnYouEdit::slotAyTextChanged(QString text)
{
    // The number travels with the request. Typing two characters sends 1 and then 2. If answer 1
    // comes in late, slotGetCause compares "1" with "2" and drops it.
    ++m_generation;
    m_caseOption->getCause(Global::instance()->userInfo().allUserId, m_causeNatureId, text,
                           QString::number(m_generation));
}

void WigAnYouEdit::slotGetCause(QVector<LawCaseNet::CaseCommonReply> reply)
{
    if (m_caseOption->replyUserData() != QString::number(m_generation))
        return;
    FindEdit::FindData data;
    for (const LawCaseNet::CaseCommonReply &cause : reply)
        data.insert(cause.id, qMakePair(cause.name, QVariant::fromValue(cause)));
    m_findEdit->setFindData(data);
}

void WigAnYouEdit::slotAySelectData(QVariant data)
{
    // The edit has taken the cause's name already; only the text is kept.
    Q_UNUSED(data)
}
