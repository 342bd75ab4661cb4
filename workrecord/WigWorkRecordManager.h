#pragma once

#include <QWidget>

// The work-record page; scope 0 is the page of the main navigation. This
// build shows only the module's title; the records are still being written.
class WigWorkRecordManager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigWorkRecordManager)

public:
    explicit WigWorkRecordManager(int scope, QWidget *parent = nullptr);

    void showWorkRecord(const QString &id);

    int scope() const { return m_scope; }
    // The work record opened last.
    QString shownWorkRecordId() const { return m_shownWorkRecordId; }

private:
    const int m_scope;
    QString m_shownWorkRecordId;
};
