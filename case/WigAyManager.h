#pragma once

#include <QStringList>
#include <QWidget>

class QVBoxLayout;
class WigAnYouEdit;

// The cause-of-action editor of the case form: a column of cause rows, the
// first with an add label, every further one with a delete label. New rows
// search the causes of the case type last set.
class WigAyManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAyManager)

public:
    explicit WigAyManager(QWidget *parent);
    ~WigAyManager() override;

    // Removes every row and adds one empty first row.
    void clearAy();
    // Keeps the case type and hands it to every row, which empties it.
    void setCauseNatureId(const QString &causeNatureId);
    void setAyList(const QStringList &names);
    // The non-empty texts of the rows, in row order.
    QStringList getAyList() const;

    int rowCount() const;
    WigAnYouEdit *row(int index) const;

public slots:
    void slotAddAyWidget();
    void slotDeleteAy();

private:
    WigAnYouEdit *addFirstRow();
    WigAnYouEdit *addFurtherRow();

    QVBoxLayout *m_layout = nullptr;
    QString m_causeNatureId;
};
