#pragma once

#include "network/net/NetworkDefine.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// A person chip with avatar and name that carries either a delete button
// (delete mode, the state after construction) or a check box. The chip does
// not remove itself on delete; its owner does.
class WigHeadShow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigHeadShow)

public:
    explicit WigHeadShow(QWidget *parent);
    ~WigHeadShow() override;

    void setLawyerInfo(const Network::LawyerInfo &info);
    Network::LawyerInfo lawyerInfo() const { return m_info; }
    void setDeleteMode(bool deleteMode);
    // False while the check box is hidden (delete mode).
    bool isChecked() const;
    // Does nothing while the check box is hidden.
    void setChecked(bool checked);

signals:
    void signalDeletePerson();

public slots:
    void setHeadPixmap(QString path);

private slots:
    void on_pushButton_deleteWidget_clicked();

private:
    QLabel *m_avatar = nullptr;
    QLabel *m_name = nullptr;
    QCheckBox *m_checkBox = nullptr;
    QPushButton *m_delete = nullptr;
    bool m_deleteMode = true;
    Network::LawyerInfo m_info;
};
