/*
 * Offers introduction texts to choose from, one button per template, with the chosen text in an
 * edit field. setTemplates can be called repeatedly and rebuilds the buttons each time. A button
 * carries its index into m_templates, which slotButtonClicked uses to find the text.
 */
#include "marketplace/WigSelfIntroductionTemplate.h"
#include "ui_WigSelfIntroductionTemplate.h"

#include <QToolButton>

WigSelfIntroductionTemplate::WigSelfIntroductionTemplate(QWidget *parent)
    : CommonDialog(QStringLiteral("个人介绍模板"), parent),
      ui(std::make_unique<Ui::WigSelfIntroductionTemplateForm>())
{
    setObjectName(QStringLiteral("WigSelfIntroductionTemplate"));
    setupForm(*ui);
}

WigSelfIntroductionTemplate::~WigSelfIntroductionTemplate() = default;

void WigSelfIntroductionTemplate::setTemplates(const QVector<SelvardNet::InfoTemplateInfo> &templates)
{
    QLayout *bar = ui->horizontalLayout_toolBar;
    // takeAt only detaches an item, so the button and its layout item are deleted separately. The
    // trailing stretch has no widget, and deleting null is harmless.
    while (QLayoutItem *item = bar->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QToolButton *first = nullptr;
    for (int i = 0; i < templates.size(); ++i) {
        auto *button = new QToolButton(ui->frame_toolBar);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setProperty("underLine", true);
        // Holds the zero-based index while the label counts from 1: the button "模板1" carries 0.
        button->setWhatsThis(QString::number(i));
        button->setText(QStringLiteral("模板%1").arg(i + 1));
        connect(button, &QToolButton::clicked, this, &WigSelfIntroductionTemplate::slotButtonClicked);
        ui->horizontalLayout_toolBar->addWidget(button, 0, Qt::AlignLeft);
        if (!first)
            first = button;
    }
    ui->textEdit->clear();
    if (first) {
        // setChecked emits no clicked signal, so the first template's text is set directly.
        first->setChecked(true);
        ui->textEdit->setPlainText(templates.first().content);
    }
    ui->horizontalLayout_toolBar->addStretch();
    m_templates = templates;
}

void WigSelfIntroductionTemplate::slotButtonClicked()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    bool ok = false;
    const int index = button ? button->whatsThis().toInt(&ok) : -1;
    // Text that is not a number, or an index outside the current templates, leaves the field
    // unchanged.
    if (ok && index >= 0 && index < m_templates.size())
        ui->textEdit->setPlainText(m_templates.at(index).content);
}

void WigSelfIntroductionTemplate::on_pushButton_yymb_clicked()
{
    // Sends the text as it stands in the field, not the stored template.
    emit signalUseTemplate(ui->textEdit->toPlainText());
    close();
}
