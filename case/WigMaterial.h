#pragma once

#include <QWidget>

// The reference materials of a case. This build keeps the case it is handed
// and shows the page's title; the material list is still being written.
class WigMaterial final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigMaterial)

public:
    explicit WigMaterial(QWidget *parent);

    void setLawCaseId(const QString &lawCaseId);

    QString lawCaseId() const { return m_lawCaseId; }
    // How often a case was handed over.
    int handOvers() const { return m_handOvers; }

private:
    QString m_lawCaseId;
    int m_handOvers = 0;
};
