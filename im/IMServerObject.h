#pragma once

#include "im/net/ImServerDefine.h"

#include <QObject>
#include <QString>
#include <QVector>

// One owner's channel to the IM library (the login window, the work area, a
// conversation page). Each request returns at once; the library's answer comes
// back as a signal of this object in the GUI thread, and never once the object
// is gone.
class IMServerObject final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(IMServerObject)

public:
    explicit IMServerObject(QObject *parent = nullptr);

    // Registers the push callbacks, then logs in; signalLogin follows once.
    void login(const QString &identifier, const QString &userSig);
    void logout();
    void getConvList();

signals:
    void signalLogin(bool bSucceed);
    void signalGetConvList(QVector<ImServerDefine::ConvInfo> convs);

private:
    QString m_identifier;
};
