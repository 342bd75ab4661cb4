#pragma once

#include "service/net/ServiceDefine.h"

#include <QMap>
#include <QWidget>

class QPushButton;
class ServiceOption;

namespace Ui {
class WigConsultationType;
}

// "咨询类型": the consultation types whose consultations are pushed, all of
// them or the chosen tiles.
class WigConsultationType final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigConsultationType)

public:
    explicit WigConsultationType(QWidget *parent = nullptr);
    ~WigConsultationType() override;

    // The kind (0: all types) and the chosen ids, joined by ",", of the push
    // settings; tiles built afterwards start from these ids.
    void setPushTypes(int kind, const QString &typeIds);
    QList<QPushButton *> tiles() const { return m_tiles.keys(); }

public slots:
    void on_pushButton_clicked();
    // A tile's click only toggles it; the choice is read when it is saved.
    void OnButClicked();
    void OnGetAdvisoryType(QVector<ServiceDefine::AdvisoryType> vec);
    void OnUpdateLawyerPushAdvisoryType(bool result);
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void checkAllTiles(bool checked);

    ServiceOption *m_option;
    QString m_chosenIds;
    QMap<QPushButton *, QString> m_tiles;
    Ui::WigConsultationType *ui;
};
