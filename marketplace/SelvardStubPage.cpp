/*
 * Fills a bare page with the stub layout and hands back the two widgets the caller still has to
 * connect or fill.
 */
#include "marketplace/SelvardStubPage.h"

#include "common/WigUnderConstruction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SelvardStub buildSelvardStub(QWidget *page, const QString &title)
{
    // The struct only borrows its pointers: both widgets are children of the page and die with it.
    SelvardStub stub;
    // This becomes the page's own layout, so the page must not have one yet.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *bar = new QHBoxLayout;
    stub.back = new QPushButton(QStringLiteral("返回"), page);
    stub.back->setObjectName(QStringLiteral("pushButton_selvardStubBack"));
    stub.back->setCursor(Qt::PointingHandCursor);
    bar->addWidget(stub.back);
    bar->addStretch();
    layout->addLayout(bar);
    // Stretch 1 gives the note the spare height.
    layout->addWidget(new WigUnderConstruction(title, page), 1);
    stub.detail = new QLabel(page);
    stub.detail->setObjectName(QStringLiteral("label_selvardStubDetail"));
    stub.detail->setAlignment(Qt::AlignHCenter);
    stub.detail->setWordWrap(true);
    layout->addWidget(stub.detail);
    // Pages slide over their host: they paint their own background.
    page->setAttribute(Qt::WA_StyledBackground, true);
    return stub;
}
