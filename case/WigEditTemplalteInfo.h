#pragma once

#include "case/net/LawCaseFlowNet.h"

#include <QWidget>

#include <memory>

class LawCaseOption;
namespace Ui {
class WigEditTemplalteInfo;
}

// Name, type, publisher and description of a template being written. The
// types are asked for once, on the editor's first showing. The owner empties
// the fields with clear whenever it opens a new template; returning from a
// link's page keeps what was typed.
class WigEditTemplalteInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigEditTemplalteInfo)

public:
    explicit WigEditTemplalteInfo(QWidget *parent);
    ~WigEditTemplalteInfo() override;

    void clear();
    // The typed info; templetType is the type's name, not its id.
    LawCaseNet::TempletInfoDetail templetInfo() const;

public slots:
    void slotGetLawCaseFlowTempletType(QVector<LawCaseNet::TempletType> reply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::WigEditTemplalteInfo> ui;
    LawCaseOption *m_option;
    bool m_typesAsked = false;
};
