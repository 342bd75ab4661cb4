#pragma once

#include "case/net/LawCaseNet.h"

#include <QVariant>
#include <QWidget>

class FindEdit;
class LawCaseOption;

namespace Ui {
class WigAnYouEdit;
}

// One cause-of-action row: an edit that searches the causes of the stored
// case type on every keystroke, and an add (first row) or delete (further
// rows) label. Only the text is kept.
class WigAnYouEdit final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAnYouEdit)

public:
    explicit WigAnYouEdit(QWidget *parent);
    ~WigAnYouEdit() override;

    QString text() const;
    // Starts no search.
    void setText(const QString &text);
    // Empties the edit (no search) and keeps the case type for later searches.
    void setCauseNatureId(const QString &causeNatureId);
    QString causeNatureId() const { return m_causeNatureId; }
    void setFirst(bool first);

    FindEdit *findEdit() const { return m_findEdit; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalAddAy();
    void signalDeleteAy();

public slots:
    void slotAyTextChanged(QString text);
    void slotGetCause(QVector<LawCaseNet::CaseCommonReply> reply);
    void slotAySelectData(QVariant data);

private:
    Ui::WigAnYouEdit *ui;
    FindEdit *m_findEdit = nullptr;
    LawCaseOption *m_caseOption = nullptr;
    QString m_causeNatureId;
    // The newest search; older answers are dropped so the list matches the text.
    int m_generation = 0;
};
