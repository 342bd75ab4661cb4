#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class WigWorkRecordType;
}

// The record editor's type picker: none (the empty entry), "一般" or "重要";
// the index is the record type sent. "确定" only tells the editor whether a
// type is chosen. A click outside closes it and keeps the choice.
class WigWorkRecordType final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(WigWorkRecordType)

public:
    explicit WigWorkRecordType(QWidget *parent);
    ~WigWorkRecordType() override;

    int currentType() const;
    void setCurrentType(int index);

signals:
    void signalWorkRecordType(bool);

public slots:
    void on_pushButton_workRecordOk_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::WigWorkRecordType> ui;
};
