/*
 * Draws one numbered entry: the tool tip holds the full text, the label shows as much of it as
 * fits, and a left click marks the entry as selected before sigClicked goes out.
 */
#include "case/WigDossierTypeItem.h"

#include "ui_WigDossierTypeItem.h"

#include "common/UiUtils.h"

#include <QMouseEvent>

WigDossierTypeItem::WigDossierTypeItem(int number, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WigDossierTypeItem>()), m_number(number)
{
    ui->setupUi(this);
    installEventFilter(this);
}

WigDossierTypeItem::~WigDossierTypeItem() = default;

void WigDossierTypeItem::setTypeInfo(const LawCaseEleDossierDefine::DossierTypeInfo &info)
{
    m_info = info;
    const QString text = QString::number(m_number) + QStringLiteral("、") + info.name;
    ui->label_dossierType_name->setText(text);
    ui->label_dossierType_name->setToolTip(text);
}

void WigDossierTypeItem::setSelected(bool selected)
{
    // The casts give the braced list a single element type, which two different pointer types
    // would not. Both widgets need the property and a repolish, as a changed property alone does
    // not restyle them.
    for (QWidget *widget : {static_cast<QWidget *>(ui->frame_dossierTypeItem),
                            static_cast<QWidget *>(ui->label_dossierType_name)}) {
        widget->setProperty("select", selected);
        repolishWidget(widget);
    }
}

bool WigDossierTypeItem::eventFilter(QObject *watched, QEvent *event)
{
    // A click selects but never unselects: clicking a selected entry emits sigClicked again, and
    // clearing the mark takes a call to setSelected(false).
    if (watched == this && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        setSelected(true);
        emit sigClicked();
    }
    return QWidget::eventFilter(watched, event);
}

void WigDossierTypeItem::showEvent(QShowEvent *event)
{
    // The tool tip keeps the whole text, so a later, wider showing is
    // elided from it rather than from an already shortened text.
    QLabel *label = ui->label_dossierType_name;
    label->setText(elideText(label->toolTip(), label->font(), label->width()));
    QWidget::showEvent(event);
}
