#pragma once

#include "advisory/net/AdvisoryUnitNet.h"
#include "common/CommonDialog.h"
#include "network/net/NetworkDefine.h"

#include <memory>

class AdvisoryUnitOption;
class WidAddFile;
class WigAdviserStarClass;
namespace Ui {
class DlgEditAdvisoryUnit;
}

// The unit form "顾问单位": adds a unit or modifies one, with its business
// licence images. It posts the whole unit and closes at once; the tip and
// signalUpdateAdvistoryUnit follow the service's answer.
class DlgEditAdvisoryUnit final : public CommonDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DlgEditAdvisoryUnit)

public:
    explicit DlgEditAdvisoryUnit(QWidget *parent);
    ~DlgEditAdvisoryUnit() override;

    // With add, the form is emptied for a new unit.
    void setAddMode(bool add);
    // Empties the form and asks for the unit; the form takes it, and modify
    // mode, when the reply arrives. Saving waits for it.
    void loadAdvisoryUnit(const QString &advisoryUnitId);

    WidAddFile *files() const { return m_files; }
    WigAdviserStarClass *stars() const { return m_stars; }

signals:
    void signalUpdateAdvistoryUnit();

public slots:
    void on_pushButton_Ok_clicked();
    void on_pushButton_cancle_clicked();
    void slotGetIndustry(QVector<Network::CommonStrPair> industries);
    void slotGetAdvisoryUnitInfo(AdvisoryUnitNet::AdvisoryUnit unit);
    void slotEditAdvisoryUnit(bool result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearForm();
    void addImages();
    void setWaiting(bool waiting);

    std::unique_ptr<Ui::DlgEditAdvisoryUnit> ui;
    AdvisoryUnitOption *m_option;
    WigAdviserStarClass *m_stars;
    WidAddFile *m_files;
    bool m_industryRequested = false;
    QString m_advisoryUnitId;
    bool m_addMode = true;
    QString m_industryName;
    // The unit loadAdvisoryUnit asked for last; only its reply fills the form,
    // and "保存" waits for it.
    QString m_requestedUnitId;
};
