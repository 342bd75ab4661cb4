#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class DeleteDelegate;
class QStandardItemModel;
class QTableView;
class SelvardOption;

// What the home page's advisory units and success cases share: a table of
// entries (shown text, identifier kept in the WhatsThis role) with a delete
// button per row after a question, read again on every show and after every
// successful change.
class LawyerHomePageList : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LawyerHomePageList)

public:
    struct Entry
    {
        QString text;
        QString id;
    };

    QStandardItemModel *model() const { return m_model; }

protected:
    explicit LawyerHomePageList(QWidget *parent);
    ~LawyerHomePageList() override;

    // After the subclass's form is built: the table's look, model and delegate.
    void setUpTable(QTableView *table);
    SelvardOption *option() const { return m_option; }
    void showEntries(bool result, const QVector<Entry> &entries);
    // The identifier of the row, "" when the row has no entry.
    QString idAt(int row) const;
    // Reloads after success, else shows failureText.
    void changed(bool result, const QString &failureText);

    virtual void requestLoad() = 0;
    virtual void requestDelete(const QString &id) = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SelvardOption *m_option;
    QStandardItemModel *m_model = nullptr;
};
