#pragma once

#include <QWidget>

// The editor window of a lawyer's article. Until the lawyer profile is built it
// keeps the item it was opened on and says that the editor is on its way.
class WigEditLawyerArticle final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigEditLawyerArticle)

public:
    explicit WigEditLawyerArticle(QWidget *parent = nullptr);

    // Opens the item with that id for editing; the caller shows the window.
    void showArticle(const QString &id);
    QString articleId() const { return m_id; }

private:
    QString m_id;
};
