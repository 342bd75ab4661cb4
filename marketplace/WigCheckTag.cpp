/*
 * Wraps a checkable button and a close button into one chip. The inner button holds the state that
 * tagId(), text() and isChecked() read back, while the full name is kept apart because the button
 * may show a shortened one. The event filter on that button turns entering and leaving into a tool
 * tip.
 */
#include "marketplace/WigCheckTag.h"

#include "common/ElidedText.h"
#include "ui_WigCheckTag.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>

WigCheckTag::WigCheckTag(QWidget *parent, bool hideClose) : QWidget(parent), ui(new Ui::WigCheckTag)
{
    ui->setupUi(this);
    // Chips with and without a close button line up in the picker's rows.
    QSizePolicy closePolicy = ui->pushButton_tagClose->sizePolicy();
    // A hidden widget normally gives up its place in the layout; this keeps the close button's
    // room when hideClose is true.
    closePolicy.setRetainSizeWhenHidden(true);
    ui->pushButton_tagClose->setSizePolicy(closePolicy);
    ui->pushButton_tagClose->setVisible(!hideClose);
    connect(ui->pushButton_tagClose, &QPushButton::clicked, this, &WigCheckTag::signalClose);
    ui->pushButton_articleTag->installEventFilter(this);
}

WigCheckTag::~WigCheckTag()
{
    delete ui;
}

void WigCheckTag::setTag(const Network::CommonStrPair &tag, bool checked)
{
    m_tagId = tag.id;
    m_tagName = tag.name;
    // The button's whatsThis text serves as storage for the identifier; tagId() reads it from
    // there.
    ui->pushButton_articleTag->setWhatsThis(tag.id);
    ui->pushButton_articleTag->setChecked(checked);
    // Elided to the room inside the chip's border and padding, at the width
    // its rules give it.
    QPushButton *button = ui->pushButton_articleTag;
    button->setText(elideButtonText(button, tag.name, QWIDGETSIZE_MAX));
}

void WigCheckTag::setCheckedText(const QString &text, bool checked)
{
    ui->pushButton_articleTag->setChecked(checked);
    ui->pushButton_articleTag->setText(text);
}

QString WigCheckTag::tagId() const
{
    return ui->pushButton_articleTag->whatsThis();
}

QString WigCheckTag::text() const
{
    return ui->pushButton_articleTag->text();
}

bool WigCheckTag::isChecked() const
{
    return ui->pushButton_articleTag->isChecked();
}

bool WigCheckTag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->pushButton_articleTag) {
        // A chip filled only through setCheckedText() has no full name, so entering it shows no
        // tip.
        if (event->type() == QEvent::Enter && !m_tagName.isEmpty())
            QToolTip::showText(QCursor::pos(), m_tagName, ui->pushButton_articleTag);
        else if (event->type() == QEvent::Leave)
            QToolTip::hideText();
    }
    return QWidget::eventFilter(watched, event);
}
