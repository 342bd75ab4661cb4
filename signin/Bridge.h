#pragma once

#include <QObject>

// The object the WeChat sign-in page reaches over the web channel as
// "bridge". The page reports the outcome of a scan through genUserSig; the
// bridge passes it on unchanged. One exists at a time: created on first use,
// deleted by the WeChat login dialog that used it.
class Bridge final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(Bridge)

public:
    static Bridge *instance();
    ~Bridge() override;

signals:
    void signalGenUserSig(QString unionid, QString result);

public slots:
    void genUserSig(const QString &unionid, const QString &result);

private:
    Bridge() = default;
};
