/*
 * Fills one card from a template record and turns mouse events on its labels into signals that
 * carry the stored template's id. The labels are plain widgets without a click signal, so the card
 * filters their events. m_templet is the shared state: the names are elided from it again after
 * each resize, and the click signals read the id from it.
 */
#include "case/WidgetTemplateLibrary.h"
#include "ui_WidgetTemplateLibrary.h"

#include "common/ElidedText.h"
#include "common/UiUtils.h"

#include <QEvent>

namespace {
// Hiding the text by zero alpha instead of hide() keeps the label in the layout and still able to
// get the Enter event that reveals it.
const QString ShownDelete = QStringLiteral("color: rgb(255, 0, 0);");
const QString HiddenDelete = QStringLiteral("color: rgba(255, 0, 0 ,0);");
} // namespace

WidgetTemplateLibrary::WidgetTemplateLibrary(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WidgetTemplateLibrary>())
{
    ui->setupUi(this);
    setFixedHeight(scaleByDpi(120));
    ui->label_preview->installEventFilter(this);
    ui->label_apply->installEventFilter(this);
    ui->label_delete->installEventFilter(this);
    // The names a user gave take the card's width; they never widen the
    // card, and with it the library's grid, past its view.
    for (QLabel *label : {ui->label_TemplateName, ui->label_author})
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
}

WidgetTemplateLibrary::~WidgetTemplateLibrary() = default;

// m_templet has to be set before showNames(), which reads the names from there. With isPublic at 0
// the delete label is shown but starts transparent; with another value it is taken off the card.
void WidgetTemplateLibrary::setTemplet(const LawCaseNet::TempletInfoDetail &templet)
{
    m_templet = templet;
    showNames();
    ui->label_date->setText(templet.created);
    if (templet.isPublic != 0) {
        ui->label_delete->hide();
    } else {
        ui->label_delete->setStyleSheet(HiddenDelete);
        ui->label_delete->show();
    }
}

void WidgetTemplateLibrary::showNames()
{
    elideToOwnWidths({{ui->label_TemplateName, m_templet.name}, {ui->label_author, m_templet.publisher}});
}

// Eliding starts from the full names in m_templet, not from the labels' text, so a card that grows
// again gets back the characters it had cut.
void WidgetTemplateLibrary::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showNames();
}

// label_apply is left out on purpose of the toggled labels: it stays usable on a card that has no
// template.
void WidgetTemplateLibrary::setTempletLabelsVisible(bool visible)
{
    ui->label_TemplateName->setVisible(visible);
    ui->label_4->setVisible(visible);
    ui->label_date->setVisible(visible);
    ui->label_5->setVisible(visible);
    ui->label_preview->setVisible(visible);
    ui->label_delete->setVisible(visible);
}

bool WidgetTemplateLibrary::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (watched == ui->label_preview)
            emit signalPreviewTemplet(m_templet.templetId);
        else if (watched == ui->label_apply)
            emit signalApplyTemplet(m_templet.templetId);
        else if (watched == ui->label_delete)
            emit signalDeleteTemplet(m_templet.templetId);
        break;
    case QEvent::Enter:
        if (watched == ui->label_delete)
            ui->label_delete->setStyleSheet(ShownDelete);
        break;
    case QEvent::Leave:
        if (watched == ui->label_delete)
            ui->label_delete->setStyleSheet(HiddenDelete);
        break;
    default:
        break;
    }
    // Label events are only observed here and go on to the base class, so the labels still handle
    // them as usual.
    return QWidget::eventFilter(watched, event);
}
