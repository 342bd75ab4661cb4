#pragma once

#include "case/net/LawCaseNet.h"

#include <QWidget>

namespace Ui {
class WigCaseShowItem;
}

// One card of the case list: name, client, current stage link, reminder
// count, the latest dynamic with its author's head image and the creation
// time. Hovering reveals the operation buttons; the card asks for the
// confirmations and emits signals, the list's owner does the work. A missing
// head picture is fetched once per run.
class WigCaseShowItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigCaseShowItem)

public:
    explicit WigCaseShowItem(QWidget *parent = nullptr);
    ~WigCaseShowItem() override;

    void setCaseInfo(const LawCaseNet::LawCase &lawCase);
    // Shows the case at the width given, laid out and elided at once (the
    // list draws its rows with such a card).
    void showCase(const LawCaseNet::LawCase &lawCase, int width);
    const LawCaseNet::LawCase &caseInfo() const { return m_case; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // 0 modify, 1 add a co-handling lawyer, 3 delete (confirmed), 5 quit (confirmed).
    void signalCaseOperation(int index, QString caseId);
    // status: what the case is to become, "2102" closed or "2101" in progress.
    void signalendCase(QString caseId, QString status);
    // top: the pin state the case is to get.
    void signalTopping(QString caseId, int top);
    void signalClicked(QString caseId);
    // A head picture this card asked for has been fetched (or not).
    void signalHeadImageArrived();

public slots:
    void setHeadPixmap(QString path);

private slots:
    void on_pushButton_addCaseLawyer_clicked();
    void on_pushButton_deleteCase_clicked();
    void on_pushButton_topCase_clicked();
    void on_pushButton_quitCase_clicked();
    void on_pushButton_itemEndCase_clicked();
    void on_pushButton_itemModifyCase_clicked();

private:
    void elideLabels();
    // Applies the layouts that changed, then elides the texts to the room
    // they leave.
    void layOutAndElide();
    void setEntered(bool entered);
    void loadHeadImage();
    bool confirm(const QString &text, const QString &okText);

    Ui::WigCaseShowItem *ui;
    LawCaseNet::LawCase m_case;
    QString m_headPath;
};
