#include "workrecord/WigWorkRecordManager.h"

#include <QLabel>
#include <QVBoxLayout>

WigWorkRecordManager::WigWorkRecordManager(int scope, QWidget *parent) : QWidget(parent), m_scope(scope)
{
    setObjectName(QStringLiteral("WigWorkRecordManager"));
    auto *layout = new QVBoxLayout(this);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_moduleIcon"));
    auto *title = new QLabel(QStringLiteral("工作记录"), this);
    title->setObjectName(QStringLiteral("label_moduleTitle"));
    auto *note = new QLabel(QStringLiteral("该模块正在建设中"), this);
    note->setObjectName(QStringLiteral("label_moduleNote"));
    layout->addStretch(2);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(3);
}

void WigWorkRecordManager::showWorkRecord(const QString &id)
{
    m_shownWorkRecordId = id;
}
