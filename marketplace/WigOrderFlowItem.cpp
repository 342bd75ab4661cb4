/*
 * Displays one stage of an order's flow by setting dynamic properties on its labels and frame and
 * then polishing them again so that the style sheet picks them up. setStageLinkInfo must come
 * first, because setChecked builds the mark from the position stored there.
 */
#include "marketplace/WigOrderFlowItem.h"
#include "ui_WigOrderFlowItem.h"

#include "common/UiUtils.h"

namespace {

constexpr int kFlowItemHeight = 46;

} // namespace

WigOrderFlowItem::WigOrderFlowItem(QWidget *parent) : QWidget(parent), ui(new Ui::WigOrderFlowItem)
{
    ui->setupUi(this);
    setFixedHeight(scaleByDpi(kFlowItemHeight));
}

WigOrderFlowItem::~WigOrderFlowItem()
{
    delete ui;
}

// Builds the value the style sheet matches for the icon: position 3 gives "3", or "3_hover" when
// highlighted.
QString WigOrderFlowItem::positionMark(bool highlighted) const
{
    const QString number = QString::number(m_position);
    return highlighted ? number + QStringLiteral("_hover") : number;
}

void WigOrderFlowItem::setStageLinkInfo(const SelvardOrderNet::OrderFlowInfo &info, int position)
{
    m_info = info;
    m_position = position;
    ui->label_stageLinkName->setText(shownText(info.name));
    // Any status other than 0 counts as finished; a finished stage starts with the highlighted
    // mark.
    const bool finished = info.status != 0;
    ui->label_stageLinkName->setProperty("finish", finished);
    ui->label_stageLinkIcon->setProperty("showProperty", positionMark(finished));
    repolish();
}

void WigOrderFlowItem::setChecked(bool checked)
{
    ui->label_stageLinkName->setProperty("checked", checked);
    // The mark now follows the selection alone, so whichever of setStageLinkInfo and setChecked
    // ran last decides it.
    ui->label_stageLinkIcon->setProperty("showProperty", positionMark(checked));
    ui->frame_stageLink->setProperty("checked", checked);
    repolish();
}

void WigOrderFlowItem::setStatus(int status)
{
    // The stored copy is updated as well, so stageLinkInfo returns the new status; the mark is
    // left as it is.
    m_info.status = status;
    ui->label_stageLinkName->setProperty("finish", status != 0);
    repolish();
}

// Qt does not re-evaluate property selectors when a dynamic property changes, so without this the
// old look would stay.
void WigOrderFlowItem::repolish()
{
    repolishWidget(ui->label_stageLinkName);
    repolishWidget(ui->label_stageLinkIcon);
    repolishWidget(ui->frame_stageLink);
}
