#pragma once

#include "common/CommonDialog.h"
#include "marketplace/net/SelvardProfileNet.h"

#include <QVector>

#include <memory>

namespace Ui {
class WigSelfIntroductionTemplateForm;
}

// The service's samples of a self-introduction, one tab each; the chosen one
// replaces the lawyer's introduction.
class WigSelfIntroductionTemplate final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigSelfIntroductionTemplate)

public:
    explicit WigSelfIntroductionTemplate(QWidget *parent);
    ~WigSelfIntroductionTemplate() override;

    void setTemplates(const QVector<SelvardNet::InfoTemplateInfo> &templates);

signals:
    void signalUseTemplate(QString content);

public slots:
    void on_pushButton_yymb_clicked();
    void slotButtonClicked();

private:
    std::unique_ptr<Ui::WigSelfIntroductionTemplateForm> ui;
    QVector<SelvardNet::InfoTemplateInfo> m_templates;
};
