#pragma once

#include "common/RequestGeneration.h"
#include "service/net/PaidVideoDefine.h"

#include <QWidget>

class PaidVideoOption;
class WidAddFile;

namespace Ui {
class WigVideoAdvisoryDetail;
}

// One paid video consultation in full, slid in over the video home: the
// client, the type, whether it is finished, the question, the time, the
// call's duration and the client's attachments, with "抢单" while nobody has
// taken it. The panel is emptied when a consultation is asked for, so the
// grab always names the consultation on screen.
class WigVideoAdvisoryDetail final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigVideoAdvisoryDetail)

public:
    explicit WigVideoAdvisoryDetail(QWidget *parent = nullptr);
    ~WigVideoAdvisoryDetail() override;

    void requestAdvisoryDetail(const PaidVideoDefine::videoAdvisoryInfo &info);

    PaidVideoDefine::videoAdvisoryDetailInfo shownAdvisory() const { return m_shown; }
    WidAddFile *attachmentList() const { return m_files; }

signals:
    void signalDetailFanhui();

public slots:
    void OnIamgeFinish(QString path);
    void on_pushButton_fanhui_clicked();
    void on_pushButton_grabOrder_clicked();
    void OnRobbingOrder(bool result, QString msg);
    void OnVideoAdvisoryInfo(PaidVideoDefine::videoAdvisoryDetailInfo info);

private:
    void showAdvisory(const PaidVideoDefine::videoAdvisoryDetailInfo &info);

    PaidVideoOption *m_option;
    PaidVideoDefine::videoAdvisoryDetailInfo m_shown;
    WidAddFile *m_files;
    // The consultation the last grab was sent for.
    QString m_grabbingId;
    // Only the consultation asked for last is shown.
    RequestGeneration m_generation;
    Ui::WigVideoAdvisoryDetail *ui;
};
