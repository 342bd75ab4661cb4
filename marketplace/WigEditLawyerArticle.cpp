#include "marketplace/WigEditLawyerArticle.h"

#include "common/WigUnderConstruction.h"

#include <QVBoxLayout>

WigEditLawyerArticle::WigEditLawyerArticle(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("WigEditLawyerArticle"));
    setWindowTitle(QStringLiteral("律师文章"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WigUnderConstruction(QStringLiteral("律师文章"), this));
}

void WigEditLawyerArticle::showArticle(const QString &id)
{
    m_id = id;
}
