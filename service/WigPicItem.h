#pragma once

#include <QWidget>

namespace Ui {
class WigPicItem;
}

// One certificate photo of the certificate form: a thumbnail with a close
// button. A double click opens the picture with the desktop's program.
class WigPicItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WigPicItem)

public:
    explicit WigPicItem(QWidget *parent = nullptr);
    ~WigPicItem() override;

    // A local photo (isLocal) shows source, a file on disk; a stored one
    // fetches source, its address, into the head-image cache under name.
    void setPic(const QString &source, const QString &name, const QString &localPath, const QString &fileId,
                bool isLocal);
    QString picId() const { return m_fileId; }
    bool isLocal() const { return m_isLocal; }
    QString localPath() const { return m_localPath; }

signals:
    void signalPicClose();

public slots:
    void on_pushButton_picClose_clicked();
    void OnImageFinish(QString path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_source;
    QString m_name;
    QString m_fileId;
    // What a double click opens: the chosen file, or the fetched copy of a
    // stored photo (never a path the service sent).
    QString m_localPath;
    bool m_isLocal = false;
    Ui::WigPicItem *ui;
};
