#pragma once

#include <QStringList>
#include <QWidget>

class WidAddFile;

namespace Ui {
class WigLawyerAnswers;
}

// The lawyer's answer editor ("律师解答") with Word attachments. On an open
// text consultation the first answer is confirmed first: only the answer the
// client picks is paid. The editor keeps the answer until the page says the
// service took it.
class WigLawyerAnswers final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigLawyerAnswers)

public:
    explicit WigLawyerAnswers(QWidget *parent);
    ~WigLawyerAnswers() override;

    void setConfirmFirstAnswer(bool confirm);
    bool confirmFirstAnswer() const { return m_confirmFirstAnswer; }
    void setPlaceholderText(const QString &text);
    void setServiceType(int serviceType) { m_serviceType = serviceType; }
    // The service took the answer: the editor starts empty again.
    void clearAnswer();

signals:
    void signalAnswer(QString text, QStringList files);

public slots:
    void on_pushButton_answer_clicked();
    void on_pushButton_click_upload_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::WigLawyerAnswers *ui;
    WidAddFile *m_files;
    QStringList m_chosenPaths;
    bool m_confirmFirstAnswer = false;
    int m_serviceType = 0;
};
