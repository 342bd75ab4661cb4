#pragma once

#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace Ui {
class WigAdviserStarClass;
}

// A row of five stars for entering or showing a grade of one to five.
class WigAdviserStarClass : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigAdviserStarClass)

public:
    static constexpr int kStarCount = 5;

    explicit WigAdviserStarClass(QWidget *parent = nullptr);
    ~WigAdviserStarClass() override;

    int starCount() const;
    // Lights stars 1 to n; a count beyond the five stars lights all five and
    // is kept as given.
    void setStarCount(int n);
    void setReadOnly();

public slots:
    void slotbuttonClicked(int index);

private:
    void light(int stars);

    Ui::WigAdviserStarClass *ui;
    QButtonGroup *m_group;
    QPushButton *m_buttons[kStarCount];
    int m_count = 1;
};
