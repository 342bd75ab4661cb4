#pragma once

#include <QWidget>

// The editor window of a lawyer's professional service. Until the lawyer profile is built it
// keeps the item it was opened on and says that the editor is on its way.
class WigEditProfessional final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigEditProfessional)

public:
    explicit WigEditProfessional(QWidget *parent = nullptr);

    // Opens the item with that id for editing; the caller shows the window.
    void showSubject(const QString &id);
    QString subjectId() const { return m_id; }

private:
    QString m_id;
};
