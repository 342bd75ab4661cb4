#include "home/DlgArticlesOfLaw.h"

#include "common/UiUtils.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

DlgArticlesOfLaw::DlgArticlesOfLaw(QWidget *parent) : CommonDialog(QStringLiteral("每日法条"), parent)
{
    auto *content = new QFrame(this);
    auto *layout = new QVBoxLayout(content);
    auto *title = new QLabel(QStringLiteral("每日法条"), content);
    title->setObjectName(QStringLiteral("label_moduleTitle"));
    auto *note = new QLabel(QStringLiteral("该模块正在建设中"), content);
    note->setObjectName(QStringLiteral("label_moduleNote"));
    layout->addStretch();
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch();
    setContentWidget(content);
    setFixedSize(scaleByDpi(420), scaleByDpi(320));
}

void DlgArticlesOfLaw::getLawArticlesInfo()
{
    ++m_articleRequests;
}
